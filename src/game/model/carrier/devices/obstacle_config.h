#pragma once

#include "base/routine.h"
#include "game/ground/connection/data/rank.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/engine_utils/animation/overridable.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/carrier/turrets/turret_stats.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

// A device of a platform: an obstacle with hit points of its own that a raid must get past. Its slot on the platform
// reads these fields; a subclass adds what its kind of device needs.
class ObstacleConfig : public ConfigBase {
public:
    static const std::vector<Ptr<ObstacleConfig>> Empty;

    // Display data only; the lobby shows devices through their own info records.
    std::string Title;
    std::string Description;
    SpriteLink Icon;
    // The platform's current phase cannot end while it lives. Its slot points keep the template's weapons.
    bool Required = false;
    // Takes no damage and is never a target.
    bool Immortal = false;
    // The platform phase in which it is enabled; it is disabled in every other.
    int32_t EnableOnStage = 0;
    // Killed when the platform passes from its first phase to the second.
    bool KillOnPlatformDie = false;
    // Added to the platform's obstacle level offset for its weapons, summons and hammer damage.
    int32_t LevelOffset = 0;
    corvane::Rank Rank = corvane::Rank::C;
    // Stored and copied; no battle rule reads it.
    int32_t ParentIndex = 0;
    // Its carrier weapons pause and resume with it, and its slot points keep their template weapons.
    bool WeaponControl = false;
    AnimationClipLink OnPauseAnimation;
    AnimationClipLink OnUnpauseAnimation;
    AnimationClipLink AnimationOnActive;
    // A hammer's wind-up, strike and idle clips.
    AnimationClipLink Precast;
    AnimationClipLink Cast;
    AnimationClipLink StateAnimation;
    // Played when the device's state index changes.
    AnimationClipLink StateAnimationTransition;

    // Steps that each hand back a routine for the caller to run to its end before it asks for the next. The base
    // device has nothing to load.
    virtual Routine PreloadEnumerator() const;

    // Everything but the two pause clips, which keep their values.
    void Copy(const ObstacleConfig& from);

    static void Describe(Fields<ObstacleConfig>& f);
};

// A device with a carrier gun.
class GunDeviceConfig final : public ObstacleConfig {
public:
    std::optional<WeaponParams> GunStruct;

    // The preload of every bullet template of every state, in table order; a template named twice is loaded twice.
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<GunDeviceConfig>& f);
};

// The strike rhythm of a hammer in one device state.
struct HammerState {
    // Seconds of idle between two strikes.
    float ShootPeriod = 0;
    // Playback speed of the strike clip.
    float ShootSpeedMultiplier = 1;

    static void Describe(Fields<HammerState>& f);
};

// A hammer that strikes down the screen. Its body deals Damage at its level to what it touches.
class HammerDeviceConfig final : public ObstacleConfig {
public:
    std::optional<TurretStatProgress> Damage;
    // One per device state index.
    std::optional<std::vector<std::optional<HammerState>>> States;

    static void Describe(Fields<HammerDeviceConfig>& f);
};

// The templates of a summoner's stats. Copies of the stats share one list: a copy holds the same list, not an equal
// one, so that an override can tell the default's list from one of its own. Stored as an optional list of links.
class SummonTemplates {
public:
    SummonTemplates() = default;
    explicit SummonTemplates(std::vector<SceneObjectLinkSafe> links)
        : _list(std::make_shared<std::vector<SceneObjectLinkSafe>>(std::move(links))) {}

    // Null when the list is absent.
    const std::vector<SceneObjectLinkSafe>* Get() const { return _list.get(); }
    const std::vector<SceneObjectLinkSafe>& OrEmpty() const;
    bool IsSameList(const SummonTemplates& other) const { return _list == other._list; }

private:
    friend struct SummonTemplatesAccess;
    std::shared_ptr<std::vector<SceneObjectLinkSafe>> _list;
};

template <>
const ValueType& TypeOf<SummonTemplates>();

// What a summoner summons in one device state.
class SummonerStats final : public Object, public IStatDescriptor<SummonerStats> {
public:
    SummonerStats() = default;
    SummonerStats(SummonTemplates sumObjLink, bool random, float reload)
        : _sumObjLink(std::move(sumObjLink)), _randomIndex(random), _spawnReload(reload) {}

    static void Describe(Fields<SummonerStats>& f);

    // The ships to summon; a summoner needs at least one.
    const SummonTemplates& SumObjLink() const { return _sumObjLink; }
    // A random template for each spawn, else one after another.
    bool RandomIndex() const { return _randomIndex; }
    // Seconds between two spawns of a device without fire modes.
    float SpawnReload() const { return _spawnReload; }
    void SetSpawnReload(float seconds) { _spawnReload = seconds; }

    void ResetDefaultStats(const SummonerStats* oldStats, const SummonerStats* newStats) override;
    // Shares the template list.
    Ptr<SummonerStats> Clone() const override;
    std::string ToString() const;

private:
    SummonTemplates _sumObjLink;
    bool _randomIndex = false;
    float _spawnReload = 0;
};

// A device that launches ships. Its three lists are indexed by the device's state index.
class SummonerDeviceConfig final : public ObstacleConfig {
public:
    std::optional<std::vector<Ptr<SummonerStats>>> Stats;
    std::optional<std::vector<std::optional<TurretFireMode>>> FireModes;
    std::optional<std::vector<AnimationClipLink>> PrecastClips;
    // The object pool that receives the summoned ships.
    std::string Pool;

    static void Describe(Fields<SummonerDeviceConfig>& f);
};

} // namespace corvane
