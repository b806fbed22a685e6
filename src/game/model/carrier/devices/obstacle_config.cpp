/*
 * Tells the field reader how each device config is stored and supplies the little behaviour the
 * configs have. Each Describe pairs stored names with members, and the three device kinds pull in
 * the shared fields through Base before adding their own. The gun's preload walks its nested
 * tables and hands out one routine per bullet template. Summoner stats can be cloned and later
 * moved to new defaults; both depend on copies sharing one template list, so identity of the list,
 * not equality, marks a value as untouched.
 */
#include "game/model/carrier/devices/obstacle_config.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "base/log.h"
#include "base/math/scalar.h"
#include "game/ground/connection/protocol/record.h"
#include "game/model/battle/weapons/bullet.h"

namespace corvane {

// Reads and writes the shared list as an optional list. Reading a present list always makes a new one, so that a
// record read over a copy never changes the list it shared.
struct SummonTemplatesAccess {
    using List = std::vector<SceneObjectLinkSafe>;

    // Null stands for an absent list, so an empty list that is present stays distinct from none at
    // all.
    static const void* Get(const void* value) { return static_cast<const SummonTemplates*>(value)->_list.get(); }
    static void* Emplace(void* value) {
        auto& list = static_cast<SummonTemplates*>(value)->_list;
        list = std::make_shared<List>();
        return list.get();
    }
    // Drops only this holder's share; copies that hold the same list keep it.
    static void Reset(void* value) { static_cast<SummonTemplates*>(value)->_list.reset(); }
};

template <>
const ValueType& TypeOf<SummonTemplates>() {
    // Built once, on the first call; later calls return the same object.
    static const OptionalType type{detail::Basics<SummonTemplates>(ValueKind::Optional),
                                   TypeOf<SummonTemplatesAccess::List>(), &SummonTemplatesAccess::Get,
                                   &SummonTemplatesAccess::Emplace, &SummonTemplatesAccess::Reset};
    return type;
}

// The reference points into the shared list, so it is good only while some holder keeps that list.
const std::vector<SceneObjectLinkSafe>& SummonTemplates::OrEmpty() const {
    // A static empty list lets the absent case return a reference too.
    static const std::vector<SceneObjectLinkSafe> none;
    return _list ? *_list : none;
}

// ObstacleConfig

const std::vector<Ptr<ObstacleConfig>> ObstacleConfig::Empty;

// The lone co_return makes this a coroutine that ends without yielding, so a caller can drive it
// like any other preload.
Routine ObstacleConfig::PreloadEnumerator() const {
    co_return;
}

// Works field by field on the base part only: what a subclass adds is left alone, and a new field
// here needs its own line as well as one in Describe.
void ObstacleConfig::Copy(const ObstacleConfig& from) {
    Title = from.Title;
    Description = from.Description;
    Icon = from.Icon;
    Required = from.Required;
    Immortal = from.Immortal;
    EnableOnStage = from.EnableOnStage;
    KillOnPlatformDie = from.KillOnPlatformDie;
    LevelOffset = from.LevelOffset;
    Rank = from.Rank;
    ParentIndex = from.ParentIndex;
    WeaponControl = from.WeaponControl;
    AnimationOnActive = from.AnimationOnActive;
    Precast = from.Precast;
    Cast = from.Cast;
    StateAnimation = from.StateAnimation;
    StateAnimationTransition = from.StateAnimationTransition;
}

void ObstacleConfig::Describe(Fields<ObstacleConfig>& f) {
    // The four config classes carry four different ids, 4700 to 4703; HammerState and
    // SummonerStats are described without one.
    f.With(ConfigTypeId{4700});
    f("Title", &ObstacleConfig::Title);
    f("Description", &ObstacleConfig::Description);
    f("Icon", &ObstacleConfig::Icon);
    f("Required", &ObstacleConfig::Required);
    f("Immortal", &ObstacleConfig::Immortal);
    f("EnableOnStage", &ObstacleConfig::EnableOnStage);
    f("KillOnPlatformDie", &ObstacleConfig::KillOnPlatformDie);
    f("LevelOffset", &ObstacleConfig::LevelOffset);
    f("Rank", &ObstacleConfig::Rank);
    f("ParentIndex", &ObstacleConfig::ParentIndex);
    f("WeaponControl", &ObstacleConfig::WeaponControl);
    // Both pause clips are read and written here although Copy passes them over.
    f("OnPauseAnimation", &ObstacleConfig::OnPauseAnimation);
    f("OnUnpauseAnimation", &ObstacleConfig::OnUnpauseAnimation);
    f("AnimationOnActive", &ObstacleConfig::AnimationOnActive);
    f("Precast", &ObstacleConfig::Precast);
    f("Cast", &ObstacleConfig::Cast);
    f("StateAnimation", &ObstacleConfig::StateAnimation);
    f("StateAnimationTransition", &ObstacleConfig::StateAnimationTransition);
}

// GunDeviceConfig

Routine GunDeviceConfig::PreloadEnumerator() const {
    if (!GunStruct)
        co_return;
    // Gaps at every level are skipped, not treated as errors. With three modes, the first naming
    // two bullets, the second null and the third naming one, the caller gets three routines.
    for (const std::optional<TurretStateMode>& mode : OrEmpty(GunStruct->ModeTable)) {
        if (!mode)
            continue;
        for (const std::optional<TurretBulletsInfo>& bullets : OrEmpty(mode->Bullets)) {
            if (!bullets)
                continue;
            for (const BulletLinkSafe& link : OrEmpty(bullets->BulletPrefabs)) {
                if (!link)
                    continue;
                // A strict link to a missing template throws here, which ends the preload.
                const Ref<Bullet> bullet = link.Config();
                // The bullet's preload is handed over, not run here; the loop moves to the next
                // link only when the caller resumes it.
                co_yield bullet->PreloadEnumerator(false);
            }
        }
    }
}

void GunDeviceConfig::Describe(Fields<GunDeviceConfig>& f) {
    f.With(ConfigTypeId{4701});
    f.Base<ObstacleConfig>();
    f("GunStruct", &GunDeviceConfig::GunStruct);
}

// HammerDeviceConfig

void HammerState::Describe(Fields<HammerState>& f) {
    f("ShootPeriod", &HammerState::ShootPeriod);
    f("ShootSpeedMultiplier", &HammerState::ShootSpeedMultiplier);
}

void HammerDeviceConfig::Describe(Fields<HammerDeviceConfig>& f) {
    f.With(ConfigTypeId{4702});
    f.Base<ObstacleConfig>();
    f("Damage", &HammerDeviceConfig::Damage);
    f("States", &HammerDeviceConfig::States);
}

// SummonerDeviceConfig

void SummonerStats::Describe(Fields<SummonerStats>& f) {
    f("SumObjLink", &SummonerStats::_sumObjLink);
    f("RandomIndex", &SummonerStats::_randomIndex);
    f("SpawnReload", &SummonerStats::_spawnReload);
}

// An absent list prints as "no templates", an empty one as "0 templates".
std::string SummonerStats::ToString() const {
    const auto* list = _sumObjLink.Get();
    return Args("{0} templates {1} {2}", list ? Args("{0}", list->size()) : std::string("no"), _randomIndex,
                _spawnReload);
}

// A three-way merge: what still has the old default takes the new one.
void SummonerStats::ResetDefaultStats(const SummonerStats* oldStats, const SummonerStats* newStats) {
    // With either side missing there is nothing to compare, so the stats stay as they are.
    if (!oldStats || !newStats)
        return Log::Error("empty stats - old stats: {0} new stats: {1}", oldStats ? oldStats->ToString() : "null",
                          newStats ? newStats->ToString() : "null");
    // If the default reload goes from 5 to 4, stats still at 5 become 4 and stats set to 7 stay at
    // 7. A value set by hand that equals the old default cannot be told apart and moves too.
    if (Math::Approximately(_spawnReload, oldStats->_spawnReload))
        _spawnReload = newStats->_spawnReload;
    if (_randomIndex == oldStats->_randomIndex)
        _randomIndex = newStats->_randomIndex;
    // The default's own list, not one that merely holds the same templates.
    if (_sumObjLink.IsSameList(oldStats->_sumObjLink))
        _sumObjLink = newStats->_sumObjLink;
}

// Passing the templates on copies the pointer, so the clone passes IsSameList against its source
// and a later ResetDefaultStats can still replace its list.
Ptr<SummonerStats> SummonerStats::Clone() const {
    return Make<SummonerStats>(_sumObjLink, _randomIndex, _spawnReload);
}

void SummonerDeviceConfig::Describe(Fields<SummonerDeviceConfig>& f) {
    f.With(ConfigTypeId{4703});
    f.Base<ObstacleConfig>();
    f("Stats", &SummonerDeviceConfig::Stats);
    f("FireModes", &SummonerDeviceConfig::FireModes);
    f("PrecastClips", &SummonerDeviceConfig::PrecastClips);
    f("Pool", &SummonerDeviceConfig::Pool);
}

namespace {
// The six types described through Fields; SummonTemplates is not among them because it has its own
// TypeOf above.
const Registered<ObstacleConfig, GunDeviceConfig, HammerState, HammerDeviceConfig, SummonerStats, SummonerDeviceConfig>
    registered;
}

} // namespace corvane
