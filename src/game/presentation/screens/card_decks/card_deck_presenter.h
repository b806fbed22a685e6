#pragma once

#include "base/signal.h"
#include "base/token.h"
#include "game/ground/content/configs/config_link.h"
#include "game/ground/windows/presenter.h"
#include "game/presentation/screens/card_decks/card_decks_presenter.h"

#include <vector>

namespace corvane {

class BattlePassConfig;
class CardCollectionConfig;
class IGameEventData;
class IGameEventManager;
class IItemManager;
class ILimitManager;
class IServerManager;
class IShopManager;
class ITimeManager;
class IUniSlot;
class IWindowManager;
class ShopItemConfigPrice;
class UnislotData;
struct PriceItemData;

// One deck as its presenter sees it: a row of card slots under the deck's title, the scores that collecting it brings,
// the collect group and the panel that sells the missing cards.
class ICardDeckView {
public:
    virtual ~ICardDeckView() = default;

    Signal<> CollectEvent;
    Signal<> InfoEvent;
    Signal<> BuyLackingCardsEvent;

    virtual void SetCardViewCount(int32_t count) = 0;
    virtual void ClearSlots() = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetAvailableCollect(bool value) = 0;
    virtual void SetBattlePassScore(int32_t score, const std::string& currencyId) = 0;
    virtual IUniSlot* GetCardView(int32_t index) = 0;
    virtual void SetBuyMode(bool value, bool instant) = 0;
    virtual void SetBuyAvailable(const PriceItemData& priceData) = 0;
    virtual void SetBuyTimer(TimeSpan remaining) = 0;
    virtual void SetCollectCount(int32_t count) = 0;
};

// One card in a universal slot: owned with its count and new mark, or missing in the disabled look, with the sale
// mark while its deck sells it.
class CardPresenter final : public Object {
public:
    using ClickCallback = Callback<void(const Ptr<Object>&)>;

    CardPresenter(Ref<IItemManager> itemManager, Ptr<CardItemConfig> cardConfig);

    const Ptr<CardItemConfig>& Card() const { return _cardConfig; }

    void OnOpen(IUniSlot& view);
    void OnClose() { _view = nullptr; }
    // Without a callback a tap opens the card's info.
    void UpdateView(bool showNew, bool showSale, ClickCallback callback);

private:
    void InitSlotData(UnislotData& slotData) const;
    void ShowInfo(const Ptr<Object>&);

    Ref<IItemManager> _itemManager;
    Ptr<CardItemConfig> _cardConfig;
    Ref<IUniSlot> _view;
};

// One deck of the card decks screen: its cards, its collect action and the sale of its missing cards while the
// lacking-card event runs and the deck's limit allows.
class CardDeckPresenter final : public Object {
public:
    struct Managers {
        Ref<IItemManager> Items;
        Ref<ILimitManager> Limits;
        Ref<IWindowManager> Windows;
        Ref<IGameEventManager> GameEvents;
        Ref<IShopManager> Shop;
        Ref<ITimeManager> Time;
        Ref<IServerManager> Server;
    };

    CardDeckPresenter(ConfigId<BattlePassConfig> battlePassConfig, Managers managers,
                      Ptr<CardCollectionConfig> collection, Callback<void(const Ptr<CardCollectionConfig>&)> collect,
                      CardDecksPresenterParameters parameters);

    const Ptr<CardCollectionConfig>& Collection() const { return _collection; }

    void OnOpen(ICardDeckView& view);
    void OnClose(ICardDeckView& view);
    void UpdateView();
    bool HasOffer() const;
    bool CardsCollected() const;
    int32_t GetLackingCardCount() const;
    // Every missing card at once: the unit price times their number.
    Ptr<ShopItemConfigPrice> GetBuyPrice() const;
    int32_t Sets() const;

private:
    struct Sale {
        bool LimitOk = true;
        bool ShowLimit = false;
        std::string LimitText;
    };

    void UpdateHeader(bool instant);
    void UpdateBuyPanel(bool instant);
    Sale SaleState() const;
    bool AnyOwned() const;
    void OnSecond();
    void OnLackingGameEventChanged(IGameEventData& gameEvent);
    void BuyLackingCards();
    void ShowBuyConfirm(const Ptr<Object>&);

    ConfigId<BattlePassConfig> _battlePassConfig;
    Managers _managers;
    Ptr<CardCollectionConfig> _collection;
    std::vector<Ptr<CardPresenter>> _cards;
    Callback<void(const Ptr<CardCollectionConfig>&)> _collect;
    Ref<IGameEventData> _lackingGameEvent;
    CardDecksPresenterParameters _parameters;
    Ref<ICardDeckView> _view;
    std::vector<Token> _tokens;
    bool _buyWaiting = false; // The purchase's loading window is up.
};

} // namespace corvane
