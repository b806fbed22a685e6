/*
 * Offers a generator's current rewards on a card in the event shop and lets the player collect
 * them. The presenter reads the generator, pushes the score, label and button state into the view,
 * and does so again whenever the generator reports a change. A press comes back as the view's
 * CollectEvent and leads either to the offer screen or to a reward request. When the request
 * succeeds, the card flies the rewards to its score icon, slides aside and raises FinishEvent,
 * which the shop screen answers by hiding the card's container.
 */
#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/screen.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/i_system_windows.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/bonuses/battle_pass_config.h"
#include "game/model/economy/bonuses/daily_bonus_config.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/model/economy/bonuses/i_daily_bonus_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/items/cards/card_configs.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/rewards/queue_box_config.h"
#include "game/model/economy/rewards/reward_item.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/economy/stores/store_config.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/mechanics/rules/i_rule_manager.h"
#include "game/presentation/kit/rewards/card_reward_view.h"
#include "game/presentation/kit/rewards/fly_icon_manager.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/price_button.h"
#include "game/presentation/screens/briefing/briefing_window_kit.h"
#include "game/presentation/screens/inspection/popup_info.h"
#include "game/presentation/screens/shop/drop_rates_item.h"
#include "game/presentation/screens/shops/offers_panel.h"
#include "game/presentation/screens/universal_event/universal_event_shop.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

const Registered<DailyRewardGeneratorShopItem> registered;

constexpr float LabelSize = BriefingKit::LabelSize;

// A condition that is not set counts as met, so a generator config without one passes
// ConditionHolds.
bool Holds(const Ptr<Condition>& condition) {
    return !condition || condition->Check();
}

} // namespace

// The generator's block.

DailyRewardGeneratorPresenter::DailyRewardGeneratorPresenter(IDailyRewardGeneratorData* generator,
                                                             ConfigId<AbstractPresenterConfig> offer)
    : _generator(generator), _offerPresenter(offer) {}

// A missing generator or config gives false, not true: only the condition inside an existing
// config may be left out.
bool DailyRewardGeneratorPresenter::ConditionHolds() const {
    return _generator && _generator->Config() && Holds(_generator->Config()->Condition);
}

void DailyRewardGeneratorPresenter::OnOpen(IDailyRewardGeneratorView& view) {
    // The view is stored before anything else because UpdateView returns early without it, and the
    // first fill below would be lost.
    _view = &view;
    _collect = view.CollectEvent.Subscribe(this, [this] { Collect(); });
    if (_generator)
        _changed = _generator->ChangeEvent.Subscribe(this, [this](IDailyRewardGeneratorData&) { UpdateView(); });
    UpdateView();
}

void DailyRewardGeneratorPresenter::OnClose() {
    _collect.Dispose();
    _changed.Dispose();
    // A reward answer can still arrive after closing; the empty _view is what makes Collect's
    // callback skip the animation then.
    _view = nullptr;
}

void DailyRewardGeneratorPresenter::UpdateView() {
    if (!_view || !_generator)
        return;
    const std::vector<Ptr<IRewardObject>> rewards = _generator->GetCurrentRewards();
    int32_t scores = 0;
    // Only battle pass scores are counted, looked up among the simple rewards of each entry. If
    // those hold scores of 30 and 20 and a card, the card adds nothing and the view shows 50.
    for (const Ptr<IRewardObject>& reward : rewards)
        for (const Ptr<IRewardObject>& simple : reward->GetSimpleRewards())
            if (const auto* pass = dynamic_cast<const RewardBattlePassScores*>(simple.Get()))
                scores += pass->Scores;
    _view->SetScores(scores);
    _view->SetCanComplete(!rewards.empty());
    // Rewards alone are enough for the collect label, but the highlighted button also needs the
    // condition. With rewards waiting and the condition unmet, the button reads as collect in its
    // normal state, and a press opens the offer instead.
    _view->SetCallToAction(!rewards.empty() && ConditionHolds());
}

// Either an active generator or a met condition will do, but without rewards the block stays
// hidden in both cases.
bool DailyRewardGeneratorPresenter::IsVisible() const {
    return _generator && (_generator->Active() || ConditionHolds()) && _generator->HasRewards();
}

void DailyRewardGeneratorPresenter::Collect() {
    // A press that reaches collect before the loading window covers it would ask a second time.
    if (!_generator || _collecting)
        return;
    if (!ConditionHolds()) {
        PresenterConfigExtensions::Open(_offerPresenter, false);
        return;
    }
    // The flag and the loading window are set before the request, so an answer that comes back at
    // once still finds both to undo. Set afterwards, the flag would stay true and block every
    // later press.
    _collecting = true;
    ISystemWindows::Current->ShowSingleLoad(30, {});
    _generator->RequestRewards({this, [this](bool success, const RewardResultBase::List& rewards) {
                                    // Cleared on failure as well as success, so that the player
                                    // can try again.
                                    _collecting = false;
                                    ISystemWindows::Current->HideSingleLoad();
                                    if (success && _view)
                                        _view->StartCompleteAnimation(rewards);
                                }});
}

void DailyRewardGeneratorShopItem::Describe(Fields<DailyRewardGeneratorShopItem>& f) {
    f.Base<Component>();
    // The keys are plain strings that the compiler does not compare with the members, so renaming
    // a member leaves its key unchanged.
    f("_content", &DailyRewardGeneratorShopItem::_content);
    f("_scoresIcon", &DailyRewardGeneratorShopItem::_scoresIcon);
    f("_scoresCountText", &DailyRewardGeneratorShopItem::_scoresCountText);
    f("_completed", &DailyRewardGeneratorShopItem::_completed);
    f("_rewardButton", &DailyRewardGeneratorShopItem::_rewardButton);
    f("_openLabel", &DailyRewardGeneratorShopItem::_openLabel);
    f("_collectLabel", &DailyRewardGeneratorShopItem::_collectLabel);
    f("_battlePassConfig", &DailyRewardGeneratorShopItem::_battlePassConfig);
    f.Method("ActionClick", &DailyRewardGeneratorShopItem::ActionClick);
}

void DailyRewardGeneratorShopItem::OnEnable() {
    if (const Ptr<BattlePassConfig> pass = _battlePassConfig.Load(); pass && _scoresIcon)
        _scoresIcon->SetSprite(corvane::Load(pass->BattleScoresIcon.Id()));
}

void DailyRewardGeneratorShopItem::SetScores(int32_t scores) {
    if (_scoresCountText)
        _scoresCountText->SetText(std::to_string(scores));
}

void DailyRewardGeneratorShopItem::SetCallToAction(bool value) {
    if (_rewardButton)
        _rewardButton->SetState(value ? ButtonState::CallToAction : ButtonState::Normal);
}

void DailyRewardGeneratorShopItem::SetCanComplete(bool value) {
    if (_rewardButton)
        _rewardButton->SetText(LocalizedOrKey(value ? _collectLabel : _openLabel), LabelSize);
    // Stands outside the button check, so the completed mark follows the value even on a card
    // without a button.
    BriefingKit::Show(_completed, value);
}

void DailyRewardGeneratorShopItem::StartCompleteAnimation(const RewardResultBase::List& rewards) {
    if (const Ref<FlyIconManager> flies = AppContainerHolder::GetOptional<FlyIconManager>(); flies && _scoresIcon)
        for (const Ptr<RewardResultBase>& reward : rewards)
            flies->FlyReward(reward, _scoresIcon->Node().Position());
    // With nothing to slide, FinishEvent is raised at once, since listeners wait for it to hide
    // the card.
    if (!_content) {
        FinishEvent();
        return;
    }
    // Only x changes, so the card leaves sideways at its own height. A screen width of 1000 gives
    // a local x of 2500. The move waits 0.6 and takes 0.4, which leaves the flying rewards time to
    // start, and FinishEvent follows at about 1.0.
    Vector3 to = _content->Node().LocalPosition();
    to.x = 2.5f * static_cast<float>(Screen::Width());
    Tweens::LocalMove(Ref<SceneObject>(&_content->Node()), to, 0.4f)
        ->SetDelay(0.6f)
        ->SetEase(Ease::InBack)
        ->OnComplete({this, [this] { FinishEvent(); }});
}

// Puts the content back at world x 0 in one step, undoing the sideways slide that
// StartCompleteAnimation leaves behind, and then raises StartEvent, on which the shop screen shows
// the container again.
void DailyRewardGeneratorShopItem::StartMoveToTopAnimation() {
    if (_content) {
        Vector3 position = _content->Node().Position();
        position.x = 0;
        _content->Node().SetPosition(position);
    }
    StartEvent();
}

} // namespace corvane
