/*
 * Turns links to league reward configs into filled slots and popups. Of and First read a mail
 * template into links, Spawn and SetBonus load one link and fill a UniSlot from it, and
 * OpenBattlePassInfo answers a tap on a bonus slot. The functions keep no state, so a caller that
 * spawns slots has to keep what Spawn returns if it wants to remove them later.
 */
#include "game/presentation/screens/patrol/patrol_rewards.h"

#include "game/ground/connection/protocol/record.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/popup_info_window_data.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/social/mail/mail_config.h"
#include "game/presentation/screens/briefing/briefing_window_kit.h"

namespace corvane::PatrolRewards {

namespace {

// GetActualReward hands back a pointer to const while UniSlot takes a mutable Object, hence the
// cast.
Ptr<Object> Actual(const IRewardObject& reward) {
    const Ptr<const IRewardObject> actual = reward.GetActualReward();
    return Ptr<Object>(const_cast<IRewardObject*>(actual.Get()));
}

} // namespace

std::vector<IRewardObjectLinkSafe> Of(const MailTemplateConfigLink& mail) {
    std::vector<IRewardObjectLinkSafe> rewards;
    // Null entries drop out, so an index here need not match one in config->Rewards: {null, A, B}
    // gives {A, B}. The links are not loaded, so one that resolves to nothing stays in and the
    // caller has to test it.
    if (const Ptr<MailTemplateConfig> config = mail.Load())
        for (const std::optional<MailRewardItem>& item : OrEmpty(config->Rewards))
            if (item)
                rewards.push_back(item->RewardConfig);
    return rewards;
}

IRewardObjectLinkSafe First(const MailTemplateConfigLink& mail) {
    const std::vector<IRewardObjectLinkSafe> rewards = Of(mail);
    return rewards.empty() ? IRewardObjectLinkSafe() : rewards.front();
}

Ref<UniSlot> Spawn(const SceneObjectLinkSafe& slot, SceneObject& parent, const IRewardObjectLinkSafe& reward) {
    const Ptr<IRewardObject> config = reward.Load();
    if (!config)
        return nullptr;
    const Ref<SceneObject> spawned = BriefingKit::SpawnUnder(slot, parent);
    const Ref<UniSlot> uniSlot = spawned ? spawned->GetComponent<UniSlot>() : nullptr;
    if (uniSlot)
        uniSlot->SetData(Actual(*config), config->GetSlotData(), 0, {});
    return uniSlot;
}

void SetBonus(UniSlot& slot, const IRewardObjectLinkSafe& reward, bool inactive, UniSlot::ClickCallback callback) {
    const Ptr<IRewardObject> config = reward.Load();
    if (!config)
        return;
    // The flag must be on the data before SetData receives it.
    const Ptr<UnislotData> data = config->GetSlotData();
    if (data)
        data->IsInactive = inactive;
    slot.SetData(Actual(*config), data, 0, std::move(callback));
}

bool OpenBattlePassInfo(IWindowManager& windows, PrefabId popup, const Ptr<Object>& clicked) {
    const Ptr<RewardCurrency> currency = clicked.As<RewardCurrency>();
    if (!currency)
        return false;
    // The cast calls GetSlotData through the IRewardObject interface.
    const auto data = Make<Popup::Data>(
        popup, Make<PopupInfoWindowData>(currency, static_cast<const IRewardObject&>(*currency).GetSlotData(), false,
                                         false, 0));
    data->WindowSpawnType = WindowSpawnType::Orphan;
    return windows.OpenWindow(Popup::Prefab().Id(), data, false, false);
}

} // namespace corvane::PatrolRewards
