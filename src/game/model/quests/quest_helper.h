#pragma once

#include "game/model/quests/i_quest_manager.h"

namespace corvane {

class IRewardObject;

// The reward that a quest's row shows: the main reward, or the alternative that the player would really get, with a
// daily quest's hidden rewards of the same kind added in. The configs themselves are never changed.
namespace QuestHelper {

Ptr<IRewardObject> GetQuestReward(const IQuestData& quest);
// A fresh item or currency reward with the same amount of the same thing; none for another kind.
Ptr<IRewardObject> CopyReward(const IRewardObject& reward);
// Adds `add` to `reward` when both give the same item or the same currency.
void MergeReward(IRewardObject& reward, const IRewardObject& add);

} // namespace QuestHelper
} // namespace corvane
