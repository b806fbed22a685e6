/*
 * Runs the briefing screen shown before a universal event mission: its price, rewards, ships and
 * the rerolling of bonus ships. The opener finds the factory in the app container; the factory
 * looks up the mode and the point's price, builds the presenter and opens the screen with it. From
 * then on the presenter pushes values into the view and the view answers with events, which are
 * connected in DoOpen and disconnected in DoClose. Play and the paid reroll check the price before
 * they ask the mode services to act. The free reroll depends on two limits and, while the bonus
 * ships period is active, on a watched video.
 */
#include "game/presentation/screens/universal_event/universal_event_briefing.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_generated_period.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/services/ads/i_iron_source_ad_manager.h"
#include "game/ground/windows/i_system_windows.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/bonuses/universal_event_item_source.h"
#include "game/model/economy/currency/buy_currency_manager.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/mates/mate_utility.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/limits/watch_video_helper.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/modes/complexity_modifier_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_point_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/universal_event/universal_event_mode_data.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/price_button.h"
#include "game/presentation/screens/briefing/briefing_window_kit.h"

namespace corvane {
namespace {

const Registered<UniversalEventBriefingView> registered;

constexpr float LabelSize = BriefingKit::LabelSize;
constexpr float CurrencySize = BriefingKit::CurrencySize;

// A price without a currency counts as free. If the free currency is unknown, a price that names a
// currency does not.
bool IsFreeCurrency(const ShopItemConfigPrice& price) {
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    const Ptr<ICurrencyData> free = currencies ? currencies->FreeCurrency() : nullptr;
    return !price.CurrencyConfig ||
           (free && free->Config() && price.CurrencyConfig.Id().Id == free->Config()->ConfigId());
}

// A limit that is missing counts as used up, so an unconfigured one never grants a free reroll.
bool Available(const Ptr<ILimitData>& limit) {
    return limit && limit->Available();
}

// The cast goes across to another interface of the same object and gives null when the mode does
// not have it, so callers test the result.
IModeData* AsModeData(const Ref<IUniversalEventModeData>& mode) {
    return dynamic_cast<IModeData*>(mode.Get());
}

} // namespace

// The presenter.

UniversalEventBriefingPresenter::UniversalEventBriefingPresenter(Services services, Ref<UniversalEventModeData> mode,
                                                                 int32_t point, Ptr<ShopItemConfigPrice> price)
    : _services(std::move(services)),
      _point(point),
      _mode(std::move(mode)),
      _actualMode(_mode->ActualMode()),
      _price(price ? std::move(price) : ShopItemConfigPrice::Free()) {
    // The initialisers have already read ActualMode through _mode, so the mode must not be null
    // and _mode must be declared before _actualMode. A null price was replaced by
    // ShopItemConfigPrice::Free(), which is why later code reads _price without a check.
    SyncModeInfo();
}

// Asks for new mode info only when no tutorial is active and the points period is not running. It
// is called on construction and at each change of that period, so a change that starts a period
// asks for nothing.
void UniversalEventBriefingPresenter::SyncModeInfo() {
    if (_mode && !_mode->IsTutorialActive() && !_mode->PointsGeneratedPeriod().IsActive())
        _mode->UpdateModeInfo();
}

// Null when the config links no such limit or the limit service is absent; HasFreeReroll then
// counts it as not available.
Ptr<ILimitData> UniversalEventBriefingPresenter::DayLimit() const {
    const LimitConfigLink& link = _mode->TypedConfig().FreeRerollBonusShipDayLimit;
    return link && _services.Limits ? _services.Limits->Limit(link.Id()) : nullptr;
}

Ptr<ILimitData> UniversalEventBriefingPresenter::IntervalLimit() const {
    const LimitConfigLink& link = _mode->TypedConfig().FreeRerollBonusShipIntervalLimit;
    return link && _services.Limits ? _services.Limits->Limit(link.Id()) : nullptr;
}

// One available limit is enough: with the day limit used up, the interval limit can still give a
// free reroll.
bool UniversalEventBriefingPresenter::HasFreeReroll() const {
    return Available(DayLimit()) || Available(IntervalLimit());
}

// The mark is the day limit's: it counts only once a time is stored for it, so a limit without an end never reads as
// watched before a video.
bool UniversalEventBriefingPresenter::VideoWatched() const {
    return WatchVideoHelper(Ref<ILimitData>(DayLimit())).VideoWatched();
}

void UniversalEventBriefingPresenter::SetVideoWatched(bool watched) const {
    WatchVideoHelper(Ref<ILimitData>(DayLimit())).SetVideoWatched(watched);
}

void UniversalEventBriefingPresenter::DoOpen(IUniversalEventBriefingView& view) {
    // Done before the first redraw, since the selected ship is read back below to mark it in the
    // view.
    if (_actualMode && _services.Ships)
        _actualMode->SetSelectedShip(_services.Ships->PlayerShip());
    UpdateView();
    // Comes after UpdateView, which has given the view its ship list. Outside the period the ships
    // are listed as unavailable, so none is selected.
    if (_mode->IsBonusShipsPeriodActive() && _actualMode)
        view.SelectShip(_actualMode->SelectedShip());
    // Connected after the first fill, so that events the view might raise while it is being filled
    // do not reach the presenter as the player's choices.
    view.PlayEvent.Add(this, &UniversalEventBriefingPresenter::Play);
    view.CrystalRerollShipsEvent.Add(this, &UniversalEventBriefingPresenter::CrystalRerollShips);
    view.AdRerollShipsEvent.Add(this, &UniversalEventBriefingPresenter::AdRerollShips);
    view.OpenDronesEvent.Add(this, &UniversalEventBriefingPresenter::OnOpenDrones);
    view.ShipChangeEvent.Add(this, &UniversalEventBriefingPresenter::OnShipChanged);
    view.BonusShipChangeEvent.Add(this, &UniversalEventBriefingPresenter::OnBonusShipChanged);
    // These two subscriptions return handles, which are kept so that DoClose can end them; the
    // other events are cleared by owner with RemoveAll.
    if (IModeData* actual = AsModeData(_actualMode))
        _actualChanged = actual->ChangeEvent.Subscribe(this, [this](IModeData&) { UpdateView(); });
    _pointsPeriodChanged = _mode->PointsGeneratedPeriod().ChangeEvent.Subscribe(this, [this] { SyncModeInfo(); });
    _mode->BonusShipsPeriodChangeEvent.Add(this, &UniversalEventBriefingPresenter::OnBonusShipsPeriodChanged);
}

// Must mirror DoOpen: a handler added there and not removed here would stay connected to the view
// or to the mode after the screen has closed.
void UniversalEventBriefingPresenter::DoClose(IUniversalEventBriefingView& view) {
    view.PlayEvent.RemoveAll(this);
    view.CrystalRerollShipsEvent.RemoveAll(this);
    view.AdRerollShipsEvent.RemoveAll(this);
    view.OpenDronesEvent.RemoveAll(this);
    view.ShipChangeEvent.RemoveAll(this);
    view.BonusShipChangeEvent.RemoveAll(this);
    _actualChanged.Dispose();
    _pointsPeriodChanged.Dispose();
    if (_mode)
        _mode->BonusShipsPeriodChangeEvent.RemoveAll(this);
}

// Redraws everything from the current data. It does nothing without a view or when the actual mode
// offers no IModeData.
void UniversalEventBriefingPresenter::UpdateView() {
    IUniversalEventBriefingView* view = View();
    IModeData* actual = AsModeData(_actualMode);
    if (!view || !actual)
        return;
    const Ptr<ComplexityModifierBaseConfig> modifier = _actualMode->GetModifier(_point);
    // A point without data or config still draws, with an empty title and no rewards.
    const Ptr<ModePointData> point = actual->GetPointData(_point);
    const Ptr<ModePointConfig> config = point ? point->Config() : nullptr;
    // A point without a modifier today leaves the title's variable empty.
    const std::string modifierTitle = modifier ? LocalizedOrKey(modifier->Title) : std::string();
    view->SetTitle(config && StringSystem::Strings ? Localized(config->Title, modifierTitle) : std::string());
    view->SetRewards(config ? OrEmpty(config->Rewards) : std::vector<IRewardObjectLink>());
    view->SetModifier(modifier);
    view->SetPlayPrice(*_price);
    const Ptr<ShipData>& ship = _services.Ships ? _services.Ships->PlayerShip() : nullptr;
    UpdateBonusRewards(ship ? ship->Config : nullptr);
    UpdateShips();
    // Must follow SetPlayPrice, which puts the button in its call to action state; this call then
    // disables it when the period is not active.
    UpdatePlayButton();
    UpdateRerollPrice();
    UpdateBonusShips();
}

// Redraws just the parts that depend on the period; the title, point rewards, modifier and play
// price stay as they are.
void UniversalEventBriefingPresenter::OnBonusShipsPeriodChanged() {
    UpdateShips();
    UpdateRerollPrice();
    UpdateBonusShips();
    UpdatePlayButton();
}

void UniversalEventBriefingPresenter::UpdateShips() {
    if (IUniversalEventBriefingView* view = View())
        view->SetShips(GetShips());
}

void UniversalEventBriefingPresenter::UpdateBonusShips() {
    if (IUniversalEventBriefingView* view = View())
        view->SetBonusShips(GetBonusShips());
}

void UniversalEventBriefingPresenter::UpdatePlayButton() {
    if (IUniversalEventBriefingView* view = View())
        view->SetPlayAvailable(_mode->IsBonusShipsPeriodActive());
}

std::vector<Ptr<BriefingShip>> UniversalEventBriefingPresenter::GetShips() const {
    std::vector<Ptr<BriefingShip>> ships;
    if (!_services.Ships)
        return ships;
    // Availability is one value for the whole list: it follows the period, not the single ship.
    const bool available = _mode->IsBonusShipsPeriodActive();
    // Entries without data or config are left out here, which lets GetBonusShips read the config
    // of each entry unchecked.
    for (const Ptr<ShipData>& ship : _services.Ships->GetSortedShips(false))
        if (ship && ship->Config)
            ships.push_back(
                Make<BriefingShip>(ship, available, _mode->IsBonusShip(ConfigId<ShipConfig>(ship->Config))));
    return ships;
}

// Filters the same list that the view shows, so the bonus ships keep its order.
std::vector<Ptr<ShipConfig>> UniversalEventBriefingPresenter::GetBonusShips() const {
    std::vector<Ptr<ShipConfig>> bonus;
    for (const Ptr<BriefingShip>& entry : GetShips())
        if (entry->Bonus)
            bonus.push_back(entry->Ship->Config);
    return bonus;
}

// Sets the reroll buttons in two passes: first the paid state, then the free or video state over
// it. Say the price is 20, the period is active and the day limit has 2 of 3 left. Before a video
// the view shows the paid button with 20 and the video button with 2 and 3; after one, the free
// button replaces the video button. Once the period is over, the paid button is hidden and an
// available free reroll needs no video.
void UniversalEventBriefingPresenter::UpdateRerollPrice() {
    IUniversalEventBriefingView* view = View();
    if (!view)
        return;
    const UniversalEventModeConfig& config = _mode->TypedConfig();
    const bool period = _mode->IsBonusShipsPeriodActive();
    const Ptr<ShopItemConfigPrice>& price = config.RerollBonusPrice;
    // As configured: the paid reroll itself checks the real price.
    view->SetRerollPrice(price ? price->CurrencyConfig.Load() : nullptr, price ? price->Value : 0, !period);
    // The same condition as in AdRerollShips; the two must stay alike, or a tap would do something
    // other than the button shows.
    if (HasFreeReroll() && (VideoWatched() || !period)) {
        view->SetRerollPriceFree();
        return;
    }
    // Also reached with nothing left: the view hides the video button when the first value is 0.
    if (const Ptr<ILimitData> day = DayLimit())
        view->SetAdReroll(day->ValueLeft(), day->Max());
}

void UniversalEventBriefingPresenter::AdRerollShips() {
    if (HasFreeReroll() && (VideoWatched() || !_mode->IsBonusShipsPeriodActive())) {
        RerollShipsInternal(true);
        return;
    }
    // Reached during the period without a watched video, and also when no free reroll is
    // available.
    WatchVideo();
}

void UniversalEventBriefingPresenter::WatchVideo() {
    if (!_services.Ads)
        return;
    _services.Ads->ShowVideo(VideoPlacement::UniversalEventShipReroll, {this, [this](bool success) {
                                                                            // A video that fails changes nothing. One that
                                                                            // succeeds stores the mark and redraws the buttons;
                                                                            // the reroll itself waits for another tap.
                                                                            if (!success)
                                                                                return;
                                                                            SetVideoWatched(true);
                                                                            UpdateRerollPrice();
                                                                        }});
}

void UniversalEventBriefingPresenter::RerollShipsInternal(bool free) {
    // One reroll at a time. The flag falls with the answer or, failing that, when the indicator's
    // wait runs out.
    if (_rerolling)
        return;
    // A free reroll skips the price check entirely.
    if (!free) {
        const Ptr<ShopItemConfigPrice>& configured = _mode->TypedConfig().RerollBonusPrice;
        // The real price decides, not the configured one shown on the button: configured 20 with a
        // real value of 0 goes through without a check. Without a shop the configured price is
        // kept and is not checked here.
        const Ptr<ShopItemConfigPrice> real =
            configured && _services.Shop ? _services.Shop->GetRealPrice(*configured) : configured;
        if (real && real->Value > 0 && _services.Shop && !_services.Shop->CheckPrice(*real)) {
            const Ptr<CurrencyConfig> currency = real->CurrencyConfig.Load();
            // The player is offered the missing currency if it can be bought, else just warned.
            // Both ways end without a reroll.
            if (currency && ShopUtility::CanCurrencyBuy(ConfigId<CurrencyConfig>(currency)))
                ShopUtility::ShowCurrencyBuy(currency, ShopUtility::DefaultWarning);
            else
                ISystemWindows::Current->ShowWarningKey(ShopUtility::DefaultWarning, true);
            return;
        }
    }
    // Behind the shared indicator, so that a second tap cannot pay twice; an answer that never comes lets the player
    // go after the wait, and one that comes later still redraws the screen.
    _rerolling = true;
    ISystemWindows::Current->ShowSingleLoad(UniversalEventItemSource::ActivationWait,
                                            {this, [this] { _rerolling = false; }});
    // Taken before the request, because the draw may change the period by the time the answer
    // comes. Outside the period a free reroll uses no video, so the mark is left alone.
    const bool usesVideo = free && _mode->IsBonusShipsPeriodActive();
    _mode->RerollBonusShips(free, {this, [this, usesVideo](bool drawn) {
                                       _rerolling = false;
                                       ISystemWindows::Current->HideSingleLoad();
                                       // The watched video is spent only on a draw that the server made.
                                       if (drawn && usesVideo)
                                           SetVideoWatched(false);
                                       // Runs for a failed draw as well, so the buttons show the
                                       // real state again. It comes after the mark is cleared,
                                       // since UpdateRerollPrice reads that mark.
                                       OnRerolled();
                                   }});
}

// The list is replaced before the ship is selected in it. The bonus ships go through
// PlayBonusShips here, while an ordinary redraw uses SetBonusShips.
void UniversalEventBriefingPresenter::OnRerolled() {
    UpdateRerollPrice();
    UpdatePlayButton();
    UpdateShips();
    if (IUniversalEventBriefingView* view = View()) {
        if (_actualMode)
            view->SelectShip(_actualMode->SelectedShip());
        view->PlayBonusShips(GetBonusShips());
    }
}

void UniversalEventBriefingPresenter::Play() {
    if (!_services.Shop || !_services.Modes)
        return;
    if (_services.Shop->CheckPrice(*_price)) {
        // Stays up until StartMission answers. The callback ignores its arguments, so the
        // indicator is hidden after a failed start too.
        ISystemWindows::Current->ShowSingleLoad(999999, {});
        StartMissionInfo info;
        if (IModeData* actual = AsModeData(_actualMode))
            info.Mode = ConfigId<ModeConfig>(actual->Config());
        info.Point = _point;
        info.Complexity = _actualMode->BaseConfig().GetPointComplexity(_point);
        _services.Modes->StartMission(info, std::nullopt,
                                      {this, [](bool, uint64_t) { ISystemWindows::Current->HideSingleLoad(); }});
        return;
    }
    const Ptr<CurrencyConfig> currency = _price->CurrencyConfig.Load();
    // The purchase window needs a known currency that can be bought and a service to open it; if
    // one of these is missing, the player gets the warning.
    if (!currency || !ShopUtility::CanCurrencyBuy(ConfigId<CurrencyConfig>(currency)) || !_services.BuyCurrency)
        ISystemWindows::Current->ShowWarningKey(ShopUtility::DefaultWarning, true);
    else
        _services.BuyCurrency->OpenBuyCurrencyWindow(currency, {});
}

// The choice is stored in the mode, where OnRerolled and OnBonusShipChanged read it back. A null
// ship shows the promo rewards as inactive.
void UniversalEventBriefingPresenter::OnShipChanged(const Ptr<ShipData>& ship) {
    if (_actualMode)
        _actualMode->SetSelectedShip(ship);
    UpdateBonusRewards(ship ? ship->Config : nullptr);
}

// The promo rewards are sent whether or not the ship is a bonus ship; the flag only tells the view
// to show them as active or inactive.
void UniversalEventBriefingPresenter::UpdateBonusRewards(const Ptr<ShipConfig>& currentShip) {
    IUniversalEventBriefingView* view = View();
    if (!view)
        return;
    const bool bonus = currentShip && _mode->IsBonusShip(ConfigId<ShipConfig>(currentShip));
    view->SetPromoRewards(OrEmpty(_mode->TypedConfig().BonusShipRewards), bonus);
}

void UniversalEventBriefingPresenter::OnBonusShipChanged(const Ptr<ShipConfig>& shipConfig, bool value) {
    IUniversalEventBriefingView* view = View();
    const Ptr<ShipData> selected = _actualMode ? _actualMode->SelectedShip() : nullptr;
    // A bonus change matters to the promo row only for the selected ship: with ship A selected, a
    // change on ship B leaves the row as it is.
    if (view && selected && shipConfig && selected->Config == shipConfig)
        view->SetPromoRewards(OrEmpty(_mode->TypedConfig().BonusShipRewards), value);
}

void UniversalEventBriefingPresenter::OnOpenDrones() {
    MateUtility::OpenInspection(false, true);
}

// The factory.

void UniversalEventBriefingPresenterFactory::Declare(Dependencies& needs) {
    // Open uses the mode, shop and view managers without null checks, so they must be injected
    // before it is called.
    needs.Inject(_adManager, "_adManager");
    needs.Inject(_shopManager, "_shopManager");
    needs.Inject(_buyCurrencyManager, "_buyCurrencyManager");
    needs.Inject(_shipManager, "_shipManager");
    needs.Inject(_modeManager, "_modeManager");
    needs.Inject(_limitManager, "_limitManager");
    needs.Inject(_viewManager, "_viewManager");
}

bool UniversalEventBriefingPresenterFactory::Open(const UniversalEventModeConfig& modeConfig, int32_t point,
                                                  bool pushCurrentToStack) {
    const Ref<UniversalEventModeData> mode =
        _modeManager->ModeAs<UniversalEventModeData>(ConfigId<ModeConfig>(modeConfig.ConfigId()));
    // No such mode, or a mode of another type: nothing is opened, and the caller learns it from
    // the result.
    if (!mode)
        return false;
    // The point's data, complexity and price come from the actual mode, while the presenter is
    // given the outer mode and asks it for the actual one again.
    const Ref<IUniversalEventModeData> actual = mode->ActualMode();
    IModeData* actualData = AsModeData(actual);
    const Ptr<ModePointData> pointData = actualData ? actualData->GetPointData(point) : nullptr;
    // Stays null when the point has no data or no price, which the presenter turns into a free
    // one. It is worked out once, at opening; later redraws show the same price.
    Ptr<ShopItemConfigPrice> price;
    if (pointData)
        if (const Ptr<ShopItemConfigPrice> base =
                _modeManager->GetPrice(*pointData, actual->BaseConfig().GetPointComplexity(point), false))
            price = _shopManager->GetRealPrice(*base);
    // Designated initialisers must keep the order in which Services declares its fields, or this
    // does not compile.
    const auto presenter = Make<UniversalEventBriefingPresenter>(
        UniversalEventBriefingPresenter::Services{.Ads = _adManager,
                                                  .Shop = _shopManager,
                                                  .BuyCurrency = _buyCurrencyManager,
                                                  .Ships = _shipManager,
                                                  .Modes = _modeManager,
                                                  .Limits = _limitManager},
        mode, point, price);
    return _viewManager->OpenScreen(UIPrefabConfig::Instance()->UniversalEventBriefingWindow.Id(),
                                    Ptr<IWindowPresenter<IUniversalEventBriefingView>>(presenter), pushCurrentToStack);
}

// Does nothing when the container holds no factory, and the result of the factory's Open is not
// passed on.
void UniversalEventBriefingOpener::Open(const UniversalEventModeConfig& modeConfig, int32_t point,
                                        bool pushCurrentToStack) {
    if (const Ref<UniversalEventBriefingPresenterFactory> factory =
            AppContainerHolder::GetOptional<UniversalEventBriefingPresenterFactory>())
        factory->Open(modeConfig, point, pushCurrentToStack);
}

// The view.

void UniversalEventBriefingView::Describe(Fields<UniversalEventBriefingView>& f) {
    f.Base<BonusShipsBriefing>();
    f("_modifierIcon", &UniversalEventBriefingView::_modifierIcon);
    f("_modifierName", &UniversalEventBriefingView::_modifierName);
    f("_modifierGroup", &UniversalEventBriefingView::_modifierGroup);
    f("_rewardsGroup", &UniversalEventBriefingView::_rewardsGroup);
    // The one field marked as required here: the play methods use it without a null check, while
    // the other widgets are tested first.
    f("_playButton", &UniversalEventBriefingView::_playButton).Required();
    f("_adRerollButton", &UniversalEventBriefingView::_adRerollButton);
    f("_freeRerollButton", &UniversalEventBriefingView::_freeRerollButton);
    f("_playLabel", &UniversalEventBriefingView::_playLabel);
    f("_adRerollLeftFormat", &UniversalEventBriefingView::_adRerollLeftFormat);
    f.Method("ActionPlay", &UniversalEventBriefingView::ActionPlay);
    f.Method("ActionCrystalRerollShips", &UniversalEventBriefingView::ActionCrystalRerollShips);
    f.Method("ActionAdRerollShips", &UniversalEventBriefingView::ActionAdRerollShips);
    f.Method("ActionOpenDrones", &UniversalEventBriefingView::ActionOpenDrones);
}

void UniversalEventBriefingView::SetModifier(const Ptr<ComplexityModifierBaseConfig>& modifier) {
    // Without a modifier the group is hidden and the old icon and name stay in it; they are
    // overwritten when the next modifier arrives.
    BriefingKit::Show(_modifierGroup, modifier != nullptr);
    if (!modifier)
        return;
    if (_modifierIcon)
        _modifierIcon->SetSprite(corvane::Load(modifier->Icon.Id()));
    if (_modifierName)
        _modifierName->SetText(modifier->DescriptionFormattedLocalized());
}

void UniversalEventBriefingView::SetRewards(const std::vector<IRewardObjectLink>& rewards) {
    // The group and its heading go with the last slot: a point that pays nothing of its own shows no empty row.
    BriefingKit::Show(_rewardsGroup, !rewards.empty());
    ShowRewards(_rewards, &rewards, {});
}

// A false value keeps the rewards in view but marks each slot inactive, so the player can see what
// a bonus ship would add.
void UniversalEventBriefingView::SetPromoRewards(const std::vector<IRewardObjectLink>& rewards, bool value) {
    ShowRewards(_promoRewards, &rewards, [value](UnislotData& data) { data.IsInactive = !value; });
}

void UniversalEventBriefingView::SetPlayPrice(const ShopItemConfigPrice& price) {
    _playButton->SetState(ButtonState::CallToAction);
    const std::string label = LocalizedOrKey(_playLabel);
    // A free currency or a value below 1 leaves just the label: a price of 0 shows no number,
    // while 5 of a paid currency shows the label, icon and amount.
    if (IsFreeCurrency(price) || price.Value < 1)
        _playButton->SetText(label, LabelSize);
    else
        _playButton->SetText(label, price.CurrencyConfig.Load(), price.Value, LabelSize, CurrencySize);
}

// Sets the enabled flag and the state together, so that the button's look agrees with whether it
// takes taps.
void UniversalEventBriefingView::SetPlayAvailable(bool value) {
    _playButton->SetEnabled(value);
    _playButton->SetState(value ? ButtonState::CallToAction : ButtonState::Disabled);
}

void UniversalEventBriefingView::SetRerollPrice(const Ptr<CurrencyConfig>& currency, int32_t price,
                                                bool hasFreeReroll) {
    // The presenter passes true for hasFreeReroll when the period is over, whether or not a limit
    // is available. A price of 20 is thus shown during the period and hidden after it, and a price
    // of 0 is never shown.
    if (_rerollButton)
        _rerollButton->Node().SetActive(price != 0 && !hasFreeReroll);
    // A reroll that costs nothing shows the free button at once, and the paid setup below is
    // skipped.
    if (price == 0) {
        SetRerollPriceFree();
        return;
    }
    // The free and video buttons start hidden; the presenter's next call brings one back if it
    // applies.
    BriefingKit::Show(_freeRerollButton, false);
    if (_adRerollButton)
        _adRerollButton->Node().SetActive(false);
    if (_rerollButton) {
        _rerollButton->SetText(LocalizedOrKey(_rerollText), currency, price, LabelSize, CurrencySize);
        _rerollButton->SetState(ButtonState::Normal);
    }
}

// Swaps the video button for the free one and leaves the paid button as SetRerollPrice set it, so
// during the period the paid and free buttons can stand side by side.
void UniversalEventBriefingView::SetRerollPriceFree() {
    if (_adRerollButton)
        _adRerollButton->Node().SetActive(false);
    BriefingKit::Show(_freeRerollButton, true);
}

void UniversalEventBriefingView::SetAdReroll(int32_t left, int32_t max) {
    BriefingKit::Show(_freeRerollButton, false);
    if (!_adRerollButton)
        return;
    // With nothing left the button is hidden, though its plate is still filled in below.
    _adRerollButton->Node().SetActive(left != 0);
    // Without loaded strings the plate falls back to plain numbers: 2 left of 3 reads 2/3.
    _adRerollButton->SetPlateText(StringSystem::Strings ? Localized(_adRerollLeftFormat, left, max)
                                                        : std::to_string(left) + "/" + std::to_string(max));
    _adRerollButton->SetPlateActive(true);
}

void UniversalEventBriefingView::SetBonusShips(const std::vector<Ptr<ShipConfig>>& ships) {
    // Fresh bonus ships also put the reroll buttons back to their normal state.
    EnableRerolls(true);
    ShowBonusShips(ships);
}

// Changes the look of the buttons, not whether they are shown; that is left to the price methods
// above.
void UniversalEventBriefingView::EnableRerolls(bool enabled) {
    const ButtonState state = enabled ? ButtonState::Normal : ButtonState::Disabled;
    if (_rerollButton)
        _rerollButton->SetState(state);
    if (_adRerollButton) {
        // The video button keeps its state in an inner controller, which may be missing; its plate
        // is switched either way.
        if (const Ref<ButtonController>& button = _adRerollButton->ButtonController())
            button->SetState(state);
        _adRerollButton->SetPlateActive(enabled);
    }
}

} // namespace corvane
