#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/presentation/kit/slots/uni_slot.h"

#include <vector>

namespace corvane {

class IWindowManager;
class SceneObject;

// What the patrol's screens share of the league rewards: the rewards that a mail template gives, and the slots that
// show them.
namespace PatrolRewards {

// Every reward of the template, in order; none when it is missing.
std::vector<IRewardObjectLinkSafe> Of(const MailTemplateConfigLink& mail);
// The template's first reward; empty when it is missing or has none.
IRewardObjectLinkSafe First(const MailTemplateConfigLink& mail);
// Spawns the slot template under the parent and shows the reward there, the alternative when its condition applies,
// with the reward's own slot data. Null when the template or the reward is missing.
Ref<UniSlot> Spawn(const SceneObjectLinkSafe& slot, SceneObject& parent, const IRewardObjectLinkSafe& reward);
// The battle-pass reward: greyed while the player has no pass, and the tap goes to the callback.
void SetBonus(UniSlot& slot, const IRewardObjectLinkSafe& reward, bool inactive, UniSlot::ClickCallback callback);
// A tap on a battle-pass reward: a currency's info in the popup content that the screen names, on top of the screen.
// Anything else opens nothing. True when the popup opened.
bool OpenBattlePassInfo(IWindowManager& windows, PrefabId popup, const Ptr<Object>& clicked);

} // namespace PatrolRewards
} // namespace corvane
