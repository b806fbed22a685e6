#pragma once

#include "base/signal.h"
#include "game/ground/app/container/service.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/presenter.h"
#include "game/ground/windows/window_views.h"
#include "game/model/modes/universal_event/universal_event_briefing_opener.h"
#include "game/presentation/screens/briefing/bonus_ships_briefing.h"

#include <vector>

namespace corvane {

class ButtonController;
class ComplexityModifierBaseConfig;
class CurrencyConfig;
class IBuyCurrencyManager;
class IIronSourceAdManager;
class ILimitData;
class ILimitManager;
class IModeManager;
class IShipManager;
class IShopManager;
class IUniversalEventModeData;
class IViewManager;
class Image;
class Label;
class PriceButton;
class ShipConfig;
class ShipData;
class ShopItemConfigPrice;
class UniversalEventModeData;

// The event's briefing as its presenter sees it.
class IUniversalEventBriefingView : public IWindowView {
public:
    Signal<> PlayEvent;
    Signal<> AdRerollShipsEvent;
    Signal<> OpenDronesEvent;
    Signal<> CrystalRerollShipsEvent;
    Signal<const Ptr<ShipData>&> ShipChangeEvent;
    Signal<const Ptr<ShipConfig>&, bool> BonusShipChangeEvent;

    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetModifier(const Ptr<ComplexityModifierBaseConfig>& modifier) = 0;
    virtual void SetRewards(const std::vector<IRewardObjectLink>& rewards) = 0;
    virtual void SetPromoRewards(const std::vector<IRewardObjectLink>& rewards, bool value) = 0;
    virtual void SetShips(const std::vector<Ptr<BriefingShip>>& ships) = 0;
    virtual void SelectShip(const Ptr<ShipData>& ship) = 0;
    virtual void SetPlayPrice(const ShopItemConfigPrice& price) = 0;
    virtual void SetRerollPrice(const Ptr<CurrencyConfig>& currency, int32_t price, bool hasFreeReroll) = 0;
    virtual void SetRerollPriceFree() = 0;
    virtual void SetAdReroll(int32_t left, int32_t max) = 0;
    virtual void SetBonusShips(const std::vector<Ptr<ShipConfig>>& ships) = 0;
    virtual void PlayBonusShips(const std::vector<Ptr<ShipConfig>>& ships) = 0;
    virtual void SetPlayAvailable(bool value) = 0;
};

// The briefing of one point of the universal event, or of its tutorial while that runs: the point's title with its
// modifier, its rewards and price, the fleet with the day's bonus ships, their displays, and the rerolls of them.
class UniversalEventBriefingPresenter final : public AbstractPresenter<IUniversalEventBriefingView> {
public:
    struct Services {
        Ref<IIronSourceAdManager> Ads;
        Ref<IShopManager> Shop;
        Ref<IBuyCurrencyManager> BuyCurrency;
        Ref<IShipManager> Ships;
        Ref<IModeManager> Modes;
        Ref<ILimitManager> Limits;
    };

    UniversalEventBriefingPresenter(Services services, Ref<UniversalEventModeData> mode, int32_t point,
                                    Ptr<ShopItemConfigPrice> price);

    // The free reroll and the watched video need the free-reroll day limit or the interval limit to have a use left.
    bool HasFreeReroll() const;
    bool VideoWatched() const;

protected:
    void DoOpen(IUniversalEventBriefingView& view) override;
    void DoClose(IUniversalEventBriefingView& view) override;

private:
    void SyncModeInfo();
    void UpdateView();
    void OnBonusShipsPeriodChanged();
    void UpdateShips();
    void UpdateBonusShips();
    void UpdatePlayButton();
    void UpdateRerollPrice();
    void UpdateBonusRewards(const Ptr<ShipConfig>& currentShip);
    std::vector<Ptr<BriefingShip>> GetShips() const;
    std::vector<Ptr<ShipConfig>> GetBonusShips() const;
    Ptr<ILimitData> DayLimit() const;
    Ptr<ILimitData> IntervalLimit() const;
    void SetVideoWatched(bool watched) const;

    void Play();
    void AdRerollShips();
    void WatchVideo();
    void CrystalRerollShips() { RerollShipsInternal(false); }
    void RerollShipsInternal(bool free);
    void OnRerolled();
    void OnShipChanged(const Ptr<ShipData>& ship);
    void OnBonusShipChanged(const Ptr<ShipConfig>& shipConfig, bool value);
    void OnOpenDrones();

    Services _services;
    int32_t _point = 0;
    Ref<UniversalEventModeData> _mode;
    Ref<IUniversalEventModeData> _actualMode;
    Ptr<ShopItemConfigPrice> _price;
    Token _pointsPeriodChanged;
    Token _actualChanged;
    // A reroll's answer is awaited: a second tap pays nothing twice.
    bool _rerolling = false;
};

// Opens the briefing over a point of the event: a scene service, made on first request.
class UniversalEventBriefingPresenterFactory final : public Object, public ISceneInstant {
public:
    void Declare(Dependencies& needs) override;

    // False when the mode manager holds no such event or the screen does not open.
    bool Open(const UniversalEventModeConfig& modeConfig, int32_t point, bool pushCurrentToStack);

private:
    Ref<IIronSourceAdManager> _adManager;
    Ref<IShopManager> _shopManager;
    Ref<IBuyCurrencyManager> _buyCurrencyManager;
    Ref<IShipManager> _shipManager;
    Ref<IModeManager> _modeManager;
    Ref<ILimitManager> _limitManager;
    Ref<IViewManager> _viewManager;
};

// What the mode data reaches the briefing through.
class UniversalEventBriefingOpener final : public Object, public IUniversalEventBriefingOpener {
public:
    void Open(const UniversalEventModeConfig& modeConfig, int32_t point, bool pushCurrentToStack) override;
};

// The screen: the shared bonus-ship briefing, with the point's modifier, and rerolls for crystals, for a video or free.
class UniversalEventBriefingView final : public PresentedWindow<BonusShipsBriefing, IUniversalEventBriefingView> {
public:
    static void Describe(Fields<UniversalEventBriefingView>& f);

    void ActionPlay() { PlayEvent(); }
    void ActionCrystalRerollShips() { CrystalRerollShipsEvent(); }
    void ActionAdRerollShips() { AdRerollShipsEvent(); }
    void ActionOpenDrones() { OpenDronesEvent(); }

    void SetTitle(const std::string& title) override { ShowTitle(title); }
    void SetModifier(const Ptr<ComplexityModifierBaseConfig>& modifier) override;
    void SetRewards(const std::vector<IRewardObjectLink>& rewards) override;
    void SetPromoRewards(const std::vector<IRewardObjectLink>& rewards, bool value) override;
    void SetShips(const std::vector<Ptr<BriefingShip>>& ships) override { ShowShips(ships, Rechoice::Told); }
    void SelectShip(const Ptr<ShipData>& ship) override { ChooseShip(ship); }
    void SetPlayPrice(const ShopItemConfigPrice& price) override;
    void SetRerollPrice(const Ptr<CurrencyConfig>& currency, int32_t price, bool hasFreeReroll) override;
    void SetRerollPriceFree() override;
    void SetAdReroll(int32_t left, int32_t max) override;
    void SetBonusShips(const std::vector<Ptr<ShipConfig>>& ships) override;
    void PlayBonusShips(const std::vector<Ptr<ShipConfig>>& ships) override { RollBonusShips(ships, {}); }
    void SetPlayAvailable(bool value) override;

protected:
    void ShipChosen(const Ptr<ShipData>& ship) override { ShipChangeEvent(ship); }
    void BonusShipMarked(const Ptr<ShipConfig>& ship, bool value) override { BonusShipChangeEvent(ship, value); }
    void EnableRerolls(bool enabled) override;

private:
    Ref<Image> _modifierIcon;
    Ref<Label> _modifierName;
    Ref<SceneObject> _modifierGroup;
    Ref<SceneObject> _rewardsGroup;
    Ref<ButtonController> _playButton;
    Ref<PriceButton> _adRerollButton;
    Ref<SceneObject> _freeRerollButton;
    std::string _playLabel;
    std::string _adRerollLeftFormat;
};

} // namespace corvane
