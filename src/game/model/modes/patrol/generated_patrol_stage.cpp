/*
 * Builds a whole stage in one pass of the constructor: it shuffles pools of wave ids, walks the
 * wave map and hands each chosen wave to PlaceWave, which picks a preset for each point and has
 * PlacePreset copy its entries into the public lists. On the way, template indices local to a
 * preset become indices into the stage's lists, and local positions become stage positions. One
 * generator and one map of drawn groups pass by reference through these steps, so adding, dropping
 * or moving a draw can change everything drawn after it.
 */
#include "game/model/modes/patrol/generated_patrol_stage.h"

#include "base/error.h"
#include "base/format.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/connection/responses/carrier_responses.h"
#include "game/ground/engine_utils/random_utils.h"
#include "game/model/battle/ships/ship_config.h"

#include <algorithm>
#include <array>

namespace corvane {
namespace {

// The index of the template in the stage's list, which gains it at its first use.
int32_t IndexOf(std::vector<SceneObjectLink>& list, const SceneObjectLink& link) {
    // Entries are only ever appended, so an index handed out earlier stays valid while the list
    // grows.
    const auto found = std::ranges::find(list, link);
    if (found != list.end())
        return static_cast<int32_t>(found - list.begin());
    list.push_back(link);
    return static_cast<int32_t>(list.size() - 1);
}

// An entry's template from its preset's list, renumbered into the stage's list. An empty template keeps the index.
void Renumber(int32_t& prefabId, const std::optional<std::vector<SceneObjectLink>>& presetList,
              std::vector<SceneObjectLink>& stageList, const RiftPresetConfig& preset, std::string_view listName) {
    // Called once per entry, so a preset without entries may lack the list altogether.
    if (!presetList)
        throw StateError(Args("The preset {0} has entries but no {1}", preset.ToString(), listName));
    if (prefabId < 0 || static_cast<size_t>(prefabId) >= presetList->size())
        throw RangeError(Args("The preset {0} has no {1} entry {2}", preset.ToString(), listName, prefabId));
    const SceneObjectLink& link = (*presetList)[prefabId];
    if (link)
        prefabId = IndexOf(stageList, link);
}

// Triggers sit on a single axis: callers pass base.y, and the other coordinates of the base have
// no effect. A trigger at 12 in a preset based at y 30 ends up at 42. The loop takes each trigger
// by value, which leaves the shared config as it was.
template <class Trigger>
void PlaceTriggers(const std::optional<std::vector<Trigger>>& from, std::vector<Trigger>& into, float distance) {
    for (Trigger trigger : OrEmpty(from)) {
        trigger.SetPosition(trigger.Position() + distance);
        into.push_back(std::move(trigger));
    }
}

} // namespace

GeneratedPatrolStage::GeneratedPatrolStage(const RiftStageConfig& config, uint32_t seed) {
    XxHash32Random generator(seed);
    // Lives as long as the construction, so a ship group met in wave 1 and again in wave 4 brings
    // the same ship both times.
    std::map<uint32_t, ScoredShip> groups;

    std::map<WaveType, Pool> pools;
    for (const WavesByType& byType : OrEmpty(config.Waves)) {
        Pool pool;
        for (const WaveConfigLinkSafe& link : OrEmpty(byType.Configs))
            pool.Ids.push_back(link.ConfigId());
        // Pools are shuffled in the order of config.Waves, including those that the wave map never
        // asks for, so reordering or adding a pool can alter the later draws too.
        RandomUtils::Shuffle(pool.Ids, generator);
        if (!pools.emplace(byType.WaveType, std::move(pool)).second)
            throw StateError(Args("The stage {0} has two pools of {1} waves", config.ToString(), byType.WaveType));
    }

    Vector3 offset;
    int32_t waveNumber = 0;
    for (const Ptr<WaveSettings>& settings : OrEmpty(config.WaveMap)) {
        // Counted before the null check, so an empty slot uses up its number: slots A, null, B
        // give the waves 1 and 3.
        ++waveNumber;
        if (!settings)
            continue;
        const auto pool = pools.find(settings->Type);
        // An empty pool has to stop here, since the cursor below is taken modulo the pool's size.
        if (pool == pools.end() || pool->second.Ids.empty())
            throw StateError(Args("The stage {0} has no {1} waves", config.ToString(), settings->Type));
        const uint32_t waveId = pool->second.Ids[pool->second.Cursor];
        // Walks the shuffled pool round and round, so no position repeats before all have been
        // used: five slots on a pool of three take positions 0, 1, 2, 0, 1.
        pool->second.Cursor = (pool->second.Cursor + 1) % pool->second.Ids.size();
        const Ptr<WaveConfig> wave = WaveConfigLinkSafe(ConfigId<WaveConfig>(waveId)).Config();
        ShipCount += wave->ShipCount;
        PlaceWave(*wave, *settings, waveNumber, offset, generator, groups);
        // Moved on only after the wave is placed, because its points count from where the previous
        // wave ended. With end points at y 40 and 25, the third wave starts 65 further on than the
        // first.
        offset = offset + wave->EndPoint;
    }
}

void GeneratedPatrolStage::PlaceWave(const WaveConfig& wave, const WaveSettings& settings, int32_t waveNumber,
                                     Vector3 offset, XxHash32Random& generator,
                                     std::map<uint32_t, ScoredShip>& groups) {
    for (const Ptr<WavePoint>& point : OrEmpty(wave.Points)) {
        if (!point)
            continue;
        const std::vector<RiftPresetConfigLink>& presets = OrEmpty(point->Presets);
        if (presets.empty())
            throw StateError(Args("A point of the wave {0} has no presets", wave.ToString()));
        // Each non-null point draws here, directly before its preset's group draws, so the two
        // kinds of draw alternate in the random sequence.
        const Ptr<RiftPresetConfig> preset = presets[generator.Value(static_cast<int32_t>(presets.size()))].Config();
        PlacePreset(*preset, point->Point + offset, wave, settings, waveNumber, generator, groups);
    }
}

void GeneratedPatrolStage::PlacePreset(const RiftPresetConfig& preset, Vector3 base, const WaveConfig& wave,
                                       const WaveSettings& settings, int32_t waveNumber, XxHash32Random& generator,
                                       std::map<uint32_t, ScoredShip>& groups) {
    // A copy, because the index and position are rewritten for this stage while the same preset
    // may be placed again at another base.
    for (SpawnShipConfig ship : OrEmpty(preset.Ships)) {
        Renumber(ship.Data.PrefabId, preset.ShipPrefabs, ShipPrefabs, preset, "ShipPrefabs");
        ship.Data.Position = ship.Data.Position + base;
        Ships.push_back(std::move(ship));
    }
    for (SpawnPrefabConfig object : OrEmpty(preset.Objects)) {
        Renumber(object.PrefabId, preset.ObjectPrefabs, ObjectPrefabs, preset, "ObjectPrefabs");
        object.Position = object.Position + base;
        Objects.push_back(std::move(object));
    }
    PlaceTriggers(preset.TriggersCustomEvent, CustomEvents, base.y);
    PlaceTriggers(preset.TriggersBossVersus, BossVersus, base.y);
    PlaceTriggers(preset.TriggersBossFight, BossFight, base.y);
    PlaceTriggers(preset.TriggersCustomZone, CustomZones, base.y);
    PlaceTriggers(preset.TriggersTutorialZone, TutorialZones, base.y);

    const std::vector<ShipGroupConfigLinkSafe>& presetGroups = OrEmpty(preset.Groups);
    const std::vector<SpawnShipConfig>& templates = OrEmpty(preset.GroupConfigs);
    // Groups and templates pair up by index, so a shortfall would read past the end below. Surplus
    // templates are ignored.
    if (templates.size() < presetGroups.size())
        throw RangeError(Args("The preset {0} has {1} groups but {2} GroupConfigs", preset.ToString(),
                              presetGroups.size(), templates.size()));
    for (size_t i = 0; i < presetGroups.size(); ++i) {
        SpawnShipConfig entry = templates[i];
        const ScoredShip scored = GetShip(presetGroups[i].Id(), groups, generator);
        const Ptr<ShipConfig> ship = scored.Ship.Load();
        if (ship && ship->ShipPrefab) {
            entry.Data.PrefabId = IndexOf(ShipPrefabs, ship->ShipPrefab);
            entry.Score = scored.Score;
            entry.WaveId = waveNumber;
            // The count set in the wave's config, not the number of entries placed.
            entry.WaveSize = wave.ShipCount;
            // Added to the template's own offset, unlike the fields above, which are overwritten:
            // 2 in the template and 3 in the wave settings give 5.
            entry.LevelOffset += settings.LevelOffset;
        }
        entry.Data.Position = entry.Data.Position + base;
        Ships.push_back(std::move(entry));
    }
}

ScoredShip GeneratedPatrolStage::GetShip(ConfigId<ShipGroupConfig> groupId, std::map<uint32_t, ScoredShip>& groups,
                                         XxHash32Random& generator) {
    if (const auto known = groups.find(groupId.Id); known != groups.end())
        return known->second;
    const Ptr<ShipGroupConfig> group = groupId.Load();
    // Returns before the draw, so a missing group leaves the random sequence untouched.
    if (!group)
        return {};
    const std::vector<ShipConfigLinkSafe>& links = OrEmpty(group->Links);
    if (links.empty())
        throw StateError(Args("The ship group {0} has no ships", group->ToString()));
    // Each link is one candidate with no weight of its own, so listing a ship twice is what makes
    // it likelier. The score belongs to the group, whichever ship is drawn.
    const ScoredShip scored{links[generator.Value(static_cast<int32_t>(links.size()))].Id(), group->Score};
    groups.emplace(groupId.Id, scored);
    return scored;
}

// The year does not enter the hash, and the order of the two values does: swapping them would
// change the stages of existing points.
uint32_t GeneratedPatrolStage::Seed(int32_t pointNumber, PatrolLeagueType league, DateTime runStart) {
    const std::array<int32_t, 2> values{pointNumber, static_cast<int32_t>(league)};
    return XxHash32Algorithm::Hash(static_cast<uint32_t>(runStart.DayOfYear()), std::span<const int32_t>(values));
}

} // namespace corvane
