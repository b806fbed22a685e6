/*
 * Keeps an offer in step with the server and sells its items. A push from the server replaces the
 * items and the expiry, while the two conditions of the config are watched separately; both routes
 * end in AvailableChangeEvent. A purchase goes from an item to its offer, which checks that the
 * item is still on sale and passes it to the shop manager. Refusals and shop results reach the
 * buyer through the same helper. The constructor subscribes to the event and the conditions, and
 * Dispose undoes both.
 */
#include "game/model/economy/offers/offer_store_data.h"

#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/events/economy_events.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config.h"

#include <algorithm>

namespace corvane {
namespace {

// A std::exception thrown by the callback ends here in the log, so it does not unwind into whoever
// delivers the result. An empty callback is allowed.
void Answer(const IOfferStoreData::BuyCallback& callback, bool success, const IShopManager::Results& rewards) {
    if (!callback)
        return;
    try {
        callback(success, rewards);
    } catch (const std::exception& error) {
        Log::Error("[OFFER] Buy callback failed: {0}", error.what());
    }
}

} // namespace

void OfferStoreItem::Buy(IOfferStoreData::BuyCallback callback) {
    // An item without an offer still answers with a failure, so the caller is not left waiting.
    if (const Ref<IOfferStoreData> offer = Offer)
        offer->Buy(Ptr<OfferStoreItem>(this), std::move(callback));
    else
        Answer(callback, false, std::nullopt);
}

OfferStoreData::OfferStoreData(Ptr<OfferStoreConfig> config, Ref<IServerManager> serverManager,
                               Ref<IShopManager> shopManager, Ref<ITimeManager> timeManager)
    : _config(std::move(config)),
      _serverManager(std::move(serverManager)),
      _shopManager(std::move(shopManager)),
      _timeManager(std::move(timeManager)) {
    _eventToken = _serverManager->AddEventListener<StoreChangedEventResponse>(
        {this, [this](const StoreChangedEventResponse& response) { OnStoreChanged(response); }});
    if (_config->Condition)
        _config->Condition->AddChangeCallback({this, &OfferStoreData::OnConditionChanged});
    if (_config->ShowCondition)
        _config->ShowCondition->AddChangeCallback({this, &OfferStoreData::OnConditionChanged});
    // The starting state for OnConditionChanged, which reports only differences. Without it,
    // conditions that hold from the start would be announced as a change at their first callback.
    _conditionState = ConditionsHold();
}

bool OfferStoreData::ConditionsHold() const {
    return (!_config->Condition || _config->Condition->Check()) &&
           (!_config->ShowCondition || _config->ShowCondition->Check());
}

bool OfferStoreData::Available() const {
    // The expiry itself is already too late. Until the first push the expiry is
    // DateTime::MinValue, so a new offer is unavailable whatever its conditions say.
    return ConditionsHold() && _expireTime > _timeManager->SystemTimeUTC();
}

Ptr<OfferStoreItem> OfferStoreData::Item() const {
    // Null entries count towards the size, so two entries of which one failed to load still give
    // null.
    return _items && _items->size() == 1 ? _items->front() : nullptr;
}

void OfferStoreData::Buy(const Ptr<ShopItemConfig>& item, BuyCallback callback) {
    // The first entry that sells this config is taken. A null shop item matches nothing and ends
    // in the failed answer below.
    for (const Ptr<OfferStoreItem>& entry : OrEmpty(_items))
        if (entry && item && entry->ShopItemConfig == item)
            return Buy(entry, std::move(callback));
    Answer(callback, false, std::nullopt);
}

void OfferStoreData::Buy(const Ptr<OfferStoreItem>& item, BuyCallback callback) {
    // Every push builds new item objects, so an item that a screen kept from before the last push
    // is no longer found and its purchase is refused.
    const bool current = item && _items && std::ranges::find(*_items, item) != _items->end();
    if (!Available() || !current)
        return Answer(callback, false, std::nullopt);
    // Success means that the shop returned a result at all; the result is passed on unchanged.
    _shopManager->Buy(
        item->ShopItemConfig, ConfigId<AbstractStoreConfig>(_config),
        {this, [callback](const IShopManager::Results& rewards) { Answer(callback, rewards.has_value(), rewards); }},
        {});
}

const OfferStoreUIInfo* OfferStoreData::GetUiInfo() const {
    // A multi offer answers only from its own config: without UI info there it gives null and does
    // not fall back to a single item.
    if (const auto* multi = dynamic_cast<const MultiOfferStoreConfig*>(_config.Get()))
        return multi->UIInfo ? &multi->UIInfo->GetActualUiInfo() : nullptr;
    const Ptr<OfferStoreItem> only = Item();
    if (only && only->Info && only->Info->UIInfo)
        return &only->Info->UIInfo->GetActualUiInfo();
    return nullptr;
}

void OfferStoreData::Dispose() {
    _items.reset();
    _eventToken.Dispose();
    // Built from the same object and method as the handlers added in the constructor, so that it
    // identifies them for removal.
    const Action handler(this, &OfferStoreData::OnConditionChanged);
    if (_config->Condition)
        _config->Condition->RemoveChangeCallback(handler);
    if (_config->ShowCondition)
        _config->ShowCondition->RemoveChangeCallback(handler);
}

void OfferStoreData::OnStoreChanged(const StoreChangedEventResponse& response) {
    if (!response.Data || ResourceSystem::Load<AbstractStoreConfig>(response.Data->Store.Id) != _config)
        return;
    _expireTime = response.Data->Expire;
    const auto& items = response.Data->Items;
    // A missing list and an empty one both clear the items, so _items never holds an empty vector.
    if (!items || items->empty()) {
        _items.reset();
    } else {
        std::vector<Ptr<OfferStoreItem>> next;
        next.reserve(items->size());
        for (const StoreChangedEventResponse::StoreItem& entry : *items) {
            // An unknown shop item keeps its place as null, so positions match the server's list
            // and readers of the items must check each entry.
            const Ptr<ShopItemConfig> config = ResourceSystem::Load<ShopItemConfig>(entry.Item.Id);
            next.push_back(config ? Make<OfferStoreItem>(Ref<IOfferStoreData>(this), config, _config->GetInfo(config))
                                  : nullptr);
        }
        _items = std::move(next);
    }
    // Raised once the expiry and the items are both in place, and for each matching push, even if
    // availability stays the same.
    AvailableChangeEvent(ConfigId<OfferStoreConfig>(_config));
}

void OfferStoreData::OnConditionChanged() {
    // Both conditions count as one state: while one fails, a flip of the other raises nothing.
    const bool state = ConditionsHold();
    if (state == _conditionState)
        return;
    _conditionState = state;
    AvailableChangeEvent(ConfigId<OfferStoreConfig>(_config));
}

} // namespace corvane
