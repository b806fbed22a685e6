#pragma once

#include "base/signal.h"
#include "base/token.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_views.h"

#include <optional>
#include <vector>

namespace corvane {

class ClientTagConfig;
class CurrencyConfig;
class ICurrencyManager;
class IItemManager;
class ILimitData;
class ILimitManager;
class IModeData;
class IModeManager;
class IOfferManager;
class IOfferStoreData;
class ITimeManager;
class IViewManager;
class ItemData;
class Label;
class LimitConfig;
class LobbyOfferItem;
class ModeConfig;
class PatrolModeData;
class RectTransform;

// What the patrol window's presenter sees of it.
class IPatrolView : public IWindowView {
public:
    Signal<> RuleEvent;
    Signal<> ShopEvent;
    Signal<> KeyShopEvent;
    Signal<> RatingEvent;

    virtual void SetTimer(TimeSpan remaining) = 0;
    virtual void SetKeyCurrency(int32_t count) = 0;
    virtual void SetOffers(const std::vector<Ptr<IOfferStoreData>>& offers) = 0;
    virtual void SetInfinityKeys(bool infinity) = 0;
};

struct PatrolWindowPresenterParameters : Object, IPresenterParameters {
    ConfigId<ModeConfig> ModeConfig;
    ConfigId<AbstractPresenterConfig> JoinPresenter;
    ConfigId<AbstractPresenterConfig> ShopPresenter;
    ConfigId<AbstractPresenterConfig> RatingPresenter;
    ConfigId<AbstractPresenterConfig> RulePresenter;
    ConfigId<CurrencyConfig> KeyCurrency;
    ConfigId<LimitConfig> FreeKeyLimit;
    std::vector<ConfigId<ClientTagConfig>> OfferTags;
    // On a patrol that does not run: the mode's disabled notice when set, else the join screen.
    bool ShowWarning = true;
};

// The keys that the player can fly with: the key currency held and the free keys still to be had today. A limit
// without a maximum reports the largest count as its free keys, so the sum stops there instead of overflowing.
int32_t PatrolKeyCount(int32_t held, const ILimitData* freeKeys);

// The patrol's hub: the time left in the run, the keys, the patrol's offers, and the ways to its rules, its store,
// its key shop and its leaderboard. It closes itself once the patrol stops running.
class PatrolWindowPresenter final : public AbstractPresenter<IPatrolView> {
public:
    struct Services {
        Ref<ITimeManager> Time;
        Ref<ICurrencyManager> Currencies;
        Ref<ILimitManager> Limits;
        Ref<IOfferManager> Offers;
        Ref<IItemManager> Items;
    };

    PatrolWindowPresenter(Services services, Ref<PatrolModeData> mode, Ptr<PatrolWindowPresenterParameters> parameters);

    bool IsInfinityKeys() const;

protected:
    void DoOpen(IPatrolView& view) override;
    void DoClose(IPatrolView& view) override;

private:
    void OnSecond();
    void SetKeyCurrency();
    void OnChange(const Ptr<CurrencyConfig>& currency);
    void RefreshOffers();
    void OnOfferChanged(ConfigId<class OfferStoreConfig>) { RefreshOffers(); }
    void UpdateInfinityKeys();
    void OnItemChanged(const Ptr<ItemData>& item);
    void OnModeChanged(IModeData& mode);
    void RuleOpen();
    void ShopOpen();
    void KeyShopOpen();
    void RatingOpen();

    Services _services;
    Ref<PatrolModeData> _mode;
    Ptr<PatrolWindowPresenterParameters> _parameters;
    Token _updateOffersToken;
};

class PatrolWindowPresenterFactory final : public Object, public IPresenterFactory<PatrolWindowPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<PatrolWindowPresenterParameters>& parameters) override;
    bool Open(PrefabId prefab, const Ptr<PatrolWindowPresenterParameters>& parameters,
              bool pushCurrentToStack) override;

private:
    Ref<IViewManager> _viewManager;
    Ref<IModeManager> _modeManager;
    Ref<ITimeManager> _timeManager;
    Ref<ICurrencyManager> _currencyManager;
    Ref<ILimitManager> _limitManager;
    Ref<IOfferManager> _offerManager;
    Ref<IItemManager> _itemManager;
};

class PatrolWindowPresenterConfig final
    : public PresenterConfig<PatrolWindowPresenterParameters, PatrolWindowPresenterFactory> {
public:
    ModeConfigLink ModeConfig;
    PresenterConfigLinkSafe JoinPresenter;
    PresenterConfigLink ShopPresenter; // The key shop; without it the key button opens nothing.
    PresenterConfigLinkSafe RatingPresenter;
    PresenterConfigLinkSafe RulePresenter;
    CurrencyConfigLinkSafe KeyCurrency;
    CurrencyConfigLink ShopCurrency; // Stored; the window never shows it.
    LimitConfigLink FreeKeyLimit;
    std::optional<std::vector<ClientTagConfigLinkSafe>> OfferTags;

    static void Describe(Fields<PatrolWindowPresenterConfig>& f);

protected:
    Ptr<PatrolWindowPresenterParameters> Parameters() const override;
};

// The patrol window over its map, which shows the three points of the patrol.
class PatrolWindow final : public SingleSceneScreenView<IPatrolView> {
public:
    static void Describe(Fields<PatrolWindow>& f);

    void SetTimer(TimeSpan remaining) override;
    void SetKeyCurrency(int32_t count) override;
    void SetOffers(const std::vector<Ptr<IOfferStoreData>>& offers) override;
    void SetInfinityKeys(bool infinity) override;

    void OpenRuleWindow() { RuleEvent(); }
    void OpenKeysWindow() { KeyShopEvent(); }
    void OpenRatingWindow() { RatingEvent(); }
    void OpenShopWindow() { ShopEvent(); }

    // What the window shows, for its tests.
    const Ref<Label>& EventEndTimer() const { return _eventEndTimer; }
    const Ref<Label>& CurrentKeyCount() const { return _currentKeyCount; }
    const std::vector<Ref<LobbyOfferItem>>& OfferItems() const { return _offerItems; }
    const Ref<SubScene>& Map() const { return _subScene; }

protected:
    void AfterClose() override;

private:
    void ResetOffers();

    Ref<Label> _eventEndTimer;
    Ref<Label> _currentKeyCount;
    Ref<RectTransform> _offersContainer;
    int32_t _maxVisibleOffers = 0;
    std::vector<Ref<SceneObject>> _infinityKeysVisibleItems;
    std::vector<Ref<SceneObject>> _infinityKeysInvisibleItems;
    std::vector<Ref<LobbyOfferItem>> _offerItems;
};

} // namespace corvane
