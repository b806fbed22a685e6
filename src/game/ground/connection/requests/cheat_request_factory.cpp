/*
 * Turns each debug cheat into a new CheatAccountRequest and hands it back without sending it.
 * Three local helpers give the request its shape: an action alone, an action with a record of
 * arguments, or an action whose callback wants the answer. Each factory method only chooses the
 * helper, the action and the record type, and puts its arguments into the order of that record's
 * constructor. No state is kept between calls, so the methods do not depend on one another.
 */
#include "game/ground/connection/requests/cheat_request_factory.h"

namespace corvane {
namespace {

using Action_ = CheatAccountAction;
using Request = CheatRequestFactory::Request;

// The callback stays a plain Action, so Make reaches the two-argument constructor of the request,
// which leaves the record null. The JSON of such a request has no data key.
Request Without(Action_ action, Action callback) {
    return Make<CheatAccountRequest>(action, std::move(callback));
}

// Data is the record type and the arguments go to its constructor, forwarded so that strings and
// vectors moved in by the caller are not copied at this step. They must be given in the order of
// that constructor, which is not always the order of the factory method.
template <class Data, class... A>
Request With(Action_ action, Action callback, A&&... arguments) {
    // The request takes the record before the callback, while this helper takes the callback first
    // so that the arguments can form the trailing pack.
    return Make<CheatAccountRequest>(action, Make<Data>(std::forward<A>(arguments)...), std::move(callback));
}

// Takes a Reply instead of an Action, so the constructor that passes the answer through is chosen.
// The nullptr fills the place of the record, since no constructor is declared with just an action
// and a Reply.
Request Asking(Action_ action, CheatAccountRequest::Reply callback) {
    return Make<CheatAccountRequest>(action, nullptr, std::move(callback));
}

} // namespace

Request CheatRequestFactory::ClearData(Plain callback) {
    return Without(Action_::Clear, std::move(callback));
}

Request CheatRequestFactory::SaveData(std::string name, Plain callback) {
    return With<StringData>(Action_::Save, std::move(callback), std::move(name));
}

// Builds the same StringData as SaveData; only the action tells the two apart.
Request CheatRequestFactory::LoadData(std::string name, Plain callback) {
    return With<StringData>(Action_::Load, std::move(callback), std::move(name));
}

// The days travel as the general count of CountData: TimeMachine(3) gives a record with count 3
// and the kind "countData". The number is passed on as given, zero and negative values included.
Request CheatRequestFactory::TimeMachine(int32_t days, Plain callback) {
    return With<CountData>(Action_::TimeMachine, std::move(callback), days);
}

// The target point lands in the record's count and the config in its resourceId, so UnlockStory(5,
// id, 2) gives count 5, resourceId id and complexity 2.
Request CheatRequestFactory::UnlockStory(int32_t targetPoint, ResourceId configId, int32_t complexity, Plain callback) {
    return With<UnlockStoryData>(Action_::UnlockStory, std::move(callback), targetPoint, configId, complexity);
}

Request CheatRequestFactory::ResetCounters(Plain callback) {
    return Without(Action_::ResetCounters, std::move(callback));
}

Request CheatRequestFactory::Kick(Plain callback) {
    return Without(Action_::Kick, std::move(callback));
}

Request CheatRequestFactory::SendRobberyMessage(Plain callback) {
    return Without(Action_::SendRobberyMessage, std::move(callback));
}

Request CheatRequestFactory::DumpMatchMakingInternals(std::string name, int32_t count, Plain callback) {
    return With<CountNameData>(Action_::DumpMatchMakingInternals, std::move(callback), std::move(name), count);
}

// ResourceCount serves several cheats, so the action alone says what its two fields mean.
Request CheatRequestFactory::UnlockLabLevel(int32_t count, ResourceId configId, Plain callback) {
    return With<ResourceCount>(Action_::UnlockLabLevel, std::move(callback), count, configId);
}

Request CheatRequestFactory::ApplyReward(int32_t count, ResourceId configId, Plain callback) {
    return With<ResourceCount>(Action_::ApplyReward, std::move(callback), count, configId);
}

Request CheatRequestFactory::GetDefenceRating(WithAnswer callback) {
    return Asking(Action_::GetDefenceRating, std::move(callback));
}

Request CheatRequestFactory::SetDefenceRating(int32_t rating, Plain callback) {
    return With<CountData>(Action_::SetDefenceRating, std::move(callback), rating);
}

Request CheatRequestFactory::SetAttackRating(int32_t rating, Plain callback) {
    return With<CountData>(Action_::SetAttackRating, std::move(callback), rating);
}

Request CheatRequestFactory::UnlockCoreLevel(int32_t count, Plain callback) {
    return With<CountData>(Action_::UnlockCoreLevel, std::move(callback), count);
}

Request CheatRequestFactory::GetGearScore(WithAnswer callback) {
    return Asking(Action_::GetGearScore, std::move(callback));
}

Request CheatRequestFactory::ClonePlayer(int32_t count, Plain callback) {
    return With<CountData>(Action_::ClonePlayer, std::move(callback), count);
}

Request CheatRequestFactory::ClonePlayerByTournament(int32_t count, Plain callback) {
    return With<CountData>(Action_::ClonePlayerByTournament, std::move(callback), count);
}

Request CheatRequestFactory::CheatAddItem(int32_t count, ResourceId resourceId, Plain callback) {
    return With<ResourceCount>(Action_::CheatAddItem, std::move(callback), count, resourceId);
}

Request CheatRequestFactory::CheatAddCurrency(int32_t count, ResourceId resourceId, Plain callback) {
    return With<ResourceCount>(Action_::CheatAddCurrency, std::move(callback), count, resourceId);
}

Request CheatRequestFactory::RerollTeamUp(Plain callback) {
    return Without(Action_::RerollTeamUp, std::move(callback));
}

Request CheatRequestFactory::ResetShield(Plain callback) {
    return Without(Action_::ResetShield, std::move(callback));
}

// Takes a plain callback, so unlike GetDefenceRating and GetGearScore it does not hand the answer
// to the caller.
Request CheatRequestFactory::GetPlatforms(ResourceId id, Plain callback) {
    return With<ResourceData>(Action_::GetPlatforms, std::move(callback), id);
}

Request CheatRequestFactory::SellAllPlatforms(Plain callback) {
    return Without(Action_::SellAllPlatforms, std::move(callback));
}

// The two values are stored as a pair without conversion, so the caller must choose the type that
// fits its number.
Request CheatRequestFactory::SkipTime(int32_t delta, SkipTimeType type, Plain callback) {
    return With<SkipTimeData>(Action_::SkipTime, std::move(callback), delta, type);
}

Request CheatRequestFactory::ServerAssemblyInfo(WithAnswer callback) {
    return Asking(Action_::ServerAssembly, std::move(callback));
}

// For example, player 7 with rating 1500 gives count 7 and resourceId 1500. The rating is wrapped
// in a ResourceId only to fit that field; it is not the id of a config.
Request CheatRequestFactory::SetTournamentRating(PlayerId uid, uint32_t rating, Plain callback) {
    return With<ResourceCount>(Action_::SetTournamentRating, std::move(callback), uid.Id, ResourceId(rating));
}

Request CheatRequestFactory::RestartTournament(Plain callback) {
    return Without(Action_::RestartTournament, std::move(callback));
}

// An empty list still makes a PlayersData record, so the request is not the same as one without
// data.
Request CheatRequestFactory::UpdateTournamentEnemies(std::vector<PlayerId> uids, Plain callback) {
    return With<PlayersData>(Action_::UpdateTournamentEnemies, std::move(callback), std::move(uids));
}

// The action is called AllAmulets, and the id ends up in the record's amuletConfig.
Request CheatRequestFactory::GiveAllAmulets(ResourceId resId, Plain callback) {
    return With<GiveAllAmuletsCheatData>(Action_::AllAmulets, std::move(callback), resId);
}

Request CheatRequestFactory::GiveAmulet(ResourceId shipResId, ResourceId amuletResId,
                                        std::span<const ResourceId> modifiers, Plain callback) {
    // A span only views the caller's memory, and the request may be sent after that memory is
    // gone, so the modifiers are copied into a vector handed to the record.
    return With<GiveAmuletCheatData>(Action_::GiveAmulet, std::move(callback), shipResId, amuletResId,
                                     std::vector<ResourceId>(modifiers.begin(), modifiers.end()));
}

// The arguments change places here, because ResourceCount takes the number first: position 12
// becomes count 12, and the board becomes resourceId.
Request CheatRequestFactory::SetGameBoardPosition(ResourceId gameBoardResId, int32_t position, Plain callback) {
    return With<ResourceCount>(Action_::SetGameBoardPosition, std::move(callback), position, gameBoardResId);
}

} // namespace corvane
