/*
 * Supplies three default battle systems: spawn bonuses, overdrive charges and gear scores. The
 * booster copies the mission, point and modifiers at Init and then works from the context's spawn
 * event, gathering links into two working lists, handing them to the ship's bonus holder and
 * emptying them again. The overdrive system moves charges from held to used counters and writes
 * the used ones into the result. Gear scores come straight from a helper and keep no state.
 */
#include "game/model/battle/controller/gameplay_booster.h"

#include "base/error.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/economy/gear/gear_score_helper.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/game_mission_config.h"
#include "game/model/missions/mission_result.h"
#include "game/model/modes/complexity_modifier_config.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"

#include <algorithm>

namespace corvane {

// Constructing these objects is what registers the defaults. The second template argument is the
// interface, so a caller's system that implements it keeps the default out.
const GameplayDefaultSystem<GameplayBooster, IGameplayBoosterSystem> registeredBooster(GameplaySystemKind::Booster);
const GameplayDefaultSystem<GameplayOverdrive, IGameplayOverdriveSystem>
    registeredOverdrive(GameplaySystemKind::Overdrive);
const GameplayDefaultSystem<GameplayGearScoreSystem, IGameplayGearScoreSystem>
    registeredGearScore(GameplaySystemKind::GearScore);

void GameplayBooster::Init(IGameplayContext& context) {
    _context = &context;
    context.PlayerShipSpawnEvent.Add(this, &GameplayBooster::OnPlayerShipSpawn);
    const GameplayOptions& options = context.Options();
    _mission = options.Mission.Config();
    _point = options.Point;
    _complexity = options.Complexity;
    _complexityModifiers = options.ComplexityModifiers;
    // Gathered once per battle, because the copied modifiers do not change; each spawn hands the
    // same list to UseItems.
    _replaceSlotAbilities.clear();
    if (!_complexityModifiers.empty())
        _replaceSlotAbilities = ComplexityModifierBaseConfig::GatherReplaceSlotAbilities(_complexityModifiers);
}

void GameplayBooster::Dispose() {
    if (_context)
        _context->PlayerShipSpawnEvent.Remove(this, &GameplayBooster::OnPlayerShipSpawn);
    _context = nullptr;
}

// Appends the links that are set and not yet in the list, so one named by both mission and mode is
// applied once. With [A] gathered, [B, null, A, B] leaves [A, B]; an absent list adds nothing.
template <class Link>
void GameplayBooster::Gather(std::vector<Link>& into, const std::optional<std::vector<Link>>& links) {
    if (!links)
        return;
    for (const Link& link : *links)
        if (link && std::ranges::find(into, link) == into.end())
            into.push_back(link);
}

void GameplayBooster::OnPlayerShipSpawn(const Ref<Ship>& ship, SpawnType spawnType) {
    if (!ship || !ship->BonusHolder())
        return;
    const bool normal = spawnType == SpawnType::Normal;
    // Without a mode the mechanics stay null too, which skips the mode's lists but still lets
    // those of the mission, complexity and modifiers through.
    const Ptr<ModeConfig> mode = _context ? _context->Options().Mode() : nullptr;
    const Ptr<MechanicConfig> mechanics = mode ? MechanicConfig::Instance() : nullptr;
    const std::optional<GameMissionComplexityOption> complexity =
        _context ? _context->Options().MissionComplexityOptions() : std::nullopt;

    if (mechanics && mode && _point->Config())
        Gather(_bonusConfigLinks, mechanics->GetPlayerBonuses(*mode, *_point->Config(), normal));
    if (mechanics && mode)
        Gather(_bonusConfigLinks, mechanics->GetAdditionalPlayerBonuses(mode->GameplayType, normal));
    if (_mission)
        Gather(_bonusConfigLinks, normal ? _mission->PlayerBonuses : _mission->PlayerResurectBonuses);
    if (complexity)
        Gather(_bonusConfigLinks, complexity->PlayerBonuses);

    if (mechanics && mode && _point->Config())
        Gather(_effectConfigLinks, mechanics->GetPlayerEffects(*mode, *_point->Config(), normal));
    if (mechanics && mode)
        Gather(_effectConfigLinks, mechanics->GetAdditionalPlayerEffects(mode->GameplayType, normal));
    if (_mission)
        Gather(_effectConfigLinks, normal ? _mission->PlayerEffects : _mission->PlayerResurectEffects);
    if (complexity)
        Gather(_effectConfigLinks, complexity->PlayerEffects);

    for (const Ptr<ComplexityModifierBaseConfig>& modifier : _complexityModifiers)
        if (modifier)
            Gather(_bonusConfigLinks, normal ? modifier->AdditionalSpawnBonuses : modifier->AdditionalReSpawnBonuses);

    BonusHolder& holder = *ship->BonusHolder();
    if (!_bonusConfigLinks.empty())
        holder.Add(_bonusConfigLinks, SlotKind::None);
    if (!_effectConfigLinks.empty())
        holder.Add(_effectConfigLinks, SlotKind::None);
    // Emptied for the next spawn: links left here would carry first-spawn bonuses into a
    // resurrection.
    _bonusConfigLinks.clear();
    _effectConfigLinks.clear();

    // Then the ship's own items, technologies and amulet.
    ship->UseItems(_replaceSlotAbilities);
    ship->UseTechnologies();
    ship->UseAmulet(spawnType);
}

void GameplayOverdrive::Add(BoosterType type, int32_t count) {
    if (type == BoosterType::Additional)
        _additionalCount += count;
    else
        _primaryCount += count;
    ChangeEvent();
}

// The cap covers both pools together; 0 or less means no cap. Holding 3 with a cap of 5, a request
// for 4 adds 2; holding 6 adds 0, yet still raises the change event.
void GameplayOverdrive::Add(BoosterType type, int32_t count, int32_t maxCount) {
    if (maxCount > 0)
        count = std::max(0, std::min(maxCount - Count(), count));
    Add(type, count);
}

// Spends one charge, additional ones before primary ones, so Count falls by one and AllUsedCount
// rises by one. With none left it returns false and raises no event.
bool GameplayOverdrive::Use() {
    if (_additionalCount >= 1) {
        --_additionalCount;
        ++_usedAdditionalCount;
    } else if (_primaryCount >= 1) {
        --_primaryCount;
        ++_usedPrimaryCount;
    } else {
        return false;
    }
    ChangeEvent();
    return true;
}

UsedBoosterItem GameplayOverdrive::GetUsedBoosterItem() const {
    return {.Count = _usedPrimaryCount, .GameplayCount = _usedAdditionalCount, .MateCount = _usedMateAbilityCount};
}

// Overwrites the field and leaves the counters alone, so a later call simply writes newer totals.
void GameplayOverdrive::Complete(MissionResult& result) {
    result.Overdrive = GetUsedBoosterItem();
}

int32_t GameplayGearScoreSystem::GetCarrierGearScore(const CarrierDescriptor& carrier) {
    return GearScoreHelper::GetCarrierGearScore(carrier);
}

int32_t GameplayGearScoreSystem::GetPlayerShipGearScore(const ShipPreset& preset) {
    return GearScoreHelper::GetPlayerShipGearScore(preset);
}

} // namespace corvane
