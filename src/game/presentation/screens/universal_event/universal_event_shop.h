/*
 * Declares an event's shop screen and a popup for card drop rates, each split into a presenter
 * that holds the data and a view that shows it and reports taps. A config turns its fields into
 * parameters, and the factory opens the shop from them, with the store, the rule and the generator
 * given to the presenter ready to use. Data goes down through the view interfaces, from the shop
 * to its cards, and taps come back up as signals that carry an item's id. The generator's block
 * has its own presenter and view inside the shop. Raw pointers between these types are borrowed,
 * not owned.
 */
#pragma once

#include "base/math/color.h"
#include "base/token.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/popup_content_view.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_views.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/presentation/screens/offers/drop_rate_popups.h"

#include <map>
#include <vector>

namespace corvane {

// Forward declarations are enough because this header uses these types only behind pointers or as
// template arguments. Code that calls their members has to include their own headers.
class ButtonController;
class CurrencyConfig;
class IBattlePassManager;
class IDailyBonusManager;
class IDailyRewardGeneratorData;
class IIronSourceAdManager;
class ILimitManager;
class IOfferManager;
class IOfferStoreData;
class IRuleData;
class IRuleManager;
class IShopManager;
class IStore;
class ITimeManager;
class IViewManager;
class IWindowManager;
class Image;
class Label;
class OffersPanel;
class PriceButton;
class RectTransform;
class ShopItemConfig;
class Sprite;

// The look of one shop item's card.
class ShopItemVisual final : public Object {
public:
    // Inside this class the name ShopItemConfig means this field and hides the config type of the
    // same name. To name the type here, write class ShopItemConfig or qualify it with the
    // namespace.
    ShopItemConfigLinkSafe ShopItemConfig;
    SpriteLink ShopItemBack;
    Color ShopItemColor = Color::White;

    static void Describe(Fields<ShopItemVisual>& f);
};

// The daily reward generator's block as its presenter sees it.
class IDailyRewardGeneratorView {
public:
    virtual ~IDailyRewardGeneratorView() = default;

    // Goes from the view to the presenter, against the direction of the setters below. It carries
    // no data, so the listener has to work out from its own state what a tap means.
    Signal<> CollectEvent;

    virtual void SetScores(int32_t scores) = 0;
    virtual void SetCallToAction(bool value) = 0;
    virtual void SetCanComplete(bool value) = 0;
    // The list is passed by reference and nothing here keeps it alive, so an implementation that
    // reads rewards after the call returns needs its own copy.
    virtual void StartCompleteAnimation(const RewardResultBase::List& rewards) = 0;
    virtual void StartMoveToTopAnimation() = 0;
};

// The pass scores that the event's generator has gathered, and their collection; a player without the generator's
// entitlement is sent to its offer instead.
class DailyRewardGeneratorPresenter final : public Object {
public:
    // The generator stays a plain pointer in a member, so its owner has to keep it alive for as
    // long as this presenter may use it.
    DailyRewardGeneratorPresenter(IDailyRewardGeneratorData* generator, ConfigId<AbstractPresenterConfig> offer);

    void OnOpen(IDailyRewardGeneratorView& view);
    void OnClose();
    bool IsVisible() const;
    void Collect();

private:
    void UpdateView();
    bool ConditionHolds() const;

    IDailyRewardGeneratorData* _generator = nullptr;
    ConfigId<AbstractPresenterConfig> _offerPresenter;
    // Null until a view is known. It doesn't own the view and can't notice its destruction, so it
    // has to be treated as valid only between OnOpen and OnClose.
    IDailyRewardGeneratorView* _view = nullptr;
    bool _collecting = false; // Asked for and not yet answered.
    Token _collect;
    Token _changed;
};

// The shop as its presenter sees it.
class IUniversalEventShopItemView;
class IUniversalEventShopView : public IWindowView {
public:
    // These five signals carry the item's id, so one handler for each signal can serve all cards,
    // however many the store has.
    Signal<ConfigId<ShopItemConfig>> TakeEvent;
    Signal<ConfigId<ShopItemConfig>> WatchVideoEvent;
    Signal<ConfigId<ShopItemConfig>> BuyEvent;
    Signal<ConfigId<ShopItemConfig>> AltBuyEvent;
    Signal<ConfigId<ShopItemConfig>> ViewEvent;

    virtual void SetOffers(const std::vector<Ptr<IOfferStoreData>>& offers) = 0;
    virtual void ClearItemViews() = 0;
    // The result is borrowed from the view, which keeps the cards. Don't hold it past
    // ClearItemViews; ask GetItemView again instead.
    virtual IUniversalEventShopItemView* CreateItemView(ConfigId<ShopItemConfig> item) = 0;
    // Null when the item has no view.
    virtual IUniversalEventShopItemView* GetItemView(ConfigId<ShopItemConfig> item) = 0;
    // Null without a block.
    virtual IDailyRewardGeneratorView* GeneratorView() = 0;
    virtual void ShowGenerator() = 0;
    virtual void HideGenerator() = 0;
};

class IUniversalEventShopItemView {
public:
    virtual ~IUniversalEventShopItemView() = default;

    virtual void SetTitle(const std::string& text) = 0;
    virtual void SetIcon(AssetId<Sprite> icon) = 0;
    virtual void SetBack(AssetId<Sprite> backSprite, Color color) = 0;
    // The four ShowPrice overloads differ in their number of arguments: four or two for a currency
    // amount, three or one for a ready price text. The longer form of each pair adds how many
    // purchases are left out of max; for example, left 2 and max 5.
    virtual void ShowPrice(const Ptr<CurrencyConfig>& currency, int32_t value, int32_t left, int32_t max) = 0;
    virtual void ShowPrice(const Ptr<CurrencyConfig>& currency, int32_t value) = 0;
    virtual void ShowPrice(const std::string& price, int32_t left, int32_t max) = 0;
    virtual void ShowPrice(const std::string& price) = 0;
    virtual void ShowLocked(int32_t max) = 0;
    virtual void ShowFree() = 0;
    virtual void ShowAdv(int32_t left, int32_t max) = 0;
    virtual void ShowGift() = 0;
    // Takes the span that is left, not the moment it ends. A card that just prints it goes stale,
    // so the caller has to call again as time passes.
    virtual void ShowNextAvailableTime(TimeSpan remaining) = 0;
    // The alternative purchase is set apart from the main control, so a card can show a price and
    // this one together. When an item has no alternative, call HideAlt, or a card filled earlier
    // may keep the old offer.
    virtual void ShowAlt(const Ptr<CurrencyConfig>& currency, int32_t value) = 0;
    virtual void ShowAlt(const std::string& price) = 0;
    virtual void HideAlt() = 0;
};

struct UniversalEventShopPresenterParameters : Object, IPresenterParameters {
    ConfigId<AbstractStoreConfig> Shop;
    // A plain list of ids, while the config has an optional list of links. A missing list and an
    // empty one can't be told apart from here on.
    std::vector<ConfigId<ClientTagConfig>> OfferTags;
    SpriteLink ShopItemDefaultBack;
    Color ShopItemDefaultColor = Color::White;
    // A list, not a map, so nothing in the type stops two entries from naming the same item. Code
    // that looks up a look has to settle which one wins.
    std::vector<Ptr<ShopItemVisual>> ShopItemsVisual;
    DailyRewardGeneratorConfigLinkSafe DailyRewardGenerator;
    PresenterConfigLinkSafe DailyRewardOfferPresenter;
};

// The universal event's shop: the items of one store, each with its look and its way to be had (soft currency, real
// money, a gift, or free after a video within a limit), the alternative purchase of a pack, the offers of its tags and
// the generator's block. It lives while the pass's shop rule runs.
class UniversalEventShopPresenter final : public AbstractPresenter<IUniversalEventShopView> {
public:
    // Groups the managers that the presenter needs while it runs. As an aggregate it can be filled
    // by position, so a change in the order of its members has to be matched wherever it is filled
    // that way.
    struct Services {
        Ref<IOfferManager> Offers;
        Ref<IShopManager> Shop;
        Ref<ILimitManager> Limits;
        Ref<IIronSourceAdManager> Ads;
        Ref<ITimeManager> Time;
        Ref<IWindowManager> Windows;
        Ref<IViewManager> Views;
    };

    UniversalEventShopPresenter(Services services, Ptr<IStore> store, Ptr<UniversalEventShopPresenterParameters> p,
                                Ref<IRuleData> rule, IDailyRewardGeneratorData* generator);

    // The card is passed in rather than looked up, so the same code can fill one that
    // CreateItemView has just made or one that GetItemView found. The second call may give null,
    // which matters before the card is used.
    void UpdateItem(ConfigId<ShopItemConfig> id, IUniversalEventShopItemView* itemView);

protected:
    void DoOpen(IUniversalEventShopView& view) override;
    void DoClose(IUniversalEventShopView& view) override;

private:
    void UpdateOffers();
    void UpdateItems();
    void ClearItems();
    void OnSecond();
    void OnTake(ConfigId<ShopItemConfig> id);
    void OnWatchVideo(ConfigId<ShopItemConfig> id);
    void OnBuy(ConfigId<ShopItemConfig> id);
    void OnAltBuy(ConfigId<ShopItemConfig> id);
    void OnView(ConfigId<ShopItemConfig> id);
    // No value and an empty list are different results: the first says there is no reward result
    // at all, the second that there is one with nothing in it.
    void AfterBuy(ConfigId<ShopItemConfig> id, const std::optional<RewardResultBase::List>& rewards);
    void OnRuleChanged();

    Services _services;
    Ptr<IStore> _store;
    Ptr<UniversalEventShopPresenterParameters> _parameters;
    Ref<IRuleData> _rule;
    Ptr<DailyRewardGeneratorPresenter> _generator;
    // The presenter's own list of items. The cards are kept separately in the view, so when this
    // list changes the cards have to be cleared and created again to match.
    std::vector<Ptr<ShopItemConfig>> _items;
    Action _conditionChanged;
    // Keep the tokens below the other members. C++ destroys members in reverse order, so the
    // tokens go first, while the items, the generator's presenter, the rule and the services still
    // exist.
    Token _refresh;
    Token _activated;
    Token _deactivated;
    Token _ruleChanged;
    Token _second;
};

class UniversalEventShopPresenterFactory final : public Object,
                                                 public IPresenterFactory<UniversalEventShopPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<UniversalEventShopPresenterParameters>& parameters) override;
    // Returns its own result, so a true answer from CanOpen doesn't prove that the screen has
    // opened; check this one too.
    bool Open(PrefabId prefab, const Ptr<UniversalEventShopPresenterParameters>& parameters,
              bool pushCurrentToStack) override;

private:
    Ref<IOfferManager> _offerManager;
    Ref<IShopManager> _shopManager;
    Ref<ILimitManager> _limitManager;
    Ref<IIronSourceAdManager> _adManager;
    Ref<ITimeManager> _timeManager;
    Ref<IWindowManager> _windowManager;
    Ref<IViewManager> _viewManager;
    // These last three managers aren't in the presenter's Services. The presenter gets a rule and
    // a generator instead, so it doesn't depend on how they are found.
    Ref<IBattlePassManager> _battlePassManager;
    Ref<IRuleManager> _ruleManager;
    Ref<IDailyBonusManager> _dailyBonusManager;
};

class UniversalEventShopPresenterConfig final
    : public PresenterConfig<UniversalEventShopPresenterParameters, UniversalEventShopPresenterFactory> {
public:
    StoreConfigLinkSafe Shop;
    // Optional, so a config may leave the list out. Check for a value before going through it: the
    // parameters hold a plain vector, which can't express a missing list. The same goes for
    // ShopItemsVisual.
    std::optional<std::vector<ClientTagConfigLinkSafe>> OfferTags;
    SpriteLink ShopItemDefaultBack;
    Color ShopItemDefaultColor = Color::White;
    std::optional<std::vector<Ptr<ShopItemVisual>>> ShopItemsVisual;
    DailyRewardGeneratorConfigLinkSafe DailyRewardGenerator;
    PresenterConfigLinkSafe DailyRewardOfferPresenter;

    static void Describe(Fields<UniversalEventShopPresenterConfig>& f);

protected:
    Ptr<UniversalEventShopPresenterParameters> Parameters() const override;
};

// One shop item's card.
class UniversalEventShopItemView final : public Component, public IUniversalEventShopItemView {
public:
    // The card's interface has no signals, so a presenter that holds only the interface can't hear
    // these. They have to be passed on through the shop view's signals of the same names.
    Signal<ConfigId<ShopItemConfig>> TakeEvent;
    Signal<ConfigId<ShopItemConfig>> WatchVideoEvent;
    Signal<ConfigId<ShopItemConfig>> BuyEvent;
    Signal<ConfigId<ShopItemConfig>> AltBuyEvent;
    Signal<ConfigId<ShopItemConfig>> ViewEvent;

    static void Describe(Fields<UniversalEventShopItemView>& f);

    // Call this before the card can be tapped. Until then the actions below send a default id,
    // which names no item that was chosen for the card.
    void SetItem(ConfigId<ShopItemConfig> item) { _item = item; }
    ConfigId<ShopItemConfig> Item() const { return _item; }
    // Each action reads the item at the moment of the tap. If a card is set to item A and later to
    // item B, a tap after the change sends B, with no need to subscribe again.
    void ActionTake() { TakeEvent(_item); }
    void ActionWatchVideo() { WatchVideoEvent(_item); }
    void ActionBuy() { BuyEvent(_item); }
    void ActionAltBuy() { AltBuyEvent(_item); }
    void ActionView() { ViewEvent(_item); }

    void SetTitle(const std::string& text) override;
    void SetIcon(AssetId<Sprite> icon) override;
    void SetBack(AssetId<Sprite> backSprite, Color color) override;
    void ShowPrice(const Ptr<CurrencyConfig>& currency, int32_t value, int32_t left, int32_t max) override;
    void ShowPrice(const Ptr<CurrencyConfig>& currency, int32_t value) override;
    void ShowPrice(const std::string& price, int32_t left, int32_t max) override;
    void ShowPrice(const std::string& price) override;
    void ShowLocked(int32_t max) override;
    void ShowFree() override;
    void ShowAdv(int32_t left, int32_t max) override;
    void ShowGift() override;
    void ShowNextAvailableTime(TimeSpan remaining) override;
    void ShowAlt(const Ptr<CurrencyConfig>& currency, int32_t value) override;
    void ShowAlt(const std::string& price) override;
    void HideAlt() override;

private:
    // Five neighbouring flags of one type, so the compiler won't notice two that are swapped. For
    // example, false, false, true, false, false asks for buy alone. The alternative button has no
    // flag here; ShowAlt and HideAlt deal with it.
    void Controls(bool ad, bool time, bool buy, bool real, bool gift);
    void SetPlate(const std::string& text, bool active);

    Ref<Label> _title;
    Ref<Image> _icon;
    Ref<Image> _backImage;
    Ref<Image> _backGlow;
    Ref<PriceButton> _advButton;
    Ref<Label> _availableTime;
    Ref<ButtonController> _giftButton;
    Ref<PriceButton> _buyButton;
    Ref<ButtonController> _buyRealButton;
    Ref<ButtonController> _altBuyButton;
    std::string _freePriceText;
    std::string _adPriceText;
    std::string _giftPriceText;
    std::string _timeFormat;
    ConfigId<ShopItemConfig> _item;
};

// The generator's block at the top of the shop.
class DailyRewardGeneratorShopItem final : public Component, public IDailyRewardGeneratorView {
public:
    // FinishEvent and StartEvent aren't part of the block's interface, so its presenter can't see
    // them. The shop view can, because it holds the concrete type.
    Signal<> FinishEvent;
    Signal<> StartEvent;

    static void Describe(Fields<DailyRewardGeneratorShopItem>& f);

    // Raises the signal on every call without looking at the block's state, so two quick taps send
    // two events. Any guard against a repeated request belongs to the listener.
    void ActionClick() { CollectEvent(); }

    void SetScores(int32_t scores) override;
    void SetCallToAction(bool value) override;
    void SetCanComplete(bool value) override;
    void StartCompleteAnimation(const RewardResultBase::List& rewards) override;
    void StartMoveToTopAnimation() override;

    void OnEnable() override;

private:
    Ref<RectTransform> _content;
    Ref<Image> _scoresIcon;
    Ref<Label> _scoresCountText;
    Ref<SceneObject> _completed;
    Ref<ButtonController> _rewardButton;
    std::string _openLabel;
    std::string _collectLabel;
    BattlePassConfigLink _battlePassConfig;
};

// The shop screen.
class UniversalEventShopView final : public ScreenView<IUniversalEventShopView> {
public:
    static void Describe(Fields<UniversalEventShopView>& f);

    void SetOffers(const std::vector<Ptr<IOfferStoreData>>& offers) override;
    void ClearItemViews() override;
    IUniversalEventShopItemView* CreateItemView(ConfigId<ShopItemConfig> item) override;
    IUniversalEventShopItemView* GetItemView(ConfigId<ShopItemConfig> item) override;
    // Reads the field on each call and creates nothing, so the result follows whatever block the
    // field refers to at that time.
    IDailyRewardGeneratorView* GeneratorView() override { return _dailyRewardGeneratorItem.Get(); }
    void ShowGenerator() override;
    void HideGenerator() override;

    // For the tests: the card of an item, or null.
    Ref<UniversalEventShopItemView> ItemView(ConfigId<ShopItemConfig> item) const;

    void OnCreate() override;

protected:
    void BeforeOpen() override;
    void AfterClose() override;

private:
    Ref<OffersPanel> _offersPanel;
    Ref<RectTransform> _itemsContainer;
    SceneObjectLinkSafe _shopItemPrefab;
    Ref<RectTransform> _questItemContainer;
    SceneObjectLinkSafe _questItemPrefab;
    Ref<DailyRewardGeneratorShopItem> _dailyRewardGeneratorItem;
    // One card for each key, so the same item can't have two entries. Iteration goes by key, not
    // by the store's order, so don't rely on it to lay out the cards.
    std::map<uint32_t, Ref<UniversalEventShopItemView>> _items;
    Token _generatorStart;
    Token _generatorFinish;
};

// The drop rates of a shop item's cards.
class ICardDropRatesView : public IWindowView {
public:
    // Set the count before asking for cards. With a count of 3 the valid indexes are 0, 1 and 2.
    virtual void SetCardCount(int32_t count) = 0;
    // Null past the end.
    virtual DropRatesItem* GetCardView(int32_t index) = 0;
    virtual void SetDescription(const std::string& description) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetIcon(const SpriteLink& icon) = 0;
};

class CardDropRatesPresenter final : public Object, public IWindowPresenter<ICardDropRatesView> {
public:
    // Takes both arguments by value and moves them in, so later changes to the caller's own vector
    // don't reach the popup.
    CardDropRatesPresenter(Ptr<IRewardObject> reward, std::vector<PlanePackRatesData> rows)
        : _reward(std::move(reward)), _rows(std::move(rows)) {}

    // The floor of the rate in whole percents.
    static std::string RateText(float dropRate);

    void OnOpen(ICardDropRatesView& view) override;
    // Nothing to undo: the presenter's members are only the reward and the rows, with no pointer
    // to the view and no token.
    void OnClose(ICardDropRatesView&) override {}

private:
    Ptr<IRewardObject> _reward;
    // As rates are rounded down for display, the shown numbers may add up to less than 100: 33.4,
    // 33.3 and 33.3 percent each show as 33, which makes 99.
    std::vector<PlanePackRatesData> _rows;
};

class CardDropRatesView final : public PopupContentView<ICardDropRatesView> {
public:
    static void Describe(Fields<CardDropRatesView>& f);

    void SetCardCount(int32_t count) override;
    DropRatesItem* GetCardView(int32_t index) override;
    void SetDescription(const std::string& description) override;
    void SetTitle(const std::string& title) override;
    void SetIcon(const SpriteLink& icon) override;

private:
    Ref<Label> _description;
    Ref<Image> _icon;
    Ref<RectTransform> _container;
    SceneObjectLinkSafe _prefab;
    std::vector<Ref<DropRatesItem>> _cardViews;
};

} // namespace corvane
