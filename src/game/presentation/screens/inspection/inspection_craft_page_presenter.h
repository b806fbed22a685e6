#pragma once

#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/screens/inspection/inspection_presenter.h"

#include <algorithm>

namespace corvane {

// The page of a craft that has levels and ranks, TData being its data (a ship's or a drone's) with its config, level
// and rank, and TParameters its screen's parameters: what the pages of both kinds do alike with them. The crystal
// upgrade buys several levels at once, at the listed price of the craft's kind with the shop's discounts applied.
template <class TView, class TData, class TParameters>
class InspectionCraftPagePresenter : public InspectionItemPresenter<TView> {
public:
    // The levels that one crystal upgrade buys now.
    int32_t GetCrystalBuyCount() const {
        const TData& craft = *CraftData();
        return std::max(0, std::min(_parameters->CrystalUpgradeCount, craft.MaxLevel() - craft.Level()));
    }

protected:
    InspectionCraftPagePresenter(Ptr<TParameters> parameters, Ref<IShopManager> shopManager,
                                 Ref<IItemManager> itemManager, Ref<ITimeManager> timeManager,
                                 Ref<IViewManager> viewManager, Ref<IWindowManager> windowManager)
        : InspectionItemPresenter<TView>(std::move(itemManager), std::move(timeManager), std::move(viewManager),
                                         std::move(windowManager), parameters->LockedWarning),
          _parameters(std::move(parameters)),
          _shopManager(std::move(shopManager)) {}

    // The page's craft, looked up once when the page was made.
    virtual const Ptr<TData>& CraftData() const = 0;
    // The crystal price of the next GetCrystalBuyCount levels before any discount.
    virtual ItemUpgradePrice ListedCrystalPrice() const = 0;

    Ptr<Object> Data() override { return CraftData(); }

    Ptr<ItemConfig> GetItemConfig() override {
        const Ptr<TData>& craft = CraftData();
        return craft ? Ptr<ItemConfig>(craft->Config) : nullptr;
    }

    int32_t GetCurrentRankMaxLevel() override {
        const TData& craft = *CraftData();
        const Ptr<ItemRankInfo> info = craft.Config->GetRankInfo(craft.Rank());
        return info ? info->MaxLevel : 0;
    }

    Ptr<ItemRankInfo> GetNextRankInfo() override {
        const TData& craft = *CraftData();
        return craft.Config->GetNextRankInfo(craft.Rank());
    }

    bool CheckCrystalPrice(ItemUpgradePrice& price) override {
        price = CrystalPrice();
        return !ShopUtility::ShowCurrencyBuyIfNeed(price, "buy_more_title");
    }

    int32_t ConfirmTextSize() override { return _parameters->ConfirmBuyTextSize; }
    Color ConfirmTextColor() override { return _parameters->ConfirmBuyTextColor; }

    // What the server charges for the crystal upgrade: its discounts applied.
    ItemUpgradePrice CrystalPrice() const {
        const ItemUpgradePrice listed = ListedCrystalPrice();
        return _shopManager ? _shopManager->GetRealPrice(listed) : listed;
    }

    Ptr<TParameters> _parameters;
    Ref<IShopManager> _shopManager;
};

} // namespace corvane
