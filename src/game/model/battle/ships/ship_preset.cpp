/*
 * Gathers what a ship, its slot items, technologies and amulet add to battle stats. Each
 * constructor ends in Build, which collects the drones and the ability stats at once and marks the
 * numeric sums as not yet computed. The getters compute those sums on first read and keep them:
 * one walk over the slots fills both the item and the mate sum, which therefore share a flag,
 * while the technologies have their own. Nothing raises the flags again after construction, so a
 * slot changed later doesn't show in a sum already read.
 */
#include "game/model/battle/ships/ship_preset.h"

#include "base/error.h"
#include "game/ground/app/app_controller.h"
#include "game/model/battle/effects/bonus_config.h"
#include "game/model/battle/effects/param_values_effect.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/amulets/amulet_data.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/model/economy/technologies/technology_config.h"
#include "game/model/economy/technologies/technology_data.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/model/mechanics/stats/magic.h"
#include "game/model/modes/complexity_modifier_config.h"

namespace corvane {
namespace {

// Appends without clearing, so several items can be collected into one vector. A rank without info
// and an ability that doesn't load add nothing.
void AddAbilities(const ItemConfig& config, Rank rank, std::vector<EffectParamValues>& into) {
    const Ptr<ItemRankInfo> info = config.GetRankInfo(rank);
    if (!info)
        return;
    for (const AbilityConfigLink& link : OrEmpty(info->Abilities))
        if (const Ptr<AbilityConfig> ability = link.Load())
            into.push_back(ability->AbilityStats);
}

// The slot itself must not be null, only its item may be. An item with a count of 0 can sit in a
// slot without adding values.
bool Counted(const Ptr<SlotData>& slot) {
    return slot->Item && slot->Item->Count() > 0;
}

} // namespace

ShipPreset::ShipPreset(Ptr<ShipData> ship, Ptr<SlotList> slots, std::vector<Ptr<TechnologyData>> technologies,
                       Ptr<AmuletData> amulet)
    : _ship(std::move(ship)),
      _slots(std::move(slots)),
      _technologies(std::move(technologies)),
      _amulet(std::move(amulet)) {
    Build();
}

ShipPreset::ShipPreset(Ptr<ShipData> ship, Ptr<SlotList> slots) : _ship(std::move(ship)), _slots(std::move(slots)) {
    Build();
}

ShipPreset::ShipPreset(const std::vector<PlayerInfo::ItemSlot>& slots)
    : _slots(Make<SlotList>(*ShipManagerConfig::Instance())) {
    const Ref<IItemManager> items = AppController::Item();
    for (const PlayerInfo::ItemSlot& entry : slots) {
        const Ptr<ItemConfig> config = entry.ItemConfig.Load();
        // An entry whose config doesn't load leaves its slot as it was, and the rest of the
        // loadout still counts.
        if (!config)
            continue;
        _slots->SetItemToSlot(entry.Slot, items->GetFakeItem(config, 1, entry.Level, entry.Rank), nullptr);
        // A ship entry fills its slot like any other and also becomes _ship. With two such entries
        // the last one wins, and with none _ship stays null, which Build and Values allow for.
        if (config->SlotType != ItemSlotType::Ship)
            continue;
        if (const Ptr<ShipConfig> shipConfig = config.As<ShipConfig>()) {
            _ship = Make<ShipData>(shipConfig, false);
            _ship->SetLevel(entry.Level);
            _ship->SetRank(entry.Rank);
        }
    }
    // Has to follow the loop: Build reads the filled slots and the ship's rank, so a rank set
    // afterwards would not change the abilities collected.
    Build();
}

// Needs _slots, which is walked untested, while a missing ship or amulet just adds nothing. It
// must run once per object, because it appends to Mates and the ability lists without clearing
// them and a second run would double them.
void ShipPreset::Build() {
    _itemValuesDirty = true;
    _technologyValuesDirty = true;
    for (const Ptr<SlotData>& slot : *_slots) {
        if (slot->Config.Type != ItemSlotType::Mate || !slot->Item)
            continue;
        Mates.push_back(Make<MateData>(slot->Item));
        AddAbilities(*slot->Item->Config, slot->Item->Rank, _mateAbilitiesStats);
    }
    if (_ship && _ship->Config)
        AddAbilities(*_ship->Config, _ship->Rank(), _shipAbilitiesStats);
    for (const Ptr<TechnologyData>& technology : _technologies)
        for (const Ptr<AbilityConfig>& ability : technology->GetAvailableAbilities())
            _techAbilityStats.push_back(ability->AbilityStats);

    // The order is fixed: with 2 mate, 1 technology and 3 ship entries, indexes 0 and 1 are the
    // mates', 2 the technology's and 3 to 5 the ship's. The amulet's start at 6 and are kept in
    // this list alone.
    _abilityStats = _mateAbilitiesStats;
    _abilityStats.insert(_abilityStats.end(), _techAbilityStats.begin(), _techAbilityStats.end());
    _abilityStats.insert(_abilityStats.end(), _shipAbilitiesStats.begin(), _shipAbilitiesStats.end());
    // Leaves the method, so a step that doesn't concern the amulet belongs above this line.
    if (!_amulet)
        return;
    // The amulet's: the stat effects of the bonuses it grants at a spawn.
    for (const Ptr<ComplexityModifierBaseConfig>& modifier : _amulet->Modifiers) {
        if (!modifier)
            continue;
        for (const BonusConfigLink& link : OrEmpty(modifier->AdditionalSpawnBonuses)) {
            const Ptr<BonusConfig> bonus = link.Config();
            if (!bonus)
                continue;
            // Only effects of the stat kind pass the cast. Others give null and are left out.
            for (const EffectConfigLink& effectLink : OrEmpty(bonus->EffectConfigs))
                if (const Ptr<ParamValuesEffectConfig> effect = effectLink.Config().As<ParamValuesEffectConfig>())
                    _abilityStats.push_back(EffectParamValues{.Add = effect->Add, .Mul = effect->Mult});
        }
    }
}

void ShipPreset::CheckItemValues() {
    if (!_itemValuesDirty)
        return;
    _itemValuesDirty = false;
    _itemValues = SecureParamValues::Zero;
    _mateValues = SecureParamValues::Zero;
    for (const Ptr<SlotData>& slot : *_slots) {
        // The ship's own slot is left out because Values adds the ship's base values itself, and
        // the ship would count twice.
        if (slot->Config.Type == ItemSlotType::Ship || !Counted(slot))
            continue;
        SecureParamValues& sum = slot->Config.Type == ItemSlotType::Mate ? _mateValues : _itemValues;
        sum = sum + slot->Item->CalcValues();
    }
}

void ShipPreset::CheckTechnologyValues() {
    if (!_technologyValuesDirty)
        return;
    _technologyValuesDirty = false;
    _technologyValues = SecureParamValues::Zero;
    // Without a config there is no stat group to compute from, so such a technology adds nothing.
    for (const Ptr<TechnologyData>& technology : _technologies)
        if (technology->Config)
            _technologyValues = _technologyValues + Magic::CalcTechnologyValues(technology->Config->StatGroup,
                                                                                static_cast<float>(technology->Value));
}

const SecureParamValues& ShipPreset::ItemValues() {
    CheckItemValues();
    return _itemValues;
}

const SecureParamValues& ShipPreset::MateValues() {
    CheckItemValues();
    return _mateValues;
}

const SecureParamValues& ShipPreset::TechnologyValues() {
    CheckTechnologyValues();
    return _technologyValues;
}

// Without a ship the three sums still count, on a base of Zero. The ability stats are not in the
// result: they stay separate Add and Mul entries for the caller to apply.
SecureParamValues ShipPreset::Values() {
    const SecureParamValues base = _ship ? _ship->BaseValues() : SecureParamValues::Zero;
    return base + ItemValues() + MateValues() + TechnologyValues();
}

// Keeps the order and the duplicates of Mates, so entry i belongs to Mates[i].
std::vector<Ptr<MateConfig>> ShipPreset::MateConfigs() const {
    std::vector<Ptr<MateConfig>> configs;
    configs.reserve(Mates.size());
    for (const Ptr<MateData>& mate : Mates)
        configs.push_back(mate->Config);
    return configs;
}

} // namespace corvane
