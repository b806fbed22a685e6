/*
 * Runs the shop screen, whose tabs each build their content from a prefab, and holds two small
 * helpers that open currency purchases and show a sale text. Selecting a tab in the tab group
 * leads to OnTabChange, which closes the old content, creates the new one and announces it through
 * OpenTabEvent. One content exists at a time, and a close event precedes its OnClose. The footer
 * is a single label shared by both timers, so the last one set is the one seen.
 */
#include "game/presentation/screens/shops/shops_window.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/instantiate.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/economy/currency/buy_currency_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/shop/discount_config.h"
#include "game/model/mechanics/rules/rule_config.h"
#include "game/presentation/kit/utility/shop_utility.h"
#include "game/presentation/kit/widgets/buttons/toggles.h"

namespace corvane {
namespace {

const Registered<ShopsWindow, ShopLauncher, ShopSaleEvent> registered;

// Does nothing without a purchase manager.
void OpenBuyCurrency(const CurrencyConfigLinkSafe& currency) {
    if (const Ref<IBuyCurrencyManager> buy = AppController::BuyCurrency())
        buy->OpenBuyCurrencyWindow(currency.Load(), {});
}

} // namespace

void ShopTab::Describe(Fields<ShopTab>& f) {
    f("ContentPrefab", &ShopTab::ContentPrefab);
    f("Type", &ShopTab::Type);
}

void ShopsWindow::Describe(Fields<ShopsWindow>& f) {
    f.Base<ScreenBehaviour>();
    f("TabGroup", &ShopsWindow::_tabGroup);
    f("Tabs", &ShopsWindow::_tabs);
    f("ContentHolder", &ShopsWindow::_contentHolder);
    f("OfferWallHolder", &ShopsWindow::_offerWallHolder);
    f("FooterText", &ShopsWindow::_footerText);
    f("ResetShopFormat", &ShopsWindow::_resetShopFormat);
    f("NextDailyRewardFormat", &ShopsWindow::_nextDailyRewardFormat);
    f.Method("OnOfferWallClick", &ShopsWindow::OnOfferWallClick);
    f.Method("OnBackClick", &ShopsWindow::OnBackClick);
}

// The handler goes on before the presenter, whose first SelectTab already builds a content.
void ShopsWindow::BeforeOpen() {
    if (_tabGroup)
        _tabGroup->TabChangeEvent.Add(this, &ShopsWindow::OnTabChange);
    ScreenView<IShopsView>::BeforeOpen();
}

void ShopsWindow::AfterClose() {
    if (_tabGroup)
        _tabGroup->TabChangeEvent.Remove(this, &ShopsWindow::OnTabChange);
    // The tab is closed before the base call but destroyed after it, so TabView still returns the
    // content while the base class closes.
    if (ITabView* tabView = TabView()) {
        CloseTabEvent(*tabView);
        tabView->OnClose();
    }
    ScreenView<IShopsView>::AfterClose();
    if (const Ref<SceneObject> content = std::exchange(_content, nullptr))
        content->Destroy();
}

void ShopsWindow::OnDestroy() {
    // Repeated here for a window that is destroyed without having been closed.
    if (_tabGroup)
        _tabGroup->TabChangeEvent.Remove(this, &ShopsWindow::OnTabChange);
    ScreenView<IShopsView>::OnDestroy();
}

void ShopsWindow::SelectTab(ShopsWindowTab tab, bool lockCurrencyBuy) {
    if (_tabs.empty() || !_tabGroup)
        return;
    // The lock overrides the requested tab: only Crystals may then be chosen.
    const ShopsWindowTab allowed = lockCurrencyBuy ? ShopsWindowTab::Crystals : tab;
    const auto found = std::ranges::find(_tabs, allowed, &ShopTab::Type);
    // A type missing from the tabs falls back to the first one. With three tabs, Crystals at index
    // 2 and the lock on, a request for the first tab gives target 2, and tabs 0 and 1 get the
    // state false.
    const int target = found == _tabs.end() ? 0 : static_cast<int>(found - _tabs.begin());
    for (int i = 0; i < static_cast<int>(_tabs.size()); ++i)
        _tabGroup->SetTabState(i, i == target || !lockCurrencyBuy, "");
    _tabGroup->Select(target);
}

// The member is emptied first, so TabView already returns null to whoever handles the close event;
// the tab itself reaches them as the argument.
void ShopsWindow::CloseContent() {
    const Ref<SceneObject> content = std::exchange(_content, nullptr);
    if (!content)
        return;
    if (const Ref<ITabView> tabView = content->GetComponent<ITabView>()) {
        CloseTabEvent(*tabView);
        tabView->OnClose();
    }
    content->Destroy();
}

// Every change, to the same tab too, builds the content anew; the content opens before its presenter meets it.
void ShopsWindow::OnTabChange(int index) {
    // The old content goes even if the new index is out of range or its prefab is missing; the
    // holder is then left empty.
    CloseContent();
    if (index < 0 || index >= static_cast<int>(_tabs.size()))
        return;
    const Ref<SceneObject> prefab = _tabs[index].ContentPrefab.Config();
    if (!prefab)
        return;
    _content = Instantiate(prefab, _contentHolder ? _contentHolder : Ref<SceneObject>(&Node()));
    const Ref<ITabView> tabView = _content ? _content->GetComponent<ITabView>() : nullptr;
    // With nobody listening, the content is still created but neither opened nor given a
    // placement.
    if (!tabView || !OpenTabEvent.HasListeners())
        return;
    // Set before OnOpen, so the tab opens with its own placement already in force.
    SetPlacement(tabView->Placement());
    tabView->OnOpen();
    OpenTabEvent(*tabView);
}

// The pointer is borrowed from the content and must not be kept past a tab change, which destroys
// that content.
ITabView* ShopsWindow::TabView() const {
    return _content ? _content->GetComponent<ITabView>().Get() : nullptr;
}

void ShopsWindow::SetOfferWall(bool visible) {
    if (_offerWallHolder)
        _offerWallHolder->SetActive(visible);
}

void ShopsWindow::SetTimer(std::string_view format, TimeSpan remaining) {
    if (!_footerText)
        return;
    // Zero or negative time clears the label, so a finished countdown does not linger.
    if (remaining.Ticks() < 1) {
        _footerText->SetText("");
        return;
    }
    _footerText->SetText(Localized(format, CommonUtility::FormatTimeSpan(remaining, 2, true, " ")));
}

void ShopsWindow::SetNextDailyRewardTimer(TimeSpan remaining) {
    SetTimer(_nextDailyRewardFormat, remaining);
}

void ShopsWindow::SetResetShopTimer(TimeSpan remaining) {
    SetTimer(_resetShopFormat, remaining);
}

void ShopsWindow::HideTimer() {
    if (_footerText)
        _footerText->SetText("");
}

const std::string& ShopsWindow::FooterText() const {
    // Static, so that the returned reference stays valid when there is no label.
    static const std::string none;
    return _footerText ? _footerText->Text() : none;
}

void ShopLauncher::Describe(Fields<ShopLauncher>& f) {
    f.Method("OpenEnergy", &ShopLauncher::OpenEnergy);
    f.Method("OpenCrystal", &ShopLauncher::OpenCrystal);
}

void ShopLauncher::OpenEnergy() {
    OpenBuyCurrency(CurrencyManagerConfig::Instance()->EnergyCurrency);
}

void ShopLauncher::OpenCrystal() {
    OpenBuyCurrency(CurrencyManagerConfig::Instance()->CrystalCurrency);
}

void ShopSaleEvent::Describe(Fields<ShopSaleEvent>& f) {
    f("SaleText", &ShopSaleEvent::SaleText);
    f("SaleTextMP", &ShopSaleEvent::SaleTextMP);
    f("SaleString", &ShopSaleEvent::SaleString);
    f("RuleConfig", &ShopSaleEvent::RuleConfig);
}

// The text is worked out only on enabling, so a discount that begins or ends while the object is
// shown appears at the next enabling. A discount of 20 passes 20 into the localized sale string;
// no discount for the rule blanks both labels.
void ShopSaleEvent::OnEnable() {
    const Ptr<DiscountConfig> discount = ShopUtility::GetGlobalDiscountByRule(RuleConfig.Load());
    const std::string text = discount ? Localized(SaleString, discount->Discount) : std::string();
    for (const Ref<Label>& label : {SaleText, SaleTextMP}) {
        if (label)
            label->SetText(text);
    }
}

} // namespace corvane
