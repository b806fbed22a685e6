/*
 * Sends a request to buy a currency to the handler that was added last for it. Init puts the
 * default handlers for crystals and energy at the bottom of their lists; a screen that adds its
 * own covers the default, and removing it uncovers the default again. The shop lock is separate
 * state, reset both at start and at shutdown so that no holder carries over.
 */
#include "game/model/economy/currency/buy_currency_manager.h"

#include "base/log.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/economy/currency/energy_buy_opener.h"
#include "game/model/economy/offers/shops_window_parameters.h"

namespace corvane {

void BuyCurrencyManager::Init(IContainer&, Action ready) {
    const CurrencyManagerConfig& config = *CurrencyManagerConfig::Instance();
    AddHandler(Make<BuyCrystalsDefaultHandler>(), config.CrystalCurrency);
    AddHandler(Make<BuyEnergyDefaultHandler>(), config.EnergyCurrency);
    _lockFlags.Reset();
    ready();
}

void BuyCurrencyManager::OnShutdown() {
    _handlers.clear();
    _lockFlags.Reset();
}

// The position in the list is the precedence: the back is asked first, so adding must append.
void BuyCurrencyManager::AddHandler(Ptr<IBuyCurrencyHandler> handler, ConfigId<CurrencyConfig> currency) {
    _handlers[currency].push_back(std::move(handler));
}

void BuyCurrencyManager::RemoveHandler(const Ptr<IBuyCurrencyHandler>& handler, ConfigId<CurrencyConfig> currency) {
    const auto found = _handlers.find(currency);
    if (found == _handlers.end())
        return;
    // Removes the handler wherever it stands, not only from the back, so screens may close in any
    // order. With a default and a shop's handler in the list, removing the shop's leaves the
    // default to answer.
    std::erase(found->second, handler);
    if (found->second.empty())
        _handlers.erase(found);
}

void BuyCurrencyManager::OpenBuyCurrencyWindow(const Ptr<CurrencyConfig>& currency, Action closeCallback) {
    // Without a handler the request ends here and the close callback is not run.
    const auto found = _handlers.find(ConfigId<CurrencyConfig>(currency));
    if (found == _handlers.end() || found->second.empty())
        return;
    // A copy: the handler may remove itself.
    const Ptr<IBuyCurrencyHandler> handler = found->second.back();
    handler->OnBuyCurrency(currency, std::move(closeCallback));
}

// Outside the shops window: the window opens on its crystal tab over the current screen, and runs the callback once
// it has closed.
void BuyCrystalsDefaultHandler::OnBuyCurrency(const Ptr<CurrencyConfig>&, Action closeCallback) {
    const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance();
    if (!prefabs)
        return;
    // The config's defaults are copied into a new object, so the callback is set on this call's
    // parameters and not on the config's own. It has to be set after the copy, which would
    // otherwise overwrite it.
    const Ptr<ShopsWindowPresenterParameters> parameters = Make<ShopsWindowPresenterParameters>();
    if (const Ptr<AbstractPresenterConfig> config = PresenterConfigExtensions::Load(prefabs->CrystalsWindowPresenter))
        if (const Ptr<ShopsWindowPresenterParameters> defaults =
                config->GetParameters().As<ShopsWindowPresenterParameters>())
            *parameters = *defaults;
    parameters->Callback = std::move(closeCallback);
    if (!PresenterConfigExtensions::Open(prefabs->CrystalsWindowPresenter, parameters, true))
        Log::Error("[BuyCurrency] The content links no crystals window");
}

// The popup is opened by whichever opener is current. The close callback plays no part on this
// path.
void BuyEnergyDefaultHandler::OnBuyCurrency(const Ptr<CurrencyConfig>&, Action) {
    if (IEnergyBuyOpener* opener = IEnergyBuyOpener::Current())
        opener->OpenEnergyBuy(false);
    else
        Log::Error("[BuyCurrency] No energy purchase popup is registered");
}

} // namespace corvane
