#pragma once

#include "base/callback.h"
#include "base/date_time.h"
#include "base/signal.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/presentation/screens/shops/shops_window.h"

#include <string>
#include <vector>

namespace corvane {

class ButtonController;
class IBuyCurrencyManager;
class ICurrencyManager;
class IPlayerManager;
class ITimeManager;
class Image;
class LoadWindow;
class ShopItemConfig;

// One row of the crystal tab, as the presenter hands it to the view.
struct ShopItemViewData {
    Ptr<ShopItemConfig> Config;
    std::string PriceText;
    int32_t Count = 0;
    int32_t OldCount = -1; // The base pack's crystals; -1 without a base pack.
};

// The crystal tab as its presenter sees it: the packs on sale and the premium strip.
class ICrystalView {
public:
    virtual ~ICrystalView() = default;

    Signal<> PremiumEvent;
    Signal<const Ptr<ShopItemConfig>&> BuyEvent;

    virtual void SetPremiumDisabled() = 0;
    // An empty button text hides the premium button.
    virtual void SetPremiumActive(TimeSpan remaining, const std::string& buttonText) = 0;
    virtual void SetShopItems(const std::vector<ShopItemViewData>& items) = 0;
};

// Sells crystal packs for one opening of the crystal tab. A purchase holds input behind the loading window until the
// shop answers, and a bought pack's crystals wait on the header's counter until they have flown there.
class CrystalPresenter final : public Object {
public:
    CrystalPresenter(Ref<IShopManager> shop, Ref<ICurrencyManager> currencies, Ref<IPlayerManager> player,
                     Ref<ITimeManager> time);

    void OnOpen(ICrystalView& view);
    void OnClose(ICrystalView& view);

    void OnBuy(const Ptr<ShopItemConfig>& pack);
    void OnPremium();
    // What the premium popup runs after a purchase in it: the tab only shows the new state.
    void OnPremiumBought() { OnAfterBuy(); }
    bool Processing() const { return _processing; }

    // The crystals that a pack's reward gives; 0 for a reward in another currency.
    static int32_t CountCrystals(const Ptr<ShopItemConfig>& pack);
    // The crystals of the pack's base pack; -1 without one.
    static int32_t CountBaseCrystals(const Ptr<ShopItemConfig>& pack);
    static int32_t CountCrystals(const RewardResultBase::List* results);
    std::vector<ShopItemViewData> Items() const;
    std::string PriceText(const Ptr<ShopItemConfig>& pack) const;

private:
    void UpdateItems();
    void UpdatePremium();
    void OnSecond() { UpdatePremium(); }
    void OnBuyEvent(const Ptr<ShopItemConfig>&, const RewardResultBase::List&) { UpdateItems(); }
    void OnAfterBuy();
    void DestroyLoadPopup();
    void ShowRewards(const Ptr<ShopItemConfig>& pack, const RewardResultBase::List& results);

    Ref<IShopManager> _shopManager;
    Ref<ICurrencyManager> _currencyManager;
    Ref<IPlayerManager> _playerManager;
    Ref<ITimeManager> _timeManager;
    Ref<ICrystalView> _view;
    Ref<LoadWindow> _loadPopup;
    bool _processing = false;
};

// The crystal tab's content: a row for each pack and the premium strip.
class CrystalView final : public Component, public ICrystalView, public ITabView {
public:
    static void Describe(Fields<CrystalView>& f);

    ConfigId<BuyPlacementConfig> Placement() const override { return _placement.Id(); }
    void OnOpen() override {}
    void OnClose() override {}

    void SetPremiumDisabled() override;
    void SetPremiumActive(TimeSpan remaining, const std::string& buttonText) override;
    void SetShopItems(const std::vector<ShopItemViewData>& items) override;
    void OnPremiumClick() { PremiumEvent(); }

    const std::vector<Ref<SceneObject>>& Rows() const { return _crystals; }

    void OnDisable() override { DestroyCrystals(); }

private:
    void DestroyCrystals();

    BuyPlacementConfigLink _placement;
    SceneObjectLinkSafe _crystalsPrefab;
    Ref<SceneObject> _crystalsHolder;
    Ref<SceneObject> _premiumActivePanel;
    Ref<SceneObject> _premiumDisabledPanel;
    Ref<SceneObject> _buyButton;
    Ref<Label> _buyButtonText;
    Ref<Label> _premiumTimerText;
    std::string _timerTextKey;
    std::string _viewTextKey;
    std::vector<Ref<SceneObject>> _crystals;
};

// One crystal pack: its icon, its crystals, for a pack with a smaller base pack the old count and the bonus, and its
// buy button.
class CrystalItemView final : public Component {
public:
    static void Describe(Fields<CrystalItemView>& f);

    Action BuyCallback;

    void SetData(const ShopItemViewData& data);
    void SetOfferVisual(bool visible);
    void OnButtonClick() {
        if (BuyCallback)
            BuyCallback();
    }

private:
    Ref<SceneObject> _offerPanel;
    Ref<Image> _packIcon;
    Ref<Label> _count;
    Ref<Label> _oldCount;
    Ref<Label> _moreText;
    std::string _moreFormat;
    Ref<ButtonController> _buyButton;
    Ref<Label> _priceText;
};

} // namespace corvane
