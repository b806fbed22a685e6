/*
 * Decides what follows the local ship's death: a revival, spectating or a failed mission.
 * OnPlayerShipDead either gives up through NoResurrect or, after a delay, opens the popup whose
 * presenter turns the player's choice into one of the system's outcomes. The server variant asks
 * the game server before a paid revival, while the stub revives at once. Outcomes raise
 * FinishEvent, which closes the popup. Timers and answers arrive late, so MayResurrect is tested
 * again at these steps. Setup must run first, since prices, limits and life relay rights are read
 * from the fields it fills.
 */
#include "game/model/battle/controller/gameplay_resurrect.h"

#include "base/error.h"
#include "base/routine_runner.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/connection/data/server_data.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/ground/windows/button_state.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/controller/life_relay_parameters.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/shop/crystal_buy_parameters.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/economy/shop/shop_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/game_mission_config.h"
#include "game/model/modes/complexity_modifier_config.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"

#include <algorithm>

namespace corvane {

const GameplayDefaultSystem<GameplayResurrectServer, IGameplayResurrectSystem>
    registeredResurrect(GameplaySystemKind::Resurrect);

namespace {

// Null for a missing limit manager or an invalid id. Each caller picks its own fallback, such as
// Unlimited in ResurrectLeft or attempt 0 in PriceOf.
Ptr<ILimitData> LimitData(ConfigId<LimitConfig> id) {
    const Ref<ILimitManager> limits = AppContainerHolder::GetOptional<ILimitManager>();
    return limits && id.Valid() ? limits->Limit(id) : nullptr;
}

bool IsFreeCurrency(const ShopItemConfigPrice& price) {
    const Ptr<CurrencyManagerConfig>& currencies = CurrencyManagerConfig::Instance();
    return price.CurrencyConfig.Id() == ConfigId<CurrencyConfig>(currencies->FreeCurrency.Id());
}

bool CanPay(const ShopItemConfigPrice& price) {
    const Ref<IShopManager> shop = AppContainerHolder::GetOptional<IShopManager>();
    return shop && shop->CheckPrice(price);
}

} // namespace

// The guard for the late steps. It turns false once the ship is back or the battle leaves the
// Started state, so a second outcome for the same death is not applied.
bool GameplayResurrectBase::MayResurrect() {
    const Ref<GameplayManager> controller = AppController::Gameplay();
    const Ptr<GameplayData> data = controller ? controller->Data() : nullptr;
    return data && data->State == GameplayState::Started && data->IsLocalPlayerDead();
}

void GameplayResurrectBase::Init(IGameplayContext& context) {
    _booster = context.Booster();
    _overdrive = context.Overdrive();
    const GameplayOptions& options = context.Options();
    const Ptr<ModeConfig> mode = options.Mode();
    const std::optional<GameMissionComplexityOption> complexity = options.MissionComplexityOptions();
    // The pointer reaches into the local optional, so Setup may read it only during the call and
    // must not store it.
    Setup(mode.Get(), complexity ? &*complexity : nullptr, options.ComplexityModifiers);
}

void GameplayResurrectBase::Setup(const ModeConfig* mode, const GameMissionComplexityOption* complexity,
                                  const std::vector<Ptr<ComplexityModifierBaseConfig>>& modifiers) {
    _resurrectButtonState = ButtonState::Normal;
    if (mode) {
        _allowFreeResurrect = mode->FreeResurrect;
        _resurrectPlayerLimit = mode->ResurrectPlayerLimitConfig.Id();
        _lifeRelayLimit = mode->LifeRelayResurrectPlayerLimitConfig.Id();
        _paidResurrects = mode->PaidResurrects.value_or(std::vector<Ptr<PaidResurrectInfo>>());
        if (mode->GameplayType == ModeGameplayType::Tournament)
            _resurrectButtonState = ButtonState::CallToAction;
    }
    // Without an option for the complexity both rights default to allowed.
    _allowResurrect = complexity ? complexity->AllowResurrect : true;
    _allowLifeRelay = complexity ? complexity->LifeRelayAllowed : true;
    // A paid life relay costs the mode's price also in a flight without modifiers, since the server charges it.
    const Ptr<ShopItemConfig> lifeRelayItem = mode ? mode->LifeRelayShopItemConfig.Load() : nullptr;
    _lifeRelayPrice = lifeRelayItem ? lifeRelayItem->Price : nullptr;
    if (modifiers.empty())
        return;

    _hasModifierResurrect = std::ranges::any_of(modifiers, [](const Ptr<ComplexityModifierBaseConfig>& modifier) {
        return modifier.As<FreeResurrectComplexityModifierConfig>() != nullptr;
    });
    _freeLifeRelayShipsCount.clear();
    _freeLifeRelay = std::ranges::any_of(modifiers, [](const Ptr<ComplexityModifierBaseConfig>& modifier) {
        return modifier && modifier->LifeRelay().Available;
    });
    if (!_freeLifeRelay)
        return;
    // A modifier's life relay is free and overrides a complexity that forbids it, so the price
    // goes and the right is granted.
    _lifeRelayPrice = nullptr;
    _allowLifeRelay = true;
    _freeLifeRelayCount = 0;
    _freeLifeRelayCountMax = 0;
    _freeLifeRelayShipCountMax = 0;
    // The modifiers add up: with Count 1 and 2 and ShipCount 1 and 1, three relays are allowed in
    // the battle and two for each ship.
    for (const Ptr<ComplexityModifierBaseConfig>& modifier : modifiers)
        if (modifier) {
            _freeLifeRelayCountMax += modifier->LifeRelay().Count;
            _freeLifeRelayShipCountMax += modifier->LifeRelay().ShipCount;
        }
    // Each owned ship with a config starts at zero uses. A ship left out of the map counts as
    // unavailable for a free relay.
    if (const Ref<IShipManager> ships = AppContainerHolder::GetOptional<IShipManager>())
        for (const Ptr<ShipData>& ship : ships->AllPlayerShipDatas())
            if (ship && ship->Config)
                _freeLifeRelayShipsCount[ship->Config->ConfigId()] = 0;
}

void GameplayResurrectBase::Dispose() {
    Global::Stop(_resurrectTimer);
}

int32_t GameplayResurrectBase::ResurrectMax() const {
    const Ptr<ILimitData> limit = LimitData(_resurrectPlayerLimit);
    return limit ? limit->Max() : Unlimited;
}

int32_t GameplayResurrectBase::ResurrectLeft() const {
    const Ptr<ILimitData> limit = LimitData(_resurrectPlayerLimit);
    return limit ? limit->ValueLeft() : Unlimited;
}

// A free relay is counted in this object, a paid one by the limit manager, and without that
// manager a paid relay is unavailable.
bool GameplayResurrectBase::LifeRelayAvailable() const {
    if (_freeLifeRelay)
        return _freeLifeRelayCount < _freeLifeRelayCountMax;
    const Ref<ILimitManager> limits = AppContainerHolder::GetOptional<ILimitManager>();
    return limits && limits->Available(_lifeRelayLimit);
}

// Holds only while the limit's value is still 0, that is for the first revival. Without limit data
// it is false.
bool GameplayResurrectBase::IsModifierResurrect() const {
    const Ptr<ILimitData> limit = LimitData(_resurrectPlayerLimit);
    return _hasModifierResurrect && limit && limit->Value() == 0;
}

std::pair<Ptr<ShopItemConfigPrice>, int32_t> GameplayResurrectBase::PriceOf(bool withAttackBooster) const {
    // Takes the first entry that matches the booster choice and passes its Check. The index counts
    // in the whole list, skipped entries included: if entry 0 is for the booster and entry 1 is
    // not, a plain revival gives 1. With no match it is -1.
    for (size_t i = 0; i < _paidResurrects.size(); ++i) {
        const Ptr<PaidResurrectInfo>& entry = _paidResurrects[i];
        if (!entry || entry->OverdriveRefuel != withAttackBooster || !entry->Check())
            continue;
        const auto& prices = entry->PaidResurrectPrices;
        if (!prices || prices->empty())
            return {nullptr, static_cast<int32_t>(i)};
        const Ptr<ILimitData> limit = LimitData(_resurrectPlayerLimit);
        // The limit's value picks the price and the last price repeats: with three prices, values
        // 0, 1 and 2 take their own, and 5 is clamped to index 2.
        const int32_t attempt = std::clamp(limit ? limit->Value() : 0, 0, static_cast<int32_t>(prices->size()) - 1);
        Ptr<ShopItemConfigPrice> price = entry->Price(attempt);
        if (price && attempt == 0 && _hasModifierResurrect) {
            // The change goes into a copy, so the price object handed out by the entry keeps its
            // own currency. Only the currency is replaced; the value stays.
            price = Make<ShopItemConfigPrice>(*price);
            price->CurrencyConfig = CurrencyConfigLink(CurrencyManagerConfig::Instance()->FreeCurrency.Id());
        }
        return {price, static_cast<int32_t>(i)};
    }
    return {nullptr, -1};
}

void GameplayResurrectBase::Finish(const std::function<void()>& callback) {
    FinishEvent();
    if (callback)
        callback();
}

void GameplayResurrectBase::OnPlayerShipDead() {
    if (!MayResurrect())
        return;
    // The popup is skipped when no revival could be granted: it is forbidden, the limit is used
    // up, or it is neither free nor priced.
    if (!_allowResurrect || ResurrectLeft() < 1 || (!_allowFreeResurrect && !ResurrectPrice())) {
        NoResurrect();
        return;
    }
    // Stops a delay still running, so that two deaths in a row do not leave two of them.
    Global::Stop(_resurrectTimer);
    const Ptr<MechanicConfig>& mechanics = MechanicConfig::Instance();
    _resurrectTimer = Global::Launch(DelayPopup(mechanics->MissionPrefailDelayOnDeath));
}

Routine GameplayResurrectBase::DelayPopup(float seconds) {
    co_yield WaitSeconds(seconds);
    // The routine is about to end, so its handle is dropped before the popup opens and a later
    // Stop does not act on it.
    _resurrectTimer = nullptr;
    OpenPopup();
}

void GameplayResurrectBase::OpenPopup() {
    // The mission may have ended meanwhile, or the partner may have revived the ship.
    if (!MayResurrect())
        return;
    const Ref<IViewManager> views = AppController::View();
    if (!views)
        return;
    views->OpenWindow<IResurrectView>(UIPrefabConfig::Instance()->ResurrectWindow.Id(),
                                      Make<GameplayResurrectPresenter>(Ref<IGameplayResurrectSystem>(this)), false);
}

// FinishEvent is raised in every case, even when the guard refuses, so an open popup closes
// whatever came of the death.
void GameplayResurrectBase::NoResurrect() {
    if (!MayResurrect()) {
        Finish({});
        return;
    }
    const Ref<GameplayManager> controller = AppController::Gameplay();
    const Ref<INetworkManager> network = AppController::Network();
    // With a partner still in the battle the player watches it fly on, and may still be revived by it.
    if (controller->Data()->Coop && network && !network->IsSinglePlayer() && network->IsRemotePlayerConnected())
        controller->StartSpectator();
    else
        controller->MissionFail(true, true, false);
    FinishEvent();
}

void GameplayResurrectBase::Resurrect(SpawnType spawnType, bool withAttackBooster) {
    // Tested again because the server's answer may come after the partner has revived the ship or
    // the battle has ended. Then only FinishEvent is raised.
    if (!MayResurrect()) {
        Finish({});
        return;
    }
    if (withAttackBooster && _overdrive)
        _overdrive->Add(BoosterType::Primary, 1);
    const Ref<GameplayManager> controller = AppController::Gameplay();
    controller->ResurrectPlayer(spawnType);
    // A free relay is counted after the revival, once for the battle and once for the ship.
    // PlayerShip is read after ResurrectPlayer and not before, since a relay may change the ship.
    if (spawnType == SpawnType::LifeRelay && _freeLifeRelay) {
        ++_freeLifeRelayCount;
        const Ref<Ship> ship = controller->Data() ? controller->Data()->PlayerShip : nullptr;
        const Ptr<ShipData> data = ship ? ship->Data() : nullptr;
        if (data && data->Config)
            if (const auto found = _freeLifeRelayShipsCount.find(data->Config->ConfigId());
                found != _freeLifeRelayShipsCount.end())
                ++found->second;
    }
    FinishEvent();
}

// Free and paid relays follow different rules. A free one looks only at the ship's count in the
// map. A paid one excludes the ship the battle started with, and asks that the player owns the
// ship and that the ship's own limit has uses left.
bool GameplayResurrectBase::IsLifeRelayShipAvailable(const ShipData& ship) const {
    if (!ship.Config)
        return false;
    if (_freeLifeRelay) {
        const auto found = _freeLifeRelayShipsCount.find(ship.Config->ConfigId());
        return found != _freeLifeRelayShipsCount.end() && found->second < _freeLifeRelayShipCountMax;
    }
    const Ref<GameplayManager> controller = AppController::Gameplay();
    const Ptr<GameplayData> data = controller ? controller->Data() : nullptr;
    if (data && data->StartPreset && data->StartPreset->Ship() && data->StartPreset->Ship()->Config == ship.Config)
        return false;
    const Ref<IShipManager> ships = AppContainerHolder::GetOptional<IShipManager>();
    if (!ships || std::ranges::none_of(ships->AllPlayerShipDatas(), [&](const Ptr<ShipData>& owned) {
            return owned && owned->Config == ship.Config;
        }))
        return false;
    const Ref<ILimitManager> limits = AppContainerHolder::GetOptional<ILimitManager>();
    return limits && limits->Available(ship.Config->LifeRelayLimitConfig.Id());
}

void GameplayResurrectBase::LifeRelayShipCount(const ShipData& ship, int32_t& count, int32_t& max) const {
    count = 0;
    max = 0;
    if (!ship.Config)
        return;
    if (_freeLifeRelay) {
        // The uses left are the maximum less those counted: with a maximum of 2 and one use, the
        // result is 1 of 2. A ship missing from the map has 0 left.
        max = _freeLifeRelayShipCountMax;
        const auto found = _freeLifeRelayShipsCount.find(ship.Config->ConfigId());
        count = found != _freeLifeRelayShipsCount.end() ? max - found->second : 0;
        return;
    }
    if (const Ptr<ILimitData> limit = LimitData(ship.Config->LifeRelayLimitConfig.Id())) {
        count = limit->ValueLeft();
        max = limit->Max();
    }
}

void GameplayResurrectBase::SetLifeRelayShip(const Ptr<ShipData>& ship) {
    const Ref<GameplayManager> controller = AppController::Gameplay();
    const Ptr<GameplayData> data = controller ? controller->Data() : nullptr;
    if (!data)
        return;
    // Cleared first, so a ship that is null or not available leaves no earlier choice behind for
    // OnLifeRelayResult to read.
    data->Preset = nullptr;
    const Ref<IShipManager> ships = AppContainerHolder::GetOptional<IShipManager>();
    if (ship && ships && IsLifeRelayShipAvailable(*ship))
        data->Preset = ships->GetPreset(ship);
}

// The return value tells whether the popup opened, and OnTimeOut depends on it: on false it must
// end the revival itself.
bool GameplayResurrectBase::OpenLifeRelay(LifeRelayResult resultCallback, bool pushCurrentToStack) {
    const Ptr<LifeRelayPopupPresenterParameters> parameters = Make<LifeRelayPopupPresenterParameters>();
    parameters->ResultCallback = std::move(resultCallback);
    return PresenterConfigExtensions::Open(MechanicConfig::Instance()->LifeRelayPresenter.Id(), parameters,
                                           pushCurrentToStack);
}

void GameplayResurrectServer::ResurrectImplementation(const server_data::Item* shipItem, bool attackBooster,
                                                      SpawnType spawnType, std::function<void()> callback) {
    if (!MayResurrect()) {
        Finish(callback);
        return;
    }
    // A free relay is granted by a modifier, so it is applied locally without a request to the
    // server.
    if (spawnType == SpawnType::LifeRelay && FreeLifeRelay()) {
        Resurrect(SpawnType::LifeRelay, attackBooster);
        if (callback)
            callback();
        return;
    }
    // While a request waits for its answer another is dropped, so one death is not paid for twice.
    if (_lock)
        return;
    const Ref<IServerManager> server = AppContainerHolder::GetOptional<IServerManager>();
    if (!server) {
        NoResurrect();
        if (callback)
            callback();
        return;
    }
    _lock = true;
    server->Resurrect(shipItem, PayIndex(attackBooster),
                      {this, [this, spawnType, attackBooster, callback](bool success) {
                           // Released before the outcome is applied, whatever the answer, so that
                           // a later revival can be requested.
                           _lock = false;
                           if (success)
                               Resurrect(spawnType, attackBooster);
                           else
                               NoResurrect();
                           if (callback)
                               callback();
                       }});
}

// Keeps the server variant's order, revival first and callback last, but waits for no answer and
// ignores the ship item.
void GameplayResurrectStub::ResurrectImplementation(const server_data::Item*, bool attackBooster, SpawnType spawnType,
                                                    std::function<void()> callback) {
    if (!MayResurrect()) {
        Finish(callback);
        return;
    }
    Resurrect(spawnType, attackBooster);
    if (callback)
        callback();
}

GameplayResurrectPresenter::GameplayResurrectPresenter(Ref<IGameplayResurrectSystem> resurrect)
    : _resurrect(std::move(resurrect)) {}

void GameplayResurrectPresenter::OnOpen(IResurrectView& view) {
    _view = &view;
    IGameplayResurrectSystem& system = *_resurrect;
    // Subscribed before anything is shown, since NoResurrect further down may raise FinishEvent
    // during opening and the popup must hear it to close.
    system.FinishEvent.Add(this, &GameplayResurrectPresenter::OnFinish);
    view.TimeOutEvent.Add(this, &GameplayResurrectPresenter::OnTimeOut);
    view.ReviveEvent.Add(this, &GameplayResurrectPresenter::OnRevive);
    view.ReviveWithAttackBoosterEvent.Add(this, &GameplayResurrectPresenter::OnReviveWithAttackBooster);

    const Ref<GameplayManager> controller = AppController::Gameplay();
    const float progress = controller ? controller->GetMissionProgress() : 0;
    // The prologue's pilot is never told how close the win was.
    const Ref<ITutorialManager> tutorial = AppController::Tutorial();
    // Progress must exceed one half: 0.5 itself does not count, 0.51 does.
    view.SetAlmostWin(progress > 0.5f && !(tutorial && tutorial->IsPrologue()));
    if (system.ResurrectMax() == GameplayResurrectBase::Unlimited)
        view.SetResurrectUnLimit();
    else
        view.SetResurrectLimit(system.ResurrectLeft(), system.ResurrectMax());
    bool hasShip = false;
    if (const Ref<IShipManager> ships = AppContainerHolder::GetOptional<IShipManager>())
        for (const Ptr<ShipData>& ship : ships->AllPlayerShipDatas())
            hasShip = hasShip || (ship && system.IsLifeRelayShipAvailable(*ship));
    // The right to a relay and a ship for it are passed apart, as either may be lacking alone.
    view.SetLifeRelay(system.AllowLifeRelay() && system.LifeRelayAvailable(), hasShip);
    view.SetResurrectButtonState(system.ResurrectButtonState());

    const Ptr<ShopItemConfigPrice> price = system.ResurrectPrice();
    const Ptr<ShopItemConfigPrice> booster = system.ResurrectWithAttackBoosterPrice();
    // The order matters: a mode's free revival wins over any price, and a missing price ends the
    // revival at once. After that a real price is shown with or without the booster's, and a price
    // in free currency brings the booster offer unless a modifier made it free.
    if (system.AllowFreeResurrect())
        view.SetFreeResurrect();
    else if (!price)
        system.NoResurrect();
    else if (!IsFreeCurrency(*price)) {
        if (booster)
            view.SetReinforcedResurrect(price->CurrencyConfig, price->Value, booster->Value);
        else
            view.SetPaidResurrect(price->CurrencyConfig, price->Value);
    } else if (!system.IsModifierResurrect() && booster)
        view.SetFreeReinforcedResurrect(booster->CurrencyConfig, booster->Value);
    else
        view.SetFreeResurrect();
}

// Undoes the subscriptions of OnOpen. The null view then tells late callbacks that the popup is
// gone.
void GameplayResurrectPresenter::OnClose(IResurrectView& view) {
    if (_resurrect)
        _resurrect->FinishEvent.Remove(this, &GameplayResurrectPresenter::OnFinish);
    view.TimeOutEvent.Remove(this, &GameplayResurrectPresenter::OnTimeOut);
    view.ReviveEvent.Remove(this, &GameplayResurrectPresenter::OnRevive);
    view.ReviveWithAttackBoosterEvent.Remove(this, &GameplayResurrectPresenter::OnReviveWithAttackBooster);
    _view = nullptr;
}

void GameplayResurrectPresenter::OnFinish() {
    if (_view)
        _view->Close();
}

void GameplayResurrectPresenter::Revive(bool withAttackBooster) {
    // _purchasing blocks a second choice while the crystal purchase is open.
    if (!_resurrect || !_view || _purchasing)
        return;
    IGameplayResurrectSystem& system = *_resurrect;
    if (system.AllowFreeResurrect()) {
        system.Resurrect(SpawnType::PaidResurrect, withAttackBooster);
        return;
    }
    const Ptr<ShopItemConfigPrice> price =
        withAttackBooster ? system.ResurrectWithAttackBoosterPrice() : system.ResurrectPrice();
    // Limit and price may have changed since the popup opened, so they are read again. The booster
    // needs both its own price and the plain one.
    if (!system.AllowResurrect() || system.ResurrectLeft() < 1 || !system.ResurrectPrice() || !price) {
        system.NoResurrect();
        return;
    }
    if (CanPay(*price)) {
        Pay(withAttackBooster);
        return;
    }
    const Ref<GameplayManager> controller = AppController::Gameplay();
    // In a battle together a shortage only shows the warning: the countdown is not paused and no
    // purchase opens.
    if (controller && controller->Data() && controller->Data()->Coop) {
        _view->ShowWarning();
        return;
    }
    _view->PauseTimeOut();
    const Ptr<CrystalBuyPresenterParameters> parameters = Make<CrystalBuyPresenterParameters>();
    if (const Ptr<ShopManagerConfig> shop = ShopManagerConfig::Instance())
        parameters->ShopItems = shop->BuyCrystalShopItems;
    // Shared with the callback, which may run inside Open or long after this method has returned.
    // It keeps a failed Open from reaching OnCrystalBuy a second time when the callback has
    // already run.
    const auto answered = std::make_shared<bool>(false);
    parameters->BuyCallback = [self = Ref<GameplayResurrectPresenter>(this), withAttackBooster, answered](bool bought) {
        *answered = true;
        if (self)
            self->OnCrystalBuy(bought, withAttackBooster);
    };
    // Set before Open, because a callback run inside it clears the flag. Set afterwards, it would
    // stay true and block Revive.
    _purchasing = true;
    // A purchase that cannot open must not hold the countdown for good.
    if (!PresenterConfigExtensions::Open(UIPrefabConfig::Instance()->CrystalBuyPresenter.Id(), parameters, false) &&
        !*answered)
        OnCrystalBuy(false, withAttackBooster);
}

void GameplayResurrectPresenter::Pay(bool withAttackBooster) {
    // The countdown must not fail the mission while the paid request is on its way; either answer closes the popup.
    _view->PauseTimeOut();
    _resurrect->ResurrectImplementation(nullptr, withAttackBooster, SpawnType::PaidResurrect, {});
}

void GameplayResurrectPresenter::OnCrystalBuy(bool bought, bool withAttackBooster) {
    _purchasing = false;
    if (!_resurrect || !_view)
        return;
    const Ptr<ShopItemConfigPrice> price =
        withAttackBooster ? _resurrect->ResurrectWithAttackBoosterPrice() : _resurrect->ResurrectPrice();
    // The smallest pack may not cover the price, and a refused request would fail the mission.
    if (bought && price && CanPay(*price))
        Pay(withAttackBooster);
    else
        _view->ResumeTimeOut();
}

void GameplayResurrectPresenter::OnTimeOut() {
    if (!_resurrect)
        return;
    IGameplayResurrectSystem& system = *_resurrect;
    // The life relay is the last offer once the countdown is over. If it is not allowed, used up
    // or its popup does not open, the revival ends with NoResurrect.
    if (system.AllowLifeRelay() && system.LifeRelayAvailable() &&
        system.OpenLifeRelay(
            [self = Ref<GameplayResurrectPresenter>(this)](bool resurrect, std::function<void()> done) {
                if (self)
                    self->OnLifeRelayResult(resurrect, std::move(done));
            },
            false))
        return;
    system.NoResurrect();
}

void GameplayResurrectPresenter::OnLifeRelayResult(bool resurrect, std::function<void()> done) {
    if (!_resurrect)
        return;
    IGameplayResurrectSystem& system = *_resurrect;
    // The rights are tested again because time has passed while the relay popup was open. If one
    // has lapsed, the result counts as a refusal.
    if (resurrect && system.AllowResurrect() && system.AllowLifeRelay() && system.ResurrectLeft() > 0 &&
        system.LifeRelayAvailable()) {
        const server_data::Item* item = nullptr;
        const Ref<GameplayManager> controller = AppController::Gameplay();
        const Ptr<GameplayData> data = controller ? controller->Data() : nullptr;
        const Ref<IServerManager> server = AppContainerHolder::GetOptional<IServerManager>();
        const Ptr<ShipData> ship = data && data->Preset ? data->Preset->Ship() : nullptr;
        // Finds the server's item for the chosen ship by config id. Without a preset, server data
        // or a match, the item stays null.
        if (ship && ship->Config && server && server->Data())
            for (const server_data::Item& owned : OrEmpty(server->Data()->items))
                if (owned.Config.Id == ship->Config->ConfigId()) {
                    item = &owned;
                    break;
                }
        // The callback is handed on instead of called here, since a server request may still be
        // waiting for its answer.
        system.ResurrectImplementation(item, false, SpawnType::LifeRelay, std::move(done));
        return;
    }
    system.NoResurrect();
    if (done)
        done();
}

} // namespace corvane
