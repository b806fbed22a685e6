/*
 * Declares the patrol key shop: its config and parameters, the factory that opens it, the
 * presenter that holds the rules of buying, and the view that holds the widgets. Config links
 * become ids in the parameters, and the factory adds the managers, the offer and the mode to make
 * a presenter. The presenter and the view meet only at IPatrolShopView, where the presenter calls
 * setters with ready values and the view raises signals that carry no data. The view thus decides
 * nothing about prices or limits.
 */
#pragma once

#include "base/signal.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_views.h"
#include "game/model/economy/offers/offer_store_config.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane {

class ButtonController;
class CurrencyConfig;
class ICurrencyManager;
class IIronSourceAdManager;
class ILimitData;
class ILimitManager;
class IModeManager;
class IOfferFeatureView;
class IOfferManager;
class IOfferStoreData;
class IShopManager;
class IViewManager;
class IWindowManager;
class Label;
class OfferFeatureView;
class PatrolModeData;
class PriceButton;
class RectTransform;
class ShopItemConfig;
struct PriceItemData;

// Filled by PatrolShopPresenterConfig::Parameters(). The factory reads the offer and the mode from
// it, the presenter the key packs, limits and key currency.
struct PatrolShopPresenterParameters : Object, IPresenterParameters {
    ConfigId<OfferStoreConfig> OfferConfig;
    // The limit of this pack has no field of its own here: it is found through the item's price,
    // in its free condition. The crystal pack's limit is given separately, in KeyCrystalLimit.
    ConfigId<ShopItemConfig> KeyAdvBuy;
    ConfigId<ShopItemConfig> KeyCrystalBuy;
    ConfigId<LimitConfig> KeyCrystalLimit;
    // Only used for counting keys, in GetKeysCount(). It doesn't restrict either of the two packs.
    ConfigId<LimitConfig> FreeKeyLimit;
    ConfigId<CurrencyConfig> KeyCurrency;
    ConfigId<ModeConfig> ModeConfig;
};

// The key shop as its presenter sees it.
class IPatrolShopView : public IWindowView {
public:
    // The signals are raised by the view's Action methods, subscribed to in the presenter's DoOpen
    // and dropped in DoClose.
    Signal<> KeysBuyEvent;
    Signal<> WatchVideoEvent;
    Signal<> OfferBuyEvent;
    Signal<> KeysInfoEvent;

    // Collect in place of watch once a video has been watched.
    virtual void SetAdvAvailable(bool watched) = 0;
    // Takes the whole price data of the video pack despite the parameter's name; the limit text is
    // one field of it.
    virtual void SetAdvPrice(const PriceItemData& limitText) = 0;
    virtual void SetCrystalPrice(const PriceItemData& priceData) = 0;
    virtual void SetAdvKeysCount(const std::string& value) = 0;
    virtual void SetCrystalKeysCount(const std::string& value) = 0;
    // To be called before the lines are filled through GetFeatureView, as it decides which of them
    // are visible.
    virtual void SetFeatureCount(int32_t count) = 0;
    // None past the last feature line.
    virtual IOfferFeatureView* GetFeatureView(int32_t index) = 0;
    // The pass wins over the offer: with both true the pass is shown as owned and can't be bought.
    virtual void SetOfferActive(bool hasOffer, bool hasBattlepass) = 0;
    virtual void SetOfferPrice(const std::string& value) = 0;
    // The two flights differ only in where they start: this one at the crystal pack, the next at
    // the video pack.
    virtual void FlyFromBuy(const Ptr<CurrencyConfig>& currency, int32_t count) = 0;
    virtual void FlyFromFree(const Ptr<CurrencyConfig>& currency, int32_t count) = 0;
    virtual void SetKeyCurrency(int32_t count) = 0;
};

// Where patrol keys are had: a pack for a rewarded video, while the free limit has room; a pack for crystals, while
// its limit does; and the patrol pass, a real-money offer, shown as owned once the player has it.
class PatrolShopPresenter final : public AbstractPresenter<IPatrolShopView> {
public:
    // The factory fills this by field name, which requires its list to keep the order used here.
    struct Services {
        Ref<IShopManager> Shop;
        Ref<ILimitManager> Limits;
        Ref<IIronSourceAdManager> Ads;
        Ref<ICurrencyManager> Currencies;
        Ref<IWindowManager> Windows;
    };

    PatrolShopPresenter(Services services, Ptr<IOfferStoreData> offer, Ref<PatrolModeData> mode,
                        Ptr<PatrolShopPresenterParameters> parameters);

    // The keys held and the free keys still to be had, stopped at the largest int.
    int32_t GetKeysCount() const;
    // True only while a watched video is waiting to be collected and the free condition still
    // passes.
    bool VideoWatched() const;

protected:
    void DoOpen(IPatrolShopView& view) override;
    void DoClose(IPatrolShopView& view) override;

private:
    // Null when the item has no free condition or no limit, so the result needs a test before use.
    Ptr<ILimitData> AdvLimit(const ShopItemConfig& item) const;
    void UpdateView();
    void UpdateAdvBuy();
    void UpdateCrystalBuy();
    void UpdateFeatures();
    void UpdateOffer();
    void UpdateKeyCurrency();
    void OnCurrencyChange(const Ptr<CurrencyConfig>& currency);
    void OnWatchAction();
    void OnKeysBuyAction();
    void OnOfferBuyAction();
    void OnKeysInfoAction();
    // Says nothing of the pass being owned already; callers ask the mode for that separately.
    bool OfferBuyable() const;

    Services _services;
    // May be null, in which case the shop works without the pass offer.
    Ptr<IOfferStoreData> _offer;
    // Must not be null, since UpdateOffer reads it without a test.
    Ref<PatrolModeData> _mode;
    Ptr<PatrolShopPresenterParameters> _parameters;
    // No value until UpdateFeatures() has run with an offer; an empty list means an offer without
    // features. Kept after the screen is drawn because the rewards window shows it again once the
    // pass is bought.
    std::optional<std::vector<OfferFeature>> _features;
};

class PatrolShopPresenterFactory final : public Object, public IPresenterFactory<PatrolShopPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<PatrolShopPresenterParameters>& parameters) override;
    bool Open(PrefabId prefab, const Ptr<PatrolShopPresenterParameters>& parameters, bool pushCurrentToStack) override;

private:
    // The view and mode managers are used by the factory itself, and the offer manager only to
    // find the offer. The other five are passed on to the presenter.
    Ref<IViewManager> _viewManager;
    Ref<IShopManager> _shopManager;
    Ref<ILimitManager> _limitManager;
    Ref<IIronSourceAdManager> _adManager;
    Ref<IOfferManager> _offerManager;
    Ref<ICurrencyManager> _currencyManager;
    Ref<IWindowManager> _windowManager;
    Ref<IModeManager> _modeManager;
};

class PatrolShopPresenterConfig final
    : public PresenterConfig<PatrolShopPresenterParameters, PatrolShopPresenterFactory> {
public:
    OfferStoreConfigLink OfferConfig;
    ShopItemConfigLink KeyAdvBuy;
    ShopItemConfigLink KeyCrystalBuy;
    LimitConfigLink KeyCrystalLimit;
    LimitConfigLink FreeKeyLimit;
    CurrencyConfigLink KeyCurrency;
    ModeConfigLink ModeConfig;

    static void Describe(Fields<PatrolShopPresenterConfig>& f);

protected:
    Ptr<PatrolShopPresenterParameters> Parameters() const override;
};

// The screen.
class PatrolShopView final : public ScreenView<IPatrolShopView> {
public:
    static void Describe(Fields<PatrolShopView>& f);

    void ActionKeysBuy() { KeysBuyEvent(); }
    // Raised for collecting as well as for watching; the presenter tells the two apart by the
    // watched flag.
    void ActionWatchVideo() { WatchVideoEvent(); }
    void ActionBuyOffer() { OfferBuyEvent(); }
    void ActionKeysInfo() { KeysInfoEvent(); }

    void SetAdvAvailable(bool watched) override;
    void SetAdvPrice(const PriceItemData& limitText) override;
    void SetCrystalPrice(const PriceItemData& priceData) override;
    void SetAdvKeysCount(const std::string& value) override;
    void SetCrystalKeysCount(const std::string& value) override;
    void SetFeatureCount(int32_t count) override;
    IOfferFeatureView* GetFeatureView(int32_t index) override;
    void SetOfferActive(bool hasOffer, bool hasBattlepass) override;
    void SetOfferPrice(const std::string& value) override;
    void FlyFromBuy(const Ptr<CurrencyConfig>& currency, int32_t count) override;
    void FlyFromFree(const Ptr<CurrencyConfig>& currency, int32_t count) override;
    void SetKeyCurrency(int32_t count) override;

    // What the screen shows, for its tests.
    const Ref<PriceButton>& AdvButton() const { return _advButton; }
    const Ref<PriceButton>& AdvCollectButton() const { return _advCollectButton; }
    const Ref<PriceButton>& CrystalButton() const { return _crystalButton; }
    const Ref<SceneObject>& OfferGroup() const { return _offerGroup; }
    const Ref<ButtonController>& OfferBuyButton() const { return _offerBuyButton; }
    const Ref<Label>& CurrentKeyCount() const { return _currentKeyCount; }
    const Ref<Label>& PriceText() const { return _priceText; }

private:
    void Fly(const Ref<RectTransform>& from, const Ptr<CurrencyConfig>& currency, int32_t count);

    Ref<PriceButton> _advButton;
    // Switched on and off in turn with _advButton, but never given price data.
    Ref<PriceButton> _advCollectButton;
    Ref<RectTransform> _advKeysTransform;
    Ref<Label> _advCountText;
    Ref<PriceButton> _crystalButton;
    Ref<Label> _crystalCountText;
    Ref<RectTransform> _crystalKeysTransform;
    Ref<SceneObject> _offerGroup;
    Ref<ButtonController> _offerBuyButton;
    Ref<Label> _priceText;
    // The number of lines set up here is the most features the screen can show; those beyond it
    // are not drawn.
    std::vector<Ref<OfferFeatureView>> _featureViews;
    // Shown while the pass is owned, when the buy button is hidden.
    std::vector<Ref<SceneObject>> _activeObjects;
    Ref<Label> _currentKeyCount;
};

} // namespace corvane
