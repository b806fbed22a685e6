/*
 * Runs the challenges screen: a progress bar fed by a currency, chests bought from an auto-reset
 * store, a countdown and the map of slots. The factory builds the presenter, which turns ticks,
 * currency changes and store refreshes into calls on the view; the window draws them and sends
 * clicks back. A purchase runs from OnChestClicked through OnBuy to OnRewardsClosed. If the store
 * renews its list meanwhile, _shopUpdated holds the bar back until the rewards are closed and the
 * reset clip has played. Subscriptions made in DoOpen are undone in DoClose.
 */
#include "game/presentation/screens/challenges/challenges_presenter.h"

#include "base/fields/fields.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/engine_utils/extensions.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/popup_content_view.h"
#include "game/ground/windows/popup_info_window_data.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/modes/challenges_mode.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_manager_config.h"
#include "game/presentation/kit/rewards/carousel/carousel_reward_window.h"
#include "game/presentation/kit/widgets/progress/progress_bar.h"
#include "game/presentation/scenes/scene_controller.h"
#include "game/presentation/screens/challenges/challenge_popups.h"
#include "game/presentation/screens/challenges/challenges_map.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "game/presentation/screens/system/load_window.h"

#include <stdexcept>

namespace corvane {

namespace {

// Long enough that the load window of a purchase goes when OnBuy hides it, not when its lifetime
// runs out.
constexpr float LoadingLifetime = 999999;
// In seconds: 3 * 24 * 60 * 60 = 259200. OnBuy compares it for equality, so a premium of another
// length does not match.
constexpr int32_t ThreeDaysOfPremium = 259200;

using Extensions::Show;

} // namespace

// The config and the factory

void ChallengesPresenterConfig::Describe(Fields<ChallengesPresenterConfig>& f) {
    f.With(ConfigTypeId{415});
    f("Mode", &ChallengesPresenterConfig::Mode);
    f("Scene", &ChallengesPresenterConfig::Scene);
    DescribePrefab(f);
}

// Carries ids alone; the mode's id is turned into its data later, in
// ChallengesPresenterFactory::Open.
Ptr<ChallengesPresenterParameters> ChallengesPresenterConfig::Parameters() const {
    const auto parameters = Make<ChallengesPresenterParameters>();
    parameters->Mode = Mode.Id();
    parameters->Scene = Scene.Id();
    return parameters;
}

void ChallengesPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_timeManager, "_timeManager");
    needs.Inject(_modeManager, "_modeManager");
    needs.Inject(_currencyManager, "_currencyManager");
    needs.Inject(_offerManager, "_offerManager");
    needs.Inject(_windowManager, "_windowManager");
    needs.Inject(_viewManager, "_viewManager");
}

bool ChallengesPresenterFactory::Open(PrefabId prefab, const Ptr<ChallengesPresenterParameters>& parameters,
                                      bool pushCurrentToStack) {
    // The result is passed on untested, because the presenter checks its mode data wherever it
    // uses it.
    const Ref<ChallengesModeData> mode = _modeManager->ModeAs<ChallengesModeData>(parameters->Mode);
    const auto presenter = Make<ChallengesPresenter>(_timeManager, _currencyManager, _offerManager, _windowManager,
                                                     mode, parameters->Scene);
    return _viewManager->OpenScreen<IChallengesView>(prefab, presenter, pushCurrentToStack);
}

// The presenter

ChallengesPresenter::ChallengesPresenter(Ref<ITimeManager> timeManager, Ref<ICurrencyManager> currencyManager,
                                         Ref<IOfferManager> offerManager, Ref<IWindowManager> windowManager,
                                         Ref<ChallengesModeData> modeData, ConfigId<SceneConfig> scene)
    : _timeManager(std::move(timeManager)),
      _currencyManager(std::move(currencyManager)),
      _windowManager(std::move(windowManager)),
      _modeData(std::move(modeData)),
      _scene(scene) {
    const ConfigId<AbstractStoreConfig> shop(ModeManagerConfig::Instance()->ChallengesAutoResetShop.Id());
    // The offer manager is needed just for this lookup and is not kept. Without a store or an
    // update price _currency stays null, and Held and Max then return 0.
    _store = offerManager ? offerManager->Store<AutoResetStoreData>(shop) : nullptr;
    if (_store && _store->Config->UpdatePrice)
        _currency =
            _currencyManager->Currency(ConfigId<CurrencyConfig>(_store->Config->UpdatePrice->CurrencyConfig.Id()));
    // Sets the starting balance, so that the first change event is compared with a real amount.
    if (_currency)
        _oldCurrency = _currency->Value();
}

// A bought chest is Opened whatever the balance. Otherwise reaching the threshold is enough: with
// a Value of 30, holding 30 gives CallToAction and holding 29 gives Default.
ChallengesChestState ChallengesPresenter::StateOf(const AutoResetStoreElement& element, int32_t held) {
    if (element.Buyed)
        return ChallengesChestState::Opened;
    return held >= element.Value ? ChallengesChestState::CallToAction : ChallengesChestState::Default;
}

int32_t ChallengesPresenter::Held() const {
    return _currency ? _currency->Value() : 0;
}

// The full length of the bar is the price of the store's update, not the threshold of the last
// chest.
int32_t ChallengesPresenter::Max() const {
    return _store && _store->Config->UpdatePrice ? _store->Config->UpdatePrice->Value : 0;
}

void ChallengesPresenter::DoOpen(IChallengesView& view) {
    // Has to be cleared before UpdateWindow below, which returns at once while the flag is set.
    _shopUpdated = false;
    view.LoadMap(_scene);
    // Called by hand so that the timer shows at once and does not wait for the first tick.
    OnSecond();
    _timeManager->SecondEvent.Add(this, &ChallengesPresenter::OnSecond);
    if (_modeData)
        Settings::Instance()->SetLastChallengesModeVisit(_modeData->ExpireTime());
    _currencyManager->ChangeEvent.Add(this, &ChallengesPresenter::CurrencyChanged);
    if (_store)
        _store->RefreshListEvent.Add(this, [this](const Ptr<IStore>&) { _shopUpdated = true; });
    UpdateWindow(false);
    view.ShopClicked.Add(this, &ChallengesPresenter::OnShop);
    view.InfoClicked.Add(this, &ChallengesPresenter::OnInfo);
    view.ChestClicked.Add(this, &ChallengesPresenter::OnChestClicked);
}

// Mirrors DoOpen: the time manager, the currency manager and the store are shared objects that can
// outlive this presenter, so a handler left on them would be called after the screen has closed.
void ChallengesPresenter::DoClose(IChallengesView& view) {
    _timeManager->SecondEvent.RemoveAll(this);
    _currencyManager->ChangeEvent.RemoveAll(this);
    if (_store)
        _store->RefreshListEvent.RemoveAll(this);
    view.ShopClicked.RemoveAll(this);
    view.InfoClicked.RemoveAll(this);
    view.ChestClicked.RemoveAll(this);
}

void ChallengesPresenter::OnSecond() {
    IChallengesView* view = View();
    if (!_modeData || !view)
        return;
    const DateTime expire = _modeData->ExpireTime();
    // A changed expiry means that the mode has moved on to another period, so the map is
    // refreshed. The new value is stored first, and later ticks with the same expiry update the
    // timer alone.
    if (expire != _expireTIme) {
        _expireTIme = expire;
        view->Refresh();
    }
    view->UpdateTimer(_modeData->TimeToReset());
}

void ChallengesPresenter::UpdateProgress(bool withAnimate) {
    if (_shopUpdated)
        return;
    if (IChallengesView* view = View()) {
        const int32_t max = Max();
        // Currency above the price is cut off for the bar: with a max of 100, holding 130 shows
        // 100 and holding 40 shows 40.
        view->UpdateProgress(std::min(max, Held()), max, withAnimate);
    }
}

// Does not look at _shopUpdated, so a currency change still restates the chests while the bar is
// held back. It builds on the look that InitChestInfo left and does not reset it.
void ChallengesPresenter::UpdateChestStates() {
    IChallengesView* view = View();
    if (!view || !_store)
        return;
    const auto& elements = _store->Elements();
    for (size_t i = 0; i < elements.size(); ++i)
        view->SetChestInfo(static_cast<int32_t>(i), StateOf(elements[i], Held()));
}

void ChallengesPresenter::UpdateWindow(bool withAnimate) {
    if (_shopUpdated)
        return;
    UpdateProgress(withAnimate);
    IChallengesView* view = View();
    if (!view || !_store)
        return;
    const auto& elements = _store->Elements();
    // Initialising must come before the states: it stops the effect and brings back the closed
    // icon, which would wipe out a state set earlier.
    for (size_t i = 0; i < elements.size(); ++i)
        view->InitChestInfo(static_cast<int32_t>(i), elements[i].Value);
    UpdateChestStates();
}

void ChallengesPresenter::CurrencyChanged(const Ptr<CurrencyConfig>& currency) {
    // Changes of other currencies come through the same event and are dropped here.
    if (!_currency || currency != _currency->Config())
        return;
    UpdateChestStates();
    // A fall, such as the renewal's, leaves the bar where it was until the chests start again.
    if (_oldCurrency < _currency->Value())
        UpdateProgress(true);
    // Stored after a fall as well, so the next rise is measured from the lower balance: going from
    // 100 to 0 skips the bar, and going on from 0 to 20 updates it.
    _oldCurrency = _currency->Value();
}

// A click ends in one of three ways: the currency's info popup for index -1, a preview of the
// contents for a chest that cannot be opened now, or a purchase. The chest link is carried along
// to the reward view, which is shown when the purchase succeeds.
void ChallengesPresenter::OnChestClicked(int32_t index, const SceneObjectLinkSafe& chest) {
    if (index == -1) {
        const Ptr<CurrencyConfig> config = _currency ? _currency->Config() : nullptr;
        if (!config)
            return;
        _windowManager->OpenWindow(
            Popup::Prefab().Id(),
            Make<Popup::Data>(UIPrefabConfig::Instance()->PopupSmallInfo.Id(),
                              Make<PopupInfoWindowData>(config, config->GetSlotData(), false, false, 0)),
            false, false);
        return;
    }
    // The index comes from the window, whose chests are set up apart from the store's elements, so
    // it may lie past the end of the list.
    if (!_store || index < 0 || index >= static_cast<int32_t>(_store->Elements().size()))
        return;
    const AutoResetStoreElement& element = _store->Elements()[static_cast<size_t>(index)];
    // The balance is not compared here; an unbought chest depends on its shop item and that item's
    // condition, where no condition counts as met.
    const bool opens =
        !element.Buyed && element.ShopItem && (!element.ShopItem->Condition || element.ShopItem->Condition->Check());
    if (!opens) {
        // An element without a shop item gives a null reward. The popup still opens, and its
        // presenter then has no container to show.
        const Ptr<IRewardObject> reward = element.ShopItem ? element.ShopItem->Reward.Load() : nullptr;
        _windowManager->OpenWindow(
            Popup::Prefab().Id(),
            Make<Popup::Data>(UIPrefabConfig::Instance()->ChallengeChestPopup.Id(),
                              Make<PopupContentViewData<IChallengeChest>>(Make<ChallengeChestPresenter>(reward))),
            false, false);
        return;
    }
    const Ptr<IStoreItem> item = _store->StoreItem(ConfigId<ShopItemConfig>(element.ShopItem->ConfigId()));
    const Ptr<StoreItem> storeItem = item.As<StoreItem>();
    // While the item is being processed a second click is ignored, so it starts no second
    // purchase.
    if (!storeItem || storeItem->Processing())
        return;
    LoadWindow::Show({this,
                      [this](LoadWindow& window) {
                          // The answer may have come before the window opened.
                          if (_buying)
                              _loadWindow = &window;
                          else
                              window.Hide();
                      }},
                     LoadingLifetime, {});
    // Has to precede Buy: if the answer came inside that call, OnBuy would clear the flag, and
    // setting it afterwards would leave it raised with no purchase under way.
    _buying = true;
    // The link is captured by value, because the reference that came with the click may be gone
    // when the answer arrives.
    _store->Buy(storeItem, {this, [this, chest](bool success, const std::optional<RewardResultBase::List>& rewards) {
                                OnBuy(success, rewards, chest);
                            }});
}

// Ends the wait first, whatever the outcome; a failed purchase shows nothing more. On success the
// views are added in turn: the chest, the premium, the platforms and then the group with the whole
// list of results.
void ChallengesPresenter::OnBuy(bool success, const std::optional<RewardResultBase::List>& rewards,
                                const SceneObjectLinkSafe& chest) {
    _buying = false;
    // The member is emptied before Hide, so it no longer points at a window that is going away. It
    // is null when the answer came before the window opened.
    if (const Ref<LoadWindow> window = std::exchange(_loadWindow, nullptr))
        window->Hide();
    if (!success)
        return;
    // A success without a list is treated as an empty one, so the chest view is still added and
    // the closing callback is still passed on.
    const RewardResultBase::List results = rewards.value_or(RewardResultBase::List{});
    CommonRewardsContainer container;
    container.AddRewardView<IChestRewardView>(UIPrefabConfig::Instance()->ChestReward.Id(),
                                              Make<ChestRewardPresenter>(chest));
    bool simple = false;
    for (const Ptr<RewardResultBase>& result : results) {
        const Ptr<RewardResultPremium> premium = result.As<RewardResultPremium>();
        const Ptr<UnislotData> slot = premium ? premium->GetSlotData() : nullptr;
        if (slot && slot->Time == ThreeDaysOfPremium) {
            container.AddPremium(true, "premium_crystal_will_get_3days");
            // Also alters how the platforms below are added. The break keeps the premium view to
            // one, even if a second result matches.
            simple = true;
            break;
        }
    }
    std::vector<Ptr<RewardResultPlatform>> platforms;
    for (const Ptr<RewardResultBase>& result : results)
        if (const Ptr<RewardResultPlatform> platform = result.As<RewardResultPlatform>())
            platforms.push_back(platform);
    if (!platforms.empty())
        CommonRewardsContainerExtensions::AddRewards(container, platforms, simple);
    std::vector<RewardSlotData> slots;
    for (const Ptr<RewardResultBase>& result : results) {
        // A result without slot data still gets its entry, with a null slot.
        const Ptr<UnislotData> slot = result ? result->GetSlotData() : nullptr;
        if (slot && result.As<RewardResultCurrency>())
            slot->Event = false;
        slots.push_back({result, slot});
    }
    container.AddRewardsGroup(std::move(slots), true, false, false, false);
    container.ShowRewards(Action(this, [this] { OnRewardsClosed(); }), false);
}

// If the store kept its list, the window is redrawn at once without animation. If it was renewed,
// the old bar is first played back by the reset clip, and the new chests appear after that.
void ChallengesPresenter::OnRewardsClosed() {
    if (!_shopUpdated) {
        UpdateWindow(false);
        return;
    }
    if (IChallengesView* view = View())
        view->ResetProgress(Action(this, [this] {
            // The flag must fall before UpdateWindow, which would otherwise return without drawing
            // the new chests.
            _shopUpdated = false;
            UpdateWindow(true);
        }));
}

// The popup's presenter gets the same time manager and mode data but keeps its own subscription,
// so its countdown does not depend on this presenter.
void ChallengesPresenter::OnInfo() {
    _windowManager->OpenWindow(Popup::Prefab().Id(),
                               Make<Popup::Data>(UIPrefabConfig::Instance()->ChallengeRulePopup.Id(),
                                                 Make<PopupContentViewData<IChallengeRuleView>>(
                                                     Make<ChallengeRulePresenter>(_timeManager, _modeData))),
                               false, false);
}

void ChallengesPresenter::OnShop() {
    const Ptr<ModeConfig> mode = _modeData ? _modeData->Config() : nullptr;
    // The raw id is wrapped anew because the router takes the id of an abstract store. Without a
    // mode it gets a default id.
    BattleshipClickRouter::OpenShopWindow(mode ? ConfigId<AbstractStoreConfig>(mode->StoreConfig.Id().Id)
                                               : ConfigId<AbstractStoreConfig>());
}

// The chest blocks

void ChestItemBlock::Describe(Fields<ChestItemBlock>& f) {
    f("_priceBlock", &ChestItemBlock::_priceBlock);
    f("_price", &ChestItemBlock::_price);
    f("_chestAnimation", &ChestItemBlock::_chestAnimation);
    f("_fxObject", &ChestItemBlock::_fxObject);
    f("_defaultStateIcon", &ChestItemBlock::_defaultStateIcon);
    f("_openedStateIcon", &ChestItemBlock::_openedStateIcon);
}

// Returns the block to a closed chest with no effect. The price block's visibility is left alone,
// since SetChestInfo sets it in its three states.
void ChestItemBlock::Init(int32_t price) {
    if (_price)
        _price->SetText(std::to_string(price));
    ShowFx(false);
    Show(_defaultStateIcon, true);
    Show(_openedStateIcon, false);
}

// The effect object and the animation are switched together; a block without an animation still
// toggles the object.
void ChestItemBlock::ShowFx(bool state) {
    Show(_fxObject, state);
    if (!_chestAnimation)
        return;
    if (state)
        _chestAnimation->Play();
    else
        _chestAnimation->Stop();
}

void ChestItemBlock::ShowPrice(bool state) {
    Show(_priceBlock, state);
}

void ChestItemBlock::Open() {
    Show(_defaultStateIcon, false);
    Show(_openedStateIcon, true);
}

// The window

void ChallengesWindow::Describe(Fields<ChallengesWindow>& f) {
    f.Base<ScreenBehaviour>();
    f("_flag", &ChallengesWindow::_flag);
    f("_progress", &ChallengesWindow::_progress);
    f("_chests", &ChallengesWindow::_chests);
    f("_chestObjects", &ChallengesWindow::_chestObjects);
    f("_animation", &ChallengesWindow::_animation);
    f("_resetClip", &ChallengesWindow::_resetClip);
    f("_callToActionClip", &ChallengesWindow::_callToActionClip);
    f("_nextChallengeTimer", &ChallengesWindow::_nextChallengeTimer);
    f.Method("ActionShop", &ChallengesWindow::ActionShop);
    f.Method("ActionInfo", &ChallengesWindow::ActionInfo);
    f.Method("ActionClickChest", &ChallengesWindow::ActionClickChest);
}

const Registered<ChallengesPresenterConfig, ChallengesWindow> registered;

// An index without a chest object is still reported, with an empty link, because OnChestClicked
// gives -1 a meaning of its own and checks the range itself.
void ChallengesWindow::ActionClickChest(int32_t index) {
    static const SceneObjectLinkSafe none;
    const bool known = index >= 0 && index < static_cast<int32_t>(_chestObjects.size());
    ChestClicked(index, known ? _chestObjects[static_cast<size_t>(index)] : none);
}

void ChallengesWindow::LoadMap(ConfigId<SceneConfig> sceneId) {
    // Cleared before loading, so that a Refresh arriving meanwhile does nothing instead of
    // reaching into the former map.
    _space = nullptr;
    OpenSubScene(sceneId, {this, [this](Ref<SubScene> scene) {
                               // Inactive objects are searched too, so the space is found even if
                               // the scene has it switched off.
                               if (scene)
                                   _space = scene->Node().GetComponentInChildren<ChallengesSpace>(Inactive::Include);
                           }});
}

void ChallengesWindow::Refresh() {
    if (!_space)
        return;
    for (const Ref<MapNode>& node : _space->Nodes())
        if (node)
            node->Refresh();
}

void ChallengesWindow::UpdateTimer(TimeSpan time) {
    if (_nextChallengeTimer)
        _nextChallengeTimer->SetText(CommonUtility::FormatTimeSpan(time, 2, true, " "));
}

void ChallengesWindow::UpdateProgress(int32_t value, int32_t max, bool withAnimate) {
    // The flag is for a bar partly filled: with a max of 100 it shows from 1 to 99 and is hidden
    // at 0 and at 100.
    Show(_flag, value > 0 && value < max);
    // Comes before the test of the bar, so the clip plays on a template that has none.
    if (value >= max && _animation && _callToActionClip)
        _animation->Play(_callToActionClip);
    if (!_progress)
        return;
    _progress->SetData(static_cast<float>(value), static_cast<float>(max), withAnimate);
    _progress->SetProgressText(std::to_string(value));
}

void ChallengesWindow::InitChestInfo(int32_t index, int32_t value) {
    if (index >= 0 && index < static_cast<int32_t>(_chests.size()))
        _chests[static_cast<size_t>(index)].Init(value);
}

void ChallengesWindow::SetChestInfo(int32_t index, ChallengesChestState state) {
    if (index < 0 || index >= static_cast<int32_t>(_chests.size()))
        return;
    ChestItemBlock& chest = _chests[static_cast<size_t>(index)];
    switch (state) {
    // Neither the effect nor the icon is undone here, so a chest that returns to Default from
    // another state has to pass through InitChestInfo first.
    case ChallengesChestState::Default: chest.ShowPrice(true); break;
    case ChallengesChestState::CallToAction:
        chest.ShowFx(true);
        chest.ShowPrice(false);
        break;
    case ChallengesChestState::Opened:
        chest.Open();
        chest.ShowPrice(false);
        break;
    default: throw std::out_of_range("state");
    }
}

// Plays the reset clip and calls back when it has ended. A repeated call stops the routine still
// waiting, so the earlier callback is not run as well.
void ChallengesWindow::ResetProgress(Action callback) {
    StopRoutine(_resetRoutine);
    // The window and the callback are parameters and not captures: a coroutine copies its
    // parameters into its frame, while captures would die with this temporary lambda before the
    // routine resumes.
    _resetRoutine = StartRoutine([](Ref<ChallengesWindow> self, Action done) -> Routine {
        if (self && self->_animation && self->_resetClip)
            self->_animation->Play(self->_resetClip);
        const Ref<AnimationPlayer> animation = self ? self->_animation : nullptr;
        // With no animation the condition is false at the first check, so the callback still runs
        // and the new chests are not held up.
        co_yield WaitWhile([animation] { return animation && animation->IsPlaying(); });
        if (done)
            done();
    }(this, std::move(callback)));
}

} // namespace corvane
