#pragma once

#include "base/hash/xx_hash32.h"
#include "game/model/modes/patrol/rift_configs.h"

#include <map>

namespace corvane {

enum class PatrolLeagueType : int32_t;

// The ship that one ship group brings to one generated stage.
struct ScoredShip {
    ConfigId<ShipConfig> Ship;
    int32_t Score = 0;
};

// The stage script of a patrol battle, put together from a rift stage config. Every random choice comes from one
// seeded source in a fixed order, so the same config and seed always give the same stage: both pilots of a co-op
// flight, and every start of one point at one league in one run of the event, fly the same waves. The lists take
// the place of the point's own stage lists. A config fault throws, and no stage comes of it.
class GeneratedPatrolStage {
public:
    GeneratedPatrolStage(const RiftStageConfig& config, uint32_t seed);

    // The seed of a point at a league on the event run that started on `runStart`: the hash of the point and the
    // league, with the day of the year of that start as the hash's seed.
    static uint32_t Seed(int32_t pointNumber, PatrolLeagueType league, DateTime runStart);

    // The group's ship for this generation: drawn at the group's first occurrence, then kept. A missing group gives
    // an empty ship and is not kept.
    static ScoredShip GetShip(ConfigId<ShipGroupConfig> groupId, std::map<uint32_t, ScoredShip>& groups,
                              XxHash32Random& generator);

    std::vector<SpawnShipConfig> Ships;
    std::vector<SceneObjectLink> ShipPrefabs; // Each template once, in the order of first use.
    std::vector<SpawnPrefabConfig> Objects;
    std::vector<SceneObjectLink> ObjectPrefabs;
    std::vector<TriggerCustomEventConfig> CustomEvents;
    std::vector<TriggerCustomZoneConfig> CustomZones;
    std::vector<TriggerTutorialZoneConfig> TutorialZones;
    std::vector<TriggerBossFightConfig> BossFight;
    std::vector<TriggerBossVersusConfig> BossVersus;
    // Of the waves of the wave map, whatever the number of ship entries.
    int32_t ShipCount = 0;

private:
    struct Pool {
        std::vector<uint32_t> Ids;
        size_t Cursor = 0;
    };

    void PlaceWave(const WaveConfig& wave, const WaveSettings& settings, int32_t waveNumber, Vector3 offset,
                   XxHash32Random& generator, std::map<uint32_t, ScoredShip>& groups);
    void PlacePreset(const RiftPresetConfig& preset, Vector3 base, const WaveConfig& wave, const WaveSettings& settings,
                     int32_t waveNumber, XxHash32Random& generator, std::map<uint32_t, ScoredShip>& groups);
};

} // namespace corvane
