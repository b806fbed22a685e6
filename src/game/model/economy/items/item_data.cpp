/*
 * Builds an item from a server record, a change event or plain values, and turns its state into
 * what slots, battles and stat screens need. Config is set in each constructor's initialiser list
 * because SetCount reads the cap from it. Later changes come through UpdateItem or Replace, which
 * write into the same object and leave Config alone. In a battle, PreloadEnumerator makes the ship
 * and effects ahead, and Apply then fills the slot, adds the bonuses and runs the callbacks.
 */
#include "game/model/economy/items/item_data.h"

#include "base/error.h"
#include "base/log.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/collectables/preload_helper.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/stats/magic.h"

#include <algorithm>

namespace corvane {

// Both record constructors go through here, so an item built from a record has a config or is not
// built at all. ItemManager catches the KeyError and skips the record.
Ptr<ItemConfig> ItemData::LoadConfig(ResourceId id) {
    // Asked first, so that the database does not log a missing file of its own.
    Ptr<ItemConfig> config = ResourceSystem::Exists(id) ? ConfigId<ItemConfig>(id.Id).Load() : nullptr;
    if (!config)
        throw KeyError(Args("Please, update client. Not exist config: {0}", id.Id));
    return config;
}

ItemData::ItemData(const ServerData::Item& record) : Id(record.Id), Config(LoadConfig(record.Config)) {
    SetCount(record.Count);
    Level = record.Level;
    LevelShift = record.LevelShift;
    Experience = record.Experience;
    Rank = record.Rank;
    EventTime = record.EventTime;
}

// UpdateItem sets every field but the id and the config, which is why those two alone are
// initialised here.
ItemData::ItemData(const ChangedData& record) : Id(record.Id), Config(LoadConfig(record.Config)) {
    UpdateItem(record);
}

// The config is passed on as a copy and not moved, because the same call also reads
// config->MinRank() and the order in which arguments are evaluated is not fixed.
ItemData::ItemData(ItemId id, Ptr<ItemConfig> config, int32_t count)
    : ItemData(id, config, config->MinRank(), count, 0, 0, 0) {}

ItemData::ItemData(ItemId id, Ptr<ItemConfig> config, corvane::Rank rank, int32_t count, int32_t level,
                   float levelShift, int32_t experience)
    : Id(id), Config(std::move(config)), Level(level), LevelShift(levelShift), Experience(experience), Rank(rank) {
    SetCount(count);
}

void ItemData::SetCount(int32_t count) {
    // Single wins over Max. With Max 5 a count of 8 becomes 5 and -2 becomes 0; with Max 0 the 8
    // stays; for a single item it becomes 1.
    const int32_t cap = Config->Single ? 1 : (Config->Max < 1 ? ItemConfig::NoCap : Config->Max);
    _count = std::clamp(count, 0, cap);
}

int32_t ItemData::MaxLevel() const {
    return MechanicConfig::GetStatBonusConfig(Config->StatGroup, Rank).MaxLevel;
}

void ItemData::UpdateItem(const ChangedData& record) {
    SetCount(record.Count);
    Level = record.Level;
    Rank = record.Rank;
    LevelShift = record.LevelShift;
    Experience = record.Experience;
    EventTime = record.EventTime;
}

// The count passes through SetCount again, so this item's own config caps it. The apply callbacks
// stay as they are, and the cached stats need no reset, since CalcValues compares level, shift and
// rank itself.
void ItemData::Replace(const ItemData& data) {
    Id = data.Id;
    SetCount(data._count);
    Level = data.Level;
    Rank = data.Rank;
    LevelShift = data.LevelShift;
    Experience = data.Experience;
    EventTime = data.EventTime;
}

Ptr<UnislotData> ItemData::GetSlotData() const {
    const Ptr<UnislotData> slot = Config->GetSlotData();
    slot->SetIcon(Config->GetIcon());
    slot->Rank = Rank;
    slot->Count = _count;
    slot->Title = Config->Title;
    slot->Description = Config->GetDescription();
    slot->IsGainedItem = true;
    // Universal cards get the small info popup, but only when the prefab config is there;
    // otherwise the slot keeps the InfoPrefab it came with.
    if (ItemConfig::IsUniversalCard(Config->ConfigId()))
        if (const Ptr<UIPrefabConfig> prefabs = UIPrefabConfig::Instance())
            slot->InfoPrefab = prefabs->PopupSmallInfo;
    if (Config.As<EvolutionCardConfig>()) {
        slot->IsRecipe = true;
        slot->SetCountFormat("x{0}");
    }
    return slot;
}

// The result refers to the cache inside the item, so a later call after a level or rank change
// overwrites what the caller sees. Copy it to keep old values.
const SecureParamValues& ItemData::CalcValues() {
    const auto rank = static_cast<int32_t>(Rank);
    // The float is compared exactly on purpose of the cache: any change of the shift, however
    // small, must lead to new values.
    if (Level == _lastCalcValuesLevel && LevelShift == _lastCalcValuesLevelShift && rank == _lastCalcValuesRank)
        return _lastCalcValues;
    // The three keys are stored only together with new values. Without a rank info they stay old,
    // so the next call looks for the info again.
    if (const Ptr<ItemRankInfo> info = Config->GetRankInfo(Rank)) {
        _lastCalcValues = Magic::CalcValues(Config->StatGroup, Rank, Level, LevelShift, info->BaseValuesWeight);
        _lastCalcValuesLevel = Level;
        _lastCalcValuesLevelShift = LevelShift;
        _lastCalcValuesRank = rank;
    }
    return _lastCalcValues;
}

std::vector<AbilityConfigLink> ItemData::GetAbilities(std::span<const ReplaceSlotAbilitiesInfo> replaceInfo,
                                                      const SlotConfig& slot) const {
    const Ptr<ItemRankInfo> info = Config->GetRankInfo(Rank);
    if (!info)
        return {};
    // Type and side must both match. With two matching entries the first one counts and the second
    // has no effect.
    const auto replace = std::ranges::find_if(replaceInfo, [&](const ReplaceSlotAbilitiesInfo& entry) {
        return entry.SlotType == slot.Type && entry.Kind == slot.Kind;
    });
    if (replace == replaceInfo.end())
        return info->AvailableAbilities();
    // The replacement goes first, then the item's abilities of other types in their old order.
    // With abilities of types A and B and a replacement for A, the result is the replacement, then
    // B. A replacement entry without an ability just removes type A. Links that do not load are
    // dropped on this path only.
    std::vector<AbilityConfigLink> abilities;
    if (replace->Ability)
        abilities.push_back(replace->Ability);
    for (const AbilityConfigLink& link : info->AvailableAbilities())
        if (const Ptr<AbilityConfig> ability = link.Load(); ability && ability->Type != replace->AbilityType)
            abilities.push_back(link);
    return abilities;
}

void ItemData::Apply(SceneObject* ship, int32_t level, int32_t infoLevel, SlotData& slot,
                     std::span<const ReplaceSlotAbilitiesInfo> replaceInfo) {
    // Both checks come before the slot is touched, so a failed call leaves its abilities as they
    // were and runs no callback.
    if (!ship) {
        Log::Error("Can't apply mate to NULL");
        return;
    }
    if (!ship->GetComponent<BonusHolder>()) {
        Log::Error("No BonusHolder {0}", ship->Name());
        return;
    }
    // Set before the bonuses and callbacks, since the loop below reads slot.Abilities and the
    // callbacks receive the slot.
    slot.Abilities = GetAbilities(replaceInfo, slot.Config);
    // The bonuses of the abilities go to the ship only in a running battle, which judges each by its mode and
    // complexity.
    if (const Ref<GameplayManager> gameplay = AppContainerHolder::GetOptional<GameplayManager>();
        gameplay && gameplay->Context()) {
        const Ref<BonusHolder> holder = ship->GetComponent<BonusHolder>();
        for (const AbilityConfigLink& link : slot.Abilities)
            if (const Ptr<AbilityConfig> ability = link.Load();
                ability && ability->CheckModeAndComplexity(gameplay->Context().Get()))
                if (const Ptr<BonusConfig> bonus = ability->BonusConfig.Load())
                    holder->Add(bonus, slot.Config.Kind);
    }
    // A copy: a callback may add another.
    for (const ApplyCallback callback : std::vector(_callbacks))
        callback(*this, *ship, level, infoLevel, slot);
}

Routine ItemData::PreloadEnumerator() {
    // Keeps the item alive while the routine is paused, even if its other holders let go of it.
    const Ptr<ItemData> held(this);
    co_yield PreloadMate();
    const Ptr<ItemRankInfo> info = Config->GetRankInfo(Rank);
    const Ref<GameplayManager> gameplay = AppContainerHolder::GetOptional<GameplayManager>();
    // Outside a battle there is no context to judge abilities by, so only the mate's ship has been
    // prepared.
    if (!info || !gameplay || !gameplay->Context())
        co_return;
    for (const AbilityConfigLink& link : info->AvailableAbilities()) {
        const Ptr<AbilityConfig> ability = link.Load();
        // The same test as in Apply, so effects are not made for bonuses that this battle would
        // refuse.
        if (!ability || !ability->CheckModeAndComplexity(gameplay->Context().Get()))
            continue;
        if (const Ptr<BonusConfig> bonus = ability->BonusConfig.Load(); bonus && bonus->EffectConfigs)
            co_yield PreloadHelper::PreloadEffects(*bonus->EffectConfigs);
    }
}

Routine ItemData::PreloadMate() {
    const Ptr<ItemData> held(this);
    // An item of another kind gives a null mate, which carries on as a null ship config and a null
    // prefab, and the routine ends at the check below.
    const auto* mate = dynamic_cast<const MateConfig*>(Config.Get());
    const Ptr<ShipConfig> shipConfig = mate ? mate->GetShipConfig() : nullptr;
    const Ref<SceneObject> prefab = shipConfig ? shipConfig->ShipPrefab.Config() : nullptr;
    if (!prefab)
        co_return;
    // Without a pool manager or a player ship pool this step is skipped, and the ship's own
    // preloading still runs.
    if (const Ref<IPoolManager> pools = AppController::Pool())
        if (const Ref<SpawnPool> pool = pools->PlayerShipsPool())
            pool->EnsurePrefabPool(prefab, 1);
    if (const Ref<Ship> ship = prefab->GetComponent<Ship>())
        co_yield ship->PreloadEnumerator(static_cast<int>(Rank), Level, false, 1);
}

bool ItemData::AddApplyCallback(ApplyCallback callback) {
    // Null is refused too, so Apply can call every entry without a test.
    if (!callback || std::ranges::find(_callbacks, callback) != _callbacks.end())
        return false;
    _callbacks.push_back(callback);
    return true;
}

} // namespace corvane
