#pragma once

#include "game/ground/connection/requests/cheat_requests.h"

#include <span>

namespace corvane {

// Builds the cheats that debug tools send to change a test account. Each request is new and not yet sent. The plain
// callbacks are told only that the answer came; the others get the answer, whose `data` holds the value asked for.
class CheatRequestFactory {
public:
    using Plain = Action;
    using WithAnswer = CheatAccountRequest::Reply;
    using Request = Ptr<CheatAccountRequest>;

    static Request ClearData(Plain callback = {});
    static Request SaveData(std::string name, Plain callback = {});
    static Request LoadData(std::string name, Plain callback = {});
    static Request TimeMachine(int32_t days, Plain callback = {});
    static Request UnlockStory(int32_t targetPoint, ResourceId configId, int32_t complexity, Plain callback = {});
    static Request ResetCounters(Plain callback = {});
    static Request Kick(Plain callback = {});
    static Request SendRobberyMessage(Plain callback = {});
    static Request DumpMatchMakingInternals(std::string name, int32_t count, Plain callback = {});
    static Request UnlockLabLevel(int32_t count, ResourceId configId, Plain callback = {});
    static Request ApplyReward(int32_t count, ResourceId configId, Plain callback = {});
    static Request GetDefenceRating(WithAnswer callback = {});
    static Request SetDefenceRating(int32_t rating, Plain callback = {});
    static Request SetAttackRating(int32_t rating, Plain callback = {});
    static Request UnlockCoreLevel(int32_t count, Plain callback = {});
    static Request GetGearScore(WithAnswer callback = {});
    static Request ClonePlayer(int32_t count, Plain callback = {});
    static Request ClonePlayerByTournament(int32_t count, Plain callback = {});
    static Request CheatAddItem(int32_t count, ResourceId resourceId, Plain callback = {});
    static Request CheatAddCurrency(int32_t count, ResourceId resourceId, Plain callback = {});
    static Request RerollTeamUp(Plain callback = {});
    static Request ResetShield(Plain callback = {});
    static Request GetPlatforms(ResourceId id, Plain callback = {});
    static Request SellAllPlatforms(Plain callback = {});
    static Request SkipTime(int32_t delta, SkipTimeType type, Plain callback = {});
    static Request ServerAssemblyInfo(WithAnswer callback = {});
    // The record has no field of its own for either: the player's number is the count, and the rating the resource.
    static Request SetTournamentRating(PlayerId uid, uint32_t rating, Plain callback = {});
    static Request RestartTournament(Plain callback = {});
    static Request UpdateTournamentEnemies(std::vector<PlayerId> uids, Plain callback = {});
    static Request GiveAllAmulets(ResourceId resId, Plain callback = {});
    // Empty modifiers are sent as an empty list.
    static Request GiveAmulet(ResourceId shipResId, ResourceId amuletResId, std::span<const ResourceId> modifiers,
                              Plain callback = {});
    static Request SetGameBoardPosition(ResourceId gameBoardResId, int32_t position, Plain callback = {});
};

} // namespace corvane
