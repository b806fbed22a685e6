#pragma once

#include "base/signal.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_views.h"
#include "game/model/economy/offers/offer_popup_data.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/presentation/kit/widgets/scroll/round_page_item.h"

#include <string>
#include <vector>

namespace corvane {

class IBattlePassManager;
class IGameEventData;
class IGameEventManager;
class IOfferFeatureView;
class IOfferManager;
class IOfferStoreData;
class IViewManager;
class Label;
class OfferFeatureView;
class OfferStoreItem;
class RoundPageScroll;
class UniSlot;

class DecksOfferPresenterParameters final : public OfferPresenterParameters {};

// The deck offer popup as its presenter sees it.
class IDecksOfferView : public IWindowView {
public:
    Signal<> BuyEvent;
    Signal<int> PageChangedEvent;

    virtual void SetItemTitle(const std::string& title) = 0;
    virtual void SetPrice(const std::string& price) = 0;
    virtual void SetFeatureCount(int count) = 0;
    // None past the end.
    virtual IOfferFeatureView* GetFeatureView(int index) = 0;
    virtual void SetData(std::vector<Ptr<Object>> items) = 0;
};

// Sells the packs of one offer store during the battle pass, a page each: the shown pack's title, price and features.
// Buying switches the pass's event on first when it waits for that, buys the shown pack as a plain shop purchase and
// shows the cards, then the rest, in the rewards popup.
class DecksOfferPresenter final : public Object, public IWindowPresenter<IDecksOfferView> {
public:
    DecksOfferPresenter(Ref<IShopManager> shopManager, Ptr<IOfferStoreData> offer, Ref<IGameEventData> gameEvent);

    void OnOpen(IDecksOfferView& view) override;
    void OnClose(IDecksOfferView& view) override;

    // None without an offer or past its items.
    Ptr<OfferStoreItem> CurrentItem() const;
    int CurrentItemIndex() const { return _currentItemIndex; }

private:
    void ShowCurrentItem();
    void OnPageChanged(int index);
    void Buy();
    void BuyCurrent();
    void OnBought(const IShopManager::Results& results);

    Ptr<IOfferStoreData> _offer;
    Ref<IGameEventData> _gameEvent;
    IDecksOfferView* _view = nullptr;
    int _currentItemIndex = 0;
    Ref<IShopManager> _shopManager;
};

// Opens the deck offer popup during the active battle pass; nothing without one.
class DecksOfferPresenterFactory final : public Object, public IPresenterFactory<DecksOfferPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<DecksOfferPresenterParameters>& parameters) override;
    bool Open(PrefabId prefab, const Ptr<DecksOfferPresenterParameters>& parameters, bool pushCurrentToStack) override;
    void Preload(PrefabId, const Ptr<DecksOfferPresenterParameters>&) override {}

private:
    Ref<IViewManager> _viewManager;
    Ref<IOfferManager> _offerManager;
    Ref<IShopManager> _shopManager;
    Ref<IGameEventManager> _gameEventManager;
    Ref<IBattlePassManager> _battlePassManager;
};

class DecksOfferPresenterConfig final
    : public PresenterConfig<DecksOfferPresenterParameters, DecksOfferPresenterFactory> {
public:
    OfferStoreConfigLink OfferConfig;

    static void Describe(Fields<DecksOfferPresenterConfig>& f);

protected:
    Ptr<DecksOfferPresenterParameters> Parameters() const override;
};

// The deck offer popup: a pager of the offer's packs, the shown pack's title, price and feature lines, and buy.
class DecksOfferView final : public WindowView<IDecksOfferView> {
public:
    static void Describe(Fields<DecksOfferView>& f);

    void SetItemTitle(const std::string& title) override;
    void SetPrice(const std::string& price) override;
    void SetFeatureCount(int count) override;
    IOfferFeatureView* GetFeatureView(int index) override;
    void SetData(std::vector<Ptr<Object>> items) override;

    void ActionBuy() { BuyEvent(); }

    const Ref<RoundPageScroll>& ItemsScroll() const { return _itemsScroll; }
    const Ref<Label>& ItemTitle() const { return _itemTitle; }
    const Ref<Label>& Price() const { return _price; }

protected:
    IDecksOfferView& View() override { return *this; }
    void BeforeOpen() override;
    void AfterClose() override;

private:
    void OnScrollPageChanged(int index) { PageChangedEvent(index); }

    Ref<Label> _itemTitle;
    Ref<Label> _price;
    Ref<RoundPageScroll> _itemsScroll;
    std::vector<Ref<OfferFeatureView>> _featureViews;
};

// A page of the deck offer popup: the pack's picture and its reward in a slot.
class DecksOfferPageItem final : public RoundPageItem {
public:
    static void Describe(Fields<DecksOfferPageItem>& f);

    void SetData(const Ptr<Object>& data) override;

private:
    Ref<UniSlot> _slot;
};

} // namespace corvane
