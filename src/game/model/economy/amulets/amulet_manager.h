/*
 * Declares the manager that holds the amulet collections and answers questions about them. The
 * list and the id index hold the same objects, while the unfinished and new sets only mark some of
 * them by address. Server events change the collections, and the const queries read them without
 * asking the server.
 */
#pragma once

#include "base/token.h"
#include "game/ground/connection/data/server_data.h"
#include "game/model/economy/amulets/i_amulet_manager.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace corvane {

class IConnectionManager;
struct AmuletChangedEventResponse;
struct AmuletRemovedEventResponse;

// Mirrors the amulets from the server and keeps which are unfinished, newly finished and equipped.
class AmuletManager final : public Object, public IAmuletManager {
public:
    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    const std::vector<Ptr<AmuletData>>& Amulets() const override { return _amulets; }
    void RerollShip(const Ptr<AmuletData>& amulet, Callback<void(bool)> callback) override;
    void RerollAbilities(const Ptr<AmuletData>& amulet, std::vector<int32_t> indexes,
                         Callback<void(bool)> callback) override;
    void CompleteAmulet(const Ptr<AmuletData>& amulet, Callback<void(bool)> callback) override;
    void Equip(ConfigId<ShipConfig> ship, const Ptr<AmuletData>& amulet) override;
    void RemoveNewMark(const Ptr<AmuletData>& amulet) override;
    bool IsEquipped(const Ptr<AmuletData>& amulet) const override { return GetShipWhichEquipped(amulet) != nullptr; }
    bool IsNewMark(const Ptr<AmuletData>& amulet) const override { return _newAmulets.contains(amulet.Get()); }
    // True for whatever is not in the unfinished set, which includes null and amulets already
    // removed.
    bool IsFinished(const Ptr<AmuletData>& amulet) const override { return !_unfinishedAmulets.contains(amulet.Get()); }
    Ptr<ShipConfig> GetShipWhichEquipped(const Ptr<AmuletData>& amulet) const override;
    Ptr<AmuletData> GetEquippedAmulet(ConfigId<ShipConfig> ship) const override;
    std::vector<Ptr<AmuletData>> GetAmuletsForShip(ConfigId<ShipConfig> ship) const override;
    bool TryLockUnfinishedAmulet(Ptr<AmuletData>& amulet) override;
    void Craft(ConfigId<ShopItemConfig> shopItem, Action callback) override;

private:
    // A record with its config ids resolved. When ReadRecord returns one, the config, the ship and
    // each modifier are non-null.
    struct Read {
        Ptr<AmuletConfig> Config;
        Ptr<ShipConfig> Ship;
        std::vector<Ptr<ComplexityModifierBaseConfig>> Modifiers;
    };
    // None, and logged, when the record names a config that does not load.
    static std::optional<Read> ReadRecord(const ServerData::Amulet& record);
    Ptr<AmuletData> Find(uint32_t id) const;
    void OnAmuletChanged(const AmuletChangedEventResponse& event);
    void OnAmuletRemoved(const AmuletRemovedEventResponse& event);
    void Lock();
    void UnLock();

    Ref<IConnectionManager> _connectionManager;
    std::vector<Ptr<AmuletData>> _amulets;
    // Raw addresses that own nothing. An amulet must leave both sets when it leaves the list, or a
    // later object at the same address would inherit its state.
    std::unordered_set<const AmuletData*> _unfinishedAmulets;
    // Empty after Init; filled when a change event finishes an amulet, and not restored from the
    // server's data.
    std::unordered_set<const AmuletData*> _newAmulets;
    std::unordered_map<uint32_t, Ptr<AmuletData>> _byId;
    // By ship config id.
    std::unordered_map<uint32_t, Ptr<AmuletData>> _equippedAmulets;
    // Kept so that OnShutdown can end both subscriptions, whose handlers capture this.
    Token _changedEvents;
    Token _removedEvents;
};

} // namespace corvane
