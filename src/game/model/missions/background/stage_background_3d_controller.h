#pragma once

#include "base/math/geometry.h"
#include "base/math/random.h"
#include "base/routine.h"
#include "base/token.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/engine_utils/parallax_param.h"
#include "game/model/battle/controller/gameplay_behaviour.h"

#include <optional>
#include <vector>

namespace corvane {

class AnimationClip;
class AnimationPlayer;
class Camera;
class EffectHolder;
class EffectConfig;
class Ship;

// What a layer plays while an effect is on the carrier.
struct BackgroundAnimationEffect {
    Ptr<AnimationClip> StartEffect;
    Ptr<AnimationClip> Effect;
    Ptr<AnimationClip> EndEffect;
    EffectConfigLink EffectChanger;

    static void Describe(Fields<BackgroundAnimationEffect>& f);

    bool HaveEffect() const { return StartEffect && Effect && EndEffect; }
};

// Streams decorative objects through the view: one now and then, at one of its slots, moving along a direction.
struct BackgroundSpawner {
    std::vector<Ref<SceneObject>> Slots;
    std::vector<SceneObjectLinkSafe> Prefabs;
    int32_t PreloadCount = 5;
    Vector3 Direction{0, -1, 0};
    // Ground distance, times the speed, before the first object; 0 or less: at once.
    float Delay = 0;
    // Ground distance, times the speed, between objects.
    float Period = 0;
    // Movement per unit of ground distance.
    float Speed = 0;
    // How fast extra speed eases toward its target.
    float TransitionSpeed = 2;
    bool StaticScale = false;
    // One object until spawning is switched off and on again.
    bool PlayOnce = false;
    bool CanSpawn = true;
    // Draws that try not to take the same slot twice in a row.
    int32_t RandomLoopCount = 10;

    static void Describe(Fields<BackgroundSpawner>& f);

    float AdditionalTargetSpeed() const { return _additionalTargetSpeed; }
    float AdditionalSpeed() const { return _additionalSpeed; }

private:
    friend class StageBackground3DController;

    float _additionalTargetSpeed = 0;
    float _additionalSpeed = 0;
};

// One layer of a stage's background, or its foreground: it follows the player's ship sideways, and its spawners
// stream objects from the backgrounds pool through the view and give them back once they have left it.
class StageBackground3DController final : public GameplayBehaviour {
public:
    // An object that a spawner made, with its bounds about its own position.
    struct SpawnedObject {
        Ref<SceneObject> Object;
        std::optional<Bounds> LocalBounds;

        // A box of no size at the object when it had no renderers.
        Bounds CurrentBounds() const;
    };

    // The first spawner's seed; each one after it takes the next.
    static constexpr uint64_t DecorationSeed = 0x5EED;

    // A spawner's run: what it made, and how far the ground has gone since.
    class SpawnController {
    public:
        // The seed is the spawner's own, the same in every flight.
        SpawnController(BackgroundSpawner& spawner, const std::optional<Frustum>& planes, uint64_t seed);

        void Shift(float delta);
        const std::vector<SpawnedObject>& Spawned() const { return _spawnedObjects; }
        int LastRandom() const { return _lastRandom; }

        // The sides of the view that objects moving that way leave through; none without a view.
        static std::vector<Plane> LeavingPlanes(Vector3 direction, const std::optional<Frustum>& planes);
        // The most objects of the spawner in view at once, by the way from its slots to the sides of the view that
        // they leave through; 0 where nothing bounds it.
        static int MostInView(const BackgroundSpawner& spawner, const std::vector<Plane>& leaving);

    private:
        static constexpr int RoomForSpawned = 32;

        void Spawn();
        int PickSlot();

        BackgroundSpawner* _spawner;
        std::vector<SpawnedObject> _spawnedObjects;
        float _distance = 0;
        // The sides of the view that the objects move toward; they leave through these.
        std::vector<Plane> _boundinfPlanes;
        int32_t _lastRandom = 0;
        // The scenery draws from a source of its own, so that a background left out or drawn otherwise cannot change
        // how a seeded battle goes.
        Random _random;
        bool _spawned = false;
        bool _spawnStatus = false;
    };

    static void Describe(Fields<StageBackground3DController>& f);

    std::vector<BackgroundSpawner>& Spawners() { return _spawners; }
    const std::vector<SpawnController>& Controllers() const { return _controllers; }

    // Raises the speed that every spawner eases toward.
    void AddSpeed(float add);
    // With the ground distance of the frame.
    void Shift(float delta);
    void OnFixedUpdate(float deltaTime);
    // Fills the backgrounds pool for every spawner, a template a step.
    Routine PreloadEnumerator();

    // The carrier shows itself at its neutral position: from then on the layer plays its effect's clips while that
    // effect is on the carrier. Only the first call with a carrier counts.
    void GameplayOnShowNeutralPosition(const Ref<Ship>& carrier);

    void OnCreate() override;
    void OnDisable() override;

private:
    void OnPlayerShipSpawn(const Ref<Ship>& ship);
    void OnCarrierEffectsChanged();

    std::vector<BackgroundSpawner> _spawners;
    std::optional<BackgroundAnimationEffect> _backgroundEffect;
    ParallaxParam _horizontalParallax;

    std::vector<SpawnController> _controllers;
    float _currentOffset = 0;
    float _currentOffsetVelocity = 0;
    Vector3 _basePosition;
    Ref<Camera> _camera;
    Ref<Ship> _playerShip;
    Token _shipSpawn;
    Ref<EffectHolder> _carrierEffects;
    Ref<AnimationPlayer> _animation;
};

} // namespace corvane
