#pragma once

#include "base/date_time.h"
#include "base/math/color.h"
#include "base/routine.h"
#include "engine/animation/animator_controller.h"
#include "game/ground/connection/data/carrier_descriptor.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/engine_utils/animation/state_behaviour.h"
#include "game/model/battle/collectables/collectable_maker.h"
#include "game/model/battle/controller/gameplay_behaviour.h"

#include <optional>
#include <vector>

namespace corvane {

class Animator;
class ClickableObject;
class EffectHolder;
class IEffect;
class PlatformSlot;
class Renderer;
class Ship;
class SpriteRenderer;
class TextRenderer;
class Tween;
enum class SpawnType : int32_t;

// One stage marker of a raid: the battle UI shows it while the next platform is chosen, and blinks the chosen one.
class PlatformComplexityInfo final : public Component {
public:
    static void Describe(Fields<PlatformComplexityInfo>& f);

    void FadeOut();
    // Fades the marker in or out; its button works only while it is shown.
    void SetActive(bool active);
    void Select();
    void SetInfo(const std::string& complexityInfoTitle, Color complexityInfoColor);
    void SetEnabled(bool enabled);
    // The looks that the marker switches between while the next platform is chosen, loaded ahead of the battle.
    void PreloadSprites() const;

    const Ref<corvane::ClickableObject>& ClickableObject() const { return _clickableObject; }
    bool AnimationFinished() const { return _animationFinished; }
    void SetAnimationFinished(bool value) { _animationFinished = value; }

private:
    Routine FinishAfter(float seconds);
    void SetAlpha(float alpha);

    Ref<SpriteRenderer> _renderer;
    Ref<corvane::ClickableObject> _clickableObject;
    Ref<TextRenderer> _text;
    SpriteLink _selectedSprite;
    SpriteLink _inactiveSprite;
    SpriteLink _activeSprite;
    float _fadeTime = 0;
    float _selectedTime = 1.5f;
    bool _selected = false;
    bool _animationFinished = false;
};

// The carrier of a raid: it builds its platform slots from the raided carrier, runs the stage cycle through its
// animation (neutral position, choice, transition, fight, back to neutral), the raid timer on the server clock, the
// platform records of the battle data and the mission's end. Its animation calls the Action operations back.
class CarrierBehaviour final : public GameplayBehaviour {
public:
    // The ids of the animation parameters.
    struct Parameter {
        static const AnimatorId SelfAttackId;
        static const AnimatorId SetNeutralPositionId;
        static const AnimatorId NeutralPositionId;
        static const AnimatorId LeftId;
        static const AnimatorId TurretsDestroyedId;
        static const AnimatorId StageId;
        static const AnimatorId CarrierDeathId;
    };

    static void Describe(Fields<CarrierBehaviour>& f);

    bool DestroyBullets() const { return _destroyBullets; }
    const std::optional<CarrierDescriptor>& Descriptor() const { return _descriptor; }
    int32_t ChoosingTime() const { return _choosingTime; }
    const std::vector<Ref<PlatformSlot>>& Slots() const { return _slots; }
    int32_t CurrentStage() const { return _currentStage; }
    int32_t CompletedStages() const { return _completedStages; }
    const std::vector<Ref<PlatformComplexityInfo>>& PlatformComplexityInfos() const { return _platformComplexityInfos; }
    const Ref<corvane::EffectHolder>& EffectHolder() const { return _effectHolder; }

    // A new id for an object spawned on a platform, the same on both sides of a co-operative raid.
    uint64_t NextEnemyId() { return _startEnemyId + _nextEnemyId++; }
    bool IsStageAlive(int32_t stage) const;
    bool ComplexityAnimationFinished() const;
    void SetComplexityAnimationFinished(bool value);
    void SetActiveComplexityBlocks(bool active);
    void AddTimeLimit(int32_t seconds);
    // Seconds left on the raid timer, by the server clock.
    int32_t TimeLeft() const;
    void NextStage(int32_t stage);
    // The camera between the neutral position and a platform's later phases.
    void StorageStage(bool start);
    void ChangePlatformsStatus();
    Ref<PlatformSlot> GetCurrentSlot() const;

    // Called by the carrier's animation.
    void ActionSetNeutralPositionFinished();
    void ActionSetTimer(int init);
    void ActionStartTimer();
    void ActionPauseTimer();
    void ActionStartFlyAway() { ResetState(); }
    void StartTransition();
    void ActionFinishTransition(int stage);
    void ActionTiltEffect(int tiltParam);
    void ActionTransitionEffect(int enable);
    void ActionBackgroundSpeedModificator(float speed);

    void OnStart() override;
    void OnDisable() override;

private:
    void SetNeutralTransition();
    void ResetState();
    void SetStage(int32_t stage);
    void UpdateComplexity();
    void TimeOnTickEvent();
    void OnPlayerShipSpawn(const Ref<Ship>& ship, SpawnType spawnType);
    void OnRemotePlayerSpawn(const Ref<Ship>& ship);
    void HoldShip(const Ref<Ship>& ship, Ref<Ship>& held);
    void ReleaseShip(const Ref<Ship>& ship, Ref<Ship>& held);
    void SetBool(AnimatorId id, bool value);
    void SetInt(AnimatorId id, int value);
    Routine CompleteAfter(float seconds);

    std::vector<Ref<PlatformSlot>> _slots;
    int32_t _platformTime = 0;
    int32_t _choosingTime = 0;
    Ref<Animator> _carrierAnimator;
    float _customz = 0;
    float _zoomTime = 1;
    uint64_t _startEnemyId = 0;
    EffectConfigLink _transitionEffect;
    int32_t _extraTimeToEndMatch = 0;
    std::vector<Ref<PlatformComplexityInfo>> _platformComplexityInfos;
    Ref<corvane::EffectHolder> _effectHolder;
    bool _destroyBullets = false;

    std::optional<CarrierDescriptor> _descriptor;
    int32_t _completedStages = 0;
    int32_t _currentStage = 0;
    DateTime _startDateTime;
    int32_t _remainingTime = 0;
    uint64_t _nextEnemyId = 0;
    Ptr<IEffect> _playerTransitionEffect;
    bool _timerInit = false;
    bool _ticking = false;
    bool _playerSpawnSubscribed = false;
    bool _remoteSpawnSubscribed = false;
    // The ships on which the carrier holds its one pause between stages.
    Ref<Ship> _heldPlayer;
    Ref<Ship> _heldRemote;
    // The camera's depth before the first zoom, and the zoom that runs.
    std::optional<float> _baseDepth;
    Ref<Tween> _zoom;
};

// The look of the carrier's parts: the enemy's materials in a raid, the own ones when the player attacks his own
// carrier for practice.
class CarrierMaterialSelector final : public GameplayBehaviour {
public:
    struct Item {
        Ref<Renderer> _renderer;
        MaterialLinkSafe _normalMaterial;
        MaterialLinkSafe _enemyMaterial;

        void Apply(bool isEnemy) const;
        static void Describe(Fields<Item>& f);
    };

    static void Describe(Fields<CarrierMaterialSelector>& f);

    void OnStart() override;

private:
    std::vector<Item> _items;
};

// What a collectable spawner of the carrier drops: the pickup of the platform phase last given to it.
class CarrierCollectableProvider final : public StateBehaviour, public ICollectableProvider {
public:
    static void Describe(Fields<CarrierCollectableProvider>& f);

    void SetState(int i) override { _state = i; }
    CollectableMakerLink Collectables() const override;
    Routine PreloadEnumerator(int count) override;

private:
    int32_t _state = 0;
};

} // namespace corvane
