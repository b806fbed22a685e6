#pragma once

#include "base/date_time.h"
#include "base/signal.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/window_views.h"
#include "game/model/economy/offers/shops_window_parameters.h"

#include <string>
#include <vector>

namespace corvane {

class BuyPlacementConfig;
class Label;
class TabGroupController;

// The root component of a tab's content in the shops window.
class ITabView {
public:
    virtual ~ITabView() = default;
    // The placement under which purchases made in the tab are booked.
    virtual ConfigId<BuyPlacementConfig> Placement() const = 0;
    virtual void OnOpen() = 0;
    virtual void OnClose() = 0;
};

// The shops window as its presenter sees it: one tab's content at a time, a footer countdown and the offer wall.
class IShopsView : public IWindowView {
public:
    // Raised after the content's own OnOpen, so that a tab presenter meets an open tab.
    Signal<ITabView&> OpenTabEvent;
    // Raised before the content's own OnClose.
    Signal<ITabView&> CloseTabEvent;
    Signal<> OfferWallEvent;

    // With `lockCurrencyBuy` only the crystal tab can be chosen, and it is chosen.
    virtual void SelectTab(ShopsWindowTab tab, bool lockCurrencyBuy) = 0;
    virtual void SetOfferWall(bool visible) = 0;
    // The current content's tab view; null without one.
    virtual ITabView* TabView() const = 0;
    virtual void SetNextDailyRewardTimer(TimeSpan remaining) = 0;
    virtual void SetResetShopTimer(TimeSpan remaining) = 0;
    virtual void HideTimer() = 0;
};

// One tab button of the shops window and the content that it opens; entry i belongs to the group's tab i.
struct ShopTab {
    SceneObjectLinkSafe ContentPrefab;
    ShopsWindowTab Type = ShopsWindowTab::Store;

    static void Describe(Fields<ShopTab>& f);
};

// The full-screen shop: a row of tabs over the content of one of them, and a footer line. It owns the content and
// builds it anew on every change of tab.
class ShopsWindow final : public ScreenView<IShopsView> {
public:
    static void Describe(Fields<ShopsWindow>& f);

    void SelectTab(ShopsWindowTab tab, bool lockCurrencyBuy) override;
    void SetOfferWall(bool visible) override;
    ITabView* TabView() const override;
    void SetNextDailyRewardTimer(TimeSpan remaining) override;
    void SetResetShopTimer(TimeSpan remaining) override;
    void HideTimer() override;

    void OnOfferWallClick() { OfferWallEvent(); }
    void OnBackClick() { ActionClose(); }

    const Ref<SceneObject>& Content() const { return _content; }
    const std::string& FooterText() const;

protected:
    void BeforeOpen() override;
    void AfterClose() override;
    void OnDestroy() override;

private:
    void OnTabChange(int index);
    void CloseContent();
    void SetTimer(std::string_view format, TimeSpan remaining);

    Ref<TabGroupController> _tabGroup;
    std::vector<ShopTab> _tabs;
    Ref<SceneObject> _contentHolder;
    Ref<SceneObject> _offerWallHolder;
    Ref<Label> _footerText;
    std::string _resetShopFormat;
    std::string _nextDailyRewardFormat;
    Ref<SceneObject> _content;
};

// Lets any button start the purchase of energy or crystals; the handler registered for the currency decides what
// opens.
class ShopLauncher final : public Component {
public:
    static void Describe(Fields<ShopLauncher>& f);

    void OpenEnergy();
    void OpenCrystal();
};

// The percentage of a running global sale, or nothing without one.
class ShopSaleEvent final : public Component {
public:
    Ref<Label> SaleText;
    Ref<Label> SaleTextMP;
    std::string SaleString; // One variable: the percentage.
    RuleConfigLink RuleConfig;

    static void Describe(Fields<ShopSaleEvent>& f);

    void OnEnable() override;
};

} // namespace corvane
