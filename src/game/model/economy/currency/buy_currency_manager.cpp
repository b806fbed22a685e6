#include "game/model/economy/currency/buy_currency_manager.h"

#include "base/log.h"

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

void BuyCurrencyManager::AddHandler(Ptr<IBuyCurrencyHandler> handler, ConfigId<CurrencyConfig> currency) {
    _handlers[currency].push_back(std::move(handler));
}

void BuyCurrencyManager::RemoveHandler(const Ptr<IBuyCurrencyHandler>& handler, ConfigId<CurrencyConfig> currency) {
    const auto found = _handlers.find(currency);
    if (found == _handlers.end())
        return;
    std::erase(found->second, handler);
    if (found->second.empty())
        _handlers.erase(found);
}

void BuyCurrencyManager::OpenBuyCurrencyWindow(const Ptr<CurrencyConfig>& currency, Action closeCallback) {
    const auto found = _handlers.find(ConfigId<CurrencyConfig>(currency));
    if (found == _handlers.end() || found->second.empty())
        return;
    // A copy: the handler may remove itself.
    const Ptr<IBuyCurrencyHandler> handler = found->second.back();
    handler->OnBuyCurrency(currency, std::move(closeCallback));
}

void BuyCrystalsDefaultHandler::OnBuyCurrency(const Ptr<CurrencyConfig>&, Action) {
    NotBuilt("the shops window's crystals tab");
}

void BuyEnergyDefaultHandler::OnBuyCurrency(const Ptr<CurrencyConfig>&, Action) {
    NotBuilt("the energy purchase popup");
}

} // namespace corvane
