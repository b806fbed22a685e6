#pragma once

#include "base/fields/enum_info.h"
#include "base/signal.h"
#include "engine/physics/contact.h"
#include "engine/scene/component.h"
#include "game/ground/foundation/list_pool.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace corvane {

class AuraHolder;
class CircleCollider;
class SceneObject;

enum class AuraType : int32_t { Magnet = 0, Killer = 1, Normal = 2, Big = 3, Max = 4 };
CORVANE_ENUM(AuraType, Magnet, Killer, Normal, Big, Max)

// The side of the objects that an aura acts on.
enum class AuraTargetType : int32_t { All = 0, Enemy = 1, Player = 2 };
CORVANE_ENUM(AuraTargetType, All, Enemy, Player)

// An effect that acts on what enters the circle of its type around its object.
class IEffectAuraProcessor {
public:
    virtual ~IEffectAuraProcessor() = default;

    virtual corvane::AuraType AuraType() const = 0;
    virtual float Radius() const = 0;
    virtual float RadiusMultiplier() const = 0;
    virtual corvane::AuraTargetType AuraTargetType() const = 0;
    virtual void EnterObject(const Ref<SceneObject>& target) = 0;
    virtual void ExitObject(const Ref<SceneObject>& target) = 0;
};

// One circular trigger area of an aura holder. Disabling it leaves its circle overlapping: loot and pickups use it
// without any processor.
class AuraCollider final : public Component, public IContactListener {
public:
    Signal<AuraCollider&, const Ref<SceneObject>&> AuraEnterEvent;
    Signal<AuraCollider&, const Ref<SceneObject>&> AuraExitEvent;
    corvane::AuraType AuraType = corvane::AuraType::Magnet;

    // A new area of that type on a child of `parent`.
    static Ref<AuraCollider> MakeAuraCollider(const Ref<SceneObject>& parent, corvane::AuraType type,
                                              const Ref<corvane::AuraHolder>& holder);

    const Ref<corvane::AuraHolder>& AuraHolder() const { return _auraHolder; }
    float Radius() const;
    void SetRadius(float radius);
    void SetLayer(int layer);

    void OnCreate() override;
    void OnTriggerEnter(const Contact& contact) override;
    void OnTriggerExit(const Contact& contact) override;
    ContactHook Hears() const override { return ContactHook::TriggerEnter | ContactHook::TriggerExit; }

private:
    Ref<corvane::AuraHolder> _auraHolder;
    Ref<CircleCollider> _collider;
};

// The four aura areas of an object. Aura effects attach to the area of their type while they run; an area's radius
// follows its processors, it is enabled only while it has some, and whatever enters or leaves it is handed to the
// processors that target that object's side.
class AuraHolder final : public Component {
public:
    static void Describe(Fields<AuraHolder>& f);

    // None for Max or above.
    Ref<AuraCollider> GetAuraCollider(AuraType type) const;
    void AddAura(IEffectAuraProcessor& processor);
    void RemoveAura(IEffectAuraProcessor& processor);
    static AuraTargetType GetTargetType(int layer);

    void OnCreate() override;

private:
    void RecomputeRadius(AuraCollider& area);
    void OnAuraEnter(AuraCollider& area, const Ref<SceneObject>& target, int layer);
    void OnAuraExit(AuraCollider& area, const Ref<SceneObject>& target, int layer);
    // A processor to call, held so that it stays valid while the others are called.
    using Called = std::pair<IEffectAuraProcessor*, Ptr<Object>>;

    // The processors of the area that act on that side, collected and held before the first is called. A pooled
    // list, so that a report allocates nothing.
    PoolList<Called> Collect(const AuraCollider& area, int layer) const;

    friend class AuraCollider;

    Ref<SceneObject> _placeholder;
    std::array<Ref<AuraCollider>, 4> _colliders;
    std::array<std::vector<IEffectAuraProcessor*>, 4> _auras;
};

} // namespace corvane
