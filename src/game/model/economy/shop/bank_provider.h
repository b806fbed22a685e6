#pragma once

#include "base/object.h"
#include "base/signal.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/services/sdk/nuvra_sdk.h"

namespace corvane {

class JsonDocument;
class ShopItemConfig;

// A product as the store offers it.
struct BankProduct {
    std::string Sku;
    // Consumable, NonConsumable or Subscription.
    std::string Type;
    // As the store shows it, in the player's currency.
    std::string Price;
    std::string Currency;
    int64_t PriceMicros = 0;

    BankProduct() = default;
    BankProduct(std::string sku, std::string type, std::string price, std::string currency, int64_t priceMicros);
    // Every product is asked for as consumable.
    explicit BankProduct(const NuvraBankProduct& product);
};

// The store's billing. It decides nothing about rewards: those come with the server's charge event.
class IBankProvider {
public:
    Signal<const std::vector<BankProduct>&> ProductsInfoLoadedEvent;
    Signal<const BankProduct&> PurchaseSuccessEvent;
    Signal<const BankProduct&> PurchasePendingEvent;
    // A cancel is a failure too.
    Signal<const BankProduct&, const std::string& /*description*/> PurchaseFailedEvent;

    virtual ~IBankProvider() = default;

    virtual bool IsBankAvailable() = 0;
    // A purchase begun on the store's own page waits.
    virtual bool HasPendingPayment() = 0;
    // The payload is a JSON object; the device id is added to it.
    virtual void AddPayment(const std::string& productId, JsonDocument& payload) = 0;
    // Asked only after HasPendingPayment.
    virtual BankProduct GetPendingProduct() = 0;
    virtual void ProceedPendingPayment() = 0;
    virtual void ResetPendingPayment() = 0;
    virtual void LoadProductsInfo(const std::vector<Ptr<ShopItemConfig>>& realMoneyItems) = 0;
    virtual void SetPromoProductVisibility(const std::string& sku, bool visible,
                                           Callback<void(std::string)> result) = 0;
};

// Where the analytics events of purchases go.
class IFireBaseProvider {
public:
    virtual ~IFireBaseProvider() = default;
    virtual void TrackEvent(const std::string& eventName, const SdkDictionary& data) = 0;
};

// Through the services SDK's analytics forwarder, unchanged.
class FireBaseProvider final : public Object, public IFireBaseProvider {
public:
    void TrackEvent(const std::string& eventName, const SdkDictionary& data) override {
        NuvraFirebase::TrackEvent(eventName, data);
    }
};

// Billing through the services SDK's store.
class NuvraBankProvider final : public Object,
                                public IBankProvider,
                                public INuvraBankDelegate,
                                public IStartupListener {
public:
    bool IsBankAvailable() override { return NuvraBank::IsBankAvailable(); }
    bool HasPendingPayment() override { return NuvraBank::HasPendingAppStorePromotionPayment(); }
    void AddPayment(const std::string& productId, JsonDocument& payload) override;
    BankProduct GetPendingProduct() override;
    void ProceedPendingPayment() override { NuvraBank::ProceedPendingAppStorePromotionPayment(); }
    void ResetPendingPayment() override { NuvraBank::ResetPendingAppStorePromotionPayment(); }
    void LoadProductsInfo(const std::vector<Ptr<ShopItemConfig>>& realMoneyItems) override;
    void SetPromoProductVisibility(const std::string& sku, bool visible, Callback<void(std::string)> result) override {
        NuvraBank::SetPromoProductVisibility(sku, visible, std::move(result));
    }

    // Only the products that the store sells; ids that it does not know are left out.
    void OnReceiveProductsResponse(NuvraBankProductsResponse response) override;
    // The shop learns no products then, and refuses their purchases.
    void OnReceiveProductsError(NuvraError) override {}
    void OnReceiveSuccessfulPurchase(NuvraBankPurchase purchase) override;
    void OnReceiveFailedPurchase(NuvraBankPurchase purchase) override;
    void OnReceivePendingPurchase(NuvraBankPurchase purchase) override;
    void OnReceiveCancelledPurchase(NuvraBankPurchase purchase) override;
    void OnTransactionsRestoreCompleted() override;

    void OnStartup() override;
};

} // namespace corvane
