#pragma once

#include "base/object.h"
#include "base/signal.h"

#include <cstdint>

namespace corvane {

class EffectConfig;
class EffectHolder;
class IEffect;
class IEffectCountable;
class IEffectLimited;
class IEffectPersistent;
class IEffectStackable;
class IGameplayContext;
class SceneObject;
enum class SlotKind : int32_t;

// An effect seen through the views that it offers. A view that its class lacks reads as null, so callers ask these
// instead of casting.
class IEffectConvertible {
public:
    virtual ~IEffectConvertible() = default;

    virtual IEffect* AsEffect() = 0;
    virtual IEffectPersistent* AsPersistent() = 0;
    virtual IEffectLimited* AsLimited() = 0;
    virtual IEffectStackable* AsStackable() = 0;
    virtual IEffectCountable* AsCountable() = 0;
};

// One running effect, made from a config and started on an object by its effect holder.
class IEffect : public IEffectConvertible {
public:
    virtual const EffectConfig& Config() const = 0;
    virtual void Start(IGameplayContext* context, const Ref<SceneObject>& target, SlotKind slotKind,
                       const Ref<EffectHolder>& owner, bool autoRemove) = 0;
    virtual void Destroy() = 0;
};

class IEffectPersistent : public IEffect {
public:
    virtual bool Active() const = 0;
    virtual bool Paused() const = 0;
    virtual void SetPaused(bool value) = 0;
};

// An effect with a limit in time or distance.
class IEffectLimited : public IEffectPersistent {
public:
    virtual float Progress() const = 0;
    virtual float Limit() const = 0;
    virtual void SetLimitMultiplier(float value) = 0;
    virtual bool ShowProgress() const = 0;
    virtual void Reset() = 0;
    virtual void IncreaseLimit() = 0;
};

class IEffectCountable : public IEffectPersistent {
public:
    // With the new count.
    Signal<int> CountChangeEvent;

    virtual int Count() const = 0;
};

class IEffectStackable : public IEffectCountable {
public:
    virtual void IncrementCounter() = 0;
    virtual void DecrementCounter() = 0;
};

class IEffectTrigger : public IEffectPersistent {
public:
    virtual int DieAfterApplyMax() const = 0;
    virtual void SetDieAfterApplyMax(int value) = 0;
};

} // namespace corvane
