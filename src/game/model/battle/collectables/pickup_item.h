#pragma once

#include "base/routine.h"
#include "engine/physics/contact.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/engine_utils/camera/visibility_checker.h"
#include "game/model/battle/collectables/collectable_maker.h"
#include "game/model/battle/controller/gameplay_behaviour.h"
#include "game/model/battle/effects/aura_holder.h"
#include "game/model/modes/mode_point_config.h"

#include <string>
#include <vector>

namespace corvane {

class AnimationPlayer;
class Body;
class ClipState;
class Collider;
class NetworkId;
class PickupItem;
class Renderer;
enum class DamageReason : int32_t;

// What taking a pickup does, beside what the pickup itself gives. Components on the pickup's object.
class IPickupEffect {
public:
    virtual ~IPickupEffect() = default;

    virtual void Apply() = 0;
};

// A crate or a beacon that the player takes by holding the ship's pickup aura over it while its loading clip plays. If
// the aura leaves or the collecting ship dies, the clip runs back and the pickup comes to rest again.
class PickupItem final : public GameplayBehaviour, public TrackedVisibilityItem, public IContactListener {
public:
    enum class State : int32_t { None = 0, Loading = 1, Rollback = 2, Pickup = 3 };

    static void Describe(Fields<PickupItem>& f);

    State CurrentState() const { return _state; }
    bool IsCollectable() const { return _isCollectable; }
    const std::vector<TagConfigLink>& CollectableTags() const { return _collectableTags; }

    void Loading();
    void Rollback();
    void Pickup();
    void Apply();
    void DoDestroy();
    // The partner took it: it shows its pickup clip here and goes, giving nothing.
    void OnNetworkPickup();
    void CollectorBodyDead(Body& body, DamageReason reason, bool local);
    // Only the local player's aura of the pickup's type takes it.
    bool CheckPickupAura(const SceneObject& object) const;

    Ref<SceneObject> Self() const override { return Ref<SceneObject>(&const_cast<PickupItem*>(this)->Node()); }
    std::span<const Ref<Renderer>> Renderers() const override { return _renderers; }
    bool ForceAllowOffscreen() const override { return false; }
    void OffScreen() override { DoDestroy(); }

    void OnPrepare() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(const Contact& contact) override;
    void OnTriggerExit(const Contact& contact) override;
    ContactHook Hears() const override { return ContactHook::TriggerEnter | ContactHook::TriggerExit; }

private:
    void StartStateRoutine();
    Routine StateRoutine();
    void ForgetCollector();

    Ref<AnimationPlayer> _animation;
    std::string _loadingClip;
    std::string _pickupClip;
    float _rollbackSpeedMultiplier = 1;
    AuraType _pickupAura = AuraType::Normal;
    SoundEventsChainLink _onPickupSound;
    bool _isCollectable = false;
    std::vector<TagConfigLink> _collectableTags;
    std::vector<EffectConfigLink> _effects;
    std::vector<BonusConfigLink> _bonuses;
    // Gathered from the template before it is created.
    std::vector<Ref<Renderer>> _renderers;
    Ref<NetworkId> _networkId;
    Ref<Collider> _collider;

    State _state = State::None;
    int _auraLayerId = 0;
    std::vector<IPickupEffect*> _pickupEffects;
    Ref<Body> _collectorBody;
    RoutineHandle _routine;
    bool _inRoutine = false;
    Ref<ClipState> _loadingState;
    Ref<ClipState> _pickupState;
    float _loadingSpeed = 1;

    friend class CollectablePickupEffect;
};

// Gives the player's ship effects, as one bonus, and bonuses.
class AddBonusToPlayerPickupEffect final : public Component, public IPickupEffect {
public:
    std::vector<EffectConfigLink> Effects;
    std::vector<BonusConfigLink> Bonuses;

    static void Describe(Fields<AddBonusToPlayerPickupEffect>& f);
    void Apply() override;
};

// Plays a clip by name.
class AnimationPickupEffect final : public Component, public IPickupEffect {
public:
    Ref<AnimationPlayer> Animation;
    std::string AnimationClipName;

    static void Describe(Fields<AnimationPickupEffect>& f);
    void Apply() override;
};

// Drops a loot table of its own at a point.
class CollectableMakerPickupEffect final : public GameplayBehaviour, public IPickupEffect {
public:
    Ptr<corvane::CollectableMaker> CollectableMaker = Make<corvane::CollectableMaker>();
    // Its own position when unset.
    Ref<SceneObject> CollectPoint;

    static void Describe(Fields<CollectableMakerPickupEffect>& f);
    void Apply() override;

private:
    CollectableReason _reason = CollectableReason::Other;
};

// Counts one pickup item with the battle controller.
class CollectablePickupEffect final : public Component, public IPickupEffect {
public:
    static void Describe(Fields<CollectablePickupEffect>& f);
    void OnPrepare() override;
    void Apply() override;

private:
    Ref<PickupItem> _pickupItem;
};

} // namespace corvane
