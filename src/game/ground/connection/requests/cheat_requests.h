/*
 * Declares one cheat request that carries an action and an optional record of arguments, and a
 * separate request for rolling a game board. The records share the base CheatAccountData, which
 * stores a text naming the concrete record. Several actions use the same record type, so a record
 * has a meaning only together with the action beside it. The cheat request accepts either a
 * callback that gets the answer or a plain Action, which it wraps so that both reach the base
 * class in the same form.
 */
#pragma once

#include "game/ground/connection/protocol/request.h"
#include "game/ground/connection/responses/mode_responses.h"
#include "game/ground/connection/responses/session_responses.h"

// The requests of the debug tools. A server in the field refuses them.

namespace corvane {

// Values count up from Clear at 0. An action inserted in the middle would shift the values of
// those behind it, so the order is part of the meaning.
enum class CheatAccountAction : int32_t {
    Clear,
    Save,
    Load,
    TimeMachine,
    UnlockStory,
    ResetCounters,
    Kick,
    SendRobberyMessage,
    DumpMatchMakingInternals,
    UnlockLabLevel,
    ApplyReward,
    GetDefenceRating,
    SetDefenceRating,
    SetAttackRating,
    UnlockCoreLevel,
    GetGearScore,
    ClonePlayer,
    ClonePlayerByTournament,
    CheatAddItem,
    CheatAddCurrency,
    RerollTeamUp,
    GetPlatforms,
    SellAllPlatforms,
    SkipTime,
    ServerAssembly,
    SetTournamentRating,
    ResetShield,
    UpdateTournamentEnemies,
    // The numbering jumps here: UpdateTournamentEnemies is 27, 28 has no name, and the entries
    // below run on to SetGameBoardPosition at 32. Without the explicit value, this and the three
    // after it would each be one lower.
    RestartTournament = 29,
    GiveAmulet,
    AllAmulets,
    SetGameBoardPosition,
};
// Repeats every enumerator by name, so a new action has to be added here as well as in the enum.
CORVANE_ENUM(CheatAccountAction, Clear, Save, Load, TimeMachine, UnlockStory, ResetCounters, Kick, SendRobberyMessage,
             DumpMatchMakingInternals, UnlockLabLevel, ApplyReward, GetDefenceRating, SetDefenceRating, SetAttackRating,
             UnlockCoreLevel, GetGearScore, ClonePlayer, ClonePlayerByTournament, CheatAddItem, CheatAddCurrency,
             RerollTeamUp, GetPlatforms, SellAllPlatforms, SkipTime, ServerAssembly, SetTournamentRating, ResetShield,
             UpdateTournamentEnemies, RestartTournament, GiveAmulet, AllAmulets, SetGameBoardPosition)

enum class SkipTimeType : int32_t { Delta, DateTime };
CORVANE_ENUM(SkipTimeType, Delta, DateTime)

// The arguments of a cheat.
struct CheatAccountData : Object {
    // The kind of the concrete record, such as "countData", set by the derived constructor. It has
    // to agree with the kind given in the table of wire types.
    WireText _class;

    static void Describe(Fields<CheatAccountData>& f);

protected:
    // Protected, so a plain CheatAccountData cannot be made from outside and each derived record
    // has to name its kind.
    explicit CheatAccountData(const char* kind) : _class(kind) {}
};

struct StringData : CheatAccountData {
    WireText name;

    // The default argument makes this the default constructor too, and explicit keeps a lone text
    // from turning into a record unasked. The other records follow the same pattern.
    explicit StringData(WireText name = {}) : CheatAccountData("stringData"), name(std::move(name)) {}
    static void Describe(Fields<StringData>& f);
};

// Shared by the cheats that need a single number: days for TimeMachine, a rating for
// SetAttackRating.
struct CountData : CheatAccountData {
    int32_t count;

    explicit CountData(int32_t count = {}) : CheatAccountData("countData"), count(count) {}
    static void Describe(Fields<CountData>& f);
};

struct CountNameData : CheatAccountData {
    WireText name;
    int32_t count;

    explicit CountNameData(WireText name = {}, int32_t count = {})
        : CheatAccountData("countNameData"), name(std::move(name)), count(count) {}
    static void Describe(Fields<CountNameData>& f);
};

// The action decides what the pair means. SetGameBoardPosition puts a position into count, while
// SetTournamentRating stores a player's number and a rating.
struct ResourceCount : CheatAccountData {
    int32_t count;
    ResourceId resourceId;

    explicit ResourceCount(int32_t count = {}, ResourceId resourceId = {})
        : CheatAccountData("resourceCount"), count(count), resourceId(resourceId) {}
    static void Describe(Fields<ResourceCount>& f);
};

struct ResourceData : CheatAccountData {
    ResourceId resourceId;

    explicit ResourceData(ResourceId resourceId = {}) : CheatAccountData("resourceData"), resourceId(resourceId) {}
    static void Describe(Fields<ResourceData>& f);
};

struct PlayersData : CheatAccountData {
    WireArray<PlayerId> players;

    explicit PlayersData(WireArray<PlayerId> players = {})
        : CheatAccountData("playersData"), players(std::move(players)) {}
    static void Describe(Fields<PlayersData>& f);
};

struct UnlockStoryData : CheatAccountData {
    int32_t count;
    ResourceId resourceId;
    int32_t complexity;

    explicit UnlockStoryData(int32_t count = {}, ResourceId resourceId = {}, int32_t complexity = {})
        : CheatAccountData("unlockStoryData"), count(count), resourceId(resourceId), complexity(complexity) {}
    static void Describe(Fields<UnlockStoryData>& f);
};

struct SkipTimeData : CheatAccountData {
    int32_t delta;
    SkipTimeType type;

    // Without arguments the delta is 0 and the type is Delta, the enumerator with the value 0.
    explicit SkipTimeData(int32_t delta = {}, SkipTimeType type = {})
        : CheatAccountData("skipTimeData"), delta(delta), type(type) {}
    static void Describe(Fields<SkipTimeData>& f);
};

struct GiveAllAmuletsCheatData : CheatAccountData {
    ResourceId amuletConfig;

    explicit GiveAllAmuletsCheatData(ResourceId amuletConfig = {})
        : CheatAccountData("giveAllAmuletsCheatData"), amuletConfig(amuletConfig) {}
    static void Describe(Fields<GiveAllAmuletsCheatData>& f);
};

struct GiveAmuletCheatData : CheatAccountData {
    ResourceId shipResId;
    ResourceId amuletResId;
    // Filled from a copy of the caller's modifiers, so the caller's own array need not outlive the
    // call to the factory.
    WireArray<ResourceId> modifiersResIds;

    explicit GiveAmuletCheatData(ResourceId shipResId = {}, ResourceId amuletResId = {},
                                 WireArray<ResourceId> modifiersResIds = {})
        : CheatAccountData("giveAmuletCheatData"),
          shipResId(shipResId),
          amuletResId(amuletResId),
          modifiersResIds(std::move(modifiersResIds)) {}
    static void Describe(Fields<GiveAmuletCheatData>& f);
};

struct CheatAccountRequest : RequestBase<CheatAccountResponse> {
    CheatAccountAction action;
    Ptr<CheatAccountData> data; // May be null.

    // The other two constructors end in this one. The action defaults to Clear, the enumerator
    // with the value 0, so a request made without arguments already names a real cheat until its
    // action is set.
    explicit CheatAccountRequest(CheatAccountAction action = {}, Ptr<CheatAccountData> data = {}, Reply callback = {})
        : RequestBase(RequestAction::CheatAccountRequest, std::move(callback)), action(action), data(std::move(data)) {}
    // The answer itself is dropped.
    CheatAccountRequest(CheatAccountAction action, Action callback)
        : CheatAccountRequest(action, nullptr, std::move(callback)) {}
    // The two-argument constructor above also passes through here, because the callback it hands
    // on is still an Action and not a Reply.
    CheatAccountRequest(CheatAccountAction action, Ptr<CheatAccountData> data, Action callback)
        : CheatAccountRequest(action, std::move(data), Dropping(std::move(callback))) {}
    static void Describe(Fields<CheatAccountRequest>& f);
    // The action, and the class of the record.
    std::string DebugText() const;
    void ReadJson(JsonView json);
    void WriteJson(JsonBuilder json) const;

private:
    // Turns an Action into a Reply that ignores the response. An empty Action gives an empty
    // Reply, not a wrapper that would call an empty callback when the answer came.
    static Reply Dropping(Action callback) {
        if (!callback)
            return {};
        // The owner of the original callback is handed on, so the wrapper keeps the same one. The
        // lambda captures by copy because the parameter ends with this function, while the Reply
        // is called later.
        return Reply(callback.GetOwner(), [callback](const Ptr<CheatAccountResponse>&) { callback(); });
    }
};

// Stands apart from CheatAccountRequest: it has its own RequestAction, its own response type and
// its arguments as direct fields, with no record.
struct RollGameBoardCheatRequest : RequestBase<RollGameBoardCheatResponse> {
    ResourceId gameBoardConfig;
    int32_t turns;

    explicit RollGameBoardCheatRequest(ResourceId gameBoardConfig = {}, int32_t turns = {}, Reply callback = {})
        : RequestBase(RequestAction::RollGameBoardCheatRequest, std::move(callback)),
          gameBoardConfig(gameBoardConfig),
          turns(turns) {}
    static void Describe(Fields<RollGameBoardCheatRequest>& f);
};

} // namespace corvane
