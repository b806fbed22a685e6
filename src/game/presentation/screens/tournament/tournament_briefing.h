#pragma once

#include "base/signal.h"
#include "base/token.h"
#include "game/ground/connection/player_id.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_views.h"
#include "game/model/mechanics/tournament/tournament_user.h"

#include <map>
#include <vector>

namespace corvane {

class CurrencyConfig;
class ICurrencyManager;
class IIronSourceAdManager;
class IInfoManager;
class ILimitData;
class ILimitManager;
class IModeManager;
class IShipManager;
class IShopManager;
class ITimeManager;
class IViewManager;
class PowerUpConfig;
class ShipConfig;
class ShipData;
class ShopItemConfigPrice;
class TournamentManager;

// What the tournament briefing opens with: the enemy to raid and, coming back from the stage screen, the ship chosen
// before. The config's own name no enemy.
struct TournamentBriefingPresenterParameters : Object, IPresenterParameters {
    ConfigId<AbstractPresenterConfig> Self;
    PlayerId EnemyUid;
    ConfigId<AbstractPresenterConfig> TournamentStagePresenter;
    std::string KeyNeedWarning;
    std::string CantAttackWarning;
    ConfigId<AbstractPresenterConfig> BoosterPopup;
    ConfigId<AbstractPresenterConfig> InspectionDrone;
    ConfigId<ShipConfig> SelectedShip;
};

// A ship of the briefing's hangar: whether it may be chosen, and whether it is a bonus ship.
class TournamentBriefingShip final : public Object {
public:
    TournamentBriefingShip(Ptr<ShipData> ship, bool available, bool rolled)
        : Ship(std::move(ship)), Available(available), Rolled(rolled) {}

    Ptr<ShipData> Ship;
    bool Available = false;
    bool Rolled = false;
};

// What the tournament briefing's presenter sees of its screen.
class ITournamentBriefingView : public IWindowView {
public:
    Signal<const Ptr<ShipData>&> OnSelect;
    Signal<> ViewEvent;
    Signal<> PlayEvent;
    Signal<> RerollEvent;
    Signal<> FreeEvent;
    Signal<> OpenDronesEvent;
    // The ship (none for all) and whether it is now marked as a bonus ship.
    Signal<const Ptr<ShipConfig>&, bool> BonusShipChangeEvent;

    virtual void SetEnemy(std::string_view nickname, AvatarId avatar, CountryId country) = 0;
    virtual void SetEnemyPlatformLevels(const std::vector<UserPlatformInfo>& platforms) = 0;
    virtual void SetEnemyRating(int32_t rating) = 0;
    virtual void SetCurrency(int32_t score, int32_t bonus) = 0;
    virtual void SetRating(int32_t score, int32_t bonus) = 0;
    virtual void SetRolledShips(const std::vector<Ptr<ShipConfig>>& ships) = 0;
    virtual void PlayRolledShips(const std::vector<Ptr<ShipConfig>>& ships) = 0;
    virtual void SetShips(const std::vector<Ptr<TournamentBriefingShip>>& ships) = 0;
    virtual void SetPlay(bool enabled) = 0;
    virtual void SetRerollPrice(const Ptr<CurrencyConfig>& currency, int32_t price) = 0;
    virtual void SetRerollPriceFree() = 0;
    virtual void SetPlayPrice(const Ptr<CurrencyConfig>& currency, int32_t price) = 0;
    virtual void SetVideoWatched(bool watched) = 0;
    virtual void SetFreeReroll(bool active, int32_t left, int32_t max) = 0;
    virtual void SetFreeTimer(TimeSpan remaining) = 0;
    virtual void SelectShip(const Ptr<ShipData>& ship) = 0;
};

// Prepares one raid on one enemy: the enemy and their carrier, the hangar with the tournament's bonus ships marked,
// what the raid can win with the chosen ship, and play, the enemy's carrier, rerolls of the bonus ships (paid, or free
// after a video) and the drones. Play goes through the booster popup, which hands back the power-ups to pay and start
// with. Before the run's first roll no ship may be chosen and the roll is free.
class TournamentBriefingPresenter final : public AbstractPresenter<ITournamentBriefingView> {
public:
    TournamentBriefingPresenter(Ref<TournamentManager> tournament, Ref<IModeManager> modes, Ref<IInfoManager> info,
                                Ref<IShipManager> ships, Ref<IShopManager> shop, Ref<ICurrencyManager> currencies,
                                Ref<ILimitManager> limits, Ref<IIronSourceAdManager> videos, Ref<ITimeManager> time,
                                Ptr<TournamentBriefingPresenterParameters> parameters);

    // The play button, and the stage screen's start.
    void OnPlay();
    // The booster popup's play: whether the raid was asked for.
    bool Play(const std::vector<ConfigId<PowerUpConfig>>& powerUps);

    Ptr<ShopItemConfigPrice> AttackPrice() const;
    bool KeysEnough() const;
    bool IsAvailable(const Ptr<ShipConfig>& ship) const;
    std::vector<Ptr<TournamentBriefingShip>> GetShips() const;
    Ptr<ShipData> FindBestShip(const std::vector<Ptr<TournamentBriefingShip>>& ships) const;
    const Ptr<ShipConfig>& SelectedShip() const { return _shipConfig; }
    bool Rerolling() const { return _rerolling; }
    // The totals of the last play, by currency.
    const std::map<ConfigId<CurrencyConfig>, int32_t>& Currencies() const { return _currencies; }

protected:
    void DoOpen(ITournamentBriefingView& view) override;
    void DoClose(ITournamentBriefingView& view) override;

private:
    std::vector<Ptr<ShipConfig>> RolledConfigs() const;
    void Select(const Ptr<ShipData>& ship);
    void RefreshRatingAndCurrency(bool showBonus);
    void BonusShipChanged(const Ptr<ShipConfig>& ship, bool bonus);
    void OnSecond();
    void UpdateRerollPrice();
    void UpdateWatchButton();
    void OnFreeUpdate();
    void OnVideoUpdate(bool available);
    void OnReroll();
    void OnFree();
    void OnShipUpdate();
    void OnView();
    void OnOpenDrones();

    Ref<TournamentManager> _tournament;
    Ref<IModeManager> _modes;
    Ref<IInfoManager> _info;
    Ref<IShipManager> _ships;
    Ref<IShopManager> _shop;
    Ref<ICurrencyManager> _currencyManager;
    Ref<ILimitManager> _limits;
    Ref<IIronSourceAdManager> _videos;
    Ref<ITimeManager> _time;
    Ptr<TournamentBriefingPresenterParameters> _parameters;

    std::map<ConfigId<CurrencyConfig>, int32_t> _currencies;
    Ptr<ShipConfig> _shipConfig;
    bool _rerolling = false;
    Ptr<ILimitData> _freeLimitData;
    std::vector<Token> _tokens;
};

class TournamentBriefingPresenterFactory final : public Object,
                                                 public IPresenterFactory<TournamentBriefingPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<TournamentBriefingPresenterParameters>& parameters) override {
        return prefab.Valid() && parameters && parameters->EnemyUid != PlayerId::Invalid;
    }
    bool Open(PrefabId prefab, const Ptr<TournamentBriefingPresenterParameters>& parameters,
              bool pushCurrentToStack) override;

private:
    Ref<IViewManager> _viewManager;
    Ref<TournamentManager> _tournament;
    Ref<IModeManager> _modes;
    Ref<IInfoManager> _info;
    Ref<IShipManager> _ships;
    Ref<IShopManager> _shop;
    Ref<ICurrencyManager> _currencies;
    Ref<ILimitManager> _limits;
    Ref<IIronSourceAdManager> _videos;
    Ref<ITimeManager> _time;
};

class TournamentBriefingPresenterConfig final
    : public PresenterConfig<TournamentBriefingPresenterParameters, TournamentBriefingPresenterFactory> {
public:
    PresenterConfigLinkSafe TournamentStagePresenter;
    std::string KeyNeedWarning;
    std::string CantAttackWarning;
    PresenterConfigLinkSafe BoosterPopup;
    PresenterConfigLinkSafe InspectionDrone;

    static void Describe(Fields<TournamentBriefingPresenterConfig>& f);

protected:
    Ptr<TournamentBriefingPresenterParameters> Parameters() const override;
};

} // namespace corvane
