#pragma once

#include "game/ground/app/container/manager.h"
#include "game/ground/engine_utils/flag.h"
#include "game/model/economy/currency/currency_config.h"

#include <unordered_map>

namespace corvane {

// Opens the screen where a currency that the player lacks can be bought.
class IBuyCurrencyHandler {
public:
    virtual ~IBuyCurrencyHandler() = default;
    virtual void OnBuyCurrency(const Ptr<CurrencyConfig>& currency, Action closeCallback) = 0;
};

// Which screen sells each currency, and a lock that keeps the player from buying currency while another flow holds it.
// The handler registered last takes precedence, so an open shop can take the request itself.
class IBuyCurrencyManager : public IManager {
public:
    virtual void AddHandler(Ptr<IBuyCurrencyHandler> handler, ConfigId<CurrencyConfig> currency) = 0;
    virtual void RemoveHandler(const Ptr<IBuyCurrencyHandler>& handler, ConfigId<CurrencyConfig> currency) = 0;
    // Does nothing for a currency without a handler.
    virtual void OpenBuyCurrencyWindow(const Ptr<CurrencyConfig>& currency, Action closeCallback) = 0;
    virtual void LockShop(const Holder& holder) = 0;
    virtual void UnLockShop(const Holder& holder) = 0;
    virtual bool IsShopLocked() const = 0;
};

class BuyCurrencyManager final : public Object, public IBuyCurrencyManager {
public:
    void Declare(Dependencies&) override {}
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    void AddHandler(Ptr<IBuyCurrencyHandler> handler, ConfigId<CurrencyConfig> currency) override;
    void RemoveHandler(const Ptr<IBuyCurrencyHandler>& handler, ConfigId<CurrencyConfig> currency) override;
    void OpenBuyCurrencyWindow(const Ptr<CurrencyConfig>& currency, Action closeCallback) override;
    void LockShop(const Holder& holder) override { _lockFlags.Add(holder); }
    void UnLockShop(const Holder& holder) override { _lockFlags.Remove(holder); }
    bool IsShopLocked() const override { return _lockFlags.IsSet(); }

private:
    std::unordered_map<ConfigId<CurrencyConfig>, std::vector<Ptr<IBuyCurrencyHandler>>> _handlers;
    Flag _lockFlags;
};

// The crystals tab of the shops window.
class BuyCrystalsDefaultHandler final : public Object, public IBuyCurrencyHandler {
public:
    void OnBuyCurrency(const Ptr<CurrencyConfig>& currency, Action closeCallback) override;
};

// The energy purchase popup.
class BuyEnergyDefaultHandler final : public Object, public IBuyCurrencyHandler {
public:
    void OnBuyCurrency(const Ptr<CurrencyConfig>& currency, Action closeCallback) override;
};

} // namespace corvane
