#pragma once

#include "base/date_time.h"
#include "base/signal.h"
#include "base/token.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_views.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/presentation/kit/widgets/panels/blocks.h"
#include "game/presentation/kit/widgets/panels/panel.h"
#include "game/presentation/kit/widgets/scroll/common_popup_container_view.h"
#include "game/presentation/kit/widgets/scroll/round_page_view.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

class AbstractGameEventConfig;
class ICurrencyManager;
class IGameEventData;
class IGameEventManager;
class IOfferManager;
class IRuleData;
class IRuleManager;
class ITimeManager;
class IViewManager;
class Label;
class OfferFeatureView;
class OfferStoreConfig;
class OfferStoreItem;
class RuleConfig;
class ShopItemConfig;
class Sprite;

namespace DedurazudOfferPurchase {

// How long a purchase waits for the event to turn active. The server does not announce a refused activation.
inline constexpr float ActivationWait = 30; // Seconds.
// How long the indicator of a purchase stays up. A store may keep a purchase pending for as long as it likes, and the
// screen is usable again after this; the purchase goes on, and its answer still closes the screen and shows it.
inline constexpr float PurchaseWait = 30; // Seconds.

// One purchase of an offer of the dice board: it switches the event on first when it waits for that, and buys only
// once the event is active. While one runs, a second tap buys nothing.
class Purchase final {
public:
    bool Pending() const { return _pending; }
    // `buy` runs at once or when the event turns active, behind the shared loading indicator; it hands `Done` on to
    // its purchase's answer. An activation that fails or comes after the wait buys nothing.
    void Start(const Ref<IGameEventData>& gameEvent, Object& owner, Action buy);
    // The purchase answered: the indicator goes.
    void Done();
    // The screen goes: a pending activation buys nothing.
    void Drop();

private:
    void EndActivationWait(bool hideIndicator);
    void ShowIndicator(Object& owner, float seconds, Action timedOut);
    // Only while it is still ours: once its time is up, another screen may have its own up.
    void HideIndicator();

    bool _pending = false;
    bool _indicator = false;
    Token _activation;
};

} // namespace DedurazudOfferPurchase

// One page of the augment offers: its template and its titles.
struct DedurazudAugOfferParams {
    SceneObjectLinkSafe Prefab;
    std::string Title;
    std::string SubTitle;

    static void Describe(Fields<DedurazudAugOfferParams>& f);
};

struct DedurazudAugOffersPresenterParameters : Object, IPresenterParameters {
    ConfigId<OfferStoreConfig> OfferConfig;
    // By the index of the store's available items.
    std::vector<DedurazudAugOfferParams> AugOfferParams;
    AssetId<SceneObject> RoundPageItem;
    Ref<OfferFeatureView> FeatureItem; // On the feature line's template.
    ConfigId<AbstractGameEventConfig> GameEvent;
    ConfigId<RuleConfig> ActiveRule;
};

// A page of the augment offers as its presenter sees it.
class IDedurazudAugOfferView : public IRoundPageView {
public:
    Signal<> BuyEvent;
    Signal<> CloseEvent;

    virtual void SetTitles(const std::string& title, const std::string& subTitle) = 0;
    virtual void SetMainDescription(const std::string& text) = 0;
    virtual void AddFeature(const Ref<OfferFeatureView>& featureTemplate, const SpriteLink& icon,
                            const std::string& text) = 0;
    virtual void SetPrice(const std::string& price) = 0;
    virtual void SetTimer(TimeSpan remaining) = 0;
};

// Fills one page: its titles, what the item gives, its feature lines, its price and the time left of the rule's
// active part, which closes the popup once it is over.
class DedurazudAugOfferPresenter final : public Object, public IRoundPagePresenter<IDedurazudAugOfferView> {
public:
    DedurazudAugOfferPresenter(Ptr<OfferStoreItem> offerItem, Ref<ITimeManager> timeManager,
                               Ref<IShopManager> shopManager, Ref<IRuleData> activeRule,
                               Ptr<DedurazudAugOffersPresenterParameters> parameters,
                               DedurazudAugOfferParams dedurazudAugOfferParams, Action buyCallback,
                               Action closeCallback);

    void OnOpen(IDedurazudAugOfferView& view) override;
    void OnClose(IDedurazudAugOfferView& view) override;

private:
    void OnSecond();
    void OnBuy() { _buyCallback(); }
    void OnCloseClick() { _closeCallback(); }

    Ptr<OfferStoreItem> _offerItem;
    Ref<ITimeManager> _timeManager;
    Ref<IShopManager> _shopManager;
    Ptr<DedurazudAugOffersPresenterParameters> _parameters;
    DedurazudAugOfferParams _dedurazudAugOfferParams;
    Action _buyCallback;
    Action _closeCallback;
    IDedurazudAugOfferView* _view = nullptr;
    Ref<IRuleData> _activeRule;
};

// The augment offers of the dice board: the available items of one offer store, a page each. Buying buys the page on
// show, switching the event on first, and lists what it gave in the rewards popup.
class DedurazudAugOffersPresenter final : public Object, public IWindowPresenter<ICommonPopupContainerView> {
public:
    struct DedurazudAugOfferData {
        std::function<Ptr<DedurazudAugOfferPresenter>()> PresenterFactory;
        Ptr<OfferStoreItem> OfferItem;
        corvane::DedurazudAugOfferParams DedurazudAugOfferParams;
    };

    DedurazudAugOffersPresenter(Ref<IOfferManager> offerManager, Ref<ITimeManager> timeManager,
                                Ref<IShopManager> shopManager, Ref<IRuleData> activeRule, Ref<IGameEventData> gameEvent,
                                Ptr<DedurazudAugOffersPresenterParameters> parameters);

    void OnOpen(ICommonPopupContainerView& view) override;
    void OnClose(ICommonPopupContainerView& view) override;

    void OnBuy();
    void OnClose();

    const std::vector<DedurazudAugOfferData>& Pages() const { return _offersData; }
    int OfferIndex() const { return _offerIndex; }

private:
    void OnPageChanged(int index) { _offerIndex = index; }
    void Buy(Ptr<OfferStoreItem> item);
    void OnBought(bool success, const IShopManager::Results& results);

    Ref<IGameEventData> _gameEvent;
    Ptr<DedurazudAugOffersPresenterParameters> _parameters;
    std::vector<DedurazudAugOfferData> _offersData;
    ICommonPopupContainerView* _view = nullptr;
    int _offerIndex = 0;
    DedurazudOfferPurchase::Purchase _purchase;
};

// Opens the augment offers while their rule is active.
class DedurazudAugOffersPresenterFactory final : public Object,
                                                 public IPresenterFactory<DedurazudAugOffersPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<DedurazudAugOffersPresenterParameters>& parameters) override;
    bool Open(PrefabId prefab, const Ptr<DedurazudAugOffersPresenterParameters>& parameters,
              bool pushCurrentToStack) override;
    void Preload(PrefabId, const Ptr<DedurazudAugOffersPresenterParameters>&) override {}

private:
    Ref<IViewManager> _viewManager;
    Ref<IOfferManager> _offerManager;
    Ref<IShopManager> _shopManager;
    Ref<ITimeManager> _timeManager;
    Ref<IGameEventManager> _gameEventManager;
    Ref<IRuleManager> _ruleManager;
};

class DedurazudAugOffersPresenterConfig final
    : public PresenterConfig<DedurazudAugOffersPresenterParameters, DedurazudAugOffersPresenterFactory> {
public:
    OfferStoreConfigLinkSafe OfferConfig;
    std::optional<std::vector<DedurazudAugOfferParams>> AugOfferParams;
    SceneObjectLinkSafe RoundPageItem;
    SceneObjectLinkSafe FeatureItem;
    AbstractGameEventConfigLinkSafe GameEvent;
    RuleConfigLinkSafe ActiveRule;

    static void Describe(Fields<DedurazudAugOffersPresenterConfig>& f);

protected:
    Ptr<DedurazudAugOffersPresenterParameters> Parameters() const override;
};

// A page of the augment offers: the titles, what the item gives, a line for each of its features, the time left and
// the buy button with the store's price.
class DedurazudAugOfferView final : public Component, public IDedurazudAugOfferView {
public:
    static void Describe(Fields<DedurazudAugOfferView>& f);

    void SetTitles(const std::string& title, const std::string& subTitle) override;
    void SetMainDescription(const std::string& text) override;
    void AddFeature(const Ref<OfferFeatureView>& featureTemplate, const SpriteLink& icon,
                    const std::string& text) override;
    void SetPrice(const std::string& price) override;
    void SetTimer(TimeSpan remaining) override;
    void Clear() override;
    void Destroy() override;

    void ActionBuy() { BuyEvent(); }
    void ActionClose() { CloseEvent(); }

    const std::vector<Ref<OfferFeatureView>>& Features() const { return _features; }

private:
    Ref<Label> _titleText;
    Ref<Label> _subTitleText;
    Ref<Label> _mainDescriptionText;
    Ref<SceneObject> _featuresContainer;
    Ref<Label> _priceText;
    TimerPanel _timer;

    std::vector<Ref<OfferFeatureView>> _features;
};

// The page item of the augment offers' scroller.
class DedurazudAugOfferPopupScrollItem final
    : public RoundPageView<DedurazudAugOfferPresenter, IDedurazudAugOfferView> {
public:
    static void Describe(Fields<DedurazudAugOfferPopupScrollItem>& f) {
        f.Base<RoundPageView<DedurazudAugOfferPresenter, IDedurazudAugOfferView>>();
    }
};

struct DedurazudBattlePassOfferPresenterParameters : Object, IPresenterParameters {
    ConfigId<OfferStoreConfig> OfferConfig;
    ConfigId<ShopItemConfig> BonusBoxItem; // Its price's currency is that of bonus boxes.
    AssetId<SceneObject> FeaturesReward;   // The rewards popup's entry of the bought features.
    ConfigId<AbstractGameEventConfig> GameEvent;
    ConfigId<RuleConfig> ActiveRule;
};

// The battle pass offer of the dice board as its presenter sees it.
class IDedurazudBattlePassOfferView : public IWindowView {
public:
    Signal<> BuyEvent;

    // None hides the count.
    virtual void SetBoxesCount(int32_t count) = 0;
    virtual void SetPrice(const std::string& price) = 0;
    virtual void SetRemaining(TimeSpan remaining) = 0;
};

// Sells the one item of the event's pass store, with how many bonus boxes the stars held would open now and the time
// left of the rule's active part. Buying switches the event on first and then shows the features bought.
class DedurazudBattlePassOfferPresenter final : public Object, public IWindowPresenter<IDedurazudBattlePassOfferView> {
public:
    DedurazudBattlePassOfferPresenter(Ptr<DedurazudBattlePassOfferPresenterParameters> parameters,
                                      Ptr<OfferStoreItem> offerItem, int32_t boxesCount, std::string price,
                                      Ref<ITimeManager> timeManager, Ref<IRuleData> activeRule,
                                      Ref<IGameEventData> gameEvent);

    void OnOpen(IDedurazudBattlePassOfferView& view) override;
    void OnClose(IDedurazudBattlePassOfferView& view) override;

private:
    void OnSecond();
    void OnBuy();
    void Buy();
    void OnBought(bool success, const IShopManager::Results& results);

    Ptr<DedurazudBattlePassOfferPresenterParameters> _parameters;
    Ptr<OfferStoreItem> _offerItem;
    int32_t _boxesCount = 0;
    std::string _price;
    Ref<ITimeManager> _timeManager;
    Ref<IGameEventData> _gameEvent;
    IDedurazudBattlePassOfferView* _view = nullptr;
    Ref<IRuleData> _activeRule;
    DedurazudOfferPurchase::Purchase _purchase;
};

// Opens the battle pass offer while its store is open and its rule is active.
class DedurazudBattlePassOfferPresenterFactory final
    : public Object,
      public IPresenterFactory<DedurazudBattlePassOfferPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId, const Ptr<DedurazudBattlePassOfferPresenterParameters>&) override { return true; }
    bool Open(PrefabId prefab, const Ptr<DedurazudBattlePassOfferPresenterParameters>& parameters,
              bool pushCurrentToStack) override;
    void Preload(PrefabId, const Ptr<DedurazudBattlePassOfferPresenterParameters>&) override {}

private:
    Ref<IViewManager> _viewManager;
    Ref<IOfferManager> _offerManager;
    Ref<IShopManager> _shopManager;
    Ref<ICurrencyManager> _currencyManager;
    Ref<ITimeManager> _timeManager;
    Ref<IGameEventManager> _gameEventManager;
    Ref<IRuleManager> _ruleManager;
};

class DedurazudBattlePassOfferPresenterConfig final
    : public PresenterConfig<DedurazudBattlePassOfferPresenterParameters, DedurazudBattlePassOfferPresenterFactory> {
public:
    OfferStoreConfigLinkSafe OfferConfig;
    ShopItemConfigLinkSafe BonusBoxItem;
    SceneObjectLinkSafe FeaturesReward;
    AbstractGameEventConfigLinkSafe GameEvent;
    RuleConfigLinkSafe ActiveRule;

    static void Describe(Fields<DedurazudBattlePassOfferPresenterConfig>& f);

protected:
    Ptr<DedurazudBattlePassOfferPresenterParameters> Parameters() const override;
};

// The battle pass offer window: the bonus boxes that the stars held would open, the time left and the buy button with
// the store's price.
class DedurazudBattlePassOfferView final : public WindowView<IDedurazudBattlePassOfferView> {
public:
    static void Describe(Fields<DedurazudBattlePassOfferView>& f);

    void SetBoxesCount(int32_t count) override;
    void SetPrice(const std::string& price) override;
    void SetRemaining(TimeSpan remaining) override;

    void ActionBuy() { BuyEvent(); }

protected:
    IDedurazudBattlePassOfferView& View() override { return *this; }

private:
    Ref<SceneObject> _boxCountBlock;
    Ref<Label> _boxCountText;
    Ref<Label> _priceText;
    TimerPanel _timer;
};

} // namespace corvane
