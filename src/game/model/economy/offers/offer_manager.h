#pragma once

#include "game/ground/content/configs/manager_config.h"
#include "game/ground/windows/open_rule_data.h"
#include "game/model/economy/offers/i_offer_manager.h"

#include <unordered_map>

namespace corvane {

class ILimitManager;
class IServerManager;
class IShopManager;
class ITimeManager;
class IWindowManager;
class OpenRuleDynamicWindow;

// A window that opens by itself on the given screens while its offer is available.
struct OfferOpenRuleData {
    std::optional<std::vector<SceneObjectLinkSafe>> CheckedWindows;
    OfferStoreConfigLink OfferConfig;
    std::optional<corvane::OpenRuleData> OpenData;

    static void Describe(Fields<OfferOpenRuleData>& f);
};

class OfferManagerConfig final : public ManagerConfig<OfferManagerConfig> {
public:
    // The shop's tabs and the player's possible offers; other kinds are skipped.
    std::optional<std::vector<AbstractStoreConfigLink>> Stores;
    std::optional<std::vector<std::optional<OfferOpenRuleData>>> OpenData;
    // With which the shop's tabs and the lobby ask for offers.
    std::optional<std::vector<ClientTagConfigLinkSafe>> DefaultOfferTags;

    static void Describe(Fields<OfferManagerConfig>& f);
};

class OfferManager final : public Object, public IOfferManager {
public:
    void Declare(Dependencies& needs) override;
    // Ready once the server has answered the stores request; the stores themselves arrive as pushes.
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    const std::vector<Ptr<IStore>>& Stores() const override { return _stores; }
    bool IsNew(const std::vector<ConfigId<AbstractStoreConfig>>& storeConfigs) const override;
    const std::vector<Ptr<IOfferStoreData>>& Offers() const override { return _offers; }
    Ptr<IOfferStoreData> Offer(ConfigId<OfferStoreConfig> configId) const override;
    std::vector<Ptr<IOfferStoreData>> GetUIOffers(const std::vector<ConfigId<ClientTagConfig>>& tags,
                                                  bool grouped) const override;

private:
    void OnAvailableChanged(ConfigId<OfferStoreConfig> configId);
    void RegisterWindows(ConfigId<OfferStoreConfig> configId);
    void UnregisterWindows(ConfigId<OfferStoreConfig> configId);

    Ref<IServerManager> _serverManager;
    Ref<ILimitManager> _limitManager;
    Ref<IShopManager> _shopManager;
    Ref<ITimeManager> _timeManager;
    std::vector<Ptr<IStore>> _stores;
    std::vector<Ptr<IOfferStoreData>> _offers;
    std::unordered_map<uint32_t, std::vector<Ptr<OpenRuleDynamicWindow>>> _registeredData;
};

} // namespace corvane
