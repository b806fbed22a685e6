/*
 * Carries purchases between the game and the SDK's store. OnStartup makes the provider the SDK's
 * delegate, and the answers then arrive in the OnReceive methods, which turn SDK products into
 * BankProduct and raise the signals of IBankProvider. AddPayment and LoadProductsInfo return
 * nothing: their outcome is known only through those signals. Payloads pass through Logged on
 * their way to a log.
 */
#include "game/model/economy/shop/bank_provider.h"

#include "base/log.h"
#include "game/ground/app/logging/logging_system.h"
#include "game/ground/connection/serialization/json_view.h"
#include "game/ground/services/nuvra_manager.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"

namespace corvane {
namespace {

constexpr std::string_view UdidKey = "udid";

// The product is a temporary that lives until the event call ends, so a listener that wants to
// keep it must copy it.
void Raise(const Signal<const BankProduct&>& event, const NuvraBankPurchase& purchase) {
    event(BankProduct(purchase.Product));
}

// Empty when the purchase carries no error, so a listener cannot tell that from an error with an
// empty description.
std::string Description(const NuvraBankPurchase& purchase) {
    return purchase.Error ? purchase.Error->Description : std::string();
}

// A payload as logs may show it: the device id masked. One that does not read as an object is masked whole.
std::string Logged(const std::string& payload) {
    if (payload.empty())
        return payload;
    try {
        JsonDocument logged(payload);
        if (!logged.Root().IsObject())
            return std::string(MaskedSecret);
        // The mask is written only over an id that is there, so a log never shows one that the
        // payload lacked. The other fields stay readable.
        if (!logged.Root()[UdidKey].IsAbsent())
            logged.Edit()[UdidKey].SetText(MaskedSecret);
        return logged.Root().ToJson();
    } catch (const std::exception&) {
        // Text that fails to parse ends here, so it is not logged raw and the failure does not
        // reach the caller.
        return std::string(MaskedSecret);
    }
}

} // namespace

BankProduct::BankProduct(std::string sku, std::string type, std::string price, std::string currency,
                         int64_t priceMicros)
    : Sku(std::move(sku)),
      Type(std::move(type)),
      Price(std::move(price)),
      Currency(std::move(currency)),
      PriceMicros(priceMicros) {}

BankProduct::BankProduct(const NuvraBankProduct& product)
    : BankProduct(product.Sku, "Consumable", product.Price, product.Currency, product.PriceMicros) {}

// The device id goes to the store with the payload, and never into a log: both lines show it masked.
void NuvraBankProvider::AddPayment(const std::string& productId, JsonDocument& payload) {
    // The callback writes into the caller's own document, which therefore still holds the id after
    // the purchase. Without an id the payload goes out as it came.
    NuvraManager::Instance().GetUDID({this, [&](const std::optional<std::string>& udid) {
                                          Log::Info("UDID = {0}", udid ? MaskedSecret : "null");
                                          if (udid)
                                              payload.Edit()[UdidKey].SetText(*udid);
                                      }});
    // Serialised after the GetUDID call, since earlier text would lack the id. The store gets this
    // text as it is; the log gets a masked copy.
    const std::string text = payload.Root().ToJson();
    NuvraBank::PurchaseProduct(productId, text);
    LoggingSystem::Buy(Logged(text), "buyAction");
}

// With nothing pending, the result is a default product: empty strings and a PriceMicros of 0.
BankProduct NuvraBankProvider::GetPendingProduct() {
    const std::optional<NuvraBankProduct> product = NuvraBank::GetPendingAppStorePromotionPaymentProduct();
    return product ? BankProduct(*product) : BankProduct();
}

void NuvraBankProvider::LoadProductsInfo(const std::vector<Ptr<ShopItemConfig>>& realMoneyItems) {
    NuvraBankProductsRequest request;
    std::vector<std::string> ids;
    // Null items and items without a price are skipped. The request is sent even if no id is left.
    for (const Ptr<ShopItemConfig>& item : realMoneyItems)
        if (item && item->Price)
            ids.push_back(item->Price->ItemId());
    request.Add(ids, NuvraBankProductType::Consumable);
    NuvraBank::RequestProductsInfo(request);
}

void NuvraBankProvider::OnReceiveProductsResponse(NuvraBankProductsResponse response) {
    std::vector<BankProduct> valid;
    valid.reserve(response.ValidProducts.size());
    for (const NuvraBankProduct& product : response.ValidProducts)
        valid.emplace_back(product);
    // Raised for an empty list too. The list is local, so listeners must copy what they keep.
    ProductsInfoLoadedEvent(valid);
}

void NuvraBankProvider::OnReceiveSuccessfulPurchase(NuvraBankPurchase purchase) {
    Raise(PurchaseSuccessEvent, purchase);
}

void NuvraBankProvider::OnReceiveFailedPurchase(NuvraBankPurchase purchase) {
    PurchaseFailedEvent(BankProduct(purchase.Product), Description(purchase));
}

void NuvraBankProvider::OnReceivePendingPurchase(NuvraBankPurchase purchase) {
    Raise(PurchasePendingEvent, purchase);
}

void NuvraBankProvider::OnReceiveCancelledPurchase(NuvraBankPurchase purchase) {
    // The payload may hold the device id that AddPayment put there, hence the masking.
    Log::Warning("[NuvraBankProvider] has purchase {0}", Logged(purchase.DeveloperPayload));
    Log::Warning("[NuvraBankProvider] purchase sku {0}", purchase.Product.Sku);
    Log::Warning("[NuvraBankProvider] purchase error {0}", purchase.Error ? purchase.Error->ToString() : "null");
    // The same event as for a failed purchase, so listeners get no sign that it was a cancel.
    PurchaseFailedEvent(BankProduct(purchase.Product), Description(purchase));
}

void NuvraBankProvider::OnTransactionsRestoreCompleted() {
    Log::Info("Transactions restore completed");
}

void NuvraBankProvider::OnStartup() {
    // The delegate is set before auto restore is turned on, so that a purchase reported by it
    // finds a receiver.
    NuvraBank::SetDelegate(this);
    NuvraBank::AutoRestorePurchase(true);
}

} // namespace corvane
