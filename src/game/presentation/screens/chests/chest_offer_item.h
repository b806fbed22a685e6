#pragma once

#include "base/signal.h"
#include "engine/scene/component.h"
#include "game/ground/content/assets/asset_id.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/presentation/kit/widgets/panels/panel.h"

#include <string>

namespace corvane {

class ChestConfig;
class ChestOfferCollectionItem;
class ChestQueueConfig;
class CurrencyConfig;
class IChestQueueManager;
class IRewardObject;
class LoadWindow;
class ShopItemConfig;
class Sprite;
class UniSlot;

// One shop tile of the chest screen as its presenter sees it.
class IChestOfferItemView {
public:
    Signal<> BuyChestOfferEvent;
    Signal<> BuyLimitedOfferEvent;
    Signal<> BuyOfferEvent;

    virtual ~IChestOfferItemView() = default;

    virtual void SetChestOffer(const Ptr<Sprite>& image) = 0;
    virtual void SetChestOfferWithReward(const Ptr<Sprite>& image, const Ptr<const IRewardObject>& reward) = 0;
    virtual void SetLimitedOffer(const Ptr<Sprite>& image) = 0;
    virtual void SetOffer(const Ptr<Sprite>& image) = 0;
    virtual void Hide() = 0;
    virtual void SetBuy(const std::string& priceText) = 0;
    virtual void ShowReward(const Ptr<CurrencyConfig>& currency, int32_t count, int32_t baseCount) = 0;
    virtual void HideReward() = 0;
};

// One of the chest screen's shop tiles: the best of the queue's collection offer for this slot, a limited default
// offer and a plain default offer, with its price and currency amount, and its purchase.
class ChestOfferItemPresenter final : public Object {
public:
    static constexpr float LoadLifetime = 999999;

    ChestOfferItemPresenter(Ptr<ChestQueueConfig> queue, Ptr<ChestConfig> chest, Ptr<ChestOfferCollectionItem> item,
                            const Ptr<ShopItemConfig>& defaultShopItem, Action openCallback,
                            Ref<IChestQueueManager> chestQueueManager, Ref<IShopManager> shopManager);
    ~ChestOfferItemPresenter() override;

    void OnOpen(IChestOfferItemView& view);
    void OnClose(IChestOfferItemView& view);
    void Refresh(IChestOfferItemView& view);

    bool Locked() const { return _locked; }

private:
    void RefreshView();
    void OnOfferChanged(const Ptr<ChestQueueConfig>& queue);
    void OnBought(const Ptr<ShopItemConfig>& item, const RewardResultBase::List& results);
    void OnBuyChestOffer();
    void OnBuyLimitedOffer() { BuyDefault(_defaultLimitedItem); }
    void OnBuyOffer() { BuyDefault(_defaultItem); }
    void BuyDefault(const Ptr<ShopItemConfig>& item);
    void ShowLoad();
    void HideLoad();
    void OnChestOfferBought(const IShopManager::Results& results);
    void OnDefaultBought(const IShopManager::Results& results);
    void RemoveBuySubscriptions(IChestOfferItemView& view);

    Ref<IChestQueueManager> _chestQueueManager;
    Ref<IShopManager> _shopManager;
    Ptr<ChestQueueConfig> _queue;
    Ptr<ChestConfig> _chest;
    Ptr<ChestOfferCollectionItem> _item;
    Ptr<ShopItemConfig> _defaultLimitedItem;
    Ptr<ShopItemConfig> _defaultItem;
    Action _openCallback;
    IChestOfferItemView* _view = nullptr;
    bool _locked = false;
    Ref<LoadWindow> _loadWindow;
    // Counts the load windows asked for, so that one that opens after its purchase ended is closed at once.
    uint32_t _loadShown = 0;
};

// The chest screen's shop tile: four panels, one for each kind of offer, the reward slot, the currency count with the
// count it replaces, and the buy button.
class ChestOfferItemView final : public Component, public IChestOfferItemView {
public:
    enum class State : int32_t { None = 0, ChestOffer = 1, LimitedOffer = 2, Offer = 3 };

    static inline const char* const CountFormat = "<size=14><sprite={0}></size> {1:#;-#;}";

    static void Describe(Fields<ChestOfferItemView>& f);

    void SetChestOffer(const Ptr<Sprite>& image) override;
    void SetChestOfferWithReward(const Ptr<Sprite>& image, const Ptr<const IRewardObject>& reward) override;
    void SetLimitedOffer(const Ptr<Sprite>& image) override;
    void SetOffer(const Ptr<Sprite>& image) override;
    void Hide() override;
    void SetBuy(const std::string& priceText) override;
    void ShowReward(const Ptr<CurrencyConfig>& currency, int32_t count, int32_t baseCount) override;
    void HideReward() override;

    void BuyAction();

    State GetState() const { return _state; }
    const Ref<ButtonController>& Button() const { return _button; }
    const TextMeshPanel& Count() const { return _count; }
    const TextMeshPanel& OldCount() const { return _oldCount; }

private:
    void ShowPanel(const ImagePanel* shown, const Ptr<Sprite>& image);

    ImagePanel _chestOfferPanel;
    ImagePanel _chestOfferWithRewardPanel;
    ImagePanel _limitedOfferPanel;
    ImagePanel _offerPanel;
    Ref<UniSlot> _rewardUniSlot;
    Ref<ButtonController> _button;
    TextMeshPanel _count;
    TextMeshPanel _oldCount;
    Color _countColor = Color::White;
    Color _countLimitedColor = Color::White;
    std::string _soldKey;
    State _state = State::None;
};

} // namespace corvane
