#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/presenter.h"
#include "game/model/economy/chests/i_chest_screen_opener.h"
#include "game/presentation/screens/chests/chest_offer_item.h"

#include <array>
#include <string>
#include <vector>

namespace corvane {

class ChestConfig;
class ChestOfferCollectionConfig;
class ChestQueueConfig;
class ICurrencyData;
class ICurrencyManager;
class IChestQueueManager;
class IIronSourceAdManager;
class IItemManager;
class ILimitData;
class ILimitManager;
class IPlatformManager;
class IServerManager;
class IShopManager;
class ITimeManager;
class IViewManager;
class IWindowManager;
class LootBoxConfig;
class LootBoxReward;
class OpenLootBoxReward;
class ShopItemConfigPrice;
enum class VideoPlacement : int32_t;

// The chest screen as its presenter sees it.
class IChestView : public IWindowView {
public:
    Signal<> ShowDropRatesEvent;
    Signal<> OpenEvent;
    Signal<> OpenMultipleEvent;
    Signal<> OpenDetailedEvent;

    virtual void SetDescription(const std::string& description) = 0;
    virtual void SetDetailedDescription(const std::string& description) = 0;
    virtual void HideDetailedDescription() = 0;
    virtual void ShowAltDetailedDescription() = 0;
    virtual void HideAltDetailedDescription() = 0;
    virtual void ShowProgress(int32_t existedCount, int32_t uniCount, int32_t requiredCount) = 0;
    virtual void HideProgress() = 0;
    virtual void SetMainItem(const SceneObjectLink& item) = 0;
    virtual void SetLeftItem(const SceneObjectLink& item) = 0;
    virtual void SetRightItem(const SceneObjectLink& item) = 0;
    virtual void SetChest(const SceneObjectLink& item) = 0;
    virtual void SetPodium(const SceneObjectLink& item) = 0;
    virtual void SetDemoRewards(const std::vector<Ptr<LootBoxReward>>& items) = 0;
    virtual void SetCanOpenFree(int32_t count, const CurrencyConfigLink& currency) = 0;
    virtual void SetCanOpenVideo() = 0;
    virtual void SetCanWatchVideo() = 0;
    virtual void SetCanBuy(bool canOpen, const Ptr<ShopItemConfigPrice>& price) = 0;
    virtual void SetCanBuyMultiple(bool canOpen, int32_t count, const Ptr<ShopItemConfigPrice>& price) = 0;
    virtual void ShowFreeExpireTime(const std::string& message) = 0;
    virtual void HideFreeExpireTime() = 0;
    // None for an index that has no tile.
    virtual IChestOfferItemView* GetOfferItemView(int32_t index) = 0;
};

// The services of a chest screen, handed from the factory to each presenter.
struct ChestServices {
    Ref<IShopManager> Shop;
    Ref<ICurrencyManager> Currency;
    Ref<ILimitManager> Limit;
    Ref<IItemManager> Item;
    Ref<IServerManager> Server;
    Ref<ITimeManager> Time;
    Ref<IWindowManager> Window;
    Ref<IIronSourceAdManager> Ad;
    Ref<IPlatformManager> Platform;
    Ref<IChestQueueManager> ChestQueue;
};

// The logic of one opening of the chest screen of a queue's current chest: the chest and its main item, the open
// buttons by what the player holds, the countdown to the next free chest, and the opening itself, which moves on to
// the results screen.
class ChestPresenter final : public Object, public IWindowPresenter<IChestView> {
public:
    static constexpr float LoadLifetime = 999999;
    static constexpr int32_t OfferCount = 3;

    ChestPresenter(ChestServices services, const Ptr<ChestQueueConfig>& queue, Ptr<ChestConfig> chest,
                   const Ptr<ChestOfferCollectionConfig>& offerCollection);
    ~ChestPresenter() override;

    void OnOpen(IChestView& view) override;
    void OnClose(IChestView& view) override;

    void RefreshPrice();
    void RefreshMultiplePrice();
    void RefreshFreeLimit();

    const Ptr<ChestConfig>& Chest() const { return _chest; }
    const Ptr<LootBoxConfig>& LootBox() const { return _lootBox; }
    bool Locked() const { return _lock; }

private:
    void SetMainItemProgress(IChestView& view);
    void OnOpenClick();
    void OnOpenMultipleClick();
    void OnShowDropRates();
    void OnOpenDetailed();
    void DoOpen(int32_t count, bool free, bool resetVideo);
    void OnOpened(int32_t count, bool resetVideo, bool success, const std::vector<Ptr<OpenLootBoxReward>>& rewards);
    void DoWatchVideo();
    void ShowCurrencyBuy() const;
    void OnPriceChanged();
    void OnFreeChanged();
    void Unsubscribe();

    ChestServices _services;
    Ptr<ChestConfig> _chest;
    Ptr<LootBoxConfig> _lootBox;
    VideoPlacement _placement;
    std::array<Ptr<ChestOfferItemPresenter>, OfferCount> _offerItemPresenters;
    IChestView* _view = nullptr;
    bool _lock = false;
    Ptr<ICurrencyData> _currency;
    Ptr<ICurrencyData> _freeCurrency;
    Ptr<ILimitData> _freeLimit;
};

// Builds the presenters of the chest screen with the scene's services.
class ChestPresenterFactory final : public Object, public ISceneInstant {
public:
    void Declare(Dependencies& needs) override;

    Ptr<ChestPresenter> Create(const Ptr<ChestQueueConfig>& queue, const Ptr<ChestConfig>& chest,
                               const Ptr<ChestOfferCollectionConfig>& offerCollection);

private:
    ChestServices _services;
};

// Opens the chest screen for the chest queue manager: the chest's window template with a new presenter, the current
// screen going on the stack.
class ChestScreenOpener final : public Object, public IChestScreenOpener {
public:
    bool OpenScreen(const Ptr<ChestQueueConfig>& queue, const Ptr<ChestConfig>& chest,
                    const Ptr<ChestOfferCollectionConfig>& offerCollection) override;
};

} // namespace corvane
