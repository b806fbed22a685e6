/*
 * Runs the screen that lists the event's missions, from the check whether it may open to the tap
 * that starts a briefing. The config yields parameters, the factory turns them into a presenter or
 * opens the battle pass instead, and the presenter fills the screen's entries from the mode's
 * points. Changes of the mode, of its tutorial and of the points' period come in through
 * subscriptions, while taps come back through the view's signals. While the tutorial runs, it
 * changes which points can be played, how a reroll is offered and whether the timer shows.
 */
#include "game/presentation/screens/universal_event/universal_event_missions.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_generated_period.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/i_system_windows.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/model/economy/bonuses/battle_pass_config.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/game_events/game_event_config.h"
#include "game/model/mechanics/rules/i_rule_manager.h"
#include "game/model/modes/complexity_modifier_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_point_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/universal_event/universal_event_mode_data.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/briefing/briefing_window_kit.h"
#include "game/presentation/screens/universal_event/universal_event_briefing.h"

#include <algorithm>

namespace corvane {
namespace {

const Registered<UniversalEventMissionsPresenterConfig> registeredConfig;
const Registered<UniversalEventMissionView> registeredMission;
const Registered<UniversalEventMissionsScreen> registeredScreen;

// A cast across interfaces: null if the mode is null or its class does not implement
// IModeImplementation. The result is a bare pointer, so UpdateView holds the mode in a local while
// it uses it.
IModeImplementation* AsModeData(const Ref<IUniversalEventModeData>& mode) {
    return dynamic_cast<IModeImplementation*>(mode.Get());
}

// True for a price with no currency, or in the one that the currency manager returns from
// FreeCurrency. Without a manager, the missing currency is the sole case. OnReroll skips its
// balance check for such prices.
bool IsFreeCurrency(const ShopItemConfigPrice& price) {
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    const Ptr<ICurrencyData> free = currencies ? currencies->FreeCurrency() : nullptr;
    return !price.CurrencyConfig ||
           (free && free->Config() && price.CurrencyConfig.Id().Id == free->Config()->ConfigId());
}

} // namespace

void UniversalEventMissionsPresenterConfig::Describe(Fields<UniversalEventMissionsPresenterConfig>& f) {
    f.With(ConfigTypeId{470});
    f("ModeConfig", &UniversalEventMissionsPresenterConfig::ModeConfig);
    f("BattlePassPresenter", &UniversalEventMissionsPresenterConfig::BattlePassPresenter);
    DescribePrefab(f);
}

// Passes ids on, not loaded configs: the factory looks up the mode by its id when it opens the
// screen.
Ptr<UniversalEventMissionsPresenterParameters> UniversalEventMissionsPresenterConfig::Parameters() const {
    auto parameters = Make<UniversalEventMissionsPresenterParameters>();
    parameters->ModeConfig = ModeConfig.Id();
    parameters->BattlePassPresenter = BattlePassPresenter.Id();
    return parameters;
}

void UniversalEventMissionsPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_battlePassManager, "_battlePassManager");
    needs.Inject(_ruleManager, "_ruleManager");
    needs.Inject(_gameEventManager, "_gameEventManager");
    needs.Inject(_modeManager, "_modeManager");
    needs.Inject(_timeManager, "_timeManager");
    needs.Inject(_shopManager, "_shopManager");
    needs.Inject(_limitManager, "_limitManager");
    needs.Inject(_viewManager, "_viewManager");
}

// Can end in three ways: the missions open, the battle pass opens in their place, or nothing does
// and the result is false. The last covers a missing pass, missing parameters or a mode that the
// manager does not hold.
bool UniversalEventMissionsPresenterFactory::Open(PrefabId prefab,
                                                  const Ptr<UniversalEventMissionsPresenterParameters>& parameters,
                                                  bool pushCurrentToStack) {
    const Ptr<BattlePassConfig> pass = _battlePassManager->ActiveBattlePassConfig().Load();
    if (!pass || !parameters)
        return false;
    const ConfigId<AbstractPresenterConfig> tutorial = pass->MissionsTutorialPresenter.Id();
    // Stays empty if the active event or its rule is missing. The missions then open without that
    // check, and the presenter has no rule to follow.
    Ref<IRuleData> rule;
    if (const Ptr<AbstractGameEventConfig> active = pass->ActiveGameEvent.Load(); active && active->ActiveRule)
        rule = _ruleManager->Rule(active->ActiveRule.Id());
    // Between the pass's stages the pass itself opens.
    if (rule && rule->State() != RuleState::Active)
        return PresenterConfigExtensions::Open(parameters->BattlePassPresenter, pushCurrentToStack);
    const Ref<UniversalEventModeData> mode = _modeManager->ModeAs<UniversalEventModeData>(parameters->ModeConfig);
    if (!mode)
        return false;
    // The presenter gets the same rule that was checked above, so that it can close the screen
    // when the rule stops being active.
    const auto presenter =
        Make<UniversalEventMissionsPresenter>(_timeManager, _shopManager, _limitManager, mode, tutorial, rule);
    return _viewManager->OpenScreen(prefab, Ptr<IWindowPresenter<IUniversalEventMissionsView>>(presenter),
                                    pushCurrentToStack);
}

UniversalEventMissionsPresenter::UniversalEventMissionsPresenter(Ref<ITimeManager> time, Ref<IShopManager> shop,
                                                                 Ref<ILimitManager> limits,
                                                                 Ref<UniversalEventModeData> mode,
                                                                 ConfigId<AbstractPresenterConfig> tutorial,
                                                                 Ref<IRuleData> rule)
    : _timeManager(std::move(time)),
      _shopManager(std::move(shop)),
      _limitManager(std::move(limits)),
      _mode(std::move(mode)),
      _tutorialPresenter(tutorial),
      _rule(std::move(rule)) {
    // Done on construction, before the screen exists, so that an expired set of points is already
    // being updated when the view is first filled.
    SyncData();
}

// Asks for an update once the points' period has run out. While the tutorial is active the period
// is not looked at, and no update is asked for.
void UniversalEventMissionsPresenter::SyncData() {
    if (_mode && !_mode->IsTutorialActive() && !_mode->PointsGeneratedPeriod().IsActive())
        _mode->UpdateModeInfo();
}

// The subscriptions come before the first UpdateView, so a change made while the screen is being
// filled is not missed. DoClose has to release each of them.
void UniversalEventMissionsPresenter::DoOpen(IUniversalEventMissionsView& view) {
    if (_timeManager)
        _second = _timeManager->SecondEvent.Subscribe(this, [this] { UpdateRemaining(); });
    view.RerollEvent.Add(this, &UniversalEventMissionsPresenter::OnReroll);
    view.PlayEvent.Add(this, &UniversalEventMissionsPresenter::OnPlay);
    _modeChanged = _mode->ChangeEvent.Subscribe(this, [this](IModeData&) { UpdateView(); });
    // The tutorial keeps its points in a data object of its own with its own ChangeEvent, so
    // following _mode alone would miss its progress.
    if (const Ref<UniversalEventTutorialModeData> tutorial = _mode->TutorialMode())
        _tutorialChanged = tutorial->ChangeEvent.Subscribe(this, [this](IModeData&) { UpdateView(); });
    // The end of a period starts an update but does not redraw: the redraw is left to the mode's
    // ChangeEvent.
    _periodChanged = _mode->PointsGeneratedPeriod().ChangeEvent.Subscribe(this, [this] { SyncData(); });
    if (_rule)
        _ruleChanged = _rule->ChangeEvent.Subscribe(this, [this](const IRuleData&) { OnMissionsRuleChanged(); });
    // Tried on every opening of the screen. False keeps the current screen off the stack.
    if (const Ptr<AbstractPresenterConfig> tutorial = PresenterConfigExtensions::Load(_tutorialPresenter))
        tutorial->Open(false);
    UpdateView();
}

// The view's signals are cleared by owner, the others through their tokens. A token that was not
// set, as with no tutorial or no rule, is disposed all the same.
void UniversalEventMissionsPresenter::DoClose(IUniversalEventMissionsView& view) {
    _second.Dispose();
    view.RerollEvent.RemoveAll(this);
    view.PlayEvent.RemoveAll(this);
    _modeChanged.Dispose();
    _tutorialChanged.Dispose();
    _periodChanged.Dispose();
    _ruleChanged.Dispose();
}

// Redraws the whole screen from the current data, so any change can call it. It does nothing while
// the screen is closed, which lets a late reroll answer call it too.
void UniversalEventMissionsPresenter::UpdateView() {
    IUniversalEventMissionsView* view = View();
    if (!view)
        return;
    UpdateRemaining();
    UpdateRerollPrice();
    // The points come from the mode that is actually played, while the timer and the reroll above
    // ask _mode itself.
    const Ref<IUniversalEventModeData> actual = _mode->ActualMode();
    IModeImplementation* data = AsModeData(actual);
    if (!data)
        return;
    int32_t index = 0;
    for (const Ptr<ModePointData>& point : data->Points()) {
        // The index moves on even for a null point, which keeps entries and points in step. If
        // there are more points than entries the result is null and the point is skipped.
        IUniversalEventMissionView* entry = view->GetMissionView(index++);
        if (!entry || !point)
            continue;
        const int32_t number = point->Number();
        const MissionComplexity complexity = actual->BaseConfig().GetPointComplexity(number);
        entry->SetAvailable(IsPointAllowed(number));
        // A point counts as completed as soon as it has a result at some complexity, whichever
        // that is.
        entry->SetCompleted(point->ComplexityResult() != MissionComplexity::None);
        const Ptr<ModePointConfig> config = point->Config();
        entry->SetRewards(config ? OrEmpty(config->Rewards) : std::vector<IRewardObjectLink>());
        // The first modifier that loads gives the entry both its name and its icon, and the rest
        // are ignored. With three ids of which the first does not load, the second is shown.
        for (const ConfigId<ComplexityModifierBaseConfig>& id : data->GetModifiers(*point, complexity))
            if (const Ptr<ComplexityModifierBaseConfig> modifier = id.Load()) {
                entry->SetMissionName(LocalizedOrKey(modifier->Title));
                entry->SetModifier(modifier);
                break;
            }
    }
}

// In the tutorial the points open one after another: if LastPoint has number 2, points 1 to 3 are
// allowed, and with no last point just number 1. Outside the tutorial there is no limit.
bool UniversalEventMissionsPresenter::IsPointAllowed(int32_t number) const {
    if (!_mode->IsTutorialActive())
        return true;
    const Ref<UniversalEventTutorialModeData> tutorial = _mode->TutorialMode();
    const Ptr<ModePointData> last = tutorial ? tutorial->LastPoint() : nullptr;
    return number <= (last ? last->Number() : 0) + 1;
}

void UniversalEventMissionsPresenter::UpdateRemaining() {
    IUniversalEventMissionsView* view = View();
    if (!view)
        return;
    // Zero makes the screen hide its timer, as the tutorial's missions do not wait for a period.
    view->SetNewMissionsRemaining(_mode->IsTutorialActive() ? TimeSpan::Zero
                                                            : _mode->PointsGeneratedPeriod().Remaining());
}

// The price grows with the rerolls counted by the limit. With three prices, a limit value of 0
// takes the first, 1 the second, and 2 or more the third. An empty list means a free reroll.
Ptr<ShopItemConfigPrice> UniversalEventMissionsPresenter::GetRerollPrice() const {
    const auto& prices = OrEmpty(_mode->TypedConfig().ResetPrices);
    if (prices.empty())
        return ShopItemConfigPrice::Free();
    const LimitConfigLink& link = _mode->TypedConfig().ResetModeLimit;
    const Ptr<ILimitData> limit = link && _limitManager ? _limitManager->Limit(link.Id()) : nullptr;
    // With no limit there is no count to go by, so the index of the last price is used.
    const int32_t used = limit ? limit->Value() : static_cast<int32_t>(prices.size()) - 1;
    const size_t index = std::min(static_cast<size_t>(std::max(0, used)), prices.size() - 1);
    // A gap in the list counts as free. Callers use the result without a null check, so this
    // method must not return null.
    return prices[index] ? prices[index] : ShopItemConfigPrice::Free();
}

// A mode without a reroll limit can be rerolled at any time.
bool UniversalEventMissionsPresenter::IsRerollAvailable() const {
    const LimitConfigLink& link = _mode->TypedConfig().ResetModeLimit;
    const Ptr<ILimitData> limit = link && _limitManager ? _limitManager->Limit(link.Id()) : nullptr;
    return !limit || limit->Available();
}

void UniversalEventMissionsPresenter::UpdateRerollPrice() {
    IUniversalEventMissionsView* view = View();
    if (!view)
        return;
    // The tutorial shows no price: its reroll is either free or not on offer, and the button says
    // which.
    if (_mode->IsTutorialActive()) {
        view->SetRerollFree(_mode->FreeRerollAvailable());
        return;
    }
    const Ptr<ShopItemConfigPrice> price = GetRerollPrice();
    view->SetRerollPrice(price->CurrencyConfig.Load(), price->Value, IsRerollAvailable());
}

// Checks the price before anything is sent. If the player cannot pay, the method returns with
// _rerolling still false, so the next tap is taken as a new try.
void UniversalEventMissionsPresenter::OnReroll() {
    IUniversalEventMissionsView* view = View();
    // A press that reaches the button before the loading window covers it would pay a second reroll.
    if (!view || _rerolling)
        return;
    // A free reroll skips the price altogether, so neither a balance nor a currency is looked at.
    if (!_mode->FreeRerollAvailable()) {
        const Ptr<ShopItemConfigPrice> price = GetRerollPrice();
        // The balance is checked just for a real cost: a zero price or one that IsFreeCurrency
        // accepts goes straight on to the reroll.
        if (!IsFreeCurrency(*price) && price->Value != 0 && _shopManager && !_shopManager->CheckPrice(*price)) {
            const Ptr<CurrencyConfig> currency = price->CurrencyConfig.Load();
            // A currency that can be bought leads to its purchase. Otherwise the same warning text
            // is shown and nothing else happens.
            if (currency && ShopUtility::CanCurrencyBuy(ConfigId<CurrencyConfig>(currency)))
                ShopUtility::ShowCurrencyBuy(currency, ShopUtility::DefaultWarning);
            else
                ISystemWindows::Current->ShowWarningKey(ShopUtility::DefaultWarning, true);
            return;
        }
    }
    view->StartReroll();
    // Set before Reroll is called. If the answer came during the call, setting it afterwards would
    // leave the flag on for good and block later rerolls.
    _rerolling = true;
    _mode->Reroll({this, [this] {
                       _rerolling = false;
                       // The player may have closed the screen during the wait. The loading window
                       // is a system window and outlives the screen, so it has to be taken down
                       // here as well.
                       if (IUniversalEventMissionsView* open = View())
                           open->FinishReroll();
                       else
                           ISystemWindows::Current->HideSingleLoad();
                       UpdateView();
                   }});
}

// Takes the point's number, not the entry's index, and checks it again although a closed entry's
// button is disabled. Without the briefing's factory the tap does nothing.
void UniversalEventMissionsPresenter::OnPlay(int32_t number) {
    if (!IsPointAllowed(number))
        return;
    if (const Ref<UniversalEventBriefingPresenterFactory> briefing =
            AppContainerHolder::GetOptional<UniversalEventBriefingPresenterFactory>())
        briefing->Open(_mode->TypedConfig(), number, true);
}

// The same test as in the factory: when the stage ends under an open screen, the screen closes,
// and opening it again leads to the battle pass.
void UniversalEventMissionsPresenter::OnMissionsRuleChanged() {
    if (_rule && _rule->State() != RuleState::Active)
        if (IUniversalEventMissionsView* view = View())
            view->ActionClose();
}

// The entry.

void UniversalEventMissionView::Describe(Fields<UniversalEventMissionView>& f) {
    f.Base<Component>();
    f("_number", &UniversalEventMissionView::_number);
    f("_modifier", &UniversalEventMissionView::_modifier);
    f("_modifierGroup", &UniversalEventMissionView::_modifierGroup);
    f("_reward", &UniversalEventMissionView::_reward);
    f("_playItems", &UniversalEventMissionView::_playItems);
    f("_completedItems", &UniversalEventMissionView::_completedItems);
    f("_button", &UniversalEventMissionView::_button);
    f.Method("ActionPlay", &UniversalEventMissionView::ActionPlay);
}

// The label called _number shows this text, which UpdateView takes from the modifier's title.
void UniversalEventMissionView::SetMissionName(const std::string& missionName) {
    if (_number)
        _number->SetText(missionName);
}

// Null hides the group and clears the sprite, so an old icon cannot show up again with the next
// modifier.
void UniversalEventMissionView::SetModifier(const Ptr<ComplexityModifierBaseConfig>& modifier) {
    BriefingKit::Show(_modifierGroup, modifier != nullptr);
    if (_modifier)
        _modifier->SetSprite(modifier ? corvane::Load(modifier->Icon.Id()) : nullptr);
}

// The entry has one slot, so the first reward is shown and the others are left out. An empty list
// or a reward that does not load resets the slot and hides it.
void UniversalEventMissionView::SetRewards(const std::vector<IRewardObjectLink>& rewards) {
    if (!_reward)
        return;
    const Ptr<IRewardObject> reward = rewards.empty() ? nullptr : rewards.front().Id().Load();
    if (reward)
        _reward->SetData(reward, reward->GetSlotData(), {});
    else
        _reward->ResetData();
    _reward->Node().SetActive(reward != nullptr);
}

// The two lists are opposites: an item shows either before completion or after it.
void UniversalEventMissionView::SetCompleted(bool completed) {
    for (const Ref<SceneObject>& item : _playItems)
        BriefingKit::Show(item, !completed);
    for (const Ref<SceneObject>& item : _completedItems)
        BriefingKit::Show(item, completed);
}

// Sets the button's look along with its response to taps, so a closed point also looks closed.
void UniversalEventMissionView::SetAvailable(bool value) {
    if (!_button)
        return;
    _button->SetEnabled(value);
    _button->SetState(value ? ButtonState::Normal : ButtonState::Disabled);
}

// The screen.

void UniversalEventMissionsScreen::Describe(Fields<UniversalEventMissionsScreen>& f) {
    f.Base<ScreenBehaviour>();
    f("_rerollButton", &UniversalEventMissionsScreen::_rerollButton);
    f("_rerollText", &UniversalEventMissionsScreen::_rerollText);
    f("_newMissonsTimer", &UniversalEventMissionsScreen::_newMissonsTimer);
    f("_missionViews", &UniversalEventMissionsScreen::_missionViews);
    f.Method("ActionPlay", &UniversalEventMissionsScreen::ActionPlay);
    f.Method("ActionReroll", &UniversalEventMissionsScreen::ActionReroll);
}

// Zero or less hides the panel. The presenter calls this every second, so the timer goes away by
// itself when the period ends.
void UniversalEventMissionsScreen::SetNewMissionsRemaining(TimeSpan remaining) {
    if (remaining > TimeSpan::Zero) {
        PanelExtensions::Show(&_newMissonsTimer);
        _newMissonsTimer.Content().Set(remaining);
    } else {
        PanelExtensions::Hide(&_newMissonsTimer);
    }
}

// An entry shows once the presenter asks for it: those past the day's points stay hidden.
IUniversalEventMissionView* UniversalEventMissionsScreen::GetMissionView(int32_t index) {
    // A point without an entry gets null, and the presenter passes over it.
    if (index < 0 || static_cast<size_t>(index) >= _missionViews.size())
        return nullptr;
    const Ref<UniversalEventMissionView>& entry = _missionViews[static_cast<size_t>(index)];
    if (entry)
        entry->Node().SetActive(true);
    return entry.Get();
}

// The entries are hidden before the base call, so one that the presenter asks for during or after
// it stays visible. It also clears entries left on by an earlier opening with more points.
void UniversalEventMissionsScreen::BeforeOpen() {
    for (const Ref<UniversalEventMissionView>& entry : _missionViews)
        if (entry)
            entry->Node().SetActive(false);
    ScreenView<IUniversalEventMissionsView>::BeforeOpen();
}

void UniversalEventMissionsScreen::StartReroll() {
    // The wait ends by itself: a reset that the server never answers leaves the screen to the player again.
    ISystemWindows::Current->ShowSingleLoad(30, {});
}

void UniversalEventMissionsScreen::FinishReroll() {
    ISystemWindows::Current->HideSingleLoad();
}

// A price of zero or without a currency, as for a free reroll, leaves the label alone on the
// button.
void UniversalEventMissionsScreen::SetRerollPrice(const Ptr<CurrencyConfig>& currency, int32_t price, bool available) {
    if (!_rerollButton)
        return;
    _rerollButton->SetEnabled(available);
    if (currency && price > 0)
        _rerollButton->SetText(LocalizedOrKey(_rerollText), currency, price, BriefingKit::LabelSize,
                               BriefingKit::CurrencySize);
    else
        _rerollButton->SetText(LocalizedOrKey(_rerollText), BriefingKit::LabelSize);
    // Resets the look that SetRerollFree may have left, for when the tutorial ends while the
    // screen is open.
    _rerollButton->SetState(ButtonState::Normal);
}

// The tutorial's form of the button: highlighted while the free reroll is there and disabled after
// it, with no price in either case.
void UniversalEventMissionsScreen::SetRerollFree(bool available) {
    if (!_rerollButton)
        return;
    _rerollButton->SetEnabled(available);
    _rerollButton->SetState(available ? ButtonState::CallToAction : ButtonState::Disabled);
    _rerollButton->SetText(LocalizedOrKey(_rerollText), BriefingKit::LabelSize);
}

} // namespace corvane
