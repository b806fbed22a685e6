/*
 * Builds a data object for each supported store config, splits them into stores and offers, and
 * then sends the stores request to the server. Offers report availability to OnAvailableChanged,
 * which raises the open or close event and adds or removes the windows that open by themselves.
 * GetUIOffers reads the same offers on demand and filters them by availability, look and tags.
 * _registeredData keeps the window registrations by offer id, so that a repeated report adds
 * nothing and a close removes exactly what was added.
 */
#include "game/model/economy/offers/offer_manager.h"

#include "base/fields/fields.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/connection/responses/economy_responses.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/tag_config.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/offers/offer_popup_data.h"
#include "game/model/economy/offers/offer_store_data.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/stores/store_data.h"

#include <algorithm>

namespace corvane {
namespace {

bool TagsMatch(const OfferStoreConfig& config, const std::vector<ConfigId<ClientTagConfig>>& tags) {
    const auto& own = OrEmpty(config.Tags);
    // An offer without tags fits every request, even one that names no tags; a tagged offer needs
    // at least one tag in common.
    if (own.empty())
        return true;
    return std::ranges::any_of(
        own, [&](const ClientTagConfigLinkSafe& tag) { return std::ranges::find(tags, tag.Id()) != tags.end(); });
}

void SortByPriority(std::vector<Ptr<IOfferStoreData>>& offers) {
    // Lowest number first; the sort is stable, so offers of equal Priority keep the order in which
    // they came.
    std::ranges::stable_sort(offers, {}, [](const Ptr<IOfferStoreData>& offer) { return offer->Config()->Priority; });
}

} // namespace

void OfferOpenRuleData::Describe(Fields<OfferOpenRuleData>& f) {
    f("CheckedWindows", &OfferOpenRuleData::CheckedWindows);
    f("OfferConfig", &OfferOpenRuleData::OfferConfig);
    f("OpenData", &OfferOpenRuleData::OpenData);
}

void OfferManagerConfig::Describe(Fields<OfferManagerConfig>& f) {
    f.With(ConfigTypeId{2814});
    f("Stores", &OfferManagerConfig::Stores);
    f("OpenData", &OfferManagerConfig::OpenData);
    f("DefaultOfferTags", &OfferManagerConfig::DefaultOfferTags);
}

void OfferManager::Declare(Dependencies& needs) {
    needs.Inject(_serverManager, "_serverManager");
    needs.Inject(_limitManager, "_limitManager");
    needs.Inject(_shopManager, "_shopManager");
    needs.Inject(_timeManager, "_timeManager");
}

void OfferManager::Init(IContainer&, Action ready) {
    for (const AbstractStoreConfigLink& link : OrEmpty(OfferManagerConfig::Instance()->Stores)) {
        const Ptr<AbstractStoreConfig> config = link.Load();
        if (const Ptr<StoreConfig> store = config.As<StoreConfig>()) {
            _stores.push_back(Make<StoreData>(store, _serverManager, _shopManager, _limitManager));
        } else if (const Ptr<AutoResetShopConfig> shop = config.As<AutoResetShopConfig>()) {
            _stores.push_back(Make<AutoResetStoreData>(_serverManager, _shopManager, shop));
        } else if (const Ptr<OfferStoreConfig> offer = config.As<OfferStoreConfig>()) {
            const auto data = Make<OfferStoreData>(offer, _serverManager, _shopManager, _timeManager);
            data->AvailableChangeEvent.Add(this, &OfferManager::OnAvailableChanged);
            _offers.push_back(data);
        }
    }
    // Highest number first here, unlike the result of GetUIOffers; equal ones keep the order of
    // the config's list.
    std::ranges::stable_sort(_offers, std::greater{},
                             [](const Ptr<IOfferStoreData>& offer) { return offer->Config()->Priority; });
    // Asked last: by now the data objects exist and are subscribed to, so the pushes that bring
    // the stores meet a complete set.
    _serverManager->GetStores({this, [ready](const Ptr<GetStoresResponse>&) { ready(); }});
}

void OfferManager::OnShutdown() {
    ActivateEvent.Clear();
    DeactivateEvent.Clear();
    for (const Ptr<IStore>& store : _stores)
        store->Dispose();
    _stores.clear();
    for (const Ptr<IOfferStoreData>& offer : _offers) {
        // Unsubscribed before Dispose, so that nothing an offer raises while it is disposed of
        // reaches the manager.
        offer->AvailableChangeEvent.Remove({this, &OfferManager::OnAvailableChanged});
        offer->Dispose();
    }
    _offers.clear();
}

bool OfferManager::IsNew(const std::vector<ConfigId<AbstractStoreConfig>>& storeConfigs) const {
    return std::ranges::any_of(storeConfigs, [this](ConfigId<AbstractStoreConfig> id) {
        // An id without a StoreData behind it counts as not new, and so does an inactive store.
        const Ptr<StoreData> store = Store<StoreData>(id);
        return store && store->IsActive() && store->IsNew();
    });
}

Ptr<IOfferStoreData> OfferManager::Offer(ConfigId<OfferStoreConfig> configId) const {
    if (!configId.Valid())
        return nullptr;
    for (const Ptr<IOfferStoreData>& offer : _offers)
        if (ConfigId<OfferStoreConfig>(offer->Config()) == configId)
            return offer;
    return nullptr;
}

std::vector<Ptr<IOfferStoreData>> OfferManager::GetUIOffers(const std::vector<ConfigId<ClientTagConfig>>& tags,
                                                            bool grouped) const {
    std::vector<Ptr<IOfferStoreData>> kept;
    for (const Ptr<IOfferStoreData>& offer : _offers) {
        const Ptr<OfferStoreConfig>& config = offer->Config();
        // An offer with neither a ShopPrefab nor a Presenter in its description is left out, even
        // while it is available.
        const OfferStoreUIInfo* info = config ? offer->GetUiInfo() : nullptr;
        if (offer->Available() && info && (info->ShopPrefab || info->Presenter) && TagsMatch(*config, tags))
            kept.push_back(offer);
    }
    if (!grouped) {
        SortByPriority(kept);
        return kept;
    }
    std::vector<Ptr<IOfferStoreData>> result;
    // One winner for each group, in the order the groups are first met. Say A has group x and
    // priority 5, B group x and 2, and C no group and 3: B replaces A, C goes straight to the
    // result, and the sort gives B, C. On equal priority the offer met first stays.
    std::vector<std::pair<std::string, Ptr<IOfferStoreData>>> winners;
    for (const Ptr<IOfferStoreData>& offer : kept) {
        const std::string& group = offer->GetUiInfo()->Group;
        if (group.empty()) {
            result.push_back(offer);
            continue;
        }
        const auto found = std::ranges::find(winners, group, &std::pair<std::string, Ptr<IOfferStoreData>>::first);
        if (found == winners.end())
            winners.emplace_back(group, offer);
        else if (offer->Config()->Priority < found->second->Config()->Priority)
            found->second = offer;
    }
    for (auto& [group, offer] : winners)
        result.push_back(offer);
    SortByPriority(result);
    return result;
}

void OfferManager::OnAvailableChanged(ConfigId<OfferStoreConfig> configId) {
    const Ptr<IOfferStoreData> offer = Offer(configId);
    if (!offer)
        return;
    // Reports also come after every push, so ActivateEvent can repeat while an offer stays open;
    // RegisterWindows itself ignores the repeats.
    if (offer->Available()) {
        ActivateEvent(configId);
        RegisterWindows(configId);
    } else {
        DeactivateEvent(configId);
        UnregisterWindows(configId);
    }
}

void OfferManager::RegisterWindows(ConfigId<OfferStoreConfig> configId) {
    if (_registeredData.contains(configId.Id))
        return;
    std::vector<const OfferOpenRuleData*> rules;
    for (const std::optional<OfferOpenRuleData>& rule : OrEmpty(OfferManagerConfig::Instance()->OpenData))
        if (rule && rule->OfferConfig == configId)
            rules.push_back(&*rule);
    if (rules.empty())
        return;
    const Ref<IWindowManager> windows = AppContainerHolder::GetOptional<IWindowManager>();
    // Nothing is recorded on this path, so the next report that the offer is open tries again.
    if (!windows)
        return;
    std::vector<Ptr<OpenRuleDynamicWindow>> registered;
    // One registration for each window of each rule: two rules with three windows each give six,
    // and all six go together on close. A rule without OpenData uses a default one.
    for (const OfferOpenRuleData* rule : rules)
        for (const SceneObjectLinkSafe& window : OrEmpty(rule->CheckedWindows))
            registered.push_back(windows->RegisterAutoWindow(window.Id(), rule->OpenData.value_or(OpenRuleData()),
                                                             Make<OfferPopupData>(Offer(configId))));
    _registeredData[configId.Id] = std::move(registered);
}

void OfferManager::UnregisterWindows(ConfigId<OfferStoreConfig> configId) {
    const auto found = _registeredData.find(configId.Id);
    if (found == _registeredData.end())
        return;
    // The entry is dropped even without a window manager; if it stayed, the offer could not
    // register when it opens again.
    if (const Ref<IWindowManager> windows = AppContainerHolder::GetOptional<IWindowManager>())
        for (const Ptr<OpenRuleDynamicWindow>& registration : found->second)
            windows->UnregisterAutoWindow(registration);
    _registeredData.erase(found);
}

namespace {
// Constructed during static initialisation; no other code here refers to it.
const Registered<OfferManagerConfig> registered;
}

} // namespace corvane
