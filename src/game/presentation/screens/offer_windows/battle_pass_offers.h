/*
 * Declares the battle pass offers window: a scroller of offer pages, the presenter behind the
 * window, and the factory and config that open it. A page's view raises signals, and its page
 * presenter passes buying and closing on through the two actions given to its constructor. The
 * window presenter keeps the data of the pages together with the index of the current one, which
 * tells a purchase what to buy. The config turns its fields into a parameters object, which the
 * factory takes when it opens the window.
 */
#pragma once

#include "base/signal.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/presenter_config.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/presentation/kit/widgets/scroll/common_popup_container_view.h"
#include "game/presentation/kit/widgets/scroll/round_page_view.h"
#include "game/presentation/screens/offer_windows/offer_params.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

// Forward declarations are enough while these types appear here as pointers, references or
// template arguments. A source that calls them, or converts OfferFeatureView to IOfferFeatureView,
// needs the full definitions.
class BattlePassConfig;
class IBattlePassManager;
class IDailyBonusManager;
class IDailyRewardGeneratorData;
class IGameEventData;
class IGameEventManager;
class IItemManager;
class IOfferFeatureView;
class IOfferManager;
class IOfferStoreData;
class IViewManager;
class Label;
class OfferFeatureView;
class UI3DController;
class UniSlot;

// A page of the battle pass offers as its presenter sees it.
class IBattlePassOfferView : public IRoundPageView {
public:
    // The signals carry no arguments, so a listener has to know by other means which page was
    // clicked.
    Signal<> BuyEvent;
    Signal<> CloseEvent;
    Signal<> OpenDetailedEvent;

    virtual void SetFeatureCount(int count) = 0;
    // None past the end.
    virtual IOfferFeatureView* GetFeatureView(int index) = 0;
    virtual void SetOfferRewardCount(int count) = 0;
    virtual Ref<UniSlot> GetOfferRewardView(int index) = 0;
    virtual void SetBattlePassRewardCount(int count) = 0;
    virtual Ref<UniSlot> GetBattlePassRewardView(int index) = 0;
    virtual void SetPlus(bool value) = 0;
    virtual void SetMinLevel(int level) = 0;
    virtual void SetDailyBonus(int currentCount, int allCount) = 0;
    virtual void SetPreviousOffer(bool value) = 0;
    virtual void SetAltCrystals(int count) = 0;
    virtual void SetPrice(const std::string& price) = 0;
    virtual void SetShipPrefab(AssetId<SceneObject> ship) = 0;
};

// Fills one page: the offer's price, the plus and owned marks, the daily bonus and level lines, the pass's main ship,
// the offer's features and rewards, the crystals that its hidden rewards give instead, and the pass's premium rewards.
class BattlePassOfferPresenter final : public Object, public IRoundPagePresenter<IBattlePassOfferView> {
public:
    // A page knows nothing of its neighbours, so whether an offer precedes it is passed in, as are
    // the actions for buying and closing, which concern the whole window.
    BattlePassOfferPresenter(ConfigId<BattlePassConfig> battlePassConfig, Ptr<IOfferStoreData> offer,
                             Ref<IShopManager> shopManager, IDailyRewardGeneratorData* generator,
                             OfferParams parameters, bool hasPreviousOffer, Action buy, Action close);

    void OnOpen(IBattlePassOfferView& view) override;
    void OnClose(IBattlePassOfferView& view) override;

    std::string GetPrice() const;

private:
    void OnBuy() { _buy(); }
    void OnCloseClick() { _close(); }
    void OnOpenDetailed();
    // Both fill methods write to the view they are given and are const, so they cannot change the
    // presenter's own fields.
    void FillOfferRewards(IBattlePassOfferView& view) const;
    void FillBattlePassRewards(IBattlePassOfferView& view, const BattlePassConfig& pass) const;

    ConfigId<BattlePassConfig> _battlePassConfig;
    Ptr<IOfferStoreData> _offer;
    Ref<IShopManager> _shopManager;
    // A raw pointer that does not keep the generator alive, so its owner must outlast this
    // presenter's use of it.
    IDailyRewardGeneratorData* _generator = nullptr;
    OfferParams _parameters;
    bool _hasPreviousOffer = false;
    Action _buy;
    Action _close;
    // Null until a view is assigned, and not owned.
    IBattlePassOfferView* _view = nullptr;
};

struct BattlePassOffersPresenterParameters : Object, IPresenterParameters {
    std::vector<OfferParams> Offers;
    AssetId<SceneObject> RoundPageItem;
};

// The battle pass offers: a page for each configured offer that is available now, in the configured order. Buying
// switches the pass's event on first when it waits for that, then buys the page shown last and shows the pass, the
// cards and the rest in the rewards popup.
class BattlePassOffersPresenter final : public Object, public IWindowPresenter<ICommonPopupContainerView> {
public:
    struct OfferData {
        // Makes a page's presenter on demand, so the list can describe pages whose presenters do
        // not exist yet. Calling an empty function would throw std::bad_function_call.
        std::function<Ptr<BattlePassOfferPresenter>()> PresenterFactory;
        Ptr<IOfferStoreData> Offer;
        bool HasPreviousOffer = false;
        OfferParams Params;
    };

    BattlePassOffersPresenter(Ref<IOfferManager> offerManager, Ref<IDailyBonusManager> dailyBonusManager,
                              Ref<IItemManager> itemManager, Ref<IShopManager> shopManager,
                              ConfigId<BattlePassConfig> battlePassConfig, const std::vector<OfferParams>& offers,
                              AssetId<SceneObject> roundPageItem, Ref<IGameEventData> gameEvent);

    void OnOpen(ICommonPopupContainerView& view) override;
    void OnClose(ICommonPopupContainerView& view) override;

    void Buy();
    void Close();

    // The reference points into the presenter, so it must not be kept longer than the presenter
    // lives.
    const std::vector<OfferData>& Pages() const { return _offersData; }
    // Starts at 0 even when there are no pages, so compare it with the size of Pages() before
    // using it as an index.
    int OfferIndex() const { return _offerIndex; }

private:
    // Stores the index unchecked; range checks are left to the code that reads it.
    void OnPageChanged(int index) { _offerIndex = index; }
    void BuyShown();
    // Receives the bought page's data as an argument, so the answer need not rely on _offerIndex,
    // which a scroll may have moved since the purchase began.
    void OnBought(const OfferData& data, bool success, const IShopManager::Results& results);

    // Page indices count available offers, not configured ones. With three configured offers and
    // the second unavailable there are two pages, and index 1 is the third configured offer.
    std::vector<OfferData> _offersData;
    AssetId<SceneObject> _roundPageItem;
    Ref<IGameEventData> _gameEvent;
    ICommonPopupContainerView* _view = nullptr;
    int _offerIndex = 0;
    // Held as a loaded config, while the page presenters hold the ConfigId.
    Ptr<BattlePassConfig> _battlePassConfig;
};

// Opens the battle pass offers of the active pass; nothing without one.
class BattlePassOffersPresenterFactory final : public Object,
                                               public IPresenterFactory<BattlePassOffersPresenterParameters> {
public:
    // No constructor takes the managers below; they arrive through the dependencies requested
    // here, so Open cannot do its work before that.
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<BattlePassOffersPresenterParameters>& parameters) override;
    bool Open(PrefabId prefab, const Ptr<BattlePassOffersPresenterParameters>& parameters,
              bool pushCurrentToStack) override;
    // Deliberately empty: the interface asks for it, but calling it loads nothing in advance.
    void Preload(PrefabId, const Ptr<BattlePassOffersPresenterParameters>&) override {}

private:
    Ref<IViewManager> _viewManager;
    Ref<IOfferManager> _offerManager;
    Ref<IShopManager> _shopManager;
    Ref<IDailyBonusManager> _dailyBonusManager;
    Ref<IItemManager> _itemManager;
    Ref<IGameEventManager> _gameEventManager;
    Ref<IBattlePassManager> _battlePassManager;
};

class BattlePassOffersPresenterConfig final
    : public PresenterConfig<BattlePassOffersPresenterParameters, BattlePassOffersPresenterFactory> {
public:
    // In page order.
    std::optional<std::vector<std::optional<OfferParams>>> Offers;
    SceneObjectLinkSafe RoundPageItem;

    static void Describe(Fields<BattlePassOffersPresenterConfig>& f);

protected:
    // Offers can be absent as a whole or entry by entry, while the parameters hold plain
    // OfferParams, so the conversion has to settle both cases.
    Ptr<BattlePassOffersPresenterParameters> Parameters() const override;
};

// A page of the battle pass offers.
class BattlePassOfferView final : public Component, public IBattlePassOfferView {
public:
    static void Describe(Fields<BattlePassOfferView>& f);

    void SetFeatureCount(int count) override;
    IOfferFeatureView* GetFeatureView(int index) override;
    void SetOfferRewardCount(int count) override;
    Ref<UniSlot> GetOfferRewardView(int index) override;
    void SetBattlePassRewardCount(int count) override;
    Ref<UniSlot> GetBattlePassRewardView(int index) override;
    void SetPlus(bool value) override;
    void SetMinLevel(int level) override;
    void SetDailyBonus(int currentCount, int allCount) override;
    void SetPreviousOffer(bool value) override;
    void SetAltCrystals(int count) override;
    void SetPrice(const std::string& price) override;
    void SetShipPrefab(AssetId<SceneObject> ship) override;
    void Clear() override;
    void Destroy() override;

    // The three Action methods just raise the interface's signals; what a click leads to is
    // decided by whoever listens.
    void ActionBuy() { BuyEvent(); }
    void ActionClose() { CloseEvent(); }
    void ActionOpenDetailed() { OpenDetailedEvent(); }

    // The const reference stops callers from adding or removing slots, though they can still reach
    // the slots themselves.
    const std::vector<Ref<UniSlot>>& OfferSlots() const { return _offerSlots; }
    const std::vector<Ref<UniSlot>>& BattlePassSlots() const { return _battlePassSlots; }
    const Ref<Label>& AltCrystals() const { return _altCrystals; }

private:
    // The list comes in by non-const reference, so one helper can serve both the offer slots and
    // the pass slots.
    void LaySlots(std::vector<Ref<UniSlot>>& slots, int count, const Ref<SceneObject>& parent);

    Ref<Label> _price;
    std::vector<Ref<OfferFeatureView>> _featureViews;
    Ref<SceneObject> _offerRewardsContainer;
    Ref<SceneObject> _battlePassRewardsContainer;
    int _maxBattlePassRewards = 8;
    SceneObjectLinkSafe _unislotPrefab;
    Ref<UI3DController> _shipHolder;
    std::vector<Ref<SceneObject>> _plusItems;
    std::vector<Ref<SceneObject>> _previousOfferBuyItems;
    std::vector<Ref<SceneObject>> _previousOfferNotBuyItems;
    Ref<Label> _minLevel;
    Ref<Label> _allDailyBonus;
    Ref<Label> _altCrystals;
    std::string _altCrystalsFormat;
    std::string _minLevelFormat;
    std::string _allDailyBonusFormat;
    std::vector<Ref<UniSlot>> _offerSlots;
    std::vector<Ref<UniSlot>> _battlePassSlots;
};

// The page item of the battle pass offers' scroller.
class BattlePassOfferPopupScrollItem final : public RoundPageView<BattlePassOfferPresenter, IBattlePassOfferView> {
public:
    static void Describe(Fields<BattlePassOfferPopupScrollItem>& f) {
        // This class adds no fields of its own, but the base's must still be described for this
        // type.
        f.Base<RoundPageView<BattlePassOfferPresenter, IBattlePassOfferView>>();
    }
};

} // namespace corvane
