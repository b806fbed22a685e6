#pragma once

#include "base/signal.h"
#include "base/token.h"
#include "game/ground/app/container/service.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_views.h"
#include "game/model/modes/patrol/patrol_briefing_parameters.h"
#include "game/presentation/screens/briefing/bonus_ships_briefing.h"

#include <optional>
#include <vector>

namespace corvane {

class ButtonController;
class CurrencyConfig;
class ICurrencyManager;
class IItemManager;
class ILimitManager;
class IModeManager;
class IShipManager;
class IShopManager;
class IViewManager;
class PatrolModeData;
class PowerUpConfig;
class ShipConfig;
class ShipData;
class ShopItemConfigPrice;

// The patrol briefing as its presenter sees it.
class IPatrolBriefingView : public IWindowView {
public:
    Signal<> PlayEvent;
    Signal<> RerollShipsEvent;
    Signal<> OpenDronesEvent;
    Signal<const Ptr<ShipData>&> ShipChangeEvent;
    Signal<const Ptr<ShipConfig>&, bool> BonusShipChangeEvent;

    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetRewards(const std::vector<IRewardObjectLink>& rewards, bool completed) = 0;
    // None hides every bonus slot.
    virtual void SetPromoRewards(const std::optional<std::vector<IRewardObjectLink>>& rewards, bool value) = 0;
    virtual void SetShips(const std::vector<Ptr<BriefingShip>>& ships) = 0;
    virtual void SelectShip(const Ptr<ShipData>& ship) = 0;
    virtual void SetRerollPrice(const Ptr<CurrencyConfig>& currencyConfig, int32_t price) = 0;
    virtual void SetBonusShips(const std::vector<Ptr<ShipConfig>>& ships) = 0;
    // The callback runs once for every ship revealed.
    virtual void PlayBonusShips(const std::vector<Ptr<ShipConfig>>& ships, Action callback) = 0;
    virtual void SetPlayPrice(const Ptr<CurrencyConfig>& currency, int32_t price) = 0;
};

// The briefing of one patrol point: its title and rewards, what its bonus ship adds, the fleet with the point's bonus
// ship lit, the reroll of the bonus ships and play for a key, which is free while the day's free keys last.
class PatrolBriefingPresenter final : public AbstractPresenter<IPatrolBriefingView> {
public:
    struct Services {
        Ref<IShipManager> Ships;
        Ref<IModeManager> Modes;
        Ref<IShopManager> Shop;
        Ref<ICurrencyManager> Currencies;
        Ref<ILimitManager> Limits;
        Ref<IItemManager> Items;
    };

    PatrolBriefingPresenter(Services services, Ref<PatrolModeData> mode,
                            Ptr<PatrolBriefingPresenterParameters> parameters);

    bool IsInfinityKeys() const;
    // The point's price of a key, or the mode's; through the discounts and the free limit only with endless keys.
    Ptr<ShopItemConfigPrice> GetPlayPrice() const;
    std::vector<Ptr<BriefingShip>> GetShips(int32_t pointNumber) const;
    std::vector<Ptr<ShipConfig>> GetBonusShips(int32_t pointNumber) const;

    // The booster popup's play: true once the mission was asked for.
    bool OnPlay(const std::vector<ConfigId<PowerUpConfig>>& powerUps);
    // What the last play needed, by currency, in the order each was first met.
    const std::vector<std::pair<ConfigId<CurrencyConfig>, int32_t>>& Currencies() const { return _currencies; }
    bool Starting() const { return _starting; }

protected:
    void DoOpen(IPatrolBriefingView& view) override;
    void DoClose(IPatrolBriefingView& view) override;

private:
    void UpdateView();
    void UpdateBonusShips();
    void UpdateRerollPrice();
    void UpdateBonusRewards(const Ptr<ShipConfig>& currentShip);
    void Play();
    void RerollShips() { RerollShipsInternal(); }
    void RerollShipsInternal();
    void OnRerolled(bool rolled);
    void OnOpenDrones();
    void OnShipChanged(const Ptr<ShipData>& ship);
    void OnBonusShipChanged(const Ptr<ShipConfig>& shipConfig, bool value);
    void OnModeChanged();

    Services _services;
    Ref<PatrolModeData> _mode;
    int32_t _point = 0;
    Ptr<PatrolBriefingPresenterParameters> _parameters;
    std::vector<std::pair<ConfigId<CurrencyConfig>, int32_t>> _currencies;
    Token _modeChanged;
    // A start is awaited: a second play sends nothing, so a key is spent at most once.
    bool _starting = false;
    // A reroll is awaited: a second tap sends nothing, so a reroll is paid at most once.
    bool _rerolling = false;
};

class PatrolBriefingPresenterFactory final : public Object,
                                             public IPresenterFactory<PatrolBriefingPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<PatrolBriefingPresenterParameters>&) override { return prefab.Valid(); }
    bool Open(PrefabId prefab, const Ptr<PatrolBriefingPresenterParameters>& parameters,
              bool pushCurrentToStack) override;

private:
    Ref<IViewManager> _viewManager;
    Ref<IShipManager> _shipManager;
    Ref<IShopManager> _shopManager;
    Ref<ICurrencyManager> _currencyManager;
    Ref<IModeManager> _modeManager;
    Ref<ILimitManager> _limitManager;
    Ref<IItemManager> _itemManager;
};

class PatrolBriefingPresenterConfig final
    : public PresenterConfig<PatrolBriefingPresenterParameters, PatrolBriefingPresenterFactory> {
public:
    ModeConfigLinkSafe ModeConfig;
    PresenterConfigLinkSafe KeyNeedPresenter;
    LimitConfigLink FreeKeyLimit;
    PresenterConfigLinkSafe BoosterPopup;
    PresenterConfigLinkSafe InspectionDrone;

    static void Describe(Fields<PatrolBriefingPresenterConfig>& f);

protected:
    Ptr<PatrolBriefingPresenterParameters> Parameters() const override;
};

// The screen: the shared bonus-ship briefing, with a reroll for a price and play for a key.
class PatrolBriefingView final : public PresentedWindow<BonusShipsBriefing, IPatrolBriefingView> {
public:
    static void Describe(Fields<PatrolBriefingView>& f);

    void ActionPlay() { PlayEvent(); }
    void ActionRerollShips() { RerollShipsEvent(); }
    void ActionOpenDrones() { OpenDronesEvent(); }

    void SetTitle(const std::string& title) override { ShowTitle(title); }
    void SetRewards(const std::vector<IRewardObjectLink>& rewards, bool completed) override;
    void SetPromoRewards(const std::optional<std::vector<IRewardObjectLink>>& rewards, bool value) override;
    void SetShips(const std::vector<Ptr<BriefingShip>>& ships) override { ShowShips(ships, Rechoice::Quiet); }
    void SelectShip(const Ptr<ShipData>& ship) override { ChooseShip(ship); }
    void SetRerollPrice(const Ptr<CurrencyConfig>& currencyConfig, int32_t price) override;
    void SetBonusShips(const std::vector<Ptr<ShipConfig>>& ships) override { ShowBonusShips(ships); }
    void PlayBonusShips(const std::vector<Ptr<ShipConfig>>& ships, Action callback) override {
        RollBonusShips(ships, std::move(callback));
    }
    void SetPlayPrice(const Ptr<CurrencyConfig>& currency, int32_t price) override;

    const Ref<ButtonController>& PlayButton() const { return _playButton; }

protected:
    void ShipChosen(const Ptr<ShipData>& ship) override { ShipChangeEvent(ship); }
    void BonusShipMarked(const Ptr<ShipConfig>& ship, bool value) override { BonusShipChangeEvent(ship, value); }
    void EnableRerolls(bool enabled) override;

private:
    Ref<ButtonController> _playButton;
    std::string _playText;
};

} // namespace corvane
