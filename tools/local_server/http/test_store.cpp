// The test store: it sells the real-money products of the shop for no money, and credits each transaction once by
// pushing the rewards and "ExternalCharging" to the player. Prices are the configs' values read as cents.

#include "base/format.h"
#include "base/log.h"
#include "base/numbers.h"
#include "game/ground/connection/events/economy_events.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/economy/shop/shop_manager.h"
#include "local_server/core/backend.h"
#include "local_server/core/grant.h"
#include "local_server/economy/shop/prices.h"
#include "local_server/economy/stores/stores.h"
#include "local_server/http/http_route.h"

#include <boost/json.hpp>

namespace corvane {
namespace {

namespace json = boost::json;

constexpr int64_t MicrosPerCent = 10'000;

// Both the product list and the purchase go through this filter, so what can be bought is what is
// listed. Links that do not load, items without a price, other currencies and prices without an
// item id are left out.
std::vector<Ptr<ShopItemConfig>> RealMoneyItems() {
    std::vector<Ptr<ShopItemConfig>> items;
    for (const ShopItemConfigLink& link : ShopManagerConfig::Instance()->RealMoneyItems) {
        const Ptr<ShopItemConfig> item = link.Load();
        const Ptr<CurrencyConfig> currency = item && item->Price ? item->Price->CurrencyConfig.Load() : nullptr;
        if (currency && currency->IsRealMoney && !item->Price->ItemId().empty())
            items.push_back(item);
    }
    return items;
}

// If two items share an id, the first in the shop's list is sold.
Ptr<ShopItemConfig> ItemSoldAs(std::string_view product) {
    for (const Ptr<ShopItemConfig>& item : RealMoneyItems())
        if (item->Price->ItemId() == product)
            return item;
    return nullptr;
}

HttpReply Json(const json::value& body) {
    return {.Body = json::serialize(body),
            .Headers = {{"Content-Type", "application/json"}, {"Cache-Control", "no-store"}}};
}

HttpReply ListProducts(Backend&, const HttpCall&) {
    json::array products;
    for (const Ptr<ShopItemConfig>& item : RealMoneyItems()) {
        const int32_t cents = item->Price->Value;
        // Adding 100 and dropping the first digit pads the cents to two places: 1205 gives 12 and
        // 105, hence "$12.05". The micros are computed in 64 bits, since from 214749 cents on the
        // product exceeds 32 bits.
        products.push_back({{"sku", item->Price->ItemId()},
                            {"price", Args("${0}.{1}", cents / 100, Args("{0}", cents % 100 + 100).substr(1))},
                            {"currency", "USD"},
                            {"micros", int64_t{cents} * MicrosPerCent}});
    }
    return Json(products);
}

// The payload names the product being bought; a purchase begun on the store's page has none.
void RequireMatchingPayload(std::string_view text, const ShopItemConfig& item, ResourceId& store, ResourceId& queue) {
    // Leaves store and queue as the caller made them.
    if (text.empty())
        return;
    // With an error code the parser does not throw, so malformed text becomes a refusal like any
    // other mismatch.
    boost::system::error_code error;
    const json::value payload = json::parse(text, error);
    Require(!error && payload.is_object(), "The payload is not an object");
    // A key that is missing or holds something other than a signed integer counts as 0.
    const auto number = [&](std::string_view key) -> int64_t {
        const json::value* value = payload.as_object().if_contains(key);
        return value && value->is_int64() ? value->as_int64() : 0;
    };
    Require(number("item") == item.ConfigId(), "The payload names another product");
    // A double holds every 32-bit id exactly, so the detour loses nothing for valid ids, and
    // Saturate deals with those out of range.
    store = ResourceId(Saturate<uint32_t>(static_cast<double>(number("store"))));
    queue = ResourceId(Saturate<uint32_t>(static_cast<double>(number("queue"))));
}

// Answers "ok" once the player has the rewards, or "refused" with the reason; a repeated transaction gets its first
// answer again and changes nothing.
HttpReply Purchase(Backend& backend, const HttpCall& call) {
    const std::string transaction(call.Parameter("transaction"));
    const std::string product(call.Parameter("product"));
    const std::optional<int32_t> uid = TryParse<int32_t>(call.Parameter("user"));
    // These requests are turned away before anything is kept, so the same transaction can be sent
    // again with its parameters put right.
    if (transaction.empty() || !uid || !backend.Store.Exists(*uid))
        return {HttpReply::BadRequest};
    // Looked up before any change. Refusals are kept as well, so repeating a refused transaction
    // repeats the refusal even if the product could be sold by now; a new attempt needs a new
    // transaction.
    if (const std::optional<std::string> answered = backend.Store.FindCharge(transaction))
        return Json(json::parse(*answered));
    json::object answer;
    try {
        // The checks come before the grant. Granting, recording the charge and pushing the event
        // share one turn, so they belong to a single change of the player.
        backend.Change(*uid, [&](Turn& turn) {
            const Ptr<ShopItemConfig> item = ItemSoldAs(product);
            Require(item != nullptr, "The store does not sell that product");
            ResourceId store, queue;
            RequireMatchingPayload(call.Parameter("payload"), *item, store, queue);
            const Ptr<IRewardObject> reward = Prices::RequireOnSale(turn, *item, store, queue);
            ExternalChargingEventResponse::ExternalChargingData data;
            data.Results = Grant::Reward(turn, *reward);
            Stores::Bought(turn, *item, store, 1);
            data.Transaction = transaction;
            data.Product = product;
            // Counted before KeepCharge stores this one: a player with 4 credited charges gets
            // ordinal 5.
            data.Ordinal = turn.Store().CreditedCharges(*uid) + 1;
            // Must be complete before KeepCharge, which stores its text as the answer for repeats.
            answer = {{"status", "ok"}, {"ordinal", data.Ordinal}};
            ExternalChargingEventResponse charge;
            charge.Data = std::move(data);
            turn.Store().KeepCharge(*uid, transaction, true, json::serialize(answer));
            turn.Me().Push(charge);
        });
    } catch (const Refusal& refusal) {
        Log::Info("[Server] The test store refuses {0}: {1}", product, refusal.what());
        // Replaces whatever the turn had put into the answer. The refusal is kept through the
        // backend's own store because the turn is over by now. Exceptions other than Refusal are
        // not caught here and leave no kept answer; HttpRoute turns them into InternalError.
        answer = {{"status", "refused"}, {"reason", refusal.what()}};
        backend.Store.KeepCharge(*uid, transaction, false, json::serialize(answer));
    }
    return Json(answer);
}

const HttpRoute Products("/store/products", ListProducts);
const HttpRoute Purchases("/store/purchase", Purchase);

} // namespace
} // namespace corvane
