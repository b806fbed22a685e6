/*
 * Runs the patrol briefing from opening to mission start: a config supplies ids, the factory
 * checks the mode and builds a presenter, and the presenter fills a view and answers its events.
 * The chosen ship lives in the mode's data, not in the presenter, so handlers that redraw bonus
 * rewards read it from there. Play goes in two steps: Play opens the booster popup, and the popup
 * calls back into OnPlay, which totals the costs and asks for the start. Starts and rerolls are
 * answered later through callbacks, each guarded by its own flag. Event handlers are attached only
 * after the view is first filled, and are detached on close.
 */
#include "game/presentation/screens/patrol/patrol_briefing.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_generated_period.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/button_state.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/battle/collectables/power_up_config.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mission_data.h"
#include "game/model/modes/mode_point_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/patrol/patrol_mode_data.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/briefing/briefing_window_kit.h"
#include "game/presentation/screens/map/booster_buy_presenter.h"
#include "game/presentation/screens/patrol/patrol_lookups.h"
#include "game/presentation/screens/system/load_window.h"
#include "game/presentation/screens/system/warning_window.h"

#include <algorithm>

namespace corvane {
namespace {

// Far beyond any expected wait, because the loading is meant to be taken down by the answer to
// StartMission in OnPlay and not by its own lifetime.
constexpr float LoadingLifetime = 999999;
constexpr float LabelSize = 25;
// Used for the icon on the reroll button; the play button draws its icon at LabelSize instead.
constexpr float CurrencySize = 17;

// With no currency manager, or no free currency set up, this is false and the currency counts as a
// paid one. The presenter's charge and the view's price label both use this test, so a currency
// treated as free is neither totalled nor shown.
bool IsFreeCurrency(ConfigId<CurrencyConfig> currency) {
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    const Ptr<ICurrencyData> free = currencies ? currencies->FreeCurrency() : nullptr;
    return free && free->Config() && currency.Id == free->Config()->ConfigId();
}

// A limit that is missing counts as no free play. Play and OnPlay both ask here, so the gate
// before the popup and the total after it follow one rule.
bool HasFreePlay(const Ptr<ILimitData>& limit) {
    return limit && limit->Available();
}

} // namespace

// The config

void PatrolBriefingPresenterConfig::Describe(Fields<PatrolBriefingPresenterConfig>& f) {
    f.With(ConfigTypeId{444});
    // The drone inspection is still to come.
    f.With(LinksMayBeEmpty{});
    f("ModeConfig", &PatrolBriefingPresenterConfig::ModeConfig);
    f("KeyNeedPresenter", &PatrolBriefingPresenterConfig::KeyNeedPresenter);
    f("FreeKeyLimit", &PatrolBriefingPresenterConfig::FreeKeyLimit);
    f("BoosterPopup", &PatrolBriefingPresenterConfig::BoosterPopup);
    f("InspectionDrone", &PatrolBriefingPresenterConfig::InspectionDrone);
    DescribePrefab(f);
}

// Only ids are handed over, so the configs behind them are loaded where they are used.
Ptr<PatrolBriefingPresenterParameters> PatrolBriefingPresenterConfig::Parameters() const {
    const auto parameters = Make<PatrolBriefingPresenterParameters>();
    parameters->ModeConfig = ModeConfig.Id();
    // A briefing opened through this config shows point 0. The presenter copies the number into
    // its own field when it is built, so changing the parameters afterwards does not move it to
    // another point.
    parameters->Number = 0;
    parameters->KeyNeedPresenter = KeyNeedPresenter.Id();
    parameters->FreeKeyLimit = FreeKeyLimit.Id();
    parameters->BoosterPopup = BoosterPopup.Id();
    parameters->InspectionDrone = InspectionDrone.Id();
    return parameters;
}

// The factory

void PatrolBriefingPresenterFactory::Declare(Dependencies& needs) {
    // The view manager stays with the factory; the other six are passed on in Services. A manager
    // the presenter newly needs has to be added here, in Services and in the initializer in Open.
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_shipManager, "_shipManager");
    needs.Inject(_shopManager, "_shopManager");
    needs.Inject(_currencyManager, "_currencyManager");
    needs.Inject(_modeManager, "_modeManager");
    needs.Inject(_limitManager, "_limitManager");
    needs.Inject(_itemManager, "_itemManager");
}

// Returns false when the parameters lead to no patrol mode. For a mode that is closed the result
// is that of the warning, since no briefing is built in that case.
bool PatrolBriefingPresenterFactory::Open(PrefabId prefab, const Ptr<PatrolBriefingPresenterParameters>& parameters,
                                          bool pushCurrentToStack) {
    const Ref<PatrolModeData> mode = PatrolModeOf(*_modeManager, parameters);
    if (!mode)
        return false;
    if (!mode->Available())
        return mode->OpenModeDisableWarning();
    // Designated initializers must follow the order in which Services declares its members, so
    // reordering one means reordering the other.
    const auto presenter =
        Make<PatrolBriefingPresenter>(PatrolBriefingPresenter::Services{.Ships = _shipManager,
                                                                        .Modes = _modeManager,
                                                                        .Shop = _shopManager,
                                                                        .Currencies = _currencyManager,
                                                                        .Limits = _limitManager,
                                                                        .Items = _itemManager},
                                      mode, parameters);
    return _viewManager->OpenScreen<IPatrolBriefingView>(prefab, presenter, pushCurrentToStack);
}

// The presenter

PatrolBriefingPresenter::PatrolBriefingPresenter(Services services, Ref<PatrolModeData> mode,
                                                 Ptr<PatrolBriefingPresenterParameters> parameters)
    : _services(std::move(services)),
      _mode(std::move(mode)),
      _point(parameters->Number),
      _parameters(std::move(parameters)) {}

void PatrolBriefingPresenter::DoOpen(IPatrolBriefingView& view) {
    // The selection is reset before anything is drawn, because UpdateView picks the state of the
    // bonus rewards by it and SelectShip below shows it.
    _mode->SelectedShip = _services.Ships->PlayerShip();
    view.SetShips(GetShips(_point));
    UpdateBonusShips();
    UpdateView();
    view.SelectShip(_mode->SelectedShip);
    // Only now: the hot marks and the selection made above reach no handler.
    view.PlayEvent.Add(this, &PatrolBriefingPresenter::Play);
    view.RerollShipsEvent.Add(this, &PatrolBriefingPresenter::RerollShips);
    view.OpenDronesEvent.Add(this, &PatrolBriefingPresenter::OnOpenDrones);
    view.ShipChangeEvent.Add(this, &PatrolBriefingPresenter::OnShipChanged);
    view.BonusShipChangeEvent.Add(this, &PatrolBriefingPresenter::OnBonusShipChanged);
    // The handler captures a bare this, so the subscription must not outlive the presenter's work:
    // the token is kept and DoClose disposes of it.
    _modeChanged = _mode->ChangeEvent.Subscribe(this, [this](IModeData&) { OnModeChanged(); });
}

// Mirrors DoOpen: handlers are removed by owner, so each event attached there needs its line here,
// or a closed presenter would still be called.
void PatrolBriefingPresenter::DoClose(IPatrolBriefingView& view) {
    view.PlayEvent.RemoveAll(this);
    view.RerollShipsEvent.RemoveAll(this);
    view.OpenDronesEvent.RemoveAll(this);
    view.ShipChangeEvent.RemoveAll(this);
    view.BonusShipChangeEvent.RemoveAll(this);
    _modeChanged.Dispose();
}

// Counted afresh at each call, so gaining or losing the item changes the next price asked for. No
// configured item, or no item manager, means no endless keys.
bool PatrolBriefingPresenter::IsInfinityKeys() const {
    const ItemConfigLinkSafe& item = _mode->TypedConfig().InfinityKeysItem;
    return item && _services.Items && _services.Items->Count(ConfigId<ItemConfig>(item.Id())) > 0;
}

Ptr<ShopItemConfigPrice> PatrolBriefingPresenter::GetPlayPrice() const {
    // The mode's own price is used only when the point has no data. A point that exists but yields
    // no price does not fall back to the mode: it ends up free below.
    const Ptr<ModePointData> point = _mode->GetPointData(_point);
    const Ptr<ShopItemConfigPrice> price =
        point ? _services.Modes->GetPrice(*point, MissionComplexity::Easy, false) : _mode->Config()->Price;
    // Callers dereference the result without a test, so a missing price becomes a free one and not
    // null.
    if (!price)
        return ShopItemConfigPrice::Free();
    return IsInfinityKeys() ? _services.Shop->GetRealPrice(*price) : price;
}

// Entries without data or config are dropped here, which lets GetBonusShips and the view's callers
// read Ship->Config without testing the ship again.
std::vector<Ptr<BriefingShip>> PatrolBriefingPresenter::GetShips(int32_t pointNumber) const {
    std::vector<Ptr<BriefingShip>> ships;
    // Read once before the loop, so all entries of one list agree on whether the bonus period is
    // running.
    const bool available = _mode->BonusShipsGeneratedPeriod().IsActive();
    for (const Ptr<ShipData>& ship : _services.Ships->GetSortedShips(false))
        if (ship && ship->Config)
            ships.push_back(Make<BriefingShip>(ship, available,
                                               _mode->IsBonusShip(pointNumber, ConfigId<ShipConfig>(ship->Config))));
    return ships;
}

// Filtered from GetShips and not asked of the mode directly, so the bonus ships keep the fleet's
// sorted order and are only ships that the list contains.
std::vector<Ptr<ShipConfig>> PatrolBriefingPresenter::GetBonusShips(int32_t pointNumber) const {
    std::vector<Ptr<ShipConfig>> bonus;
    for (const Ptr<BriefingShip>& entry : GetShips(pointNumber))
        if (entry->Bonus)
            bonus.push_back(entry->Ship->Config);
    return bonus;
}

void PatrolBriefingPresenter::UpdateBonusShips() {
    if (IPatrolBriefingView* view = View())
        view->SetBonusShips(GetBonusShips(_point));
}

// Runs on opening and again on each change of a mode that is still available. It leaves the fleet
// and the bonus marks alone; those are sent by DoOpen and OnRerolled.
void PatrolBriefingPresenter::UpdateView() {
    IPatrolBriefingView* view = View();
    if (!view)
        return;
    const Ptr<ModePointData> point = _mode->GetPointData(_point);
    const Ptr<ModePointConfig> config = point ? point->Config() : nullptr;
    // A point without data or config gets an empty title, which clears whatever the view showed
    // before.
    view->SetTitle(config ? Localized(config->Title, _point) : std::string());
    const Ptr<ShopItemConfigPrice> price = GetPlayPrice();
    view->SetPlayPrice(price->CurrencyConfig.Load(), price->Value);
    if (const Ptr<LeagueMissionReward> entry = _mode->TypedConfig().GetRewards(_point, _mode->League())) {
        // Taken already when the point was passed in this run.
        view->SetRewards(OrEmpty(entry->Rewards), point && point->ComplexityResult() != MissionComplexity::None);
        // The selection can be null, since OnShipChanged stores what the view reports; the
        // player's ship then stands in. Should PlayerShip return by value, the const reference
        // keeps that temporary alive to the end of the block.
        const Ptr<ShipData>& ship = _mode->SelectedShip ? _mode->SelectedShip : _services.Ships->PlayerShip();
        UpdateBonusRewards(ship ? ship->Config : nullptr);
    }
    UpdateRerollPrice();
}

void PatrolBriefingPresenter::UpdateBonusRewards(const Ptr<ShipConfig>& currentShip) {
    IPatrolBriefingView* view = View();
    const Ptr<LeagueMissionReward> entry = _mode->TypedConfig().GetRewards(_point, _mode->League());
    if (!view || !entry)
        return;
    // The rewards are sent whichever ship is chosen; only the flag differs. With a ship that is
    // not the point's bonus ship, or with none, the flag is false and the view draws the same
    // slots as inactive.
    view->SetPromoRewards(entry->BonusRewards,
                          currentShip && _mode->IsBonusShip(_point, ConfigId<ShipConfig>(currentShip)));
}

void PatrolBriefingPresenter::UpdateRerollPrice() {
    IPatrolBriefingView* view = View();
    // With no price configured the button is left as it stands, because the view's SetRerollPrice
    // is what activates and labels it.
    const Ptr<ShopItemConfigPrice>& price = _mode->TypedConfig().RerollBonusPrice;
    if (view && price)
        view->SetRerollPrice(price->CurrencyConfig.Load(), price->Value);
}

// Spends nothing: it only decides between the screen for missing keys and the booster popup.
void PatrolBriefingPresenter::Play() {
    const Ptr<ILimitData> limit = _services.Limits->Limit(_parameters->FreeKeyLimit);
    const Ptr<ShopItemConfigPrice> price = GetPlayPrice();
    // A free play is tested first and skips the price check, so a player without a single key
    // still gets through.
    if (!HasFreePlay(limit) && !_services.Shop->CheckPrice(*price)) {
        PresenterConfigExtensions::Open(_parameters->KeyNeedPresenter, true);
        return;
    }
    const auto parameters = Make<BoosterBuyPresenterParameters>();
    parameters->Currency = ConfigId<CurrencyConfig>(price->CurrencyConfig.Id());
    parameters->CurrencyValue = price->Value;
    // The popup calls back later, so the callback holds a reference it can test and answers false
    // when that is empty.
    const Ref<PatrolBriefingPresenter> self(this);
    parameters->Play = [self](const std::vector<ConfigId<PowerUpConfig>>& powerUps) {
        return self && self->OnPlay(powerUps);
    };
    for (const PowerUpConfigLinkSafe& powerUp : OrEmpty(_mode->Config()->PowerUps))
        parameters->PowerUps.push_back(ConfigId<PowerUpConfig>(powerUp.Id()));
    PresenterConfigExtensions::Open(_parameters->BoosterPopup, parameters, false);
}

// Totals the key and the power-ups by currency, then compares each total with what is held, and
// only then asks for the mission. A key price of 1 in one currency with power-ups at 50 and 30 in
// another gives two entries, 1 and 80.
bool PatrolBriefingPresenter::OnPlay(const std::vector<ConfigId<PowerUpConfig>>& powerUps) {
    // The popup may call again after a refusal; without the clearing, the earlier amounts would be
    // added to the new ones.
    _currencies.clear();
    // Amounts in one currency must be merged before the check: with 60 held, costs of 50 and 30
    // would each pass alone, while their sum of 80 does not.
    const auto add = [this](ConfigId<CurrencyConfig> currency, int32_t value) {
        const auto found =
            std::ranges::find(_currencies, currency, &std::pair<ConfigId<CurrencyConfig>, int32_t>::first);
        if (found == _currencies.end())
            _currencies.emplace_back(currency, value);
        else
            found->second += value;
    };
    // Limit and price are read again and not carried over from Play, since either may have changed
    // while the popup was open.
    const Ptr<ILimitData> limit = _services.Limits->Limit(_parameters->FreeKeyLimit);
    const Ptr<ShopItemConfigPrice> price = GetPlayPrice();
    const ConfigId<CurrencyConfig> key(price->CurrencyConfig.Id());
    // A free key costs nothing here: the server takes it from the limit.
    if (price->CurrencyConfig && !IsFreeCurrency(key) && price->Value > 0 && !HasFreePlay(limit))
        add(key, price->Value);
    for (const ConfigId<PowerUpConfig> id : powerUps) {
        const Ptr<PowerUpConfig> powerUp = id.Load();
        // A power-up that does not load or has no price adds nothing to the total, yet its id
        // still goes to StartMission with the rest.
        if (!powerUp || !powerUp->Price)
            continue;
        if (const Ptr<ShopItemConfigPrice> real = _services.Shop->GetRealPrice(*powerUp->Price))
            add(ConfigId<CurrencyConfig>(real->CurrencyConfig.Id()), real->Value);
    }
    // The first currency that falls short ends the attempt, so one press brings up at most one
    // notice. Holding exactly the needed amount is enough; a currency with no data counts as
    // short.
    for (const auto& [currency, needed] : _currencies) {
        const Ptr<ICurrencyData> held = _services.Currencies->Currency(currency);
        if (held && held->Value() >= needed)
            continue;
        const Ptr<CurrencyConfig> config = currency.Load();
        if (ShopUtility::CanCurrencyBuy(currency)) {
            if (config)
                ShopUtility::ShowCurrencyBuy(config, ShopUtility::DefaultWarning);
        } else {
            WarningWindow::ShowKey(ShopUtility::DefaultWarning, true);
        }
        return false;
    }
    // The server pays for the key and the power-ups with the start; a second play while it is asked sends nothing.
    if (_starting)
        return false;
    // Set before the request, because an answer arriving within the call itself would clear the
    // flag first, and setting it afterwards would block every later play. The loading is shown
    // before the call for the same reason.
    _starting = true;
    LoadWindow::ShowSingle(LoadingLifetime, {});
    StartMissionInfo info;
    info.Mode = ConfigId<ModeConfig>(_mode->Config()->ConfigId());
    info.Point = _point;
    // GetPlayPrice asks for the price at this same complexity; the two must change together, or
    // the amount checked would belong to another start.
    info.Complexity = MissionComplexity::Easy;
    info.IsCoop = false;
    const Ref<PatrolBriefingPresenter> self(this);
    // Whatever the outcome the loading lets go: a refused start leaves the screen as it was, ready for another play.
    _services.Modes->StartMission(info, powerUps, {Owner::None(), [self](bool, uint64_t) {
                                                       // Only the flag depends on the presenter. Hiding the
                                                       // loading stands outside the test, so it comes down
                                                       // even when the presenter is gone.
                                                       if (self)
                                                           self->_starting = false;
                                                       LoadWindow::HideSingle();
                                                   }});
    return true;
}

void PatrolBriefingPresenter::RerollShipsInternal() {
    const Ptr<ShopItemConfigPrice>& configured = _mode->TypedConfig().RerollBonusPrice;
    // With no price configured the reroll is free, so the value tested below is always taken from
    // some price object.
    const Ptr<ShopItemConfigPrice> price =
        configured ? _services.Shop->GetRealPrice(*configured) : ShopItemConfigPrice::Free();
    // A value below 1 skips the shop's check, so a reroll priced at 0 goes ahead whatever the
    // player holds.
    if (price->Value < 1 || _services.Shop->CheckPrice(*price)) {
        // One reroll at a time: a second tap before the answer would be paid again.
        if (_rerolling)
            return;
        // Raised before the request, so that an answer given at once still finds it raised and
        // lowers it.
        _rerolling = true;
        _mode->RerollBonusShipForPoint(_point, {this, &PatrolBriefingPresenter::OnRerolled});
        return;
    }
    // A currency that does not load takes the same path as one that cannot be bought: the plain
    // warning.
    const Ptr<CurrencyConfig> currency = price->CurrencyConfig.Load();
    if (currency && ShopUtility::CanCurrencyBuy(ConfigId<CurrencyConfig>(currency)))
        ShopUtility::ShowCurrencyBuy(currency, ShopUtility::DefaultWarning);
    else
        WarningWindow::ShowKey(ShopUtility::DefaultWarning, true);
}

void PatrolBriefingPresenter::OnRerolled(bool rolled) {
    // Lowered before any return, because a refusal that left it raised would block every further
    // reroll on this screen.
    _rerolling = false;
    // A refusal took nothing and changed no ship.
    if (!rolled)
        return;
    UpdateRerollPrice();
    IPatrolBriefingView* view = View();
    if (!view)
        return;
    // The new fleet goes to the view before the reveal starts. The bonus rewards are refreshed
    // from the reveal's callback and not here, so that row follows the ships as they appear.
    view->SetShips(GetShips(_point));
    view->PlayBonusShips(GetBonusShips(_point), {this, [this] {
                                                     // Read when the callback runs, so a ship chosen
                                                     // during the reveal is the one the rewards are
                                                     // judged by.
                                                     const Ptr<ShipData>& ship = _mode->SelectedShip;
                                                     UpdateBonusRewards(ship ? ship->Config : nullptr);
                                                 }});
}

void PatrolBriefingPresenter::OnOpenDrones() {
    PresenterConfigExtensions::Open(_parameters->InspectionDrone, true);
}

void PatrolBriefingPresenter::OnShipChanged(const Ptr<ShipData>& ship) {
    // Kept in the mode because the later steps look there: UpdateView, the reveal's callback and
    // OnBonusShipChanged read it, while the mission info in OnPlay names no ship.
    _mode->SelectedShip = ship;
    UpdateBonusRewards(ship ? ship->Config : nullptr);
}

// Marks on ships other than the selected one are ignored, since the row of bonus rewards speaks
// for the selected ship alone. The match compares config pointers, so both sides must refer to the
// same loaded config.
void PatrolBriefingPresenter::OnBonusShipChanged(const Ptr<ShipConfig>& shipConfig, bool value) {
    IPatrolBriefingView* view = View();
    const Ptr<ShipData>& selected = _mode->SelectedShip;
    // The mode's own bonus rewards, not the point's, as the mark changes.
    if (view && selected && shipConfig && selected->Config == shipConfig)
        view->SetPromoRewards(_mode->TypedConfig().BonusShipRewards, value);
}

// A mode that closes while the briefing is open takes the screen with it: the view is told to
// close first, then the warning opens, and it opens even if there is no view left.
void PatrolBriefingPresenter::OnModeChanged() {
    if (_mode->Available()) {
        UpdateView();
        return;
    }
    if (IPatrolBriefingView* view = View())
        view->ActionClose();
    _mode->OpenModeDisableWarning();
}

// The view

namespace {
// Nothing refers to this object by name. Its construction during static initialization does the
// work, so it has to stay although it looks unused.
const Registered<PatrolBriefingPresenterConfig, PatrolBriefingView> registered;
} // namespace

void PatrolBriefingView::Describe(Fields<PatrolBriefingView>& f) {
    f.Base<BonusShipsBriefing>();
    f("_playButton", &PatrolBriefingView::_playButton);
    f("_playText", &PatrolBriefingView::_playText);
    // These three only raise the view's events; the work happens in the presenter's handlers, so a
    // press before DoOpen has attached them does nothing there.
    f.Method("ActionPlay", &PatrolBriefingView::ActionPlay);
    f.Method("ActionRerollShips", &PatrolBriefingView::ActionRerollShips);
    f.Method("ActionOpenDrones", &PatrolBriefingView::ActionOpenDrones);
}

namespace {

// The block of a row of reward slots, its note and the row, shows while one of the slots does: a point that the league
// pays nothing for shows no empty slots.
void ShowBlockOf(const std::vector<Ref<UniSlot>>& slots) {
    // The block is reached by climbing from the first slot that is set: slot, row, block. This
    // relies on all the slots sharing one row directly inside the block; another nesting in the
    // layout would switch the wrong object. If a step is missing, nothing is switched.
    const auto first = std::ranges::find_if(slots, [](const Ref<UniSlot>& slot) { return bool(slot); });
    const Ref<SceneObject> row = first != slots.end() ? (*first)->Node().Parent() : nullptr;
    const Ref<SceneObject> block = row ? row->Parent() : nullptr;
    if (block)
        block->SetActive(
            std::ranges::any_of(slots, [](const Ref<UniSlot>& slot) { return slot && slot->Node().IsActive(); }));
}

} // namespace

void PatrolBriefingView::SetRewards(const std::vector<IRewardObjectLink>& rewards, bool completed) {
    // The slots must be filled before ShowBlockOf runs, since it decides by which of them are
    // active. The completed flag is put on every reward of the row alike.
    ShowRewards(_rewards, &rewards, [completed](UnislotData& data) { data.Equiped = completed; });
    ShowBlockOf(_rewards);
}

void PatrolBriefingView::SetPromoRewards(const std::optional<std::vector<IRewardObjectLink>>& rewards, bool value) {
    // The pointer avoids a copy and refers to the caller's list, so it holds only for this call.
    // The flag is inverted on the way: a value of true makes the slots active.
    ShowRewards(_promoRewards, rewards ? &*rewards : nullptr, [value](UnislotData& data) { data.IsInactive = !value; });
    ShowBlockOf(_promoRewards);
}

void PatrolBriefingView::SetRerollPrice(const Ptr<CurrencyConfig>& currencyConfig, int32_t price) {
    if (!_rerollButton)
        return;
    _rerollButton->Node().SetActive(true);
    // Without a string system the text is shown as stored, so the button still gets a label.
    const std::string label = StringSystem::Strings ? Localized(_rerollText) : _rerollText;
    _rerollButton->SetText(label, currencyConfig, price, LabelSize, CurrencySize);
    // This overrides a Disabled state set by EnableRerolls, so the order of the two calls matters.
    // OnRerolled sends the price before it starts the reveal.
    _rerollButton->SetState(ButtonState::Normal);
}

// The price appears only for a currency that is present and not free, at a value above 0, matching
// the tests OnPlay applies to the key. A price of 0 leaves the label alone.
void PatrolBriefingView::SetPlayPrice(const Ptr<CurrencyConfig>& currency, int32_t price) {
    if (!_playButton)
        return;
    const std::string label = LocalizedOrKey(_playText);
    // The key's icon at the label's own size, as high as the figure beside it: at the priced buttons' icon size its
    // slanted art would stand at half the text's height.
    if (currency && !IsFreeCurrency(ConfigId<CurrencyConfig>(currency)) && price > 0)
        _playButton->SetText(label, currency, price, LabelSize, LabelSize);
    else
        _playButton->SetText(label, LabelSize);
}

// The enabled flag and the state are changed as a pair, so the two settings of the button agree.
// The presenter's own flag still stops a second request, whatever the button shows.
void PatrolBriefingView::EnableRerolls(bool enabled) {
    if (!_rerollButton)
        return;
    _rerollButton->SetEnabled(enabled, true, true);
    _rerollButton->SetState(enabled ? ButtonState::Normal : ButtonState::Disabled);
}

} // namespace corvane
