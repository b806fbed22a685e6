/*
 * Turns calls of the game's server API into request objects and hands them to the connection
 * manager, which sends them. A typical method logs its name, wraps the caller's callback in a
 * handler that reads the answer, and ends in Send. The handler templates near the top cover the
 * common answers: a flag, a list, a value, a flight. Rewards and mode points are decoded through
 * the AnswerReaders hooks, which must be set before they are needed. A battle's result is also
 * kept on the device until the server has taken it, and Init sends one that was left over.
 */
#include "game/ground/connection/session/server_manager.h"

#include "base/error.h"
#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "game/ground/connection/data/gameplay_complete_holder.h"
#include "game/ground/connection/data/kept_mission_result.h"
#include "game/ground/connection/requests/economy_requests.h"
#include "game/ground/connection/requests/mission_requests.h"
#include "game/ground/connection/requests/session_requests.h"
#include "game/ground/connection/requests/social_requests.h"
#include "game/ground/connection/session/answer_readers.h"
#include "game/ground/connection/session/verticle.h"
#include "game/ground/connection/session/word_filter_config.h"
#include "game/ground/content/configs/mechanic_config_base.h"
#include "game/ground/foundation/utils/string_utils.h"
#include "game/ground/foundation/utils/word_filter.h"

#include <thread>

namespace corvane {
namespace {

// Answers for so many players at most travel in one block.
constexpr size_t PlayersInfoBlock = 100;

// A null response counts as a refusal, so a handler that tests with this first can go on to read
// the answer without a null check of its own.
bool IsOk(const Ptr<RequestResponse>& response) {
    return response && response->Status == StatusCode::Ok;
}

// A hook may be empty. Using an empty one throws a StateError that names what could not be read,
// instead of calling nothing.
template <class Reader>
Reader Plugged(Reader reader, std::string_view what) {
    if (!reader)
        throw StateError(Args("Nothing reads the {0} of an answer", what));
    return reader;
}

// Passes false where MergedRewards passes true. Both read the same kind of array through the same
// hook, so a method chooses between them by whether its caller wants the rewards merged.
RewardResults Rewards(const WireArray<Ptr<RewardResponse>>& responses) {
    return Plugged(AnswerReaders::Rewards, "rewards")(responses, false);
}

RewardResults MergedRewards(const WireArray<Ptr<RewardResponse>>& responses) {
    return Plugged(AnswerReaders::Rewards, "rewards")(responses, true);
}

// An empty result means that the mode has no such point, and the mission starters then make no
// request.
std::optional<AnswerReaders::ModePoint> PointOf(const ModeConfig& mode, int32_t point) {
    return Plugged(AnswerReaders::PointOf, "modes")(mode, point);
}

// Only the uid is particular to the player. The rest is fixed, with the default avatar and country
// and an invalid league, so that a player whom an answer lacks still has an entry.
PlayerInfo Placeholder(PlayerId uid) {
    return PlayerInfo(uid, AvatarId::Default, CountryId::Default, std::nullopt, 1, 0, 0, 1, 0,
                      ConfigId<TournamentLeagueConfig>::Invalid);
}

// An absent list reads as an empty one, so an answer without records needs no special case: its
// players simply become placeholders.
std::vector<PlayerInfo> InfosOf(const WireArray<server_data::PlayerData>& records) {
    return PlayerInfo::FromServerPlayerDataList(OrEmpty(records));
}

// Drops the config type from each id, as the request takes untyped ones. Order and duplicates are
// kept.
template <class T>
std::vector<ResourceId> IdsOf(const std::vector<ConfigId<T>>& configs) {
    std::vector<ResourceId> ids;
    for (const ConfigId<T> config : configs)
        ids.push_back(ResourceId(config));
    return ids;
}

// The config comes from the point that the reader found, not from the mode that the caller passed.
MissionInfoReference ReferenceOf(const AnswerReaders::ModePoint& mode, int32_t point, MissionComplexity complexity,
                                 ConfigId<ShipConfig> ship) {
    return {
        .config = mode.Mode, .point = point, .complexity = static_cast<int32_t>(complexity), .ship = ResourceId(ship)};
}

// A start that the server refused calls back (false, 0); one that it took, its flight.
template <class TResponse>
Callback<void(Ptr<TResponse>)> StartHandler(Object* owner, Callback<void(bool, uint64_t)> callback) {
    return {owner, [callback = std::move(callback)](const Ptr<TResponse>& answer) {
                if (!callback)
                    return;
                if (!IsOk(answer))
                    return callback(false, 0);
                // An accepted start whose answer has no body gives (true, 0), so the flag, and not
                // the flight number, tells whether the start succeeded.
                callback(true, answer->Response ? answer->Response->Coop : 0);
            }};
}

// A list that the server refused calls back (false, {}); one that it sent, (true, its items).
template <class TResponse, class TItem>
Callback<void(Ptr<TResponse>)> ListHandler(Object* owner, Callback<void(bool, std::vector<TItem>)> callback) {
    return {owner, [callback = std::move(callback)](const Ptr<TResponse>& answer) {
                // The status decides before the body is read: items in a refused answer are
                // dropped, and an accepted answer without a list gives (true, {}).
                if (callback)
                    IsOk(answer) ? callback(true, OrEmpty(answer->Response)) : callback(false, {});
            }};
}

// Calls back whether the server took the request.
template <class TResponse>
Callback<void(Ptr<TResponse>)> OkHandler(Object* owner, Callback<void(bool)> callback) {
    return {owner, [callback = std::move(callback)](const Ptr<TResponse>& answer) {
                if (callback)
                    callback(IsOk(answer));
            }};
}

// Calls back with what the answer holds, whatever its status.
template <class TResponse, class TValue>
Callback<void(Ptr<TResponse>)> ValueHandler(Object* owner, Callback<void(TValue)> callback) {
    return {owner, [callback = std::move(callback)](const Ptr<TResponse>& answer) {
                // Reads the answer without IsOk, so unlike OkHandler this needs an answer that is
                // not null. The caller sees only the value and cannot learn the status from it.
                if (callback)
                    callback(answer->Response);
            }};
}

// Calls back once the answer has come, whatever it says.
template <class TResponse>
Callback<void(Ptr<TResponse>)> AnsweredHandler(Object* owner, Action callback) {
    return {owner, [callback = std::move(callback)](const Ptr<TResponse>&) {
                if (callback)
                    callback();
            }};
}

// Nickname bounds count 16-bit units.
int Utf16Length(std::string_view text) {
    const std::u32string codePoints = Text::ToCodePoints(text);
    // A code point above 0xFFFF takes two units, a surrogate pair, so it is counted a second time.
    // One letter and one emoji are two code points, one of them above the limit: 2 + 1 = 3 units.
    return static_cast<int>(std::ssize(codePoints) +
                            std::ranges::count_if(codePoints, [](char32_t c) { return c > 0xFFFF; }));
}

bool AcceptsNickname(const std::string& nickname) {
    const MechanicConfigBase& rules = MechanicConfigBase::Current();
    const Ptr<WordFilterConfig>& words = WordFilterConfig::Instance();
    // Without a loaded config the default separators apply and the list of banned words is empty,
    // so a nickname can still be checked.
    const WordFilter filter(words ? words->WhiteSeparators : WordFilterConfig().WhiteSeparators,
                            words ? OrEmpty(words->BlackWords) : std::vector<std::string>());
    const int length = Utf16Length(nickname);
    // Both bounds are inclusive. The empty name is refused on its own, so a minimum of 0 would not
    // let it through.
    return !nickname.empty() && length <= rules.MaxNicknameLength && length >= rules.MinNicknameLength &&
           filter.Validate(nickname);
}

} // namespace

void ServerManager::Init(IContainer&, Action ready) {
    // A config that was set before Init wins over the shared instance. Log reads _config and stays
    // silent without it, so the messages come after the assignment.
    if (!_config) {
        _config = ServerConfig::Instance();
        Log("Use default config");
    } else {
        Log("Use preselected config");
    }
    SendKeptMissionResult();
    // Comes right after the kept result has been handed over. Start-up does not wait for the
    // answer to it.
    ready();
}

// A battle's result that the last game kept and never saw answered goes first, before anything can start another
// flight. The server takes a flight's result once: one that it has already taken, or that it refused before, is
// refused, and is then let go as answered, without the restart that a refused result otherwise brings.
void ServerManager::SendKeptMissionResult() {
    // Results are kept under the player's id, so the connection must already know the uid when
    // Init runs.
    const std::optional<MissionResultData> kept = KeptMissionResult::Of(Uid());
    if (!kept)
        return;
    const uint64_t flight = kept->Flight;
    corvane::Log::Info("[ServerManager] The result of flight {0}, kept since the battle's end, is sent again", flight);
    // The uid and the flight are copied into the handler, so the answer clears the record that was
    // sent, whatever the session's uid is by then.
    const CompleteMissionRequest::Reply handler(
        this, [player = Uid(), flight](const Ptr<CompleteMissionResponse>& answer) {
            if (!IsOk(answer))
                corvane::Log::Info("[ServerManager] The server takes no result of flight {0} now, and it is let go",
                                   flight);
            // Runs for a refusal as well. Otherwise a result that the server will not take would
            // be sent again at every start.
            KeptMissionResult::Forget(player, flight);
        });
    Send(Make<CompleteMissionRequest>(*kept, handler), true);
}

// No result needs saving here: CompleteMission waits until its result is kept before it sends
// anything.
void ServerManager::OnShutdown() {
    Log("Release");
}

// The method returns a reference, so the empty pointer that it gives without a connection manager
// must be static; a plain local would be gone when the caller reads it.
const Ptr<ServerData>& ServerManager::Data() const {
    static const Ptr<ServerData> none;
    return _connectionManager ? _connectionManager->Data() : none;
}

// Gives Invalid while there is no connection manager, which lets Log print a uid at any time.
PlayerId ServerManager::Uid() const {
    return _connectionManager ? _connectionManager->Uid() : PlayerId::Invalid;
}

// A request may set SkipRequestError itself.
void ServerManager::Send(Ptr<IRequest> request, bool skipRequestError, bool skipOnReconnect) {
    // The argument can only raise this flag: a request that has set it keeps it even when false is
    // passed. SkipOnReconnect, on the other hand, is overwritten. Passing true leaves a refusal to
    // the request's own handler, without the restart that it could otherwise bring.
    request->SkipRequestError = request->SkipRequestError || skipRequestError;
    request->SkipOnReconnect = skipOnReconnect;
    // A connection manager must be set by now. Log, Uid and Data manage without one, but sending
    // does not.
    _connectionManager->SendRequest(std::move(request));
}

// The user id alone opens the account, so it never reaches the log.
void ServerManager::Log(std::string_view message) const {
    // Before a config is set nothing is written, and after that only when the manager's level is
    // Debug. Testing this first also spares the lookups below when the line would be dropped.
    if (!_config || _config->ManagerLogLevel != ServerLogLevel::Debug)
        return;
    // A std::thread::id has no numeric value to print, so its hash stands for the thread in the
    // log.
    const size_t thread = std::hash<std::thread::id>()(std::this_thread::get_id());
    const SocialNetwork entry = _connectionManager ? _connectionManager->EntryType() : SocialNetwork::Unknown;
    Log::Info("[SRVMNGR({0})] {1}\n/Type={2}, UserId=***, Uid={3}/", thread, message, entry, Uid());
}

std::vector<Ptr<IGameplayCompleteData>>
ServerManager::RewardResponseToCompleteData(const WireArray<Ptr<RewardResponse>>& responses) {
    std::vector<Ptr<IGameplayCompleteData>> datas;
    for (const Ptr<RewardResponse>& response : OrEmpty(responses)) {
        // Only these two kinds of reward become completion data. Others are passed over, so the
        // result can be shorter than the answer, but it keeps the answer's order.
        if (const auto score = response.As<ScoreRewardResponse>())
            datas.push_back(ModeScoreCompleteData::Parse(*score));
        else if (const auto rating = response.As<TournamentRatingRewardResponse>())
            datas.push_back(TournamentCompleteData::Parse(*rating));
    }
    return datas;
}

// Shop.

void ServerManager::RerollStore(ConfigId<StoreConfig> store, Callback<void(Ptr<RerollStoreResponse>)> callback) {
    Log("RerollStore");
    // No handler wraps the callback: the caller gets the answer itself and has to judge its
    // status.
    Send(Make<RerollStoreRequest>(store, std::move(callback)), false);
}

void ServerManager::GetStores(Callback<void(Ptr<GetStoresResponse>)> callback) {
    Log("GetStores");
    Send(Make<GetStoresRequest>(std::move(callback)), false);
}

void ServerManager::GetPromoRewards(std::string code, Callback<void(RewardResults, PromocodeFailReason)> callback) {
    Log("GetPromoRewards");
    const ActivatePromocodeRequest::Reply handler(this, [callback](const Ptr<ActivatePromocodeResponse>& answer) {
        if (!callback)
            return;
        // Without a body there is no reason from the server to pass on, so the failure becomes
        // Other. With a body, the server's own Result goes to the caller beside the rewards,
        // whatever the status.
        if (!answer->Response)
            return callback({}, PromocodeFailReason::Other);
        callback(Rewards(answer->Response->Rewards), answer->Response->Result);
    });
    Send(Make<ActivatePromocodeRequest>(std::move(code), handler), false);
}

// Players, friends and mail.

void ServerManager::SendCustomStatisticEvent(int32_t type) {
    Log("SendCustomStatisticEvent");
    // There is no handler, so nothing here learns what became of the event. A refusal is skipped
    // as well, which keeps a mere statistic from disturbing the session.
    Send(Make<CustomEventRequest>(type), true, true);
}

void ServerManager::CheckNewMailDistribution() {
    Log("CheckNewMailDistribution");
    Send(Make<CheckNewMailDistributionRequest>(), false, true);
}

void ServerManager::GetSystemMailList(Callback<void(bool, std::vector<server_data::Mail>)> callback) {
    Log("GetSystemMailList");
    // Skipping the request error leaves a refusal to ListHandler, which reports it as false with
    // an empty list. The other two list requests below work the same way.
    Send(Make<GetSystemMailListRequest>(ListHandler<GetSystemMailListResponse>(this, std::move(callback))), true);
}

void ServerManager::GetFriendMailList(Callback<void(bool, std::vector<server_data::Mail>)> callback) {
    Log("GetFriendMailList");
    Send(Make<GetFriendMailListRequest>(ListHandler<GetFriendMailListResponse>(this, std::move(callback))), true);
}

void ServerManager::GetFriends(Callback<void(bool, std::vector<GetFriendsResponse::Data>)> callback) {
    Log("GetFriends");
    Send(Make<GetFriendsRequest>(ListHandler<GetFriendsResponse>(this, std::move(callback))), true);
}

void ServerManager::InviteFriend(PlayerId uid, Callback<void(bool)> callback) {
    Log("InviteFriend");
    // An id that is not real is answered at once and nothing is sent, so the callback can run
    // before this method returns. The overload for nicknames treats an empty name alike.
    if (!uid.IsReal()) {
        if (callback)
            callback(false);
        return;
    }
    // ValueHandler passes on the flag in the answer's body. That is the server's verdict on the
    // invitation, which OkHandler would replace with the status of the request.
    const InviteFriendRequest::Reply handler = ValueHandler<InviteFriendResponse>(this, std::move(callback));
    Send(Make<InviteFriendRequest>(uid, std::nullopt, handler), true);
}

void ServerManager::InviteFriend(std::string nickname, Callback<void(bool)> callback) {
    Log("InviteFriend");
    if (nickname.empty()) {
        if (callback)
            callback(false);
        return;
    }
    const InviteFriendRequest::Reply handler = ValueHandler<InviteFriendResponse>(this, std::move(callback));
    // The request carries either a uid or a nickname. Here the uid is Invalid; in the overload
    // above the nickname is nullopt.
    Send(Make<InviteFriendRequest>(PlayerId::Invalid, std::move(nickname), handler), true);
}

void ServerManager::RemoveFriend(PlayerId uid, Callback<void(bool)> callback) {
    Log("RemoveFriend");
    if (!uid.IsReal()) {
        if (callback)
            callback(false);
        return;
    }
    // The outcome is taken from the status here, while an invitation takes it from the body.
    const RemoveFriendRequest::Reply handler = OkHandler<RemoveFriendResponse>(this, std::move(callback));
    Send(Make<RemoveFriendRequest>(uid, handler), true);
}

// Each block asks for its own ids, and makes up infos for those of its ids that its answer lacks.
void ServerManager::GetShortPlayersInfo(std::vector<PlayerId> uids, bool skipOnReconnect,
                                        Callback<void(std::vector<PlayerInfo>)> callback) {
    Log("GetShortPlayersInfo");
    struct Call {
        std::vector<PlayerInfo> Result;
        size_t Outstanding = 0;
    };
    // One record is shared by the handlers of all blocks and lives as long as any of them holds
    // it. Result grows in the order in which the answers arrive, so the caller must find players
    // by Uid and not by their place in uids.
    const auto call = std::make_shared<Call>();
    // 250 ids make three blocks, with the positions 0 to 99, 100 to 199 and 200 to 249; std::min
    // cuts the last one short at the end of the list.
    for (size_t start = 0; start < uids.size(); start += PlayersInfoBlock) {
        const std::vector<PlayerId> block(uids.begin() + static_cast<ptrdiff_t>(start),
                                          uids.begin() +
                                              static_cast<ptrdiff_t>(std::min(start + PlayersInfoBlock, uids.size())));
        // Counted before the send, so that the block's own answer finds itself in the count.
        ++call->Outstanding;
        // The handler takes copies of the block and the callback, as both are needed after this
        // loop has moved on and the method has returned.
        const GetShortPlayersInfoRequest::Reply handler(
            this, [call, block, callback](const Ptr<GetShortPlayersInfoResponse>& answer) {
                std::vector<PlayerInfo> infos = InfosOf(answer->Response);
                std::vector<PlayerInfo> placeholders;
                for (const PlayerId uid : block) {
                    // An answer without records turns its whole block into placeholders, so one
                    // lost block does not cost the caller any entries. They are gathered apart
                    // from infos, which keeps the search to what the server sent.
                    if (std::ranges::none_of(infos, [&](const PlayerInfo& info) { return info.Uid == uid; }))
                        placeholders.push_back(Placeholder(uid));
                }
                call->Result.insert(call->Result.end(), infos.begin(), infos.end());
                call->Result.insert(call->Result.end(), placeholders.begin(), placeholders.end());
                // With three blocks the first two answers bring the count to 2 and 1, and only the
                // third reaches 0 and calls back, once and with everything. Result can be moved
                // out because no handler is left to add to it.
                if (--call->Outstanding == 0 && callback)
                    callback(std::move(call->Result));
            });
        Send(Make<GetShortPlayersInfoRequest>(block, handler), true, skipOnReconnect);
    }
}

void ServerManager::GetPlayerInfo(PlayerId uid, Callback<void(PlayerInfo)> callback) {
    Log("GetPlayerInfo");
    const GetPlayersInfoRequest::Reply handler(this, [uid, callback](const Ptr<GetPlayersInfoResponse>& answer) {
        if (!callback)
            return;
        std::vector<PlayerInfo> infos = InfosOf(answer->Response);
        // This also makes sure that infos has an element before front() is read: an empty answer
        // leaves exactly the placeholder.
        if (std::ranges::none_of(infos, [&](const PlayerInfo& info) { return info.Uid == uid; }))
            infos.push_back(Placeholder(uid));
        callback(infos.front());
    });
    Send(Make<GetPlayersInfoRequest>(std::vector<PlayerId>{uid}, handler), true);
}

void ServerManager::OpenLootBox(ConfigId<LootBoxConfig> config, int32_t count, bool free,
                                Callback<void(bool, std::vector<Ptr<OpenLootBoxReward>>)> callback) {
    Log("OpenLootBox");
    const OpenLootBoxRequest::Reply handler(this, [callback](const Ptr<OpenLootBoxResponse>& answer) {
        if (!callback)
            return;
        if (!IsOk(answer))
            return callback(false, {});
        // An accepted answer without a body still goes to the reader, with nullopt in place of the
        // list, so the reader must be able to take an absent one.
        callback(true, Plugged(AnswerReaders::LootBoxRewards,
                               "loot boxes")(answer->response ? answer->response->rewards : std::nullopt));
    });
    Send(Make<OpenLootBoxRequest>(config, count, free, handler), true);
}

void ServerManager::SendMail(std::vector<PlayerId> uids, ConfigId<MailTemplateConfig> templateConfig,
                             Callback<void(bool)> callback) {
    Log("SendMail");
    // The flag tells the caller that an answer came. Its status is not looked at here.
    const SendMailRequest::Reply handler(this, [callback](const Ptr<SendMailResponse>&) {
        if (callback)
            callback(true);
    });
    Send(Make<SendMailRequest>(ResourceId(templateConfig), std::move(uids), handler), false);
}

void ServerManager::ReceiveMails(std::vector<MailId> ids, Callback<void(bool, RewardResults)> callback) {
    Log("ReceiveMails");
    const ReceiveMailRequest::Reply handler(this, [callback](const Ptr<ReceiveMailResponse>& answer) {
        if (callback)
            callback(true, Rewards(answer->Response));
    });
    Send(Make<ReceiveMailRequest>(std::move(ids), handler), false);
}

// The carrier.

void ServerManager::CarrierUpdate(std::vector<PlatformId> stages, Action callback) {
    Log("CarrierUpdate");
    // AnsweredHandler calls back for any answer, so the callback marks the end of the exchange and
    // says nothing of its outcome.
    const CarrierUpdateRequest::Reply handler = AnsweredHandler<CarrierUpdateResponse>(this, std::move(callback));
    Send(Make<CarrierUpdateRequest>(std::move(stages), handler), false);
}

void ServerManager::PlatformUpdate(std::vector<CarrierStageData> platforms, Action callback) {
    Log("PlatformUpdate");
    // The request takes optional stages, so each platform is wrapped in one; none of them is empty
    // here.
    std::vector<std::optional<CarrierStageData>> stages(platforms.begin(), platforms.end());
    const PlatformUpdateRequest::Reply handler = AnsweredHandler<PlatformUpdateResponse>(this, std::move(callback));
    Send(Make<PlatformUpdateRequest>(std::move(stages), handler), false);
}

// The profile.

void ServerManager::SetProfileNickname(std::string nickname, Callback<void(bool)> callback) {
    Log("SetProfileNickname");
    const std::string& pattern = MechanicConfigBase::Current().NickNameFilterRegExp;
    // An empty pattern turns the cleaning off. Cleaning comes before the check, so the length and
    // the banned words are tested on the name that is really sent: one that cleaning cuts below
    // the minimum is refused.
    if (!pattern.empty())
        nickname = StringUtils::CleanInvalidChars(nickname, pattern);
    // No request is made for a bad name. The refusal goes through the dispatcher instead of being
    // called from inside this method, so the caller does not get its callback in the middle of its
    // own call.
    if (!AcceptsNickname(nickname))
        return DispatchNextFrameCallback(std::move(callback), false);
    const SetNicknameRequest::Reply handler = ValueHandler<SetNicknameResponse>(this, std::move(callback));
    Send(Make<SetNicknameRequest>(std::move(nickname), handler), true);
}

void ServerManager::SetProfileAvatar(AvatarId avatarId, Callback<void(bool)> callback) {
    Log("SetProfileAvatar");
    const SetAvatarRequest::Reply handler = OkHandler<SetAvatarResponse>(this, std::move(callback));
    Send(Make<SetAvatarRequest>(avatarId, handler), true);
}

void ServerManager::SetCountryFlag(CountryId countryId, Callback<void(bool)> callback) {
    Log("SetCountryFlag");
    const SetCountryRequest::Reply handler = OkHandler<SetCountryResponse>(this, std::move(callback));
    Send(Make<SetCountryRequest>(countryId, handler), true);
}

// Missions.

void ServerManager::Resurrect(const server_data::Item* shipItem, int32_t resurrectPayIdx,
                              Callback<void(bool)> callback) {
    Log("Resurrect");
    const ResurrectRequest::Reply handler = OkHandler<RequestResponse>(this, std::move(callback));
    // Without a ship item the id goes out as 0. The handler is made for the base response type,
    // since it reads nothing but the status.
    Send(Make<ResurrectRequest>(shipItem ? shipItem->Id.Id : 0, resurrectPayIdx, handler), true);
}

void ServerManager::RemoteResurrect(ResurrectState state) {
    Log("RemoteResurrect");
    Send(Make<RemoteResurrectRequest>(state), true);
}

void ServerManager::SetupSlot(int32_t slotId, const server_data::Item* item, Callback<void(bool)> callback) {
    Log("SetupSlot");
    // The callback gets true for any answer. A null item is a valid argument and goes out as id 0.
    const SetupSlotRequest::Reply handler(this, [callback](const Ptr<SetupSlotResponse>&) {
        if (callback)
            callback(true);
    });
    Send(Make<SetupSlotRequest>(slotId, item ? item->Id.Id : 0, handler), false);
}

void ServerManager::StartMission(const Ptr<ModeConfig>& mode, int32_t pointNumber, MissionComplexity complexity,
                                 bool coop, ConfigId<ShipConfig> ship, std::vector<ConfigId<PowerUpConfig>> powerUps,
                                 Callback<void(bool, uint64_t)> callback) {
    Log("StartMission");
    // A null mode is not handed to the reader. It ends like a point that the mode does not have,
    // before any request is made.
    const std::optional<AnswerReaders::ModePoint> point = mode ? PointOf(*mode, pointNumber) : std::nullopt;
    if (!point)
        return;
    const MissionInfoReference reference = ReferenceOf(*point, pointNumber, complexity, ship);
    const bool carrier = point->Carrier;
    // Two flags choose among four requests: coop takes World over Solo, and the point's own
    // Carrier flag takes Pvp over Pve. A coop start at a point without a carrier is thus a
    // StartPveWorldRequest. The power-ups travel only with the solo Pve start; the other three do
    // not carry them.
    if (coop && carrier)
        Send(Make<StartPvpWorldRequest>(reference, StartHandler<StartPvpWorldResponse>(this, callback)), true);
    else if (coop)
        Send(Make<StartPveWorldRequest>(reference, StartHandler<StartPveWorldResponse>(this, callback)), true);
    else if (carrier)
        Send(Make<StartPvpSoloRequest>(reference, StartHandler<StartPvpSoloResponse>(this, callback)), true);
    else
        Send(Make<StartPveSoloRequest>(reference, IdsOf(powerUps), StartHandler<StartPveSoloResponse>(this, callback)),
             true);
}

void ServerManager::StartRevengeMission(const Ptr<ModeConfig>& mode, int32_t pointNumber, MissionComplexity complexity,
                                        bool coop, ConfigId<ShipConfig> ship, int64_t flightId,
                                        Callback<void(bool, uint64_t)> callback) {
    Log("StartRevengeMission");
    const std::optional<AnswerReaders::ModePoint> point = mode ? PointOf(*mode, pointNumber) : std::nullopt;
    if (!point)
        return;
    const MissionInfoReference reference = ReferenceOf(*point, pointNumber, complexity, ship);
    // Here coop alone picks the request, and the point's Carrier flag plays no part. Only one
    // branch runs, so each of them may move the callback.
    if (coop)
        Send(Make<StartRevengeCoopRequest>(reference, flightId,
                                           StartHandler<StartRevengeCoopResponse>(this, std::move(callback))),
             true);
    else
        Send(Make<StartRevengeSoloRequest>(reference, flightId,
                                           StartHandler<StartRevengeSoloResponse>(this, std::move(callback))),
             true);
}

void ServerManager::SelfAttack(std::vector<std::optional<CarrierStageData>> stages, Callback<void(uint64_t)> callback) {
    Log("SelfAttack");
    const SelfAttackRequest::Reply handler(this, [callback](const Ptr<SelfAttackResponse>& answer) {
        // An answer without a body gives 0, the same number that StartHandler uses when there is
        // no flight.
        if (callback)
            callback(answer->Response ? answer->Response->Coop : 0);
    });
    Send(Make<SelfAttackRequest>(std::move(stages), handler), false);
}

void ServerManager::CompleteMission(const Ptr<GameplayCompleteHolder>& complete, Action callback) {
    Log("CompleteMission");
    // Until its answer the result outlives the game.
    const PlayerId player = Uid();
    // The order of keeping, waiting and sending matters. If the game ends at any moment after the
    // send and before the answer, the record is on the device, and SendKeptMissionResult finds it
    // at the next start.
    KeptMissionResult::Keep(player, complete->LocalResult());
    // Nothing goes out that the device does not hold yet.
    KeptMissionResult::WaitUntilKept();
    const CompleteMissionRequest::Reply handler(
        this, [this, player, complete, callback](const Ptr<CompleteMissionResponse>& answer) {
            // A refused result stays kept, so the next Init sends it once more. The holder gets no
            // rewards, the callback does not run and no event is raised.
            if (!IsOk(answer))
                return;
            // Forgotten before the callbacks run, so that nothing they do can leave an accepted
            // result behind to be sent again.
            KeptMissionResult::Forget(player, complete->LocalResult().Flight);
            // One side of the conditional is a temporary, so the whole expression is a new array
            // and not a view into the answer. Binding it to a const reference keeps it alive to
            // the end of the handler.
            const WireArray<Ptr<RewardResponse>>& results =
                answer->Response ? answer->Response->Results : WireArray<Ptr<RewardResponse>>();
            // The same array is read twice: once merged into rewards for the holder, then once
            // more for the score and rating data that is added to it.
            complete->Callback(MergedRewards(results));
            for (const Ptr<IGameplayCompleteData>& data : RewardResponseToCompleteData(results))
                complete->AddData(data);
            if (callback)
                callback();
            // This event is made here and not received from the server. It goes last, so that
            // whoever handles it finds the rewards and the data already in the holder.
            auto event = Make<LocalCompleteMissionEventResponse>();
            event->Complete = complete;
            _connectionManager->ProcessEvent(event);
        });
    // Passes false, unlike the resend at start-up: a refusal right after the battle is not to be
    // passed over in silence.
    Send(Make<CompleteMissionRequest>(complete->LocalResult(), handler), false);
}

void ServerManager::SendIntermediateMissionResult(MissionResultData result, Action callback) {
    Log("SendIntermediateMissionResult");
    const IntermediateMissionResultRequest::Reply handler(
        this, [callback](const Ptr<IntermediateMissionResultResponse>& answer) {
            // The callback means success. A refusal makes no call, and its error is skipped too,
            // so the battle goes on undisturbed.
            if (callback && IsOk(answer))
                callback();
        });
    Send(Make<IntermediateMissionResultRequest>(std::move(result), handler), true);
}

// Rewards.

void ServerManager::DailyBonus(Callback<void(bool, RewardResults)> callback) {
    Log("DailyBonus");
    const DailyBonusRequest::Reply handler(this, [callback](const Ptr<DailyBonusResponse>& answer) {
        // Rewards are read only from an accepted answer, so a refusal does not need a reader to be
        // set.
        if (callback)
            IsOk(answer) ? callback(true, Rewards(answer->Response)) : callback(false, {});
    });
    Send(Make<DailyBonusRequest>(handler), true);
}

void ServerManager::ApplyCoreReward(Callback<void(bool, RewardResults)> callback) {
    Log("ApplyCoreReward");
    const ApplyCoreRewardRequest::Reply handler(this, [callback](const Ptr<ApplyCoreRewardResponse>& answer) {
        if (callback)
            IsOk(answer) ? callback(true, Rewards(answer->Reward)) : callback(false, {});
    });
    Send(Make<ApplyCoreRewardRequest>(handler), true);
}

void ServerManager::Buy(ConfigId<ShopItemConfig> item, ConfigId<AbstractStoreConfig> store,
                        ConfigId<ChestQueueConfig> queue, int32_t count, Callback<void(bool, RewardResults)> callback,
                        ConfigId<BuyPlacementConfig> buyPlacement) {
    Log("Buy");
    // No answer at all is a failure too, with nothing to read.
    const BuyRequest::Reply handler(this, [callback](const Ptr<BuyResponse>& answer) {
        if (!callback)
            return;
        // A purchase has a hook of its own for grouped rewards; the Rewards and MergedRewards
        // helpers take a flat array and would not fit this answer.
        if (IsOk(answer))
            callback(true, Plugged(AnswerReaders::GroupedRewards, "rewards")(answer->Response, true));
        else
            callback(false, {});
    });
    Send(Make<BuyRequest>(item, ResourceId(store), queue, count, ResourceId(buyPlacement), handler), true);
}

// Items and upgrades.

void ServerManager::UpgradeTechnology(ConfigId<TechnologyConfig> technologyConfig, bool byCrystals,
                                      Callback<void(Ptr<UpgradeTechnologyResponse>)> callback) {
    Log("UpgradeTechnology");
    // A refusal comes back to the laboratory, which stays usable and pays nothing.
    Send(Make<UpgradeTechnologyRequest>(technologyConfig, byCrystals, std::move(callback)), true);
}

void ServerManager::UpgradeLab(int32_t toLevel, Callback<void(bool)> callback) {
    Log("UpgradeLab");
    const UpgradeLabRequest::Reply handler = OkHandler<UpgradeLabResponse>(this, std::move(callback));
    Send(Make<UpgradeLabRequest>(toLevel, handler), true);
}

void ServerManager::TakeProduction(Callback<void(bool)> callback) {
    Log("TakeProduction");
    const TakeProductionRequest::Reply handler = OkHandler<TakeProductionResponse>(this, std::move(callback));
    Send(Make<TakeProductionRequest>(handler), false);
}

void ServerManager::Upgrade(ItemId itemId, Callback<void(bool)> callback) {
    Log("Upgrade");
    const UpgradeRequest::Reply handler = OkHandler<UpgradeResponse>(this, std::move(callback));
    // Passing true means that a refusal only reaches the caller as false. TakeProduction passes
    // false, so there the refusal is not skipped by the session.
    Send(Make<UpgradeRequest>(itemId, handler), true);
}

void ServerManager::UpgradeByCrystal(ItemId itemId, int32_t count, Callback<void(bool)> callback) {
    Log("UpgradeByCrystal");
    const UpgradeByCrystalRequest::Reply handler = OkHandler<UpgradeByCrystalResponse>(this, std::move(callback));
    Send(Make<UpgradeByCrystalRequest>(itemId, count, handler), true);
}

void ServerManager::Evolute(ItemId itemId, int32_t baseCount, Callback<void(Ptr<EvoluteResponse>)> callback) {
    Log("Evolute");
    // The caller gets the answer itself, refusals included, and must check the status before it
    // uses the contents.
    Send(Make<EvoluteRequest>(itemId, baseCount, std::move(callback)), true);
}

void ServerManager::TurretLevelUpgrade(int32_t delta, Callback<void(RewardResults)> callback) {
    Log("TurretLevelUpgrade");
    const CoreLevelUpgradeRequest::Reply handler(this, [callback](const Ptr<CoreLevelUpgradeResponse>& answer) {
        // The status is not passed on, so the caller learns of the outcome only through the
        // rewards.
        if (callback)
            callback(Rewards(answer->Results));
    });
    Send(Make<CoreLevelUpgradeRequest>(delta, handler), false);
}

void ServerManager::SellPlatforms(std::vector<PlatformId> platforms,
                                  Callback<void(Ptr<SellPlatformResponse>)> callback) {
    Log("SellPlatforms");
    // A refused sale is answered to the caller, whose screen stays as it was; it needs no resync of the session.
    Send(Make<SellPlatformRequest>(std::move(platforms), std::move(callback)), true);
}

void ServerManager::UpdateChunk(ChunkType type, std::string value,
                                Callback<void(ChunkType, const std::string&)> callback) {
    Log("UpdateChunk");
    // Everything is captured by copy, as the answer comes after this method has returned. The
    // callback gets back the type and value that were sent, not ones read from the answer, and it
    // is not called for a refusal.
    const UpdateChunkRequest::Reply handler(this, [=](const Ptr<UpdateChunkResponse>& answer) {
        if (callback && IsOk(answer))
            callback(type, value);
    });
    Send(Make<UpdateChunkRequest>(type, value, handler), false);
}

void ServerManager::UpdateLocalTime(TimeSpan offset, Callback<void(bool)> callback) {
    Log("UpdateLocalTime");
    const UpdateLocalTimeRequest::Reply handler = OkHandler<UpdateLocalTimeResponse>(this, std::move(callback));
    Send(Make<UpdateLocalTimeRequest>(offset, handler), true);
}

// Inside the class the method's name hides the config type of the same name, so the parameter
// needs the corvane:: before it.
void ServerManager::UnlockTutorial(ConfigId<corvane::UnlockTutorial> tutorial, int32_t level, Action callback) {
    Log("UnlockTutorial");
    const UnlockTutorialRequest::Reply handler = AnsweredHandler<UnlockTutorialResponse>(this, std::move(callback));
    Send(Make<UnlockTutorialRequest>(ResourceId(tutorial), level, handler), true);
}

void ServerManager::CompleteTutorialStep(int32_t eventType, int32_t stage, int32_t step, Action callback) {
    Log("CompleteTutorialStep");
    // The tutorial goes on whether or not the server took the step: the handler calls back for any
    // answer, and the request error is skipped.
    const CompleteTutorialStepRequest::Reply handler =
        AnsweredHandler<CompleteTutorialStepResponse>(this, std::move(callback));
    Send(Make<CompleteTutorialStepRequest>(eventType, stage, step, handler), true);
}

// Modes and game events.

void ServerManager::GetTeamUpModePoints(ConfigId<ModeConfig> modeConfig,
                                        Callback<void(GetTeamUpModePointsResponse::Timetable)> callback) {
    Log("GetTeamUpModePoints");
    const GetTeamUpModePointsRequest::Reply handler(this, [callback](const Ptr<GetTeamUpModePointsResponse>& answer) {
        // Data that is missing and data without a list both give an empty timetable. The status is
        // not looked at, so the caller cannot tell a refusal from a mode without such points.
        if (callback)
            callback(answer->ResponseData ? OrEmpty(answer->ResponseData->TeamUpModePoints)
                                          : GetTeamUpModePointsResponse::Timetable());
    });
    Send(Make<GetTeamUpModePointsRequest>(ResourceId(modeConfig), handler), false);
}

void ServerManager::UpgradeEnergyPlatform(PlatformId platform, Callback<void(bool)> callback) {
    Log("UpgradeEnergyPlatform");
    const UpgradePlatformEnergyRequest::Reply handler =
        OkHandler<UpgradePlatformEnergyResponse>(this, std::move(callback));
    Send(Make<UpgradePlatformEnergyRequest>(platform, handler), false);
}

void ServerManager::OfferwallCollect(Callback<void(std::optional<RewardResults>)> callback) {
    Log("OfferwallCollect");
    const TakeOfferwallRewardsRequest::Reply handler(this, [callback](const Ptr<TakeOfferwallRewardsResponse>& answer) {
        if (!callback)
            return;
        // There are three outcomes: nullopt for a refusal, an empty result for an accepted answer
        // without a body, and the rewards otherwise. The caller should not treat the first two
        // alike.
        if (!IsOk(answer))
            return callback(std::nullopt);
        callback(answer->Response ? Rewards(answer->Response->Rewards) : RewardResults());
    });
    Send(Make<TakeOfferwallRewardsRequest>(handler), false);
}

void ServerManager::UpdateChestQueues(ResourceId queue) {
    Log("UpdateChestQueues");
    // The request takes a list, so the single queue is wrapped in one. There is no callback, and
    // the method itself reports nothing back.
    Send(Make<UpdateChestQueuesRequest>(std::vector<ResourceId>{queue}), false);
}

void ServerManager::ActivateGameEvent(uint32_t configId, Callback<void(bool)> callback) {
    Log("ActivateGameEvent");
    const ActivateSyncGameEventRequest::Reply handler =
        OkHandler<ActivateSyncGameEventResponse>(this, std::move(callback));
    Send(Make<ActivateSyncGameEventRequest>(ResourceId(configId), handler), false);
}

void ServerManager::GetDailyRewardGeneratorReward(
    ConfigId<DailyRewardGeneratorConfig> config,
    Callback<void(bool, int32_t, DateTime, std::optional<RewardResults>)> callback) {
    Log("GetDailyRewardGeneratorReward");
    const GetDailyRewardGeneratorRewardRequest::Reply handler(
        this, [callback](const Ptr<GetDailyRewardGeneratorRewardResponse>& answer) {
            if (!callback)
                return;
            // The point and the time are passed on even from a refused answer, if it has a body;
            // without one they are 0 and a default DateTime. The rewards are set only for an
            // accepted answer, so an empty optional means a refusal, while a set one may still
            // hold no rewards.
            const bool ok = IsOk(answer);
            const auto& data = answer->Response;
            std::optional<RewardResults> rewards;
            if (ok)
                rewards = MergedRewards(data ? data->Rewards : std::nullopt);
            callback(ok, data ? data->Point : 0, data ? data->LastTime : DateTime(), std::move(rewards));
        });
    Send(Make<GetDailyRewardGeneratorRewardRequest>(ResourceId(config), handler), false);
}

void ServerManager::RerollBonusShips(ConfigId<ModeConfig> config, bool free,
                                     Callback<void(std::optional<PointShipsData>)> callback) {
    Log("RerollBonusShips");
    // The value is the answer's own optional, so the caller must expect it to be empty.
    const RerollBonusShipsRequest::Reply handler = ValueHandler<RerollBonusShipsResponse>(this, std::move(callback));
    Send(Make<RerollBonusShipsRequest>(ResourceId(config), free, handler), false);
}

void ServerManager::RerollBonusShipForPoint(ConfigId<ModeConfig> config, int32_t pointNumber, bool free,
                                            Callback<void(std::optional<PointShipsData>)> callback) {
    Log("RerollBonusShipForPoint");
    // The point is narrowed to 16 bits for the request, so pointNumber must lie between -32768 and
    // 32767; 40000 would go out as -25536.
    const RerollPointBonusShipsRequest::Reply handler =
        ValueHandler<RerollPointBonusShipsResponse>(this, std::move(callback));
    // A refusal changes nothing on either side, so it calls back without ships rather than asking to restart.
    Send(Make<RerollPointBonusShipsRequest>(ResourceId(config), free, static_cast<int16_t>(pointNumber), handler),
         true);
}

void ServerManager::ResetUniversalEventMode(ConfigId<UniversalEventModeConfig> config,
                                            Callback<void(Ptr<ResetUniversalEventModeResponse>)> callback) {
    Log("ResetUniversalEventMode");
    Send(Make<ResetUniversalEventModeRequest>(ResourceId(config), std::move(callback)), false);
}

void ServerManager::GetUniversalEventModeInfo(ConfigId<UniversalEventModeConfig> config,
                                              Callback<void(Ptr<GetUniversalEventModeInfoResponse>)> callback) {
    Log("GetUniversalEventModeInfo");
    // Only asks for information, so a refusal is skipped and left to the caller, who gets the
    // answer itself. The reset above passes false.
    Send(Make<GetUniversalEventModeInfoRequest>(ResourceId(config), std::move(callback)), true);
}

void ServerManager::CombineCards(ConfigId<CardCollectionConfig> collection, int32_t count,
                                 Callback<void(RewardResults)> callback) {
    Log("CombineCards");
    // A refused combine gives no rewards and takes no cards; the decks stay as they were.
    const CombineCardsRequest::Reply handler(this, [callback](const Ptr<CombineCardsResponse>& answer) {
        // A refusal and an accepted answer without rewards look the same to the caller, as both
        // give an empty result. The rewards are merged here, whereas BuyLackingCards hands them
        // over unmerged.
        if (callback)
            callback(IsOk(answer) ? MergedRewards(answer->Response) : RewardResults{});
    });
    Send(Make<CombineCardsRequest>(ResourceId(collection), count, handler), true);
}

void ServerManager::BuyLackingCards(ConfigId<CardCollectionConfig> config, Callback<void(RewardResults)> callback) {
    Log("BuyLackingCards");
    // A refused purchase charges nothing and gives nothing.
    const BuyLackingCardsRequest::Reply handler(this, [callback](const Ptr<BuyLackingCardsResponse>& answer) {
        if (callback)
            callback(IsOk(answer) ? Rewards(answer->Response) : RewardResults{});
    });
    Send(Make<BuyLackingCardsRequest>(ResourceId(config), handler), true);
}

void ServerManager::GetPatrolLeagueInfo(ConfigId<ModeConfig> modeConfig,
                                        Callback<void(Ptr<GetPatrolLeagueInfoResponse>)> callback) {
    Log("GetPatrolLeagueInfo");
    // The callback becomes the request's handler as it is, with whatever owner the caller gave it;
    // no wrapper ties it to this manager.
    Send(Make<GetPatrolLeagueInfoRequest>(ResourceId(modeConfig), std::move(callback)), false);
}

} // namespace corvane
