#pragma once

#include "engine/animation/animator_controller.h"
#include "game/ground/connection/data/mission_complexity.h"
#include "game/model/battle/controller/gameplay_behaviour.h"

#include <cstdint>
#include <vector>

namespace corvane {

class SceneObject;
class Ship;

// Parts of a ship's look shown for a range of its levels, both ends included.
struct ShipLevelConfig {
    int32_t LevelFrom = 0;
    int32_t LevelTo = 0;
    std::vector<Ref<SceneObject>> Visuals;

    static void Describe(Fields<ShipLevelConfig>& f);
};

// Parts of a ship's look shown in battles of some complexities.
struct ShipComplexityConfig {
    MissionComplexity Complexity = MissionComplexity::None;
    std::vector<Ref<SceneObject>> Visuals;

    static void Describe(Fields<ShipComplexityConfig>& f);
};

// Switches parts of a ship's look by its level and by the battle's complexity. The ship applies the level again at
// every SetData, so that a pooled ship shows its new life's level.
class ShipVisualUpgrade : public GameplayBehaviour {
public:
    static void Describe(Fields<ShipVisualUpgrade>& f);

    std::vector<ShipLevelConfig> LevelConfigs;
    std::vector<ShipComplexityConfig> ComplexityConfigs;

    // In array order: an object listed twice ends with the later config's state.
    void ApplyLevelConfig(int level);
    void ApplyComplexityConfig(MissionComplexity complexity);
    static void SetActive(const std::vector<Ref<SceneObject>>& visuals, bool active);
    // `current` None, or every flag of `target` in it.
    static bool CheckComplexity(MissionComplexity current, MissionComplexity target);

    void OnPrepare() override;

protected:
    void OnStart() override;
    void OnEnable() override;

private:
    Ref<Ship> _ship;
};

// On an animator state: reaching "kill_ship", "kill_ship_timeout" or "EndMission" kills the ship on the animator's
// object; leaving "Visual_Start" ends its co-op sleep.
class ShipAnimatorBehaviour : public AnimatorBehaviour {
public:
    static inline const AnimatorId KillStateId{"kill_ship"};
    static inline const AnimatorId KillTimeoutStateId{"kill_ship_timeout"};
    static inline const AnimatorId ReadyStateId{"Visual_Start"};
    static inline const AnimatorId EndMissionStateId{"EndMission"};

    static void Describe(Fields<ShipAnimatorBehaviour>& f);

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override;
};

// On an animator state: leaving it ends the co-op sleep of the ship on the animator's object.
class ResetSleepShipAnimatorBehaviour : public AnimatorBehaviour {
public:
    static void Describe(Fields<ResetSleepShipAnimatorBehaviour>& f);

    void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override;
};

} // namespace corvane
