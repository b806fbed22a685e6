/*
 * Runs the tournament screen where the player picks an enemy to attack and refills attack keys by
 * watching a video or by paying. The config is turned into a parameter object, the factory builds
 * a presenter around it, and the presenter listens to limits, currencies, the clock and the view's
 * events and pushes fresh state back into the view. Enemy fetches and rating checks share one
 * token, so a newer request replaces the older. The view spreads the enemies over a fixed set of
 * row items and relays their taps to the presenter. DoOpen has to find the two limits before the
 * update methods can show them.
 */
#include "game/presentation/screens/tournament/tournament_enemies.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/services/ads/i_iron_source_ad_manager.h"
#include "game/ground/windows/button_state.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/popup_info_window_data.h"
#include "game/ground/windows/unislot_data.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/limits/watch_video_helper.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/tournament/tournament_manager.h"
#include "game/model/mechanics/tournament/tournament_manager_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/presentation/kit/rewards/fly_icon_manager.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/price_button.h"
#include "game/presentation/screens/inspection/popup_info.h"
#include "game/presentation/screens/shop/price_item_data.h"
#include "game/presentation/screens/system/load_window.h"
#include "game/presentation/screens/system/warning_window.h"
#include "game/presentation/screens/tournament/tournament_briefing.h"
#include "game/presentation/screens/tournament/tournament_stage.h"
#include "game/presentation/screens/tournament/tournament_widgets.h"

namespace corvane {
namespace {

// Goes to LoadWindow with every indicator raised here. The indicator is taken down by HideSingle
// in the answering callbacks, or by closing or refreshing while an attack waits.
constexpr float LoadingLifetime = 999999;
constexpr int32_t PriceFontSize = 25;
constexpr int32_t PriceIconSize = 17;

// A missing config or a missing Store section falls back to default-constructed keys, so callers
// can use the result without a check. The fallback is static, which keeps the returned reference
// valid after the call.
const StoreKeys& Keys() {
    static const StoreKeys defaults;
    const Ptr<LocalizationKeysConfig> config = LocalizationKeysConfig::Instance();
    return config && config->Store ? *config->Store : defaults;
}

std::string FormatRemaining(TimeSpan remaining) {
    return CommonUtility::FormatTimeSpan(remaining, 2, false, " ");
}

// Tests the whole chain from item to price to condition to limit. Callers follow that chain
// without further checks once this returns true, so a link dropped here would become a null
// dereference there.
bool HasFreeLimit(const Ptr<ShopItemConfig>& item) {
    return item && item->Price && item->Price->FreeLimitCondition && item->Price->FreeLimitCondition->LimitConfig;
}

} // namespace

// The config

void TournamentEnemiesPresenterConfig::Describe(Fields<TournamentEnemiesPresenterConfig>& f) {
    // Each member is paired with a name written as its own string, so renaming a member in code
    // does not rename it here.
    f.With(ConfigTypeId{462});
    f("BriefingPresenter", &TournamentEnemiesPresenterConfig::BriefingPresenter);
    f("KeyAdvBuy", &TournamentEnemiesPresenterConfig::KeyAdvBuy);
    f("KeyAdvBuyCount", &TournamentEnemiesPresenterConfig::KeyAdvBuyCount);
    f("KeyCrystalBuy", &TournamentEnemiesPresenterConfig::KeyCrystalBuy);
    f("KeyCrystalBuyCount", &TournamentEnemiesPresenterConfig::KeyCrystalBuyCount);
    f("TournamentStagePresenter", &TournamentEnemiesPresenterConfig::TournamentStagePresenter);
    DescribePrefab(f);
}

// Builds a new object on each call and copies ids and counts rather than loaded configs. The
// presenter loads the shop items from those ids when it needs them.
Ptr<TournamentEnemiesPresenterParameters> TournamentEnemiesPresenterConfig::Parameters() const {
    const auto parameters = Make<TournamentEnemiesPresenterParameters>();
    // The screen's own config id travels along so that OnShowDefence can name this screen as the
    // place to go back to.
    parameters->Self = corvane::ConfigId<AbstractPresenterConfig>(this->ConfigId());
    parameters->BriefingPresenter = BriefingPresenter.Id();
    parameters->TournamentStagePresenter = TournamentStagePresenter.Id();
    parameters->KeyAdvBuy = KeyAdvBuy.Id();
    parameters->KeyAdvBuyCount = KeyAdvBuyCount;
    parameters->KeyCrystalBuy = KeyCrystalBuy.Id();
    parameters->KeyCrystalBuyCount = KeyCrystalBuyCount;
    return parameters;
}

// The factory

void TournamentEnemiesPresenterFactory::Declare(Dependencies& needs) {
    // Injection fills the fields that Open hands to every new presenter, so it has to happen
    // before the first Open.
    needs.Inject(_videos, "_videos");
    needs.Inject(_currencies, "_currencies");
    needs.Inject(_limits, "_limits");
    needs.Inject(_modes, "_modes");
    needs.Inject(_shop, "_shop");
    needs.Inject(_time, "_time");
    needs.Inject(_tournament, "_tournament");
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_windows, "_windows");
}

bool TournamentEnemiesPresenterFactory::Open(PrefabId prefab,
                                             const Ptr<TournamentEnemiesPresenterParameters>& parameters,
                                             bool pushCurrentToStack) {
    // Every opening gets a presenter of its own, so limits, tokens and the waiting flag start
    // fresh and nothing carries over from an earlier visit.
    const auto presenter = Make<TournamentEnemiesPresenter>(_tournament, _modes, _limits, _shop, _currencies, _videos,
                                                            _time, _windows, parameters);
    return _viewManager->OpenScreen<ITournamentEnemiesView>(prefab, presenter, pushCurrentToStack);
}

// The presenter

TournamentEnemiesPresenter::TournamentEnemiesPresenter(Ref<TournamentManager> tournament, Ref<IModeManager> modes,
                                                       Ref<ILimitManager> limits, Ref<IShopManager> shop,
                                                       Ref<ICurrencyManager> currencies,
                                                       Ref<IIronSourceAdManager> videos, Ref<ITimeManager> time,
                                                       Ref<IWindowManager> windows,
                                                       Ptr<TournamentEnemiesPresenterParameters> parameters)
    : _tournament(std::move(tournament)),
      _modes(std::move(modes)),
      _limits(std::move(limits)),
      _shop(std::move(shop)),
      _currencies(std::move(currencies)),
      _videos(std::move(videos)),
      _time(std::move(time)),
      _windows(std::move(windows)),
      _parameters(std::move(parameters)) {}

// The cost of an attack is the price of the tournament mode's next point, taken at Easy
// complexity. The result is null when the mode has no data or no next point, and callers then show
// a zero price without a currency.
Ptr<ShopItemConfigPrice> TournamentEnemiesPresenter::AttackPrice() const {
    const Ref<IModeData> mode = _modes->Mode(TournamentManagerConfig::Instance()->ModeConfig.Id());
    const Ptr<ModePointData> point = mode ? mode->NextPoint() : nullptr;
    return point ? _modes->GetPrice(*point, MissionComplexity::Easy, false) : nullptr;
}

// Without limit data this refuses, while CanBuyKeys below allows. An unknown key count therefore
// blocks attacks but does not block refills.
bool TournamentEnemiesPresenter::CanAttack() const {
    return _keysLimit && _keysLimit->Available();
}

// Keys can be added only below the maximum: with a maximum of 5, having 4 left gives true and
// having 5 left gives false.
bool TournamentEnemiesPresenter::CanBuyKeys() const {
    return !_keysLimit || _keysLimit->ValueLeft() < _keysLimit->Max();
}

int32_t TournamentEnemiesPresenter::KeysLeft() const {
    return _keysLimit ? _keysLimit->ValueLeft() : 0;
}

// The watched flag is reached through a helper built around the video limit on each call. The
// presenter keeps no copy of it, so anything that shows the flag must be updated after
// SetVideoWatched.
bool TournamentEnemiesPresenter::VideoWatched() const {
    return WatchVideoHelper(_advLimit).VideoWatched();
}

void TournamentEnemiesPresenter::SetVideoWatched(bool watched) const {
    WatchVideoHelper(_advLimit).SetVideoWatched(watched);
}

// The limit of the video offer hangs on the free-limit condition of its shop item. An item without
// such a condition gives null, which the rest of the presenter reads as no offer.
Ptr<ILimitData> TournamentEnemiesPresenter::AdvLimit() const {
    const Ptr<ShopItemConfig> item = _parameters->KeyAdvBuy.Load();
    return HasFreeLimit(item) ? _limits->Limit(item->Price->FreeLimitCondition->LimitConfig.Id()) : nullptr;
}

// Limits are looked up before the first paint because the update methods read them. Every
// subscription goes into _tokens, which DoClose empties.
void TournamentEnemiesPresenter::DoOpen(ITournamentEnemiesView& view) {
    const Ptr<ModeConfig> mode = TournamentManagerConfig::Instance()->ModeConfig.Config();
    const Ptr<ShopItemConfigPrice>& price = mode ? mode->Price : nullptr;
    // The key limit belongs to the price of the tournament mode, not to either shop item. If any
    // link is absent, _keysLimit stays null and the screen works with zero keys.
    if (price && price->FreeLimitCondition && price->FreeLimitCondition->LimitConfig)
        _keysLimit = _limits->Limit(price->FreeLimitCondition->LimitConfig.Id());
    if (_keysLimit)
        _tokens.push_back(_keysLimit->ChangeEvent.Subscribe(this, [this](const ILimitData&) { OnKeysLimitChanged(); }));
    _tokens.push_back(view.BattleEvent.Subscribe(this, [this](PlayerId uid) { OnBattle(uid); }));
    _tokens.push_back(view.ShowDefenceEvent.Subscribe(this, [this](PlayerId uid) { OnShowDefence(uid); }));
    _tokens.push_back(view.WatchVideoEvent.Subscribe(this, [this] { OnWatchAction(); }));
    _tokens.push_back(view.KeysBuyEvent.Subscribe(this, [this] { OnKeysBuyAction(); }));
    _tokens.push_back(view.KeysInfoEvent.Subscribe(this, [this] { ShowKeysInfo(); }));
    _tokens.push_back(_limits->ChangeEvent.Subscribe(this, [this](const ILimitData& limit) { OnLimitChanged(limit); }));
    // A currency change repaints both offers, whichever currency it was, since the argument is
    // ignored.
    _tokens.push_back(_currencies->ChangeEvent.Subscribe(this, [this](const Ptr<CurrencyConfig>&) {
        UpdateAdvBuy();
        UpdateCrystalBuy();
    }));
    _keyAdvBuy = _parameters->KeyAdvBuy.Load();
    // Must come before OnSecond and UpdateAdvBuy, which would otherwise show an empty timer and
    // the unavailable text.
    _advLimit = AdvLimit();
    _tokens.push_back(_time->SecondEvent.Subscribe(this, [this] { OnSecond(); }));
    // Paints the timers at once instead of leaving them blank until the first tick of the clock.
    OnSecond();
    UpdateAdvBuy();
    UpdateCrystalBuy();
    UpdateKeys();
    Global::Register(this);
    // Remembered so that DoClose undoes the registration only when it was made.
    _registered = true;
    RefreshUsers();
}

void TournamentEnemiesPresenter::DoClose(ITournamentEnemiesView&) {
    if (_registered)
        Global::Unregister(this);
    _registered = false;
    DisposeEnemyTokens();
    _enemiesToken.Dispose();
    // An attack's wait ends with the screen: its answer will not come here to take the indicator away.
    if (_attackWaiting)
        LoadWindow::HideSingle();
    _attackWaiting = false;
    // The handlers capture a bare this, so they have to be dropped here; one left alive could call
    // into a presenter that is gone.
    for (Token& token : _tokens)
        token.Dispose();
    _tokens.clear();
    _advLimit = nullptr;
    _keysLimit = nullptr;
}

// Only the return from a pause fetches the enemies again; going into a pause changes nothing.
void TournamentEnemiesPresenter::OnPause(bool paused) {
    if (!paused)
        RefreshUsers();
}

// Runs on every clock tick. It refreshes both timers first and then decides whether the screen may
// stay open.
void TournamentEnemiesPresenter::OnSecond() {
    ITournamentEnemiesView* view = View();
    if (!view)
        return;
    const DateTime now = _time->SystemTimeUTC();
    TimeSpan advRemaining = _advLimit ? _advLimit->ExpireDate() - now : TimeSpan::Zero;
    // An offer that can be used now shows no countdown, even if its expiry lies ahead. With expiry
    // 90 seconds away the view gets 90 seconds while the limit is used up, and zero while it is
    // available.
    if ((_advLimit && _advLimit->Available()) || advRemaining <= TimeSpan::Zero)
        advRemaining = TimeSpan::Zero;
    view->SetAdvTimer(advRemaining);
    UpdateKeyTimer();
    // A tournament that ended or was left closes the screen from the popup's callback, so the
    // player is told first. One that is still joined but allows no attack closes the screen
    // directly.
    if (!_tournament->IsActive() || !_tournament->IsJoined()) {
        const Ref<TournamentEnemiesPresenter> self(this);
        _tournament->ShowEndedPopup({this, [self] {
                                         if (self && self->View())
                                             self->View()->ActionClose();
                                     }});
    } else if (!_tournament->CanAttack()) {
        view->ActionClose();
    }
}

void TournamentEnemiesPresenter::UpdateKeyTimer() {
    ITournamentEnemiesView* view = View();
    if (!view)
        return;
    // The number of keys still missing: a maximum of 5 with 3 left gives 2. The view uses it to
    // pick the plural form.
    const int32_t count = _keysLimit ? _keysLimit->Max() - _keysLimit->ValueLeft() : 0;
    TimeSpan remaining = TimeSpan::Zero;
    // A default date counts as no expiry, and full keys have nothing to wait for. In both cases
    // the span stays zero and the view hides the timer.
    if (_keysLimit && _keysLimit->ExpireDate() != DateTime() && CanBuyKeys())
        remaining = _keysLimit->ExpireDate() - _time->SystemTimeUTC();
    view->SetKeyTimer(count, remaining);
}

void TournamentEnemiesPresenter::UpdateKeys() {
    if (ITournamentEnemiesView* view = View(); view && _keysLimit)
        view->SetKeys(_keysLimit->ValueLeft(), _keysLimit->Max());
}

// Repaints the video offer from the limit and the watched flag. It has to be called after either
// of them changes, as the view keeps what it was last given.
void TournamentEnemiesPresenter::UpdateAdvBuy() {
    ITournamentEnemiesView* view = View();
    if (!view)
        return;
    view->SetAdvKeysCount(_parameters->KeyAdvBuyCount);
    const Ptr<ShopItemConfig> item = _parameters->KeyAdvBuy.Load();
    // The key count above is shown even for an item without a free limit; the buttons and their
    // price then stay as they are.
    if (!HasFreeLimit(item))
        return;
    const StoreKeys& keys = Keys();
    const std::string limitText =
        _advLimit ? Localized(keys.LimitLocalization, _advLimit->ValueClearLeft(), _advLimit->Max()) : keys.Unavailable;
    // A watched video shows the collect button only while the limit condition still holds, the
    // same check that OnWatchAction makes before it buys.
    const bool watched = _limits->Check(item->Price->FreeLimitCondition.Get()) && VideoWatched();
    view->SetAdvAvailable(watched);
    PriceItemData data;
    data.LimitText = limitText;
    // The warning depends on which side is blocking: with room for keys the video limit is the
    // obstacle, and with full keys the player has to spend some first.
    data.Warning = CanBuyKeys() ? keys.EarnedMaxFreeKeysWarning : keys.SpendKeysWarning;
    data.Available = false;
    data.NotAvailableText = keys.Unavailable;
    // Both flags get one value: there must be room for another key and the video limit must be
    // available.
    data.CanBuy = data.CurrencyEnough = CanBuyKeys() && _advLimit && _advLimit->Available();
    view->SetAdvPrice(data);
}

// Repaints the paid offer. It has no limit of its own, so it shows the unlimited text, and it
// depends on the key count and on the watched flag.
void TournamentEnemiesPresenter::UpdateCrystalBuy() {
    ITournamentEnemiesView* view = View();
    if (!view)
        return;
    view->SetCrystalKeysCount(_parameters->KeyCrystalBuyCount);
    const Ptr<ShopItemConfig> item = _parameters->KeyCrystalBuy.Load();
    const StoreKeys& keys = Keys();
    PriceItemData data;
    data.Price = item ? item->Price : nullptr;
    data.Warning = keys.SpendKeysWarning;
    data.LimitText = keys.Unlimited;
    data.NotAvailableText = keys.Unavailable;
    data.Available = true;
    data.CurrencyEnough = CanBuyKeys();
    // A video that was watched but not yet collected blocks the paid offer, so the free keys are
    // taken first. This is why OnWatchAction repaints both offers after the flag changes.
    data.CanBuy = CanBuyKeys() && !VideoWatched();
    view->SetCrystalPrice(data);
}

// Also carries whether an attack is possible, so it must run after the rows are filled as well as
// when the key count changes.
void TournamentEnemiesPresenter::UpdateAttackPrice() {
    ITournamentEnemiesView* view = View();
    if (!view)
        return;
    const Ptr<ShopItemConfigPrice> price = AttackPrice();
    view->SetAttackPrice(price ? price->CurrencyConfig.Load() : nullptr, price ? price->Value : 0, CanAttack());
}

void TournamentEnemiesPresenter::OnKeysLimitChanged() {
    UpdateKeys();
    UpdateAttackPrice();
}

// The manager reports every limit through one event. Comparing addresses keeps only the video
// limit; the key limit has its own subscription in DoOpen.
void TournamentEnemiesPresenter::OnLimitChanged(const ILimitData& limit) {
    if (_advLimit && &limit == _advLimit.Get())
        UpdateAdvBuy();
}

// One action serves both stages of the offer. The first tap shows the video and sets the flag, and
// the next one finds the flag set, passes the branch below and buys the item.
void TournamentEnemiesPresenter::OnWatchAction() {
    const Ptr<ShopItemConfig> item = _parameters->KeyAdvBuy.Load();
    if (!HasFreeLimit(item) || !_limits->Check(item->Price->FreeLimitCondition.Get()))
        return;
    if (_advLimit && _advLimit->Available() && !VideoWatched()) {
        const Ref<TournamentEnemiesPresenter> self(this);
        // A video that was not completed leaves the flag and both buttons untouched, so the player
        // can simply tap again. self is tested because the screen may be gone by the time the
        // video ends.
        _videos->ShowVideo(VideoPlacement::TournamentEnemiesReroll, {this, [self](bool success) {
                                                                         if (!self || !success)
                                                                             return;
                                                                         self->SetVideoWatched(true);
                                                                         self->UpdateAdvBuy();
                                                                         self->UpdateCrystalBuy();
                                                                     }});
        return;
    }
    LoadWindow::ShowSingle(LoadingLifetime, {});
    // Taken before Buy so that OnBought can measure the gain against it. The indicator is raised
    // earlier still, so that the callback always has one to hide.
    _keysBeforeBuy = KeysLeft();
    const Ref<TournamentEnemiesPresenter> self(this);
    _shop->Buy(item, {_tournament.Get(), [self](const IShopManager::Results& results) {
                          // Comes before the test of self, since the indicator has to go even if
                          // the presenter no longer exists.
                          LoadWindow::HideSingle();
                          if (!self)
                              return;
                          // Only an answer of the shop spends the watched video: a refused purchase keeps it for the
                          // next tap.
                          if (results)
                              self->SetVideoWatched(false);
                          // Runs after a refusal too. The offers and rows are repainted, and if
                          // the number of keys did not grow, nothing flies.
                          self->OnBought(true);
                      }});
}

// Three outcomes follow from the real price: buy when it can be paid, offer the missing currency
// when that is sold, or else show a warning.
void TournamentEnemiesPresenter::OnKeysBuyAction() {
    const Ptr<ShopItemConfig> item = _parameters->KeyCrystalBuy.Load();
    if (!item || !item->Price)
        return;
    const Ptr<ShopItemConfigPrice> real = _shop->GetRealPrice(*item->Price);
    const Ptr<ICurrencyData> free = _currencies->FreeCurrency();
    // The paid offer never goes through for nothing: a price of zero or less, or one in the free
    // currency, ends here without a message. When there is no free currency data, only the value
    // is tested.
    if (!real || real->Value <= 0 ||
        (free && free->Config() && real->CurrencyConfig.Id().Id == free->Config()->ConfigId()))
        return;
    if (_shop->CheckPrice(*real)) {
        LoadWindow::ShowSingle(LoadingLifetime, {});
        _keysBeforeBuy = KeysLeft();
        const Ref<TournamentEnemiesPresenter> self(this);
        _shop->Buy(item, {_tournament.Get(), [self](const IShopManager::Results&) {
                              LoadWindow::HideSingle();
                              if (self)
                                  self->OnBought(false);
                          }});
    } else if (ShopUtility::CanCurrencyBuy(real->CurrencyConfig.Id())) {
        ShopUtility::ShowCurrencyBuy(real->CurrencyConfig.Load(), ShopUtility::DefaultWarning);
    } else {
        WarningWindow::Show(Localized(ShopUtility::DefaultWarning), true);
    }
}

// Common end of both purchases; free tells which button the keys fly from.
void TournamentEnemiesPresenter::OnBought(bool free) {
    UpdateAdvBuy();
    UpdateCrystalBuy();
    RepaintEnemies();
    // The flight shows the measured gain and not the configured count: going from 2 keys to 5
    // sends 3, while staying at 5 sends none.
    if (const int32_t gained = KeysLeft() - _keysBeforeBuy; gained > 0)
        FlyRewards(free, gained);
}

// The timer is refreshed first, because the new keys change both the number missing and whether a
// countdown is shown at all.
void TournamentEnemiesPresenter::FlyRewards(bool free, int32_t count) {
    UpdateKeyTimer();
    const Ptr<ShopItemConfigPrice> price = AttackPrice();
    if (ITournamentEnemiesView* view = View())
        view->FlyKeys(free, price ? price->CurrencyConfig.Load() : nullptr, count);
}

// The keys are described by the currency of the attack price, so without a price or a currency no
// popup opens.
void TournamentEnemiesPresenter::ShowKeysInfo() {
    const Ptr<ShopItemConfigPrice> price = AttackPrice();
    const Ptr<CurrencyConfig> currency = price ? price->CurrencyConfig.Load() : nullptr;
    if (!currency)
        return;
    const Ptr<UnislotData> slot = currency->GetSlotData();
    // The slot's own count is cleared; the number of keys left goes to the popup as a separate
    // argument.
    if (slot)
        slot->Count = 0;
    const int32_t count = _keysLimit && _keysLimit->Available() ? _keysLimit->ValueLeft() : 0;
    // The popup explains the keys by their currency, which carries their title and description; the count line shows
    // the keys left.
    const auto content = Make<PopupInfoWindowData>(currency, slot, false, false, count);
    _windows->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(PopupSmallInfo::Prefab().Id(), content), false, false);
}

// The enemies

void TournamentEnemiesPresenter::DisposeEnemyTokens() {
    // These subscriptions belong to the rows now on screen and are kept apart from _tokens, so a
    // repaint can drop them without touching the handlers of the whole screen.
    for (Token& token : _unsubscribeTokens)
        token.Dispose();
    _unsubscribeTokens.clear();
}

// Empties the rows and asks for the enemies again. Used on opening, on return from a pause, and
// when an attacked enemy is no longer offered.
void TournamentEnemiesPresenter::RefreshUsers() {
    ITournamentEnemiesView* view = View();
    if (!view)
        return;
    DisposeEnemyTokens();
    view->ClearEnemyUsers();
    // A refresh replaces the wait that it finds: the forgotten one would repaint again on every later fetch. An attack
    // that waited is given up with its indicator, since its answer will not come here.
    _enemiesToken.Dispose();
    if (_attackWaiting)
        LoadWindow::HideSingle();
    _attackWaiting = false;
    const Ref<TournamentEnemiesPresenter> self(this);
    _enemiesToken = _tournament->CheckEnemies({this, [self] {
                                                   if (self)
                                                       self->RepaintEnemies();
                                               }});
    // The loader replaces the rows only if the call left a live token, meaning that there is an
    // answer to wait for; RepaintEnemies shows the rows again.
    if (_enemiesToken)
        view->ShowEnemies(false);
}

void TournamentEnemiesPresenter::RepaintEnemies() {
    ITournamentEnemiesView* view = View();
    if (!view)
        return;
    _enemiesToken.Dispose();
    // Each repaint starts from empty rows, so that a purchase shows every enemy once and a row's buttons answer once.
    DisposeEnemyTokens();
    view->ClearEnemyUsers();
    for (const Ptr<TournamentUser>& enemy : _tournament->Enemies()) {
        // Entries without user data are skipped, since every column of the row and the update
        // subscription need it.
        if (!enemy || !enemy->User)
            continue;
        const Ptr<IUserInfo>& user = enemy->User;
        view->AddEnemyUser(user->Uid(), user->Nickname(), user->Avatar(), user->Country(), enemy->Position,
                           enemy->Rating, _tournament->GetRatingDelta(user->Uid()), enemy->Platforms);
        _unsubscribeTokens.push_back(
            user->UpdateEvent.Subscribe(this, [this](IUserInfo& updated) { OnUpdateEnemyUser(updated); }));
    }
    // Has to follow the rows: the view enables each button by the player id that the row holds at
    // that moment.
    UpdateAttackPrice();
    view->ShowEnemies(true);
}

// Profile data can change while the row is shown. Only name, avatar and country are replaced;
// position and rating wait for the next repaint.
void TournamentEnemiesPresenter::OnUpdateEnemyUser(IUserInfo& user) {
    if (ITournamentEnemiesView* view = View())
        view->UpdateEnemyUser(user.Uid(), user.Nickname(), user.Avatar(), user.Country());
}

// An attack first has the enemies' ratings checked, and the briefing opens only from the answer.
// The flag lets DoClose and RefreshUsers remove the indicator if they give up the wait.
void TournamentEnemiesPresenter::OnBattle(PlayerId uid) {
    LoadWindow::ShowSingle(LoadingLifetime, {});
    _attackWaiting = true;
    _enemiesToken.Dispose();
    const Ref<TournamentEnemiesPresenter> self(this);
    _enemiesToken = _tournament->CheckEnemiesRating(
        {_tournament.Get(), [self, uid] {
             LoadWindow::HideSingle();
             if (!self)
                 return;
             // Cleared before RefreshUsers can run below, which would otherwise take the attack as
             // still waiting and hide the indicator a second time.
             self->_attackWaiting = false;
             self->_enemiesToken.Dispose();
             // The list is read again after the answer, because the tapped enemy may no longer be
             // in it. In that case the rows are refreshed instead of opening a briefing for
             // someone not on offer.
             const std::vector<Ptr<TournamentUser>> enemies = self->_tournament->Enemies();
             const bool offered = std::ranges::any_of(
                 enemies, [uid](const Ptr<TournamentUser>& enemy) { return enemy->User && enemy->User->Uid() == uid; });
             if (!offered) {
                 self->RefreshUsers();
                 return;
             }
             const auto parameters = PresenterConfigExtensions::GetParameters<TournamentBriefingPresenterParameters>(
                 self->_parameters->BriefingPresenter);
             parameters->EnemyUid = uid;
             PresenterConfigExtensions::Open(self->_parameters->BriefingPresenter, parameters, true);
         }});
}

// The carrier is fetched first and the stage opens only when one arrives; a null carrier is logged
// and leaves this screen as it is.
void TournamentEnemiesPresenter::OnShowDefence(PlayerId uid) {
    const Ref<TournamentEnemiesPresenter> self(this);
    _tournament->GetCarrier(
        uid, {this, [self, uid](const CarrierDescriptor* carrier) {
                  if (!self)
                      return;
                  if (!carrier) {
                      Log::Error(Args("No carrier for {0}", uid.ToString()));
                      return;
                  }
                  const ConfigId<AbstractPresenterConfig> stage = self->_parameters->TournamentStagePresenter;
                  const auto parameters =
                      PresenterConfigExtensions::GetParameters<TournamentStagePresenterParameters>(stage);
                  parameters->Carrier = *carrier;
                  parameters->BackPresenter = self->_parameters->Self;
                  // The stage receives a copy of the parameters together with this screen's id,
                  // enough to open the same screen again without sharing the object.
                  parameters->BackPresenterParameters = Make<TournamentEnemiesPresenterParameters>(*self->_parameters);
                  PresenterConfigExtensions::Open(stage, parameters, false);
              }});
}

// The row

void TournamentEnemyItem::Describe(Fields<TournamentEnemyItem>& f) {
    f("_user", &TournamentEnemyItem::_user);
    f("_positionText", &TournamentEnemyItem::_positionText);
    f("_ratingText", &TournamentEnemyItem::_ratingText);
    f("_platformsInfo", &TournamentEnemyItem::_platformsInfo);
    f("_playButton", &TournamentEnemyItem::_playButton);
    f("_playText", &TournamentEnemyItem::_playText);
    f("_ratingDeltaFormat", &TournamentEnemyItem::_ratingDeltaFormat);
    f.Method("ActionBattle", &TournamentEnemyItem::ActionBattle);
    f.Method("ActionShowDefence", &TournamentEnemyItem::ActionShowDefence);
}

void TournamentEnemyItem::SetEnemy(std::string_view nickname, AvatarId avatar, CountryId country) {
    _user.SetData(nickname, avatar, country);
}

void TournamentEnemyItem::SetRating(int32_t position, int32_t rating, int32_t ratingDelta) {
    if (_positionText)
        _positionText->SetText(std::to_string(position));
    if (_ratingText)
        _ratingText->SetText(Localized(_ratingDeltaFormat, rating, ratingDelta));
}

void TournamentEnemyItem::SetPlatforms(const std::vector<UserPlatformInfo>& platforms) {
    if (_platformsInfo)
        _platformsInfo->SetPlatforms(platforms);
}

// The price is drawn with its icon only if there is a currency, it is not the free one, and the
// value is above zero. A price of 3 in a paid currency shows the 3; a price of 0 shows the plain
// label.
void TournamentEnemyItem::SetPlayPrice(const Ptr<CurrencyConfig>& currency, int32_t price) {
    if (!_playButton)
        return;
    const Ptr<ICurrencyData> free = AppController::Currency() ? AppController::Currency()->FreeCurrency() : nullptr;
    const bool isFree = free && free->Config() && currency && free->Config()->ConfigId() == currency->ConfigId();
    if (currency && !isFree && price > 0)
        _playButton->SetText(Localized(_playText), currency, price, PriceFontSize, PriceIconSize);
    else
        _playButton->SetText(Localized(_playText), PriceFontSize);
}

// Interaction and appearance are set separately, so both have to change together.
void TournamentEnemyItem::SetButtonState(bool canAttack) {
    if (!_playButton)
        return;
    _playButton->SetEnabled(canAttack);
    _playButton->SetState(canAttack ? ButtonState::Normal : ButtonState::Disabled);
}

// A tap on a row without a valid player raises no event, so the presenter never starts an attack
// on nobody.
void TournamentEnemyItem::ActionBattle() {
    if (UId != PlayerId::Invalid)
        BattleEvent(UId);
}

void TournamentEnemyItem::ActionShowDefence() {
    if (UId != PlayerId::Invalid)
        ShowDefenceEvent(UId);
}

// The screen

void TournamentEnemiesView::Describe(Fields<TournamentEnemiesView>& f) {
    f.Base<ScreenBehaviour>();
    f("_enemiesItems", &TournamentEnemiesView::_enemiesItems);
    f("_enemiesContainer", &TournamentEnemiesView::_enemiesContainer);
    f("_enemiesLoader", &TournamentEnemiesView::_enemiesLoader);
    f("_keysText", &TournamentEnemiesView::_keysText);
    f("_keyTimerText", &TournamentEnemiesView::_keyTimerText);
    f("_keyTimerFormat", &TournamentEnemiesView::_keyTimerFormat);
    f("_advTimerText", &TournamentEnemiesView::_advTimerText);
    f("_advTimerFormat", &TournamentEnemiesView::_advTimerFormat);
    f("_advButton", &TournamentEnemiesView::_advButton);
    f("_advCollectButton", &TournamentEnemiesView::_advCollectButton);
    f("_advWatchText", &TournamentEnemiesView::_advWatchText);
    f("_advCollectText", &TournamentEnemiesView::_advCollectText);
    f("_advCountText", &TournamentEnemiesView::_advCountText);
    f("_advKeysTransform", &TournamentEnemiesView::_advKeysTransform);
    f("_crystalButton", &TournamentEnemiesView::_crystalButton);
    f("_crystalCountText", &TournamentEnemiesView::_crystalCountText);
    f("_crystalKeysTransform", &TournamentEnemiesView::_crystalKeysTransform);
    f.Method("ActionKeysBuy", &TournamentEnemiesView::ActionKeysBuy);
    f.Method("ActionWatchVideo", &TournamentEnemiesView::ActionWatchVideo);
    f.Method("ActionKeysInfo", &TournamentEnemiesView::ActionKeysInfo);
}

// Nothing here refers to this object by name; constructing it during static initialization is all
// it is for.
const Registered<TournamentEnemiesPresenterConfig, TournamentEnemiesView, TournamentEnemyItem> registered;

// The two buttons take turns in the same offer: exactly one is active, watch before the video and
// collect after it.
void TournamentEnemiesView::SetAdvAvailable(bool watched) {
    if (_advButton)
        _advButton->Node().SetActive(!watched);
    if (_advCollectButton)
        _advCollectButton->Node().SetActive(watched);
}

// Zero or less clears the text instead of showing a countdown of nothing.
void TournamentEnemiesView::SetAdvTimer(TimeSpan remaining) {
    if (!_advTimerText)
        return;
    _advTimerText->SetText(remaining <= TimeSpan::Zero ? std::string()
                                                       : Localized(_advTimerFormat, FormatRemaining(remaining)));
}

void TournamentEnemiesView::SetKeyTimer(int32_t count, TimeSpan remaining) {
    if (!_keyTimerText)
        return;
    // The count of keys to come takes the plural of the string table.
    _keyTimerText->SetText(LocalizedWithVariables(_keyTimerFormat, count, FormatRemaining(remaining)));
    // The text is written even when it is about to be hidden, so only a positive span makes the
    // timer visible.
    _keyTimerText->Node().SetActive(remaining > TimeSpan::Zero);
}

void TournamentEnemiesView::SetCrystalPrice(const PriceItemData& price) {
    if (_crystalButton)
        _crystalButton->SetData(price);
}

void TournamentEnemiesView::SetAdvPrice(const PriceItemData& price) {
    // A video has no price: the button names what it does while it can be done.
    if (_advButton) {
        // Works on a copy, because the collect button below needs the values as the presenter gave
        // them. The watch text replaces the label only while the video can be watched; otherwise
        // the unavailable text stays.
        PriceItemData video = price;
        if (price.CanBuy && !_advWatchText.empty())
            video.NotAvailableText = _advWatchText;
        _advButton->SetData(video);
    }
    // The collect button takes presses whatever the video limit says: its keys are already due.
    if (_advCollectButton) {
        PriceItemData collect = price;
        collect.CanBuy = collect.CurrencyEnough = true;
        if (!_advCollectText.empty())
            collect.NotAvailableText = _advCollectText;
        _advCollectButton->SetData(collect);
    }
}

void TournamentEnemiesView::SetAdvKeysCount(int32_t count) {
    if (_advCountText)
        _advCountText->SetText("+" + std::to_string(count));
}

void TournamentEnemiesView::SetCrystalKeysCount(int32_t count) {
    if (_crystalCountText)
        _crystalCountText->SetText("+" + std::to_string(count));
}

void TournamentEnemiesView::SetKeys(int32_t count, int32_t max) {
    if (_keysText)
        _keysText->SetText(std::to_string(count) + "/" + std::to_string(max));
}

// The icons start from the button that was used, or from the screen's own position if its
// transform is not set. Without a currency or a flight manager nothing flies, and the keys
// themselves are not affected.
void TournamentEnemiesView::FlyKeys(bool free, const Ptr<CurrencyConfig>& currency, int32_t count) {
    const Ref<RectTransform>& from = free ? _advKeysTransform : _crystalKeysTransform;
    const Vector3 start = from ? from->Node().Position() : Node().Position();
    if (const Ref<FlyIconManager> flights = AppController::FlyIcon(); flights && currency)
        flights->FlyCurrency(currency, count, start);
}

// Removes the handlers by their owner, so it may be called on rows that have none.
void TournamentEnemiesView::Unrelay() {
    for (const Ref<TournamentEnemyItem>& item : _enemiesItems) {
        if (!item)
            continue;
        item->BattleEvent.RemoveAll(this);
        item->ShowDefenceEvent.RemoveAll(this);
    }
}

void TournamentEnemiesView::ClearEnemyUsers() {
    // The relays go with the rows, so that a row that is filled again relays each tap once.
    Unrelay();
    for (const Ref<TournamentEnemyItem>& item : _enemiesItems)
        if (item)
            item->UId = PlayerId();
    // The map has to be emptied together with the ids, since its size decides which row is filled
    // next.
    _enemies.clear();
}

// Fills the next row in order. With 3 row items the first three enemies are shown and a fourth is
// dropped without notice.
void TournamentEnemiesView::AddEnemyUser(PlayerId uid, std::string_view nickname, AvatarId avatar, CountryId country,
                                         int32_t position, int32_t rating, int32_t ratingDelta,
                                         const std::vector<UserPlatformInfo>& platforms) {
    if (_enemies.size() >= _enemiesItems.size())
        return;
    // The size of the map serves as the next index: 2 enemies stored means row 2 is next. This
    // needs every player id to be added once between two clears, since a repeated id would not
    // make the map grow.
    const size_t index = _enemies.size();
    const Ref<TournamentEnemyItem>& item = _enemiesItems[index];
    if (!item)
        return;
    item->UId = uid;
    item->SetEnemy(nickname, avatar, country);
    item->SetRating(position, rating, ratingDelta);
    item->SetPlatforms(platforms);
    item->BattleEvent.Add(this, [this](PlayerId id) { BattleEvent(id); });
    item->ShowDefenceEvent.Add(this, [this](PlayerId id) { ShowDefenceEvent(id); });
    // Stored last, so an entry always points to a row that was filled; UpdateEnemyUser finds the
    // row through it.
    _enemies[uid] = index;
}

void TournamentEnemiesView::UpdateEnemyUser(PlayerId uid, std::string_view nickname, AvatarId avatar,
                                            CountryId country) {
    // An update for a player who has no row is ignored, which covers enemies beyond the last row
    // item.
    if (const auto found = _enemies.find(uid); found != _enemies.end() && _enemiesItems[found->second])
        _enemiesItems[found->second]->SetEnemy(nickname, avatar, country);
}

// Goes over all row items, not only the filled ones, so an empty row is disabled even when there
// are keys to attack with.
void TournamentEnemiesView::SetAttackPrice(const Ptr<CurrencyConfig>& currency, int32_t price, bool canAttack) {
    for (const Ref<TournamentEnemyItem>& item : _enemiesItems) {
        if (!item)
            continue;
        item->SetPlayPrice(currency, price);
        item->SetButtonState(canAttack && item->UId != PlayerId::Invalid);
    }
}

// Loader and container are switched in opposite directions, so the player sees either the wait or
// the rows.
void TournamentEnemiesView::ShowEnemies(bool show) {
    if (_enemiesLoader)
        _enemiesLoader->SetActive(!show);
    if (_enemiesContainer)
        _enemiesContainer->SetActive(show);
}

void TournamentEnemiesView::AfterClose() {
    // The rows are cleared before the base class finishes closing, which removes the relays that
    // hold a pointer to this view.
    ClearEnemyUsers();
    ScreenView<ITournamentEnemiesView>::AfterClose();
}

} // namespace corvane
