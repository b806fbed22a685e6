/*
 * Runs the screen that comes before a tournament attack: the enemy, the choice of ship, the reroll
 * of bonus ships, a look at the enemy's carrier and the start of the raid. The factory makes a
 * presenter for each opening, and DoOpen fills the view before subscribing the handlers that keep
 * it current. A raid starts in two steps: OnPlay checks the conditions and opens the booster
 * popup, and Play checks them again, adds up the cost and sends the attack. The presenter can
 * outlive its view, because the stage screen and the popup hold on to it, so its handlers test
 * View() before they draw.
 */
#include "game/presentation/screens/tournament/tournament_briefing.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "base/numbers.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/services/ads/i_iron_source_ad_manager.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/model/battle/collectables/power_up_config.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_preset.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/tournament/tournament_league_config.h"
#include "game/model/mechanics/tournament/tournament_manager.h"
#include "game/model/mechanics/tournament/tournament_manager_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/tournament_mode.h"
#include "game/model/social/i_info_manager.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/screens/map/booster_buy_presenter.h"
#include "game/presentation/screens/system/load_window.h"
#include "game/presentation/screens/system/warning_window.h"
#include "game/presentation/screens/tournament/tournament_stage.h"

namespace corvane {
namespace {

// Long enough that the indicator in practice does not run out by itself; the answers to the
// requests are what hide it.
constexpr float LoadingLifetime = 999999;

// Dereferences the instance without a test, so the tournament config has to be loaded before
// anything here is called.
const TournamentManagerConfig& Config() {
    return *TournamentManagerConfig::Instance();
}

} // namespace

// The config

void TournamentBriefingPresenterConfig::Describe(Fields<TournamentBriefingPresenterConfig>& f) {
    f.With(ConfigTypeId{460});
    // The drones' inspection screen is still to come.
    f.With(LinksMayBeEmpty{});
    f("TournamentStagePresenter", &TournamentBriefingPresenterConfig::TournamentStagePresenter);
    f("KeyNeedWarning", &TournamentBriefingPresenterConfig::KeyNeedWarning);
    f("CantAttackWarning", &TournamentBriefingPresenterConfig::CantAttackWarning);
    f("BoosterPopup", &TournamentBriefingPresenterConfig::BoosterPopup);
    f("InspectionDrone", &TournamentBriefingPresenterConfig::InspectionDrone);
    DescribePrefab(f);
}

// The links to other screens travel as ids, so those configs are not loaded until they are opened.
Ptr<TournamentBriefingPresenterParameters> TournamentBriefingPresenterConfig::Parameters() const {
    const auto parameters = Make<TournamentBriefingPresenterParameters>();
    // The config's own id goes along so that the stage screen can lead back here. The type needs
    // its namespace, because inside this class the plain name finds the ConfigId method.
    parameters->Self = corvane::ConfigId<AbstractPresenterConfig>(this->ConfigId());
    parameters->TournamentStagePresenter = TournamentStagePresenter.Id();
    parameters->KeyNeedWarning = KeyNeedWarning;
    parameters->CantAttackWarning = CantAttackWarning;
    parameters->BoosterPopup = BoosterPopup.Id();
    parameters->InspectionDrone = InspectionDrone.Id();
    return parameters;
}

const Registered<TournamentBriefingPresenterConfig> registered;

// The factory

void TournamentBriefingPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_tournament, "_tournament");
    needs.Inject(_modes, "_modes");
    needs.Inject(_info, "_info");
    needs.Inject(_ships, "_ships");
    needs.Inject(_shop, "_shop");
    needs.Inject(_currencies, "_currencies");
    needs.Inject(_limits, "_limits");
    needs.Inject(_videos, "_videos");
    needs.Inject(_time, "_time");
}

bool TournamentBriefingPresenterFactory::Open(PrefabId prefab,
                                              const Ptr<TournamentBriefingPresenterParameters>& parameters,
                                              bool pushCurrentToStack) {
    // The check has to stand before the copy below, which dereferences the parameters.
    if (!CanOpen(prefab, parameters))
        return false;
    // A copy, whose selected ship the presenter keeps up to date.
    const auto presenter =
        Make<TournamentBriefingPresenter>(_tournament, _modes, _info, _ships, _shop, _currencies, _limits, _videos,
                                          _time, Make<TournamentBriefingPresenterParameters>(*parameters));
    return _viewManager->OpenScreen<ITournamentBriefingView>(prefab, presenter, pushCurrentToStack);
}

// The presenter

TournamentBriefingPresenter::TournamentBriefingPresenter(Ref<TournamentManager> tournament, Ref<IModeManager> modes,
                                                         Ref<IInfoManager> info, Ref<IShipManager> ships,
                                                         Ref<IShopManager> shop, Ref<ICurrencyManager> currencies,
                                                         Ref<ILimitManager> limits, Ref<IIronSourceAdManager> videos,
                                                         Ref<ITimeManager> time,
                                                         Ptr<TournamentBriefingPresenterParameters> parameters)
    : _tournament(std::move(tournament)),
      _modes(std::move(modes)),
      _info(std::move(info)),
      _ships(std::move(ships)),
      _shop(std::move(shop)),
      _currencyManager(std::move(currencies)),
      _limits(std::move(limits)),
      _videos(std::move(videos)),
      _time(std::move(time)),
      _parameters(std::move(parameters)) {}

// The price is that of the mode's next point at Easy. Without a mode or a next point it is null,
// which the callers turn into an empty currency and a value of 0.
Ptr<ShopItemConfigPrice> TournamentBriefingPresenter::AttackPrice() const {
    const Ref<IModeData> mode = _modes->Mode(Config().ModeConfig.Id());
    const Ptr<ModePointData> point = mode ? mode->NextPoint() : nullptr;
    return point ? _modes->GetPrice(*point, MissionComplexity::Easy, false) : nullptr;
}

// Keys are not a currency here but a limit, hung on the mode's price as its free limit condition.
// A missing config, price, condition or limit link reads as not enough keys, not as no key needed.
bool TournamentBriefingPresenter::KeysEnough() const {
    const Ptr<ModeConfig> mode = Config().ModeConfig.Config();
    const Ptr<ShopItemConfigPrice>& price = mode ? mode->Price : nullptr;
    return price && price->FreeLimitCondition && price->FreeLimitCondition->LimitConfig &&
           _limits->Available(price->FreeLimitCondition->LimitConfig.Id());
}

bool TournamentBriefingPresenter::IsAvailable(const Ptr<ShipConfig>& ship) const {
    return ship && _ships->OwnedShip(ConfigId<ShipConfig>(ship), true);
}

// Keeps the order of GetSortedShips, which FindBestShip depends on, and marks each ship with
// whether it is among the rolled ones. Entries without a config are left out, so the view and the
// presenter can rely on it.
std::vector<Ptr<TournamentBriefingShip>> TournamentBriefingPresenter::GetShips() const {
    std::vector<Ptr<TournamentBriefingShip>> ships;
    for (const Ptr<ShipData>& ship : _ships->GetSortedShips(false))
        if (ship && ship->Config)
            ships.push_back(Make<TournamentBriefingShip>(ship, !_tournament->IsFirstAttack(),
                                                         _tournament->IsRolled(ConfigId<ShipConfig>(ship->Config))));
    return ships;
}

// Takes the first owned ship, so best means earliest in the sorted list: if only the second and
// third of three are owned, the second is chosen. While IsFirstAttack holds it returns null, and
// the screen then opens without a selection unless an earlier one was remembered.
Ptr<ShipData> TournamentBriefingPresenter::FindBestShip(const std::vector<Ptr<TournamentBriefingShip>>& ships) const {
    if (_tournament->IsFirstAttack())
        return nullptr;
    for (const Ptr<TournamentBriefingShip>& ship : ships)
        if (ship->Ship && _ships->OwnedShip(*ship->Ship, true))
            return ship->Ship;
    return nullptr;
}

std::vector<Ptr<ShipConfig>> TournamentBriefingPresenter::RolledConfigs() const {
    std::vector<Ptr<ShipConfig>> configs;
    for (const ConfigId<ShipConfig> ship : _tournament->Rolled())
        configs.push_back(ship.Load());
    return configs;
}

void TournamentBriefingPresenter::DoOpen(ITournamentBriefingView& view) {
    if (const Ptr<IUserInfo> enemy = _info->User(_parameters->EnemyUid))
        view.SetEnemy(enemy->Nickname(), enemy->Avatar(), enemy->Country());
    else
        view.SetEnemy("", AvatarId(), CountryId());
    view.SetEnemyPlatformLevels(_tournament->GetPlatforms(_parameters->EnemyUid));
    view.SetEnemyRating(_tournament->GetRating(_parameters->EnemyUid));

    const std::vector<Ptr<TournamentBriefingShip>> hangar = GetShips();
    if (_parameters->SelectedShip.Valid())
        _shipConfig = _parameters->SelectedShip.Load();
    view.SetShips(hangar);
    // A remembered ship counts only if it still resolves to ship data; otherwise the choice falls
    // to FindBestShip, which may be null.
    const Ptr<ShipData> selected = _shipConfig ? _ships->ShipData(ConfigId<ShipConfig>(_shipConfig)) : nullptr;
    const Ptr<ShipData> chosen = selected ? selected : FindBestShip(hangar);
    view.SelectShip(chosen);
    // OnSelect is not subscribed yet at this point, so the presenter takes over the choice itself
    // instead of waiting for the view to report it.
    Select(chosen);
    view.SetRolledShips(RolledConfigs());

    // Fetched before UpdateWatchButton and OnSecond, which both read it. Without it there is no
    // subscription, the timer shows zero and the free counts are 0.
    _freeLimitData = _limits->Limit(Config().FreeRerollLimit.Id());
    if (_freeLimitData)
        _tokens.push_back(_freeLimitData->ChangeEvent.Subscribe(this, [this](const ILimitData&) { OnFreeUpdate(); }));
    _tokens.push_back(view.OnSelect.Subscribe(this, [this](const Ptr<ShipData>& ship) { Select(ship); }));
    _tokens.push_back(view.ViewEvent.Subscribe(this, [this] { OnView(); }));
    _tokens.push_back(view.PlayEvent.Subscribe(this, [this] { OnPlay(); }));
    _tokens.push_back(view.RerollEvent.Subscribe(this, [this] { OnReroll(); }));
    _tokens.push_back(view.FreeEvent.Subscribe(this, [this] { OnFree(); }));
    _tokens.push_back(view.OpenDronesEvent.Subscribe(this, [this] { OnOpenDrones(); }));
    _tokens.push_back(_time->SecondEvent.Subscribe(this, [this] { OnSecond(); }));
    _tokens.push_back(view.BonusShipChangeEvent.Subscribe(
        this, [this](const Ptr<ShipConfig>& ship, bool bonus) { BonusShipChanged(ship, bonus); }));

    // What follows fills in values that otherwise change only on an event, so that the view does
    // not wait for the first one.
    UpdateRerollPrice();
    OnSecond();
    const Ptr<ShopItemConfigPrice> price = AttackPrice();
    view.SetPlayPrice(price ? price->CurrencyConfig.Load() : nullptr, price ? price->Value : 0);

    // Each opening starts with no reroll under way, or a flag left set from before would make
    // OnReroll ignore its clicks.
    _rerolling = false;
    _tokens.push_back(_tournament->RerollEvent.Subscribe(this, [this] { OnShipUpdate(); }));
    UpdateWatchButton();
    _tokens.push_back(
        _videos->RewardedVideoAvailabilityChange.Subscribe(this, [this](bool available) { OnVideoUpdate(available); }));
}

// Ends each subscription made in DoOpen. If the tokens stayed, a second opening of the same
// presenter would run every handler twice, and a closed screen would go on hearing the tick.
void TournamentBriefingPresenter::DoClose(ITournamentBriefingView&) {
    for (Token& token : _tokens)
        token.Dispose();
    _tokens.clear();
    _freeLimitData = nullptr;
}

// Writes the choice to the places that need it: the tournament mode data, _shipConfig for the
// checks here, and the parameters, which bring it back when the briefing is opened again. A null
// ship is allowed; it clears the selection and turns the play button off.
void TournamentBriefingPresenter::Select(const Ptr<ShipData>& ship) {
    if (!View())
        return;
    if (const Ref<TournamentModeData> mode = _modes->ModeAs<TournamentModeData>(Config().ModeConfig.Id()))
        mode->SelectedShip = ship;
    _shipConfig = ship ? ship->Config : nullptr;
    _parameters->SelectedShip = ConfigId<ShipConfig>(_shipConfig);
    View()->SetPlay(IsAvailable(_shipConfig));
    RefreshRatingAndCurrency(true);
}

// Works out the expected currency and rating, each as a base value and a bonus. The ship bonus
// counts only when the caller asks for it and the selected ship is among the rolled ones; the
// mates of the preset add their share either way.
void TournamentBriefingPresenter::RefreshRatingAndCurrency(bool showBonus) {
    ITournamentBriefingView* view = View();
    if (!view)
        return;
    const bool bonus = showBonus && _shipConfig && _tournament->IsRolled(ConfigId<ShipConfig>(_shipConfig));
    const Ptr<TournamentLeagueConfig> league = _tournament->League().Load();
    int32_t currency = 0;
    int32_t currencyBonus = 0;
    if (league) {
        const Ptr<CarrierMechanicsConfig> carrier = CarrierMechanicsConfig::Instance();
        // Fills both values through its reference arguments. Without a league they stay 0, and
        // without a carrier config the stage count is 0.
        league->CalcMaxCurrency(carrier ? carrier->MaxStageCount : 0, bonus, currency, currencyBonus);
    }
    int32_t mateScores = 0;
    int32_t mateBonus = 0;
    if (const Ptr<ShipPreset>& preset = _ships->Preset())
        for (const Ptr<MateData>& mate : preset->Mates)
            if (mate) {
                mateScores += mate->TournamentScores();
                mateBonus += mate->TournamentBonus();
            }
    // The coefficient scales the mates' whole score: a score of 10 with a coefficient of 1.5 gives
    // 15, and 10 without the bonus.
    const double coefficient = bonus && league ? league->BonusCurrencyCoeffecient : 1.0;
    const int32_t mateCurrency = RoundToInt(mateScores * coefficient);
    view->SetCurrency(currency, currencyBonus + mateCurrency);
    const int32_t rating = _tournament->GetRatingDelta(_parameters->EnemyUid);
    // The server rounds a bonus ship's share of a won rating the same way (the raid's end).
    const int32_t bonusRating =
        bonus && league ? RoundToInt(std::max(0.0f, league->BonusRatingCoeffecient - 1.0f) * static_cast<float>(rating))
                        : 0;
    view->SetRating(rating, bonusRating + mateBonus);
}

// A null ship means the selected one, whichever it is. News about another ship is ignored, since
// the figures on show belong to the selection.
void TournamentBriefingPresenter::BonusShipChanged(const Ptr<ShipConfig>& ship, bool bonus) {
    if (View() && (!ship || ship == _shipConfig))
        RefreshRatingAndCurrency(bonus);
}

void TournamentBriefingPresenter::OnSecond() {
    ITournamentBriefingView* view = View();
    if (!view)
        return;
    // The timer counts towards the expiry of the free limit, but only while the limit is used up.
    // If it expires in 90 seconds and is still available, the view gets zero, as it does once the
    // date has passed.
    TimeSpan remaining = _freeLimitData ? _freeLimitData->ExpireDate() - _time->SystemTimeUTC() : TimeSpan::Zero;
    if ((_freeLimitData && _freeLimitData->Available()) || remaining <= TimeSpan::Zero)
        remaining = TimeSpan::Zero;
    view->SetFreeTimer(remaining);
}

void TournamentBriefingPresenter::UpdateRerollPrice() {
    ITournamentBriefingView* view = View();
    if (!view)
        return;
    const Ptr<ShopItemConfigPrice> price = _tournament->RerollPrice();
    // No price at all means a free reroll, and the view has its own call for that; it is not sent
    // as a price of 0.
    if (!price)
        view->SetRerollPriceFree();
    else
        view->SetRerollPrice(price->CurrencyConfig.Load(), price->Value);
}

// The free way is offered only while a reroll really costs something. With a price of 50 and the
// limit available it is active even before a video; with no price, or one below 1, both flags stay
// false. The counts left and maximum are sent in either case.
void TournamentBriefingPresenter::UpdateWatchButton() {
    ITournamentBriefingView* view = View();
    if (!view)
        return;
    const Ptr<ShopItemConfigPrice> price = _tournament->RerollPrice();
    bool watched = false;
    bool activeByLimit = false;
    if (price && price->Value >= 1) {
        watched = _tournament->VideoWatchedForReroll();
        activeByLimit = _freeLimitData && _freeLimitData->Available();
    }
    view->SetVideoWatched(watched);
    view->SetFreeReroll(watched || activeByLimit, _freeLimitData ? _freeLimitData->ValueClearLeft() : 0,
                        _freeLimitData ? _freeLimitData->Max() : 0);
}

void TournamentBriefingPresenter::OnFreeUpdate() {
    if (View())
        UpdateWatchButton();
}

void TournamentBriefingPresenter::OnVideoUpdate(bool) {
    if (View())
        UpdateWatchButton();
}

void TournamentBriefingPresenter::OnReroll() {
    // Without a price the currency check is skipped. When the player is short and the purchase is
    // offered, the click ends here, before the flag is set, so the button works again afterwards.
    if (const Ptr<ShopItemConfigPrice> price = _tournament->RerollPrice();
        price && ShopUtility::ShowCurrencyBuyIfNeed(*price, ShopUtility::DefaultWarning))
        return;
    if (_rerolling)
        return;
    // Holds back further clicks until the answer arrives, so that one impatient player does not
    // send, and pay for, several rerolls.
    _rerolling = true;
    // The first roll goes as a paid one with no price, which the server takes as free.
    const Ref<TournamentBriefingPresenter> self(this);
    _tournament->RerollShips(false, {this, [self] {
                                         if (self)
                                             self->_rerolling = false;
                                     }});
}

// Takes two clicks. The first shows the video, and its success sets the watched mark; the second
// finds the mark and uses it for a free reroll. The shared flag also keeps this reroll from
// overlapping a paid one.
void TournamentBriefingPresenter::OnFree() {
    const Ref<TournamentBriefingPresenter> self(this);
    if (_tournament->VideoWatchedForReroll()) {
        if (_rerolling)
            return;
        _rerolling = true;
        _tournament->RerollShips(true, {this, [self] {
                                            if (!self)
                                                return;
                                            // The mark is used up before the button is refreshed,
                                            // because UpdateWatchButton reads it and would
                                            // otherwise still offer the free reroll.
                                            self->_tournament->SetVideoWatchedForReroll(false);
                                            self->UpdateWatchButton();
                                            self->_rerolling = false;
                                        }});
        return;
    }
    // Asked before the video and not after it, so that nobody watches one for a reroll that cannot
    // be had.
    if (!_tournament->FreeRerollReady())
        return;
    _videos->ShowVideo(VideoPlacement::TournamentShipReroll, {this, [self](bool success) {
                                                                  // A video that did not succeed leaves the mark
                                                                  // unset, and the next click offers it again.
                                                                  if (!self || !success)
                                                                      return;
                                                                  self->_tournament->SetVideoWatchedForReroll(true);
                                                                  self->UpdateWatchButton();
                                                              }});
}

// Answers the tournament's reroll event, whichever way the reroll was asked for. The ships are set
// first, so that the list already carries the new marks when the view plays the roll.
void TournamentBriefingPresenter::OnShipUpdate() {
    ITournamentBriefingView* view = View();
    if (!view)
        return;
    view->SetShips(GetShips());
    view->PlayRolledShips(RolledConfigs());
    // An existing selection is left alone. There may be none after a first roll, because
    // FindBestShip gives nothing while IsFirstAttack holds.
    if (!_shipConfig)
        view->SelectShip(FindBestShip(GetShips()));
    UpdateRerollPrice();
    UpdateWatchButton();
}

void TournamentBriefingPresenter::OnView() {
    if (!View())
        return;
    LoadWindow::ShowSingle(LoadingLifetime, {});
    // This reference does not keep the presenter, so the answer has to test it before use. The
    // strong one is taken further down, only when the stage screen really opens.
    const Ref<TournamentBriefingPresenter> self(this);
    _tournament->GetCarrier(
        _parameters->EnemyUid,
        {_tournament.Get(), [self](const CarrierDescriptor* carrier) {
             // Stands before the test of self: the tournament owns this callback, so the indicator
             // goes away even if the presenter is gone, and also when no carrier came back.
             LoadWindow::HideSingle();
             if (!self)
                 return;
             if (!carrier) {
                 Log::Error(Args("No carrier for {0}", self->_parameters->EnemyUid.ToString()));
                 return;
             }
             self->_parameters->SelectedShip = ConfigId<ShipConfig>(self->_shipConfig);
             const ConfigId<AbstractPresenterConfig> stage = self->_parameters->TournamentStagePresenter;
             const auto parameters =
                 PresenterConfigExtensions::GetParameters<TournamentStagePresenterParameters>(stage);
             const Ptr<ShopItemConfigPrice> price = self->AttackPrice();
             parameters->Carrier = *carrier;
             // The stage screen keeps this presenter while it is open, since its play is this one's.
             const Ptr<TournamentBriefingPresenter> keep(self.Get());
             parameters->Start = Action(keep.Get(), [keep] { keep->OnPlay(); });
             parameters->Currency =
                 price ? ConfigId<CurrencyConfig>(price->CurrencyConfig.Id()) : ConfigId<CurrencyConfig>();
             parameters->Price = price ? price->Value : 0;
             parameters->Available = self->IsAvailable(self->_shipConfig);
             // The way back is this screen's own config id with a copy of its parameters, so the
             // briefing opens again for the same enemy and with the ship selected here. A copy
             // keeps later changes to this presenter out of it.
             parameters->BackPresenter = self->_parameters->Self;
             parameters->BackPresenterParameters = Make<TournamentBriefingPresenterParameters>(*self->_parameters);
             PresenterConfigExtensions::Open(stage, parameters, false);
         }});
}

void TournamentBriefingPresenter::OnOpenDrones() {
    PresenterConfigExtensions::Open(_parameters->InspectionDrone, true);
}

// First step of the raid; nothing is sent or spent here. The checks run from the ship to the right
// to attack to the keys, and the first that fails ends the click. Past them the booster popup
// opens with the price of the attack and calls Play with the chosen power-ups.
void TournamentBriefingPresenter::OnPlay() {
    if (!_shipConfig) {
        Log::Error("No Ship!");
        return;
    }
    if (!_tournament->CanAttack()) {
        WarningWindow::Show(Localized(_parameters->CantAttackWarning), true);
        // The stage screen can start play when this presenter has no view, so there may be nothing
        // to close.
        if (View())
            View()->ActionClose();
        return;
    }
    if (!KeysEnough()) {
        WarningWindow::Show(Localized(_parameters->KeyNeedWarning), true);
        return;
    }
    // The league's power-ups come first and the mode's after them; either source may be missing.
    const auto parameters = Make<BoosterBuyPresenterParameters>();
    if (const Ptr<TournamentLeagueConfig> league = _tournament->League().Load())
        for (const PowerUpConfigLinkSafe& powerUp : league->PowerUps)
            parameters->PowerUps.push_back(ConfigId<PowerUpConfig>(powerUp.Id()));
    if (const Ptr<ModeConfig> mode = Config().ModeConfig.Config(); mode && mode->PowerUps)
        for (const PowerUpConfigLinkSafe& powerUp : *mode->PowerUps)
            parameters->PowerUps.push_back(ConfigId<PowerUpConfig>(powerUp.Id()));
    const Ptr<ShopItemConfigPrice> price = AttackPrice();
    parameters->Currency = price ? ConfigId<CurrencyConfig>(price->CurrencyConfig.Id()) : ConfigId<CurrencyConfig>();
    parameters->CurrencyValue = price ? price->Value : 0;
    // The popup keeps this presenter while it is open: opened from the stage screen, no view holds it.
    const Ptr<TournamentBriefingPresenter> keep(this);
    parameters->Play = [keep](const std::vector<ConfigId<PowerUpConfig>>& powerUps) { return keep->Play(powerUps); };
    PresenterConfigExtensions::Open(_parameters->BoosterPopup, parameters, false);
}

// Second step, called by the popup. The right to attack and the keys are checked again, since both
// can change while the popup is open. False means that nothing was sent; true means only that the
// request went out, not that the raid was accepted.
bool TournamentBriefingPresenter::Play(const std::vector<ConfigId<PowerUpConfig>>& powerUps) {
    if (!_tournament->CanAttack()) {
        WarningWindow::Show(Localized(_parameters->CantAttackWarning), true);
        if (View())
            View()->ActionClose();
        return false;
    }
    // The totals live in a member, so those of an earlier refused try would otherwise be added to
    // this one.
    _currencies.clear();
    if (!KeysEnough()) {
        WarningWindow::ShowKey(_parameters->KeyNeedWarning, true);
        return false;
    }
    // Costs are added up per currency before any balance is looked at. Two power-ups at 30 and 20
    // of the same currency need 50, so a balance of 40 is refused although either one alone could
    // be paid.
    for (const ConfigId<PowerUpConfig> id : powerUps) {
        const Ptr<PowerUpConfig> powerUp = id.Load();
        // A power-up without a price adds nothing to the totals, but it stays in the list that
        // goes out with the attack.
        if (!powerUp || !powerUp->Price)
            continue;
        if (const Ptr<ShopItemConfigPrice> real = _shop->GetRealPrice(*powerUp->Price))
            _currencies[ConfigId<CurrencyConfig>(real->CurrencyConfig.Id())] += real->Value;
    }
    // Stops at the first currency that falls short and offers to buy that one, so a player short
    // of two is told about them one at a time. A currency without balance data counts as short.
    for (const auto& [currency, total] : _currencies) {
        const Ptr<ICurrencyData> held = _currencyManager->Currency(currency);
        if (held && held->Value() >= total)
            continue;
        if (const Ptr<CurrencyConfig> config = currency.Load())
            ShopUtility::ShowCurrencyBuy(config, ShopUtility::DefaultWarning);
        return false;
    }
    // Put up only once every check has passed, so none of the early returns above has to take it
    // down.
    LoadWindow::ShowSingle(LoadingLifetime, {});
    // A refused raid only takes the indicator away: the booster popup stays, and nothing was spent.
    // The tournament owns the answer, so that the indicator goes whatever becomes of this screen.
    _tournament->Attack(_parameters->EnemyUid, _shipConfig, powerUps,
                        {_tournament.Get(), [](bool, uint64_t) { LoadWindow::HideSingle(); }});
    return true;
}

} // namespace corvane
