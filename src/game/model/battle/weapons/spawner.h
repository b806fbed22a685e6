#pragma once

#include "game/model/battle/ships/ship_spawn_data.h"
#include "game/model/battle/weapons/weapon_base.h"

#include <string>
#include <vector>

namespace corvane {

class Pool;

// A weapon whose shots are ships: carriers, bosses and drones launch fighters, drones or mines with it, through the
// co-op network when both players must see the same craft.
class Spawner final : public WeaponBase {
public:
    static void Describe(Fields<Spawner>& f);

    int32_t BonusLevelOffset() const { return _bonusLevelOffset; }
    void SetBonusLevelOffset(int32_t value) { _bonusLevelOffset = value; }
    // Seconds between spawns; -1 outside a burst.
    float Interval() const { return _interval; }

    // Authored.
    float FireRate = 0.1f;
    bool RandomShip = true;
    std::string SpawnAnimationName;
    std::vector<SceneObjectLinkSafe> ShipPrefabLinks;
    std::vector<SceneObjectLinkSafe> AceShipPrefabLinks;
    bool DestroyAfterOwnerDeath = true;
    float SpeedMultiplier = 1;
    int32_t LevelOffset = 0;
    corvane::StageLayer StageLayer = StageLayer::Default;
    BodyLayer ForceLayer = BodyLayer::None;
    bool NetworkSpawn = false;
    bool NeedSetOwner = false;
    uint64_t UniqueNetworkEnemyId = 0;
    AIBaseLink CustomAI;
    PathConfigLink CustomAIPath;
    PilotAILink CustomSplineAI;
    SplineDataLink CustomEntrySpline;
    SplineDataLink CustomSpline;
    std::string SpawnPool;

protected:
    void OnWeaponDataChanged() override;
    void OnInit() override;
    void OnFireStart() override;
    void OnFireStop() override;
    void DoFixedUpdate(float deltaTime) override;
    Routine DoPreloadEnumerator(bool isAce) override;

private:
    void UpdateInterval();
    void SpawnDue();
    void SpawnOne();
    Ref<corvane::Pool> ChoosePool() const;
    int32_t LevelOf(const SceneObject& prefab) const;

    int32_t _overrideMaxSpawn = 0;
    bool _matchOffsetByIndex = false;
    std::vector<float> _zOffsets;
    int32_t _preloadShipCount = 2;
    int32_t _bonusLevelOffset = 0;

    uint64_t _nextUneid = 0;
    float _interval = -1;
    float _timer = 0;
    int32_t _shootIndex = 0;
};

// The plain weapon: a burst with no projectile of its own counts one shot.
class Weapon final : public WeaponBase {
protected:
    void OnFireStart() override { DispatchFireEvent(); }
    Routine DoPreloadEnumerator(bool) override { co_return; }
};

} // namespace corvane
