#pragma once

#include "engine/physics/contact.h"
#include "engine/scene/component.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/battle/effects/presentation/screen_effects.h"

#include <vector>

namespace corvane {

class EffectHolder;
class SceneObject;
class Ship;

// Marks a child object as a place where effects hang their visuals and blockers.
class FxPoint final : public Component {
public:
    static void Describe(Fields<FxPoint>& f);

    bool Check(int index) const { return index == _fxIndex; }
    int Index() const { return _fxIndex; }
    void SetIndex(int index) { _fxIndex = index; }

    // The first active point of that index on the object or below it, in hierarchy order; null when there is none.
    static Ref<SceneObject> Find(const SceneObject& root, int index);

private:
    int _fxIndex = 0;
};

// Lets an object's animation start effects on it: an animation event names an entry of the list.
class AnimatorEffectController final : public Component {
public:
    static void Describe(Fields<AnimatorEffectController>& f);

    void OnCreate() override;

    // The handler that the animation events call. An index past the end plays the last entry, a negative one nothing.
    void ActionPlayEffect(int index);

    void SetEffects(std::vector<EffectConfigLink> effects) { _effects = std::move(effects); }
    void SetHolder(Ref<EffectHolder> holder) { _holder = std::move(holder); }

private:
    std::vector<EffectConfigLink> _effects;
    Ref<EffectHolder> _holder;
};

// On a trigger area of a ship: switches the ship's alternative state while the local player's ship is inside.
class AnimatorAltStateChangerEffect final : public ChangeAnimatorStateEffect, public IContactListener {
public:
    int32_t StartAltState = 0;
    int32_t EndAltState = 0;
    // Leaving changes nothing.
    bool DontUseEndState = false;

    static void Describe(Fields<AnimatorAltStateChangerEffect>& f);

    void OnCreate() override;
    void OnTriggerEnter(const Contact& contact) override;
    void OnTriggerExit(const Contact& contact) override;
    ContactHook Hears() const override { return ContactHook::TriggerEnter | ContactHook::TriggerExit; }

    const Ref<corvane::Ship>& Ship() const { return _ship; }

private:
    Ref<corvane::Ship> _ship;
};

} // namespace corvane
