#pragma once

#include "base/object.h"
#include "base/routine.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/presenter.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/controller/i_resurrect_view.h"

#include <map>
#include <vector>

namespace corvane {

class ComplexityModifierBaseConfig;
class GameplayManager;
class ModeConfig;
class PaidResurrectInfo;
struct GameMissionComplexityOption;
namespace server_data {
struct Item;
}

// The rules of resurrection in one battle: allowances, counts, prices, life relays and the delay before the offer,
// and the respawn itself. Once the mission has ended, or while the local ship lives, nothing is offered, sent or
// changed: the operations only tell that the resurrection is over.
class GameplayResurrectBase : public Object, public IGameplayResurrectSystem {
public:
    static constexpr int32_t Unlimited = 2147483647;

    void Init(IGameplayContext& context) override;
    void Start() override {}
    void Dispose() override;
    // What Init takes from the mode, the mission's complexity option and the flight's modifiers; each may be absent.
    void Setup(const ModeConfig* mode, const GameMissionComplexityOption* complexity,
               const std::vector<Ptr<ComplexityModifierBaseConfig>>& modifiers);

    bool AllowFreeResurrect() const override { return _allowFreeResurrect; }
    bool AllowResurrect() const override { return _allowResurrect; }
    bool AllowLifeRelay() const override { return _allowLifeRelay; }
    int32_t ResurrectMax() const override;
    int32_t ResurrectLeft() const override;
    bool LifeRelayAvailable() const override;
    bool IsModifierResurrect() const override;
    Ptr<ShopItemConfigPrice> ResurrectPrice() const override { return PriceOf(false).first; }
    Ptr<ShopItemConfigPrice> LifeRelayPrice() const override { return _lifeRelayPrice; }
    Ptr<ShopItemConfigPrice> ResurrectWithAttackBoosterPrice() const override { return PriceOf(true).first; }
    ButtonState ResurrectButtonState() const override { return _resurrectButtonState; }
    bool FreeLifeRelay() const { return _freeLifeRelay; }

    void Resurrect(SpawnType spawnType, bool withAttackBooster) override;
    void NoResurrect() override;
    bool IsLifeRelayShipAvailable(const ShipData& ship) const override;
    void LifeRelayShipCount(const ShipData& ship, int32_t& count, int32_t& max) const override;
    void SetLifeRelayShip(const Ptr<ShipData>& ship) override;
    void OnPlayerShipDead() override;
    bool OpenLifeRelay(LifeRelayResult resultCallback, bool pushCurrentToStack) override;

    // The position in the mode's list of the offer that the price is taken from; -1 for none.
    int32_t PayIndex(bool withAttackBooster) const { return PriceOf(withAttackBooster).second; }
    // The player may still be resurrected: the battle runs and the local ship is dead.
    static bool MayResurrect();
    // Opens the offer now; the death's delay leads here.
    virtual void OpenPopup();

protected:
    // Ends the offer without a change, as after the mission or while the ship lives.
    void Finish(const std::function<void()>& callback);

private:
    std::pair<Ptr<ShopItemConfigPrice>, int32_t> PriceOf(bool withAttackBooster) const;
    Routine DelayPopup(float seconds);

    Ref<IGameplayBoosterSystem> _booster;
    Ref<IGameplayOverdriveSystem> _overdrive;
    ConfigId<LimitConfig> _resurrectPlayerLimit;
    std::vector<Ptr<PaidResurrectInfo>> _paidResurrects;
    RoutineHandle _resurrectTimer;
    ConfigId<LimitConfig> _lifeRelayLimit;
    bool _hasModifierResurrect = false;
    bool _freeLifeRelay = false;
    int32_t _freeLifeRelayCount = 0;
    int32_t _freeLifeRelayCountMax = 0;
    int32_t _freeLifeRelayShipCountMax = 0;
    std::map<uint32_t, int32_t> _freeLifeRelayShipsCount; // By ship config id.
    bool _allowFreeResurrect = false;
    bool _allowResurrect = true;
    bool _allowLifeRelay = true;
    ButtonState _resurrectButtonState{};
    Ptr<ShopItemConfigPrice> _lifeRelayPrice;
};

// Pays through the game server, one request at a time.
class GameplayResurrectServer final : public GameplayResurrectBase {
public:
    void ResurrectImplementation(const server_data::Item* shipItem, bool attackBooster, SpawnType spawnType,
                                 std::function<void()> callback) override;
    bool Busy() const { return _lock; }

private:
    bool _lock = false;
};

// Resurrects at once, without the server.
class GameplayResurrectStub final : public GameplayResurrectBase {
public:
    void ResurrectImplementation(const server_data::Item* shipItem, bool attackBooster, SpawnType spawnType,
                                 std::function<void()> callback) override;
};

// Drives the resurrect popup from the battle's resurrection system.
class GameplayResurrectPresenter final : public Object, public IWindowPresenter<IResurrectView> {
public:
    explicit GameplayResurrectPresenter(Ref<IGameplayResurrectSystem> resurrect);

    void OnOpen(IResurrectView& view) override;
    void OnClose(IResurrectView& view) override;

    void OnRevive() { Revive(false); }
    void OnReviveWithAttackBooster() { Revive(true); }
    void OnTimeOut();
    // The answer of the crystal purchase: a purchase revives once the price can be paid, else the countdown goes on.
    void OnCrystalBuy(bool bought, bool withAttackBooster);
    void OnLifeRelayResult(bool resurrect, std::function<void()> done);

private:
    void Revive(bool withAttackBooster);
    void Pay(bool withAttackBooster);
    void OnFinish();

    Ref<IGameplayResurrectSystem> _resurrect;
    IResurrectView* _view = nullptr;
    // A crystal purchase opened by a revive and not yet answered: further taps open no other.
    bool _purchasing = false;
};

} // namespace corvane
