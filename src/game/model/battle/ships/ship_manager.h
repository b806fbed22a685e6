/*
 * Declares the fleet manager that implements IShipManager. Its state builds up in layers: ship
 * objects refreshed from the inventory, the slot list that says what is equipped, and a preset
 * made from both together with the technologies and the amulet. Declare must run before Init,
 * which uses the injected managers, and Init before the methods that act on ships or slots. The
 * private On... handlers run from subscriptions, whose tokens are members so that OnShutdown can
 * end them.
 */
#pragma once

#include "base/token.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/model/battle/ships/i_ship_manager.h"

#include <unordered_map>
#include <unordered_set>

namespace corvane {

// Forward declarations are enough here, because these types appear only behind pointers,
// references and holders; the full headers are needed in the .cpp.
class AmuletData;
class ChunkManager;
class IAmuletManager;
class IItemManager;
class ILimitManager;
class IServerManager;
class ITechnologyManager;
class IWindowManager;
class ItemUpgradeInteractor;
class OpenRuleDynamicWindow;
class TechnologyData;
struct SlotChangedEventResponse;

// The player's fleet. It keeps one ship object for every player ship of the game, the equipment slots as the server
// last reported them, and the preset that battles start from, made anew whenever the slots, the technologies, the
// current ship's amulet, its skin or a slotted item change. A slot change made here goes to the server; one that the
// server pushes is taken as it is.
class ShipManager final : public Object, public IShipManager {
public:
    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    // Within the class, ShipData means the method declared below, so the type needs its namespace
    // in front.
    const std::vector<Ptr<corvane::ShipData>>& AllPlayerShipDatas() const override { return _allPlayerShipDatas; }
    std::vector<Ptr<corvane::ShipData>> GetSortedShips(bool owned) const override;
    const Ptr<corvane::ShipData>& PlayerShip() const override { return _playerShip; }
    void SetPlayerShip(const Ptr<corvane::ShipData>& ship) override;
    const std::vector<Ptr<ShipConfig>>& UnlockedShips() const override { return _unlockedShips; }
    // Can be called before Init, since _slots starts out as an empty list and not as null.
    const SlotList& Slots() const override { return *_slots; }
    // The reference shows the newest preset after each rebuild; a caller that needs one preset to
    // stay the same must copy the Ptr.
    const Ptr<ShipPreset>& Preset() const override { return _preset; }
    // Gives null for an id outside the player list.
    Ptr<corvane::ShipData> ShipData(ConfigId<ShipConfig> id) const override;
    using IShipManager::GetRank;
    using IShipManager::OwnedShip;
    using IShipManager::ShipData;
    bool OwnedShip(ConfigId<ShipConfig> id, bool inLine) const override;
    bool OwnedShip(const ShipConfig& config, Rank minRank) const override;
    std::vector<Ptr<corvane::ShipData>> OwnedShips() const override;
    bool HasSkin(ConfigId<ShipConfig> id) const override;
    void Upgrade(const Ptr<corvane::ShipData>& data, Callback<void(bool)> callback) override;
    void UpgradeByCrystal(const Ptr<corvane::ShipData>& data, int32_t count, Callback<void(bool)> callback) override;
    void Evolute(const ShipConfig& shipConfig, int32_t baseValue, Callback<void(bool)> callback) override;
    void UnregisterWindowOpen(ConfigId<ShipConfig> id) override;
    void InsertUnlockedShip(const Ptr<ShipConfig>& config) override;
    bool CheckSkinCondition(const SkinCondition& condition) const override;
    Ptr<ItemData> GetMate(SlotKind kind) const override;
    void SetMate(SlotKind kind, const MateData& mate) override;
    void SetMate(const MateData& mate) override;
    void SetMate(SlotKind kind, const Ptr<ItemData>& item) override;
    Ptr<ShipPreset> GetPreset(const Ptr<corvane::ShipData>& ship) const override;
    Rank GetRank(ConfigId<ItemConfig> id) const override;
    Ptr<corvane::ShipData> ShipBySkin(ConfigId<ShipSkinConfig> skinId) const override;

private:
    void LoadUserShipsData();
    void UpdatePlayerShips();
    void UpdateShip(corvane::ShipData& ship);
    void UpdateLock(const Ptr<ShipConfig>& config);
    void RegisterWindowOpen(ConfigId<ShipConfig> id);
    void ApplyShip(const Ptr<corvane::ShipData>& ship);
    // Returns whether the slot list changed, no matter if the server was told.
    bool SetupSlot(int32_t slotId, const Ptr<ItemData>& item, bool sendToServer);
    void RebuildPreset();
    Ptr<AmuletData> EquippedAmulet(const Ptr<corvane::ShipData>& ship) const;
    Ptr<SlotData> FirstMateSlot(SlotKind kind) const;
    bool IsEquipped(const MateData& mate) const;
    // The shared ending of Upgrade and UpgradeByCrystal.
    void UpgradeDone(const Ptr<corvane::ShipData>& data, bool ok, Callback<void(bool)>& callback);

    void OnSlotChanged(const Ptr<SlotData>& slot);
    void OnSlotPushed(const SlotChangedEventResponse& event);
    void OnItemChanged(const Ptr<ItemData>& item);
    void OnTechnologyChanged(const Ptr<TechnologyData>& technology);
    // Serves both the changed and the removed event.
    void OnAmuletChanged(const Ptr<AmuletData>& amulet);

    Ref<IItemManager> _itemManager;
    Ref<IServerManager> _serverManager;
    Ref<ITechnologyManager> _technologyManager;
    Ref<ILimitManager> _limitManager;
    // Lazy, and read through GetOptional: without a chunk manager no ship counts as a favorite,
    // and without a window manager windows are listed but not registered.
    LazyProvider<ChunkManager> _chunkManager;
    LazyProvider<IWindowManager> _windowManager;
    LazyProvider<ItemUpgradeInteractor> _upgradeInteractor;
    Ref<IAmuletManager> _amuletManager;
    // Kept in the order of the config links, which also decides which owned ship Init falls back
    // to. Every entry has a config, since links that fail to load are skipped.
    std::vector<Ptr<corvane::ShipData>> _allPlayerShipDatas;
    // The first list ship of each config id.
    std::unordered_map<uint32_t, Ptr<corvane::ShipData>> _shipById;
    // Config ids of list ships not owned when UpdateLock last looked. Leaving this set is what
    // triggers the unlock windows.
    std::unordered_set<uint32_t> _allPlayerShipLocked;
    // Keyed by ship config id. An entry, even with an empty list, means the ship has been
    // registered.
    std::unordered_map<uint32_t, std::vector<Ptr<OpenRuleDynamicWindow>>> _registeredToOpen;
    std::vector<Ptr<ShipConfig>> _unlockedShips;
    // Null until a ship is applied. SetPlayerShip may bring in an object from outside the list,
    // which UpdatePlayerShips then refreshes separately.
    Ptr<corvane::ShipData> _playerShip;
    Ptr<ShipPreset> _preset;
    // Set once in Init and used by ApplyShip and GetPreset.
    int32_t _shipSlotId = 0;
    Ptr<SlotList> _slots = Make<SlotList>();
    Token _eventToken;
    Token _slotsChanged;
    Token _itemChanged;
    Token _technologyChanged;
    Token _amuletChanged;
    Token _amuletRemoved;
};

} // namespace corvane
