#pragma once

#include "game/ground/connection/data/player_info.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/economy/items/effect_param_values.h"
#include "game/model/mechanics/stats/param_values.h"

#include <vector>

namespace corvane {

class AmuletData;
class MateConfig;
class MateData;
class TechnologyData;

// A ship with its slots, technologies and amulet, and what they add up to in battle: the stat sums of the slot items,
// the drones and the technologies, and the ability stats of everything. It is a snapshot: the fleet makes a new one
// whenever an input changes, and the sums, computed on first read, stay as they were then.
class ShipPreset final : public Object {
public:
    // The drones in the slots, in slot order.
    std::vector<Ptr<MateData>> Mates;

    ShipPreset(Ptr<ShipData> ship, Ptr<SlotList> slots, std::vector<Ptr<TechnologyData>> technologies,
               Ptr<AmuletData> amulet);
    // A co-op partner's ship: no technologies and no amulet.
    ShipPreset(Ptr<ShipData> ship, Ptr<SlotList> slots);
    // Another player's public loadout, as previews of their items in a slot list of our own fleet config.
    explicit ShipPreset(const std::vector<PlayerInfo::ItemSlot>& slots);

    const Ptr<ShipData>& Ship() const { return _ship; }
    const Ptr<SlotList>& Slots() const { return _slots; }
    const Ptr<AmuletData>& Amulet() const { return _amulet; }
    const std::vector<Ptr<TechnologyData>>& Technologies() const { return _technologies; }
    // The drones' abilities, then the technologies', the ship's and the amulet's.
    const std::vector<EffectParamValues>& AllAbilityStats() const { return _abilityStats; }
    const std::vector<EffectParamValues>& ShipAbilities() const { return _shipAbilitiesStats; }
    const std::vector<EffectParamValues>& MateAbilities() const { return _mateAbilitiesStats; }
    const std::vector<EffectParamValues>& TechnologyAbilities() const { return _techAbilityStats; }
    // Of the slot items other than ships and drones.
    const SecureParamValues& ItemValues();
    const SecureParamValues& MateValues();
    const SecureParamValues& TechnologyValues();
    // The ship's base values with all three sums.
    SecureParamValues Values();
    std::vector<Ptr<MateConfig>> MateConfigs() const;

private:
    void Build();
    void CheckItemValues();
    void CheckTechnologyValues();

    Ptr<ShipData> _ship;
    Ptr<SlotList> _slots;
    std::vector<Ptr<TechnologyData>> _technologies;
    Ptr<AmuletData> _amulet;
    SecureParamValues _itemValues;
    bool _itemValuesDirty = true;
    SecureParamValues _mateValues;
    SecureParamValues _technologyValues;
    bool _technologyValuesDirty = true;
    std::vector<EffectParamValues> _abilityStats;
    std::vector<EffectParamValues> _shipAbilitiesStats;
    std::vector<EffectParamValues> _mateAbilitiesStats;
    std::vector<EffectParamValues> _techAbilityStats;
};

} // namespace corvane
