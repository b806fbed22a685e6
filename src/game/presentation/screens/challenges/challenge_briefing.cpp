/*
 * Runs the briefing of one challenge slot from its opening to the start of the mission. The config
 * becomes parameters, and the factory builds a presenter from them and puts it on the screen if
 * the slot has a complexity to show. From then on the presenter pushes state into the screen
 * through the view interface, and the screen answers with signals, both sides naming a complexity
 * by its index in one list. A play goes out through the booster popup and comes back to be checked
 * against the player's currencies. A reroll takes two presses, with a video between them. DoOpen
 * has to come before the handlers, since it stores the expire time that they compare with.
 */
#include "game/presentation/screens/challenges/challenge_briefing.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/layout/layout_groups.h"
#include "engine/canvas/rect_transform.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/dispatcher/observable_utils.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/services/ads/i_iron_source_ad_manager.h"
#include "game/ground/windows/button_state.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/battle/collectables/power_up_config.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/inspection_parameters.h"
#include "game/model/economy/items/sources/i_item_source.h"
#include "game/model/economy/items/sources/item_source_factory.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/limits/watch_video_helper.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/stats/stat_param.h"
#include "game/model/missions/mission_complexity_helper.h"
#include "game/model/modes/challenges_mode.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mission_data.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_manager_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/slots/uni_slot_view.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/price_button.h"
#include "game/presentation/screens/briefing/briefing_window.h"
#include "game/presentation/screens/briefing/briefing_window_kit.h"
#include "game/presentation/screens/evolution/evolution_presenter.h"
#include "game/presentation/screens/map/booster_buy_presenter.h"
#include "game/presentation/screens/system/load_window.h"
#include "game/presentation/screens/system/warning_window.h"

namespace corvane {

namespace {

// Long enough to be endless in practice: the loading window is meant to go by HideSingle, which
// the callbacks in Play and OnReroll call.
constexpr float LoadingLifetime = 999999;
// The delay between the fades of neighbouring reward slots: slot 0 starts at 0 ms, slot 1 at 50 ms
// and slot 3 at 150 ms.
constexpr int FadeStepMs = 50;

} // namespace

// The config

void ChallengeBriefingPresenterConfig::Describe(Fields<ChallengeBriefingPresenterConfig>& f) {
    // A link added to the config needs a line here as well as one in Parameters, or it won't reach
    // the presenter.
    f.With(ConfigTypeId{414});
    f("Mode", &ChallengeBriefingPresenterConfig::Mode);
    f("BoosterPopup", &ChallengeBriefingPresenterConfig::BoosterPopup);
    f("InspectionShip", &ChallengeBriefingPresenterConfig::InspectionShip);
    DescribePrefab(f);
}

// Passes on ids and loads nothing. The slot index is not part of the config, so it keeps its
// initial value here until the opener sets it, which has to happen before the presenter is built.
Ptr<ChallengeBriefingPresenterParameters> ChallengeBriefingPresenterConfig::Parameters() const {
    const auto parameters = Make<ChallengeBriefingPresenterParameters>();
    parameters->Mode = Mode.Id();
    parameters->BoosterPopup = BoosterPopup.Id();
    parameters->InspectionShip = InspectionShip.Id();
    return parameters;
}

// The factory

void ChallengeBriefingPresenterFactory::Declare(Dependencies& needs) {
    // Everything injected here is handed to the presenter's constructor in Open; the factory uses
    // only the view manager itself.
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_modeManager, "_modeManager");
    needs.Inject(_shipManager, "_shipManager");
    needs.Inject(_limitManager, "_limitManager");
    needs.Inject(_adManager, "_adManager");
    needs.Inject(_shopManager, "_shopManager");
    needs.Inject(_currencyManager, "_currencyManager");
    needs.Inject(_timeManager, "_timeManager");
}

// The presenter is built before anything is shown, because its constructor finds the point and
// fills the list of complexities that decides whether there is a screen to open.
bool ChallengeBriefingPresenterFactory::Open(PrefabId prefab,
                                             const Ptr<ChallengeBriefingPresenterParameters>& parameters,
                                             bool pushCurrentToStack) {
    const auto presenter =
        Make<ChallengeBriefingPresenter>(_modeManager, _shipManager, _viewManager, _limitManager, _adManager,
                                         _shopManager, _currencyManager, _timeManager, parameters);
    // The list is empty when the mode or the slot's point wasn't found, or when the slot's ranks
    // give no complexity. Refusing here lets the rest of the presenter use _mode and _point
    // without a check.
    if (!presenter->Complexities().size()) {
        Log::Error("[ChallengeBriefing] The slot has no challenge to brief");
        return false;
    }
    return _viewManager->OpenScreen<IChallengeBriefingView>(prefab, presenter, pushCurrentToStack);
}

// The presenter

ChallengeBriefingPresenter::ChallengeBriefingPresenter(Ref<IModeManager> modeManager, Ref<IShipManager> shipManager,
                                                       Ref<IViewManager> viewManager, Ref<ILimitManager> limitManager,
                                                       Ref<IIronSourceAdManager> adManager,
                                                       Ref<IShopManager> shopManager,
                                                       Ref<ICurrencyManager> currencyManager,
                                                       Ref<ITimeManager> timeManager,
                                                       Ptr<ChallengeBriefingPresenterParameters> parameters)
    : _modeManager(std::move(modeManager)),
      _shipManager(std::move(shipManager)),
      _viewManager(std::move(viewManager)),
      _limitManager(std::move(limitManager)),
      _adManager(std::move(adManager)),
      _shopManager(std::move(shopManager)),
      _currencyManager(std::move(currencyManager)),
      _timeManager(std::move(timeManager)),
      _parameters(std::move(parameters)) {
    // A mode that isn't found leaves _point null too, so the constructor ends early and the list
    // stays empty.
    _mode = _modeManager->ModeAs<ChallengesModeData>(_parameters->Mode);
    _slotIndex = _parameters->SlotIndex;
    _popup = _parameters->BoosterPopup;
    _point = _mode ? _mode->GetPointBySlot(_slotIndex) : nullptr;
    // Without a point there is nothing to brief: the factory refuses an empty list.
    if (!_point)
        return;
    // The slot's lowest and highest rank are each turned into a complexity and then into its
    // number, which gives the two ends of the loop below.
    const auto& ranks = ModeManagerConfig::Instance()->ComplexityRanks;
    const int32_t from = MissionComplexityHelper::IntFromComplexity(
        MissionComplexityHelper::GetComplexityForRank(ranks, static_cast<Rank>(_mode->GetMinRankForSlot(_slotIndex))));
    // If the range runs from 1 to 4 and 3 names no complexity, the list becomes 1, 2, 4. A zero is
    // kept although it equals no flag, and a range whose start lies above its end gives an empty
    // list.
    const int32_t to = MissionComplexityHelper::IntFromComplexity(
        MissionComplexityHelper::GetComplexityForRank(ranks, static_cast<Rank>(_mode->GetMaxRankForSlot(_slotIndex))));
    // The complexities are flags: the values between two of them name none and are skipped.
    for (int32_t value = from; value <= to; ++value)
        if (value == 0 || MissionComplexityHelper::IntToComplexity(value) != MissionComplexity::None)
            _complexities.push_back(static_cast<MissionComplexity>(value));
}

// Compares with the time stored by DoOpen and not with the clock: a changed expire time, earlier
// or later, means that the mode has moved to another period. Before DoOpen the answer has no
// meaning, and without a mode it is false.
bool ChallengeBriefingPresenter::ModeExpired() const {
    return _mode && _mode->ExpireTime() != _expireTime;
}

// Null when the mode, the slot's limit config or the limit manager is missing; RefreshShip then
// shows zero of zero rerolls.
Ptr<ILimitData> ChallengeBriefingPresenter::RerollLimit() const {
    const Ptr<LimitConfig> config = _mode ? _mode->FreeRerollShipLimit(_slotIndex) : nullptr;
    return config && _limitManager ? _limitManager->Limit(ConfigId<LimitConfig>(config->ConfigId())) : nullptr;
}

// The helper is made anew for each question, so the presenter holds no copy of the mark that could
// fall behind.
bool ChallengeBriefingPresenter::VideoWatched() const {
    return WatchVideoHelper(RerollLimit()).VideoWatched();
}

void ChallengeBriefingPresenter::SetVideoWatched(bool watched) const {
    WatchVideoHelper(RerollLimit()).SetVideoWatched(watched);
}

// Called first by the handlers of the screen's signals, which stop on true, so that no press acts
// on a challenge of the next period.
bool ChallengeBriefingPresenter::CloseIfExpired() {
    if (!ModeExpired())
        return false;
    if (IChallengeBriefingView* view = View())
        view->ActionClose();
    // True even when there is no view left to close, since the caller has to stop in that case
    // too.
    return true;
}

// The expire time is stored before the tick is subscribed, or the first tick would compare with an
// unset time and close the screen at once.
void ChallengeBriefingPresenter::DoOpen(IChallengeBriefingView& view) {
    _expireTime = _mode->ExpireTime();
    _timeManager->SecondEvent.Add(this, [this] { CloseIfExpired(); });
    // A purchase can change what is open and what it costs, so the whole view is refreshed. This
    // also moves the selection back to the last open complexity.
    _shopManager->BuyEvent.Add(this,
                               [this](const Ptr<ShopItemConfig>&, const RewardResultBase::List&) { UpdateView(); });
    view.PlayEvent.Add(this, &ChallengeBriefingPresenter::OnPlay);
    view.RerollEvent.Add(this, &ChallengeBriefingPresenter::OnReroll);
    view.ComplexityChangeEvent.Add(this, &ChallengeBriefingPresenter::OnComplexityChange);
    view.MoreInfoEvent.Add(this, &ChallengeBriefingPresenter::OnMoreInfo);
    view.OpenOfferEvent.Add(this, &ChallengeBriefingPresenter::OnOpenOffer);
    view.SetTitle(_point->Title());
    view.SetAttemptCount(_point->ChallengeLeft());
    UpdateView();
}

// Mirrors DoOpen: each subscription made there needs its removal here. The time and shop managers
// are shared with other code, and a handler left on them could still be called after the screen
// has closed.
void ChallengeBriefingPresenter::DoClose(IChallengeBriefingView& view) {
    _timeManager->SecondEvent.RemoveAll(this);
    _shopManager->BuyEvent.RemoveAll(this);
    view.PlayEvent.RemoveAll(this);
    view.RerollEvent.RemoveAll(this);
    view.ComplexityChangeEvent.RemoveAll(this);
    view.MoreInfoEvent.RemoveAll(this);
    view.OpenOfferEvent.RemoveAll(this);
}

// Goes from the complexity to its rank and from there to the rank's icon. A rank without info
// gives an empty link, for which the screen clears the image.
SpriteLink ChallengeBriefingPresenter::ComplexitySprite(MissionComplexity complexity) const {
    const Rank rank =
        MissionComplexityHelper::GetRankForComplexity(ModeManagerConfig::Instance()->ComplexityRanks, complexity);
    const Ptr<RankInfo> info = MechanicConfig::GetRankInfo(rank);
    return info ? info->ChallengeComplexityItem : SpriteLink();
}

// Rebuilds the screen and picks the selection afresh. With three complexities of which the first
// two are open, index 1 is selected; with none open, index 2 is, and it's shown as locked.
void ChallengeBriefingPresenter::UpdateView() {
    IChallengeBriefingView* view = View();
    if (!view || _complexities.empty())
        return;
    // Stands for "no open complexity found yet"; it must not outlast this method, because other
    // methods use _selected as an index unchecked.
    _selected = -1;
    for (size_t i = 0; i < _complexities.size(); ++i) {
        const bool available = _point->IsAvailable(_complexities[i]);
        view->SetComplexityIcon(static_cast<int32_t>(i), ComplexitySprite(_complexities[i]), available);
        // No break here: each later open complexity replaces the earlier one, so the last one
        // wins.
        if (available)
            _selected = static_cast<int32_t>(i);
    }
    if (_selected < 0)
        _selected = static_cast<int32_t>(_complexities.size()) - 1;
    // Only after the selection is settled, because RefreshCost reads _selected for the price.
    RefreshShip();
    RefreshComplexity(_selected);
    RefreshCost();
    // Goes over all toggles and not just the chosen one, so that the one selected before is
    // switched off.
    for (size_t i = 0; i < _complexities.size(); ++i)
        view->SetComplexity(static_cast<int32_t>(i), static_cast<int32_t>(i) == _selected);
}

// Shows the player's data of the slot's ship if there is some. Otherwise the bare config stands
// in, without slot data.
void ChallengeBriefingPresenter::RefreshShip() {
    IChallengeBriefingView* view = View();
    if (!view)
        return;
    const Ptr<ShipConfig> ship = _mode->GetShipForSlot(_slotIndex);
    const Ptr<ShipData> data = ship ? _shipManager->ShipData(ConfigId<ShipConfig>(ship->ConfigId())) : nullptr;
    const Ptr<ILimitData> limit = RerollLimit();
    // A limit that is not available counts as used up, whatever it has left, while its maximum is
    // still shown. With 2 of 3 left but the limit unavailable, the button reads 0 and 3.
    const int32_t left = limit && limit->Available() ? limit->ValueLeft() : 0;
    const int32_t max = limit ? limit->Max() : 0;
    view->SetRolledShip(data ? Ptr<Object>(data) : Ptr<Object>(ship), data ? ShipUtility::GetSlotData(*data) : nullptr);
    // A watched video takes precedence over the limit: the free button replaces the counted one
    // until the reroll is spent.
    if (VideoWatched())
        view->SetFreeReroll();
    else
        view->SetReroll(_mode->CanReroll(_slotIndex), left, max);
}

// Ends in one of three states: description shown for an open complexity, requirements shown for
// one locked by a ship, and neither for one locked in another way. An index out of range changes
// nothing.
void ChallengeBriefingPresenter::RefreshComplexity(int32_t index) {
    IChallengeBriefingView* view = View();
    if (!view || index < 0 || index >= static_cast<int32_t>(_complexities.size()))
        return;
    const MissionComplexity complexity = _complexities[static_cast<size_t>(index)];
    // Set before the lock is looked at, so that a locked complexity shows its rewards as well.
    view->SetRewards(_point->CollectRewards(complexity, nullptr));
    if (_point->IsAvailable(complexity)) {
        view->ShowDescription(_point->Description());
        view->HideRequirements();
        return;
    }
    view->HideDescription();
    ShipConfigLink ship;
    Rank rank{};
    // The call fills ship and rank, so the link is loaded only when it has returned true.
    const Ptr<ShipConfig> locking = _point->IsLockedByShip(complexity, &ship, &rank) ? ship.Load() : nullptr;
    // Hiding the requirements also brings the play button back, but OnPlay ignores a press while
    // the complexity is locked.
    if (!locking) {
        view->HideRequirements();
        return;
    }
    // The source is kept for OnOpenOffer, which opens its popup when the player presses the offer
    // in the requirements.
    if (const Ref<ItemSourceFactory> factory = AppContainerHolder::GetOptional<ItemSourceFactory>())
        _source = factory->Create(locking, false);
    view->ShowRequirements(locking, rank);
}

// The mode manager's price for the selected complexity, passed through the shop's real price; null
// if there is none. The label, the booster popup and the check in Play all take it from here, so
// they agree. It needs a valid _selected.
Ptr<ShopItemConfigPrice> ChallengeBriefingPresenter::RealPrice() const {
    const Ptr<ShopItemConfigPrice> price =
        _modeManager->GetPrice(*_point, _complexities[static_cast<size_t>(_selected)], false);
    return price ? _shopManager->GetRealPrice(*price) : nullptr;
}

void ChallengeBriefingPresenter::RefreshCost() {
    IChallengeBriefingView* view = View();
    if (!view)
        return;
    // No price is passed on as a null currency and zero, which the screen shows as a label without
    // a cost.
    const Ptr<ShopItemConfigPrice> price = RealPrice();
    view->SetPlayCost(price ? price->CurrencyConfig.Load() : nullptr, price ? price->Value : 0);
}

// Switching toggles can report twice, once for the one going off and once for the one going on.
// Only the second counts: from index 0 to 2, (false, 0) is dropped and (true, 2) is handled.
void ChallengeBriefingPresenter::OnComplexityChange(bool value, int32_t index) {
    if (CloseIfExpired() || !value || index < 0 || index >= static_cast<int32_t>(_complexities.size()))
        return;
    // Stored before the refreshes, because RefreshCost takes the complexity from _selected and not
    // from the argument.
    _selected = index;
    RefreshComplexity(index);
    RefreshCost();
}

// Starts no mission itself: it opens the booster popup with the price and the mode's power-ups,
// and the popup's Play callback leads on to Play.
void ChallengeBriefingPresenter::OnPlay() {
    if (CloseIfExpired())
        return;
    if (!_point->IsAvailable(_complexities[static_cast<size_t>(_selected)]))
        return;
    const Ptr<ShopItemConfigPrice> price = RealPrice();
    const auto parameters = Make<BoosterBuyPresenterParameters>();
    // Without a price the popup gets an empty currency id and a value of zero.
    parameters->Currency = price ? ConfigId<CurrencyConfig>(price->CurrencyConfig.Id()) : ConfigId<CurrencyConfig>();
    parameters->CurrencyValue = price ? price->Value : 0;
    // The popup may call back when the presenter is gone, so the callback tests the reference
    // first and answers false in that case.
    const Ref<ChallengeBriefingPresenter> self(this);
    parameters->Play = [self](const std::vector<ConfigId<PowerUpConfig>>& powerUps) {
        return self && self->Play(powerUps);
    };
    // The popup's list stays empty if the point's mode has no config or the config has no
    // power-ups.
    if (const Ptr<ModeConfig> mode = _point->Mode().Config(); mode && mode->PowerUps)
        for (const PowerUpConfigLinkSafe& powerUp : *mode->PowerUps)
            parameters->PowerUps.push_back(ConfigId<PowerUpConfig>(powerUp.Id()));
    PresenterConfigExtensions::Open(_popup, parameters, false);
}

// Adds up the cost per currency before comparing. If the entry costs 100 and two power-ups 30 and
// 20 of the same currency, 150 is needed; with 120 held each price alone would pass, but the sum
// does not. False means that a currency was short.
bool ChallengeBriefingPresenter::Play(const std::vector<ConfigId<PowerUpConfig>>& powerUps) {
    if (CloseIfExpired())
        return true;
    const MissionComplexity complexity = _complexities[static_cast<size_t>(_selected)];
    // Emptied on each try, or the amounts of a refused play would be added to the next one.
    _currencies.clear();
    // In the order in which each currency was first met, so that the first one short is the one asked for.
    std::vector<ConfigId<CurrencyConfig>> order;
    // Looks the currency up before adding, because the map's index operator creates the entry and
    // the currency would then never be put in the order.
    const auto add = [&](ConfigId<CurrencyConfig> currency, int32_t value) {
        if (!_currencies.contains(currency))
            order.push_back(currency);
        _currencies[currency] += value;
    };
    const Ptr<ShopItemConfigPrice> price = RealPrice();
    const Ptr<ICurrencyData> free = _currencyManager->FreeCurrency();
    // Stays an empty id when there is no free currency, in which case a set price currency is not
    // taken for a free one.
    const ConfigId<CurrencyConfig> freeId =
        free && free->Config() ? ConfigId<CurrencyConfig>(free->Config()->ConfigId()) : ConfigId<CurrencyConfig>();
    // An entry price in the free currency is left out, and so is one of zero or less; neither can
    // stop the play.
    if (price && price->CurrencyConfig && ConfigId<CurrencyConfig>(price->CurrencyConfig.Id()) != freeId &&
        price->Value > 0)
        add(ConfigId<CurrencyConfig>(price->CurrencyConfig.Id()), price->Value);
    // A power-up's price always counts, whatever its currency or value.
    for (const ConfigId<PowerUpConfig> id : powerUps) {
        // A power-up that doesn't load or has no price adds nothing to the totals, but it stays in
        // the list that goes to StartMission.
        const Ptr<PowerUpConfig> powerUp = id.Load();
        if (!powerUp || !powerUp->Price)
            continue;
        const Ptr<ShopItemConfigPrice> real = _shopManager->GetRealPrice(*powerUp->Price);
        if (real)
            add(ConfigId<CurrencyConfig>(real->CurrencyConfig.Id()), real->Value);
    }
    // Nothing is deducted here, the totals are only compared. The loop ends at the first currency
    // that is short, so the player is asked for one at a time.
    for (const ConfigId<CurrencyConfig> currency : order) {
        const Ptr<ICurrencyData> held = _currencyManager->Currency(currency);
        // Holding exactly the total is enough, while a currency for which no data is found counts
        // as short.
        if (held && held->Value() >= _currencies[currency])
            continue;
        const Ptr<CurrencyConfig> config = currency.Load();
        // A currency that can be bought leads to its purchase; for the others a warning is all
        // that can be offered.
        if (ShopUtility::CanCurrencyBuy(currency) && config)
            ShopUtility::ShowCurrencyBuy(config, "buy_more_title");
        else
            WarningWindow::ShowKey("buy_more_title", true);
        return false;
    }
    // Shown before the request goes out: the callback hides it, and an answer that came at once
    // would otherwise find nothing to hide and leave it standing.
    LoadWindow::ShowSingle(LoadingLifetime, {});
    StartMissionInfo info;
    info.Mode = ConfigId<ModeConfig>(_point->Mode().Config()->ConfigId());
    info.Point = _point->Number();
    info.Complexity = complexity;
    info.IsCoop = false;
    // The loading lets go whatever the outcome: a refused start leaves the screen as it was.
    _modeManager->StartMission(info, powerUps, {Owner::None(), [](bool, uint64_t) { LoadWindow::HideSingle(); }});
    // Means that the mission was requested, not that it has started; the outcome reaches only the
    // callback above.
    return true;
}

// The first press shows the video and ends there. OnVideo sets the mark when it succeeds, and the
// next press finds the mark and sends the reroll.
void ChallengeBriefingPresenter::OnReroll() {
    if (CloseIfExpired())
        return;
    if (!VideoWatched()) {
        _adManager->ShowVideo(VideoPlacement::ChallengeShipReroll, {this, [this](bool success) { OnVideo(success); }});
        return;
    }
    // Put up before the request for the same reason as in Play, as the answer takes it down.
    LoadWindow::ShowSingle(LoadingLifetime, {});
    // The mark goes as the request leaves, so that the free reroll is spent once whatever the answer.
    const Ref<ChallengeBriefingPresenter> self(this);
    // Both branches take the loading down, OnRerolled as its first step. With the presenter gone
    // the callback has to do it itself, or the window would stay.
    _mode->RerollShip(_slotIndex, [self] {
        if (self)
            self->OnRerolled();
        else
            LoadWindow::HideSingle();
    });
    SetVideoWatched(false);
}

// A failed video leaves the mark and the buttons as they were, so the player can press again.
// After a successful one RefreshShip swaps in the free button.
void ChallengeBriefingPresenter::OnVideo(bool success) {
    if (CloseIfExpired() || !success)
        return;
    SetVideoWatched(true);
    RefreshShip();
}

void ChallengeBriefingPresenter::OnRerolled() {
    // Done before the view is checked, so that the loading goes even if the screen has closed in
    // the meantime.
    LoadWindow::HideSingle();
    IChallengeBriefingView* view = View();
    if (!view)
        return;
    RefreshShip();
    // Read after the answer, so it speaks of the selected complexity as it stands now. If that is
    // open, the selection moves to the last open one: with all three open, from 0 to 2. If it is
    // locked, the selection stays.
    const bool wasAvailable = _point->IsAvailable(_complexities[static_cast<size_t>(_selected)]);
    for (size_t i = 0; i < _complexities.size(); ++i) {
        const bool available = _point->IsAvailable(_complexities[i]);
        view->SetComplexityIcon(static_cast<int32_t>(i), ComplexitySprite(_complexities[i]), available);
        if (wasAvailable && available)
            _selected = static_cast<int32_t>(i);
    }
    for (size_t i = 0; i < _complexities.size(); ++i)
        view->SetComplexity(static_cast<int32_t>(i), static_cast<int32_t>(i) == _selected);
    // The new ship can change the lock and the requirements even when the index is the same, so
    // both parts are refreshed in any case.
    RefreshComplexity(_selected);
    RefreshCost();
}

// Leads to the ship that locks the selected complexity: an owned ship opens its evolution, any
// other the inspection screen.
void ChallengeBriefingPresenter::OnMoreInfo() {
    if (CloseIfExpired())
        return;
    ShipConfigLink ship;
    if (!_point->IsLockedByShip(_complexities[static_cast<size_t>(_selected)], &ship)) {
        Log::Error("Not locked");
        return;
    }
    const Ptr<ShipConfig> config = ship.Load();
    if (!config)
        return;
    if (_shipManager->OwnedShip(ConfigId<ShipConfig>(config->ConfigId()), true)) {
        EvolutionPresenterFactory::Open(config, true);
        return;
    }
    // Starts from the parameters that the inspection config supplies and then sets the ship, which
    // has to happen before the screen is opened with them.
    const Ptr<InspectionShipPresenterParameters> parameters =
        PresenterConfigExtensions::GetParameters<InspectionShipPresenterParameters>(_parameters->InspectionShip);
    parameters->SelectedShip = ConfigId<ShipConfig>(config->ConfigId());
    PresenterConfigExtensions::Open(_parameters->InspectionShip, parameters, true);
}

void ChallengeBriefingPresenter::OnOpenOffer() {
    if (CloseIfExpired())
        return;
    // The source outlives a change of selection, so the lock is asked for again: after a switch to
    // an open complexity, _source may still be set but must not open.
    if (_point->IsLockedByShip(_complexities[static_cast<size_t>(_selected)]) && _source)
        _source->OpenPopup();
}

// The screen

void ChallengeBriefingScreen::Describe(Fields<ChallengeBriefingScreen>& f) {
    // The base's fields come first, then the screen's own. The methods at the end are bound by
    // name too, so a renamed action needs its string checked against the prefab.
    f.Base<ScreenBehaviour>();
    f("_title", &ChallengeBriefingScreen::_title);
    f("_rewardsPanel", &ChallengeBriefingScreen::_rewardsPanel);
    f("_rewardsGrid", &ChallengeBriefingScreen::_rewardsGrid);
    f("_maxRewardWidth", &ChallengeBriefingScreen::_maxRewardWidth);
    f("_shipSlot", &ChallengeBriefingScreen::_shipSlot);
    f("_descriptionPanel", &ChallengeBriefingScreen::_descriptionPanel);
    f("_descriptionFormat", &ChallengeBriefingScreen::_descriptionFormat);
    f("_requirementPanel", &ChallengeBriefingScreen::_requirementPanel);
    f("_complexityToggles", &ChallengeBriefingScreen::_complexityToggles);
    f("_complexityIcons", &ChallengeBriefingScreen::_complexityIcons);
    f("_complexityLocks", &ChallengeBriefingScreen::_complexityLocks);
    f("_playButton", &ChallengeBriefingScreen::_playButton);
    f("_playButtonController", &ChallengeBriefingScreen::_playButtonController);
    f("_playLabel", &ChallengeBriefingScreen::_playLabel);
    f("_rerollButton", &ChallengeBriefingScreen::_rerollButton);
    f("_freeRerollButton", &ChallengeBriefingScreen::_freeRerollButton);
    f("_rerollFormat", &ChallengeBriefingScreen::_rerollFormat);
    f("_rerollWarningAmountFormat", &ChallengeBriefingScreen::_rerollWarningAmountFormat);
    f("_rerollWarningFormat", &ChallengeBriefingScreen::_rerollWarningFormat);
    f("_attemptText", &ChallengeBriefingScreen::_attemptText);
    f("_attemptFormat", &ChallengeBriefingScreen::_attemptFormat);
    f.Method("ActionPlay", &ChallengeBriefingScreen::ActionPlay);
    f.Method("ActionReroll", &ChallengeBriefingScreen::ActionReroll);
    f.Method("ActionMoreInfo", &ChallengeBriefingScreen::ActionMoreInfo);
    f.Method("ActionOpenOffer", &ChallengeBriefingScreen::ActionOpenOffer);
}

// Its constructor does the registering while the program's statics are set up, so nothing has to
// call it.
const Registered<ChallengeBriefingPresenterConfig, ChallengeBriefingScreen> registered;

// The panel's two signals are passed on as the view's own, so the presenter needs to know nothing
// of the panel.
void ChallengeBriefingScreen::BeforeOpen() {
    if (_requirementPanel) {
        _requirementPanel->DetailsPressed.Add(this, [this] { MoreInfoEvent(); });
        _requirementPanel->OfferPressed.Add(this, [this] { OpenOfferEvent(); });
    }
    ScreenView<IChallengeBriefingView>::BeforeOpen();
    // Each handler keeps its own copy of the index. An unassigned toggle is skipped without
    // shifting the others: with the second one missing, the third still reports 2.
    for (size_t i = 0; i < _complexityToggles.size(); ++i)
        if (const Ref<Toggle>& toggle = _complexityToggles[i])
            toggle->Changed.Add(
                this, [this, index = static_cast<int32_t>(i)](bool value) { ComplexityChangeEvent(value, index); });
    AnimateRewards();
}

// Takes back what BeforeOpen attached and returns the reward slots, before the base class finishes
// the closing.
void ChallengeBriefingScreen::AfterClose() {
    for (const Ref<Toggle>& toggle : _complexityToggles)
        if (toggle)
            toggle->Changed.RemoveAll(this);
    if (_requirementPanel) {
        _requirementPanel->DetailsPressed.RemoveAll(this);
        _requirementPanel->OfferPressed.RemoveAll(this);
    }
    ClearRewards();
    ScreenView<IChallengeBriefingView>::AfterClose();
}

// The timers go first, since their callbacks hold the slots: one that fired later could start a
// fade on a slot already back in the pool.
void ChallengeBriefingScreen::ClearRewards() {
    for (Token& token : _animationTokens)
        token.Dispose();
    _animationTokens.clear();
    for (const Ref<UniSlot>& slot : _rewardItems)
        if (slot)
            DestroyOrMoveToPool(Ref<SceneObject>(&slot->Node()));
    _rewardItems.clear();
}

// Can be called again at any time: timers from an earlier run are dropped first, so that no slot
// gets a second fade.
void ChallengeBriefingScreen::AnimateRewards() {
    for (Token& token : _animationTokens)
        token.Dispose();
    _animationTokens.clear();
    for (size_t i = 0; i < _rewardItems.size(); ++i) {
        const Ref<UniSlot> slot = _rewardItems[i];
        if (!slot || !slot->View)
            continue;
        // Hidden at once and not when its timer fires, or the later slots would be seen at full
        // strength while they wait.
        slot->View->SetCanvasGroupAlpha(0);
        // The delay follows the index in the list, so a skipped slot leaves a gap of one step. The
        // slot is tested again when the timer fires, as it may be gone by then.
        _animationTokens.push_back(ObservableUtils::TimerMs(FadeStepMs * static_cast<int>(i), Action(this, [slot] {
                                                                if (slot && slot->View)
                                                                    slot->View->DoCanvasGroupAnimation();
                                                            })));
    }
}

void ChallengeBriefingScreen::SetTitle(const std::string& title) {
    if (_title)
        _title->SetText(title);
}

void ChallengeBriefingScreen::SetAttemptCount(int32_t count) {
    if (_attemptText)
        _attemptText->SetText(Localized(_attemptFormat, count));
}

void ChallengeBriefingScreen::ShowDescription(const std::string& description) {
    // The description is resolved by itself first, and the result is then put into the panel's own
    // localized format.
    PanelExtensions::Show(&_descriptionPanel, Localized(_descriptionFormat, LocalizedOrKey(description)));
}

void ChallengeBriefingScreen::HideDescription() {
    PanelExtensions::Hide(&_descriptionPanel);
}

// The requirements take the place of the play button and the attempts. Those two are switched
// together, and neither changes if one of them isn't assigned.
void ChallengeBriefingScreen::ShowRequirements(const Ptr<ShipConfig>& ship, Rank rank) {
    if (_playButton && _attemptText) {
        _playButton->SetActive(false);
        _attemptText->Node().SetActive(false);
    }
    if (!_requirementPanel)
        return;
    // Filled before it is made active, so that the panel doesn't appear with the ship of an
    // earlier selection.
    _requirementPanel->SetData(ship, rank);
    _requirementPanel->Node().SetActive(true);
}

// Has to restore just what ShowRequirements hid, under the same condition, or the play button
// would stay away after a locked complexity.
void ChallengeBriefingScreen::HideRequirements() {
    if (_requirementPanel)
        _requirementPanel->Node().SetActive(false);
    if (_playButton && _attemptText) {
        _playButton->SetActive(true);
        _attemptText->Node().SetActive(true);
    }
}

bool ChallengeBriefingScreen::RequirementsShown() const {
    return _requirementPanel && _requirementPanel->Node().IsActive();
}

void ChallengeBriefingScreen::SetRolledShip(const Ptr<Object>& obj, const Ptr<UnislotData>& slotData) {
    if (_shipSlot)
        _shipSlot->SetData(obj, slotData, {});
}

// Shows the counted reroll button in place of the free one. With canReroll true and 0 of 3 left,
// the button is disabled, gets the warning about the amount and still shows 0 and 3.
void ChallengeBriefingScreen::SetReroll(bool canReroll, int32_t left, int32_t max) {
    BriefingKit::Show(_freeRerollButton, false);
    if (!_rerollButton)
        return;
    _rerollButton->Node().SetActive(true);
    const bool enabled = canReroll && left > 0;
    const Ref<ButtonController>& button = _rerollButton->ButtonController();
    if (button) {
        button->SetEnabled(enabled);
        button->SetState(enabled ? ButtonState::Normal : ButtonState::Disabled);
        // The general refusal comes before the used-up amount, so with both true the player reads
        // the general one. On an enabled button the old warning stays, as it is meant for the
        // disabled state.
        if (!canReroll)
            button->WarningDisabledText = Localized(_rerollWarningFormat);
        else if (left < 1)
            button->WarningDisabledText = Localized(_rerollWarningAmountFormat);
    }
    _rerollButton->SetPlateActive(enabled);
    _rerollButton->SetPlateText(Localized(_rerollFormat, left, max));
}

// The counterpart of SetReroll: of the two buttons one is shown and the other hidden, whichever of
// the methods ran last.
void ChallengeBriefingScreen::SetFreeReroll() {
    BriefingKit::Show(_freeRerollButton, true);
    if (_rerollButton)
        _rerollButton->Node().SetActive(false);
}

void ChallengeBriefingScreen::SetRewards(const std::vector<RewardSlotData>& rewards) {
    // Runs even without a grid, so that slots of the complexity shown before don't remain.
    ClearRewards();
    if (!_rewardsGrid)
        return;
    const auto& sizes = UIPrefabConfig::Instance()->RewardSizes;
    std::optional<RewardSizeData> size;
    // The size depends on the number of rewards and the panel's width, which counts as zero if no
    // panel is assigned.
    if (sizes)
        size = GetRewardSizeData(*sizes, static_cast<int>(rewards.size()), _rewardsPanel ? _rewardsPanel->Width() : 0,
                                 _maxRewardWidth);
    if (size) {
        _rewardsGrid->SetCellSize(size->Size);
        _rewardsGrid->SetSpacing(size->Spacing);
    }
    // Without a matching size the grid keeps its own cell size and spacing, and the slots come
    // from the default prefab.
    const SceneObjectLinkSafe& link = size ? size->UniSlot : UIPrefabConfig::Instance()->ResultUniSlot60;
    // A reward whose slot could not be spawned is left out, so the list of items can be shorter
    // than the rewards passed in.
    for (const RewardSlotData& reward : rewards)
        if (const Ref<UniSlot> slot = BriefingKit::SpawnSlot(link, _rewardsGrid->Node(), reward.Data, reward.SlotData))
            _rewardItems.push_back(slot);
    // Judged by the slots made and not by the rewards asked for, so that an empty frame is never
    // left on the screen.
    if (_rewardsPanel)
        _rewardsPanel->Node().SetActive(!_rewardItems.empty());
    AnimateRewards();
}

void ChallengeBriefingScreen::SetComplexity(int32_t index, bool current) {
    if (index < 0 || index >= static_cast<int32_t>(_complexityToggles.size()))
        return;
    // Set without the usual notice, because this call comes from the presenter and would otherwise
    // return to it as a player's change of complexity.
    if (const Ref<Toggle>& toggle = _complexityToggles[static_cast<size_t>(index)])
        toggle->SetOnSilently(current);
}

// Icons and locks are checked against their own lengths, so either list may be shorter or have
// gaps. An invalid sprite id clears the image and keeps no earlier icon.
void ChallengeBriefingScreen::SetComplexityIcon(int32_t index, const SpriteLink& sprite, bool available) {
    if (index < 0)
        return;
    const auto at = static_cast<size_t>(index);
    if (at < _complexityIcons.size() && _complexityIcons[at])
        _complexityIcons[at]->SetSprite(sprite.Id().Valid() ? Load(sprite.Id()) : nullptr);
    if (at < _complexityLocks.size() && _complexityLocks[at])
        _complexityLocks[at]->SetActive(!available);
}

void ChallengeBriefingScreen::SetPlayCost(const Ptr<CurrencyConfig>& priceCurrencyConfig, int32_t priceValue) {
    if (!_playButtonController)
        return;
    const std::string label = Localized(_playLabel);
    const Ref<ICurrencyManager> currencies = AppController::Currency();
    const Ptr<ICurrencyData> free = currencies ? currencies->FreeCurrency() : nullptr;
    // A missing currency counts as free, like the free currency itself. A price of 50 in another
    // currency is shown beside the label, while 50 in the free one gives the label alone; Play
    // leaves the same prices out of its check.
    const bool isFree = !priceCurrencyConfig || (free && free->Config() == priceCurrencyConfig);
    if (priceValue > 0 && !isFree)
        _playButtonController->SetText(label, priceCurrencyConfig, priceValue, BriefingKit::LabelSize,
                                       BriefingKit::CurrencySize);
    else
        _playButtonController->SetText(label, BriefingKit::LabelSize);
}

} // namespace corvane
