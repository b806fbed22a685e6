/*
 * Runs the sign-in popup from opening to reward. BeforeOpen picks the wording and shows the
 * currency reward of the configured quest while that quest is not completed. OnLoginClick
 * remembers the player id and starts the login; OnLoginCallback compares ids, then subscribes to
 * the quest manager's two finish events and claims the quest. Whichever event comes for that quest
 * unsubscribes and closes the popup, the successful one after launching the flying crystals.
 * FacebookQuest and IsFacebookQuest read the same config link, so the display, the claim and the
 * answer concern one quest.
 */
#include "game/presentation/screens/social/facebook_login_popup.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/quests/i_quest_manager.h"
#include "game/model/social/social_utils.h"
#include "game/presentation/kit/rewards/fly_icon_manager.h"
#include "game/presentation/screens/system/warning_window.h"

namespace corvane {

void FacebookLoginPopup::Describe(Fields<FacebookLoginPopup>& f) {
    f.Base<PopupContent>();
    // BeforeOpen uses the fields marked Required without a null check; the reward's icon and label
    // are tested before use.
    f("DefaultTextGroup", &FacebookLoginPopup::DefaultTextGroup).Required();
    f("FriendsTextGroup", &FacebookLoginPopup::FriendsTextGroup).Required();
    f("HeaderPopup", &FacebookLoginPopup::HeaderPopup);
    f("SocialLoginErrorText", &FacebookLoginPopup::SocialLoginErrorText);
    f("SocialLoginReward", &FacebookLoginPopup::SocialLoginReward).Required();
    f("SocialLoginRewardFormat", &FacebookLoginPopup::SocialLoginRewardFormat);
    f("SocialLoginRewardIcon", &FacebookLoginPopup::SocialLoginRewardIcon);
    f("SocialLoginRewardText", &FacebookLoginPopup::SocialLoginRewardText);
    f.Method("OnLoginClick", &FacebookLoginPopup::OnLoginClick);
}

const Registered<FacebookLoginPopup> registered;

const SceneObjectLinkSafe& FacebookLoginPopup::Prefab() {
    return UIPrefabConfig::Instance()->FacebookLoginPopup;
}

// Gives null when there is no quest manager or the config link is empty, so callers have one
// result to test.
Ptr<IQuestData> FacebookLoginPopup::FacebookQuest() {
    const Ref<IQuestManager> quests = AppController::Quests();
    const IQuestConfigLink& config = MechanicConfig::Instance()->FacebookQuestConfig;
    return quests && config ? quests->Quest(ConfigId<IQuestConfig>(config.ConfigId())) : nullptr;
}

// Matches by config id rather than by object; a null quest or one without a config is no match.
bool FacebookLoginPopup::IsFacebookQuest(const Ptr<IQuestData>& quest) {
    const Ptr<IQuestConfig> config = quest ? quest->Config() : nullptr;
    return config && config->ConfigId() == MechanicConfig::Instance()->FacebookQuestConfig.ConfigId();
}

void FacebookLoginPopup::BeforeOpen() {
    _data = GetData<Data>();
    if (SetPopupHeader)
        SetPopupHeader(HeaderPopup);
    const bool friends = _data && _data->FriendsMode;
    FriendsTextGroup->SetActive(friends);
    DefaultTextGroup->SetActive(!friends);

    // Hidden before the lookups, so the early return below leaves no reward block on screen.
    SocialLoginReward->SetActive(false);
    const Ptr<IQuestData> quest = FacebookQuest();
    // A completed quest is treated like a missing one: no reward is shown for it.
    const Ptr<IQuestConfig> config = quest && !quest->Completed() ? quest->Config() : nullptr;
    const Ptr<RewardCurrency> reward =
        config ? ConfigId<RewardCurrency>(config->MainReward.ConfigId()).Load() : nullptr;
    if (!reward)
        return;
    SocialLoginReward->SetActive(true);
    if (const Ptr<CurrencyConfig> currency = reward->Config.Load(); currency && SocialLoginRewardIcon)
        SocialLoginRewardIcon->SetSprite(currency->Icon.Config());
    // The reward's own count, and not a fixed promise.
    if (SocialLoginRewardText) {
        const FormatArgument count[] = {FormatArgument(reward->Count)};
        SocialLoginRewardText->SetText(StringSystem::Strings->GetValueWithVariables(SocialLoginRewardFormat, count));
    }
}

void FacebookLoginPopup::OnLoginClick() {
    // Taken before the login starts, because a login can switch profiles and the callback needs
    // the old id to notice it.
    _uid = AppController::Server()->Uid();
    SocialUtils::LoginAndLink(SocialNetwork::Facebook, {this, [this](bool success) { OnLoginCallback(success); }});
}

void FacebookLoginPopup::OnLoginCallback(bool success) {
    // Tested ahead of success: a switched profile closes the popup without a warning and without
    // claiming the quest for the new player.
    if (AppController::Server()->Uid() != _uid) {
        ActionClose();
        return;
    }
    if (!success) {
        ActionClose();
        WarningWindow::Show(LocalizedOrKey(SocialLoginErrorText), true);
        return;
    }
    const Ref<IQuestManager> quests = AppController::Quests();
    const Ptr<IQuestData> quest = FacebookQuest();
    if (!quests || !quest) {
        ActionClose();
        return;
    }
    // Subscribed before Finish is called, so an answer raised inside that call is not missed.
    quests->FinishEvent.Add(this, &FacebookLoginPopup::OnFacebookQuestFinished);
    quests->FinishFailedEvent.Add(this, &FacebookLoginPopup::OnFacebookQuestFailed);
    // An answer comes only to a claim that was sent.
    if (!quests->Finish(quest)) {
        StopWaiting();
        ActionClose();
    }
}

void FacebookLoginPopup::OnFacebookQuestFinished(const Ptr<IQuestData>& quest,
                                                 const std::vector<Ptr<RewardResultBase>>& rewards) {
    if (!IsFacebookQuest(quest))
        return;
    StopWaiting();
    // A standard exception while counting or launching the icons is logged and goes no further, so
    // the popup still closes.
    try {
        const Ptr<ICurrencyData> crystal = AppController::Currency()->CrystalCurrency();
        const Ptr<CurrencyConfig> crystalConfig = crystal ? crystal->Config() : nullptr;
        // Only rewards in the crystal currency are summed: 20 and 30 crystals beside 500 of
        // another currency make 50. With a sum of 0 nothing flies.
        int32_t crystals = 0;
        for (const Ptr<RewardResultBase>& reward : rewards) {
            const auto currency = reward.As<RewardResultCurrency>();
            if (currency && crystalConfig && currency->Config.Id == crystalConfig->ConfigId())
                crystals += currency->Value;
        }
        const Ref<FlyIconManager> flights = AppController::FlyIcon();
        if (crystals > 0 && flights)
            flights->FlyCurrency(crystalConfig, crystals,
                                 SocialLoginRewardIcon ? SocialLoginRewardIcon->Node().Position() : Vector3());
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
    ActionClose();
}

void FacebookLoginPopup::OnFacebookQuestFailed(const Ptr<IQuestData>& quest) {
    if (!IsFacebookQuest(quest))
        return;
    StopWaiting();
    ActionClose();
}

void FacebookLoginPopup::StopWaiting() {
    if (const Ref<IQuestManager> quests = AppController::Quests()) {
        quests->FinishEvent.RemoveAll(this);
        quests->FinishFailedEvent.RemoveAll(this);
    }
}

void FacebookLoginPopup::OnDestroy() {
    // The popup may be destroyed while a claim is still unanswered; without this the events would
    // keep handlers of an object that is gone.
    StopWaiting();
    PopupContent::OnDestroy();
}

} // namespace corvane
