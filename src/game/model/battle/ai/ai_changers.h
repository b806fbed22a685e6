#pragma once

#include "engine/animation/animator_controller.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/battle/combat/body_layer.h"
#include "game/model/battle/controller/gameplay_behaviour.h"
#include "game/model/battle/ships/ship_spawn_data.h"

#include <map>
#include <string>
#include <vector>

namespace corvane {

class Ship;

// A change of a ship's movement: its AI kind, path, speeds, stage layer, body layer and the AI's world-speed flags.
struct AIItem {
    // None keeps the current AI.
    AIBaseLink AI;
    bool SetPath = false;
    // None clears the path.
    PathConfigLink Path;
    // Negative keeps the current one.
    float SpeedMultiplier = -1;
    // Degrees a second; negative keeps the current one.
    float BaseRotationSpeed = -1;
    bool ChangeStageLayer = false;
    corvane::StageLayer StageLayer = StageLayer::Default;
    bool ChangeBodyLayer = false;
    corvane::BodyLayer BodyLayer = BodyLayer::None;
    bool UseCollideType = false;
    // Always written into the current AI's settings.
    bool ApplyWorldSpeed = false;
    bool ApplyBaseWorldSpeed = false;
    bool ApplyParallaxToSpline = false;
    bool LinkMoveDirectionToRotation = false;
    bool EnabledRotateToTarget = false;

    static void Describe(Fields<AIItem>& f);
};

namespace AIChanges {

// Applies the item to the ship; the new AI comes first, so the settings below change the new one.
void ChangeAI(Ship& ship, const AIItem& item);
// Moves the ship to the layer, and under the root of that layer's pool.
void ChangeStageLayer(Ship& ship, StageLayer layer);

} // namespace AIChanges

// What changes the movement of the ship on its own object.
class AIChangerBase : public GameplayBehaviour {
public:
    static void Describe(Fields<AIChangerBase>& f);

    void ChangeAI(const AIItem& item);
    void ChangeStageLayer(StageLayer layer);
    const Ref<corvane::Ship>& Ship() const { return _ship; }

    void OnPrepare() override;

protected:
    void OnCreate() override;

    Ref<corvane::Ship> _ship;
};

// Applies its items one after another, each Timeout seconds after the last change, and again from the first with
// Repeat.
class TimerAIChanger final : public AIChangerBase, public IFixedUpdateListener {
public:
    struct ChangerItem {
        AIItem AI;
        float Timeout = 0;

        static void Describe(Fields<ChangerItem>& f);
    };

    static void Describe(Fields<TimerAIChanger>& f);

    std::vector<ChangerItem> Items;
    bool Repeat = false;

    void OnFixedUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::Gameplay; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int32_t _nextIndex = 0;
    float _nextTimer = 0;
};

// Applies the item of each animator state that the ship enters.
class StateAIChanger final : public AIChangerBase {
public:
    struct ChangerItem {
        std::string State;
        AIItem AI;
        // The hash of State.
        int32_t StateId = 0;

        static void Describe(Fields<ChangerItem>& f);
    };

    static void Describe(Fields<StateAIChanger>& f);

    std::vector<ChangerItem> Items;

    void OnAnimationStateChanged(const AnimatorStateInfo& state);
    void OnPrepare() override;

private:
    std::map<int32_t, AIItem> _aiByHash;
};

// An animated number whose rounded value picks the item to apply; -1 picks none.
class AnimatedAIChanger final : public AIChangerBase, public IUpdateListener {
public:
    static void Describe(Fields<AnimatedAIChanger>& f);

    std::vector<AIItem> Items;
    float CurrentAI = -1;

    void OnUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::Gameplay; }
    int CurrentIndex() const { return _currentAI; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int32_t _currentAI = -1;
};

// Applies its item to the ship of the animator whose state it is attached to, when the state is entered.
class ChangeAIAnimatorBehaviour final : public AnimatorBehaviour {
public:
    static void Describe(Fields<ChangeAIAnimatorBehaviour>& f);

    const AIItem& Item() const { return _item; }
    void SetItem(AIItem item) { _item = std::move(item); }

    static void ChangeAI(corvane::Ship& ship, const AIItem& item) { AIChanges::ChangeAI(ship, item); }
    static void ChangeStageLayer(corvane::Ship& ship, StageLayer layer) { AIChanges::ChangeStageLayer(ship, layer); }

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override;

private:
    AIItem _item;
};

// Lets an animation move its object: by an animated speed, and toward an animated place on the screen, each axis
// from 0 to 1, blended by TargetPositionBlending.
class AnimationAIMediator final : public Component, public IUpdateListener {
public:
    static void Describe(Fields<AnimationAIMediator>& f);

    Vector3 TargetPosition;
    // World units a second.
    Vector3 TargetSpeed;
    float TargetPositionBlending = 1;

    void OnUpdate(float deltaTime) override;
    ProfilerSampler& Sampler() const override { return ProfilerSamplers::Gameplay; }
    void ApplySpeed(Vector3 speed, float deltaTime);
    void SetRelativePosition(Vector3 position);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 _targetPosition;
    Vector3 _startPosition;
};

} // namespace corvane
