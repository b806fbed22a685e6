#pragma once

#include "game/ground/connection/data/mission_result_data.h"
#include "game/ground/services/social_network.h"
#include "game/model/quests/quest_config.h"
#include "local_server/core/turn.h"

#include <functional>

namespace corvane {

class ItemConfig;
class QuestManagerConfig;
enum class Rank : int32_t;

// The player's quests on the server, for the records of `quests.yaml`. It gives every enabled quest whose condition
// holds, whose previous quest is finished and whose game event runs, up to its group's limit; daily quests end with
// the period of the quest manager's daily limit and come again unless they are given once only. Each change pushes
// "QuestChanged". Finished quests keep their records, so that the login tells of them.
namespace Quests {

inline constexpr std::string_view Folder = "quests";

// Expires what is over and gives what is due; at the login, after each request and when a period turns, and before
// the limits renew, since the client reads the quests' changes first. A new account's first quests are only in its
// model, as its limits are: `announce` is false for them.
// A quest that completes by a condition or by a time of day is judged here too, once its quest has been given.
void Follow(Turn& turn, bool announce = true);
// When the earliest active quest ends by its own time, as a game event's run ends before the daily reset.
DateTime NextTurn(Turn& turn);

// Adds to every active, unfinished quest of the kind T the amount that `delta` gives for its config. A quest that
// reaches its count and pays by itself is finished at once.
void Count(Turn& turn, const std::function<float(const IQuestConfig&)>& delta);
template <class T>
void Count(Turn& turn, const std::function<float(const T&)>& delta) {
    Count(turn, [&](const IQuestConfig& config) {
        const auto* kind = dynamic_cast<const T*>(&config);
        return kind ? delta(*kind) : 0.0f;
    });
}

// What a mission's end counts, with the battle's own counts of the kinds that the battle counts.
void CountMission(Turn& turn, ResourceId mode, int32_t point, const MissionResultData& result);
// A resurrection paid for in flight; a life relay sends another ship in.
void CountResurrect(Turn& turn, bool lifeRelay);
// A social network's account tied to the player's for the first time.
void CountSocialLogin(Turn& turn, SocialNetwork network);
// A paid reroll of a patrol's bonus ships.
void CountBonusShipsReroll(Turn& turn);
// A mode started again from its first point.
void CountModeReset(Turn& turn, ResourceId mode);
// Pieces of an item added at a rank, and a carrier platform added whose geometry has a rank.
void CountItems(Turn& turn, const ItemConfig& item, Rank rank, int32_t pieces);
void CountPlatform(Turn& turn, Rank rank);
// A currency obtained, or spent when delta is negative.
void CountCurrency(Turn& turn, ResourceId currency, int32_t delta);

// Levels gained by a ship or a drone, and an evolution of one.
void CountUpgrade(Turn& turn, ResourceId item, bool isMate, int32_t levels);
void CountEvolution(Turn& turn, ResourceId item, bool isMate);
void CountPlatformsSold(Turn& turn, int32_t count);

// Refuses a quest that is not active and completed. Otherwise grants its rewards once and gives what follows.
std::vector<Ptr<RewardResponse>> Finish(Turn& turn, ResourceId quest);
// For a quest that lets the client set its count; a lower count changes nothing.
void SetCounter(Turn& turn, ResourceId quest, int32_t count);

} // namespace Quests
} // namespace corvane
