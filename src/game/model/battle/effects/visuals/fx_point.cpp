#include "game/model/battle/effects/visuals/fx_point.h"

#include "base/fields/fields.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/loop/global.h"
#include "game/model/battle/collectables/preload_helper.h"
#include "game/model/battle/combat/body_layer.h"
#include "game/model/battle/effects/effect_config.h"
#include "game/model/battle/effects/effect_holder.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/slot_list.h"

#include <algorithm>

namespace corvane {

void FxPoint::Describe(Fields<FxPoint>& f) {
    f("FxIndex", &FxPoint::_fxIndex);
}

Ref<SceneObject> FxPoint::Find(const SceneObject& root, int index) {
    for (const Ref<FxPoint>& point : root.GetComponentsInChildren<FxPoint>())
        if (point && point->Check(index))
            return &point->Node();
    return nullptr;
}

void AnimatorEffectController::Describe(Fields<AnimatorEffectController>& f) {
    f("Effects", &AnimatorEffectController::_effects);
    f("Holder", &AnimatorEffectController::_holder);
}

void AnimatorEffectController::OnCreate() {
    // Time-sliced on the global runner, so that the whole list is usually ready within the frame it was created in.
    if (!_effects.empty())
        Global::Recursive(PreloadHelper::PreloadEffects(_effects));
}

void AnimatorEffectController::ActionPlayEffect(int index) {
    const Ref<EffectHolder> holder = _holder;
    if (!holder || _effects.empty() || index < 0)
        return;
    const size_t entry = std::min(static_cast<size_t>(index), _effects.size() - 1);
    if (const Ptr<EffectConfig> config = _effects[entry].Load())
        holder->Add(config, SlotKind::None, true);
}

void AnimatorAltStateChangerEffect::Describe(Fields<AnimatorAltStateChangerEffect>& f) {
    f.Base<ChangeAnimatorStateEffect>();
    f("StartAltState", &AnimatorAltStateChangerEffect::StartAltState);
    f("EndAltState", &AnimatorAltStateChangerEffect::EndAltState);
    f("DontUseEndState", &AnimatorAltStateChangerEffect::DontUseEndState);
}

void AnimatorAltStateChangerEffect::OnCreate() {
    ChangeAnimatorStateEffect::OnCreate();
    _ship = Node().GetComponentInParent<corvane::Ship>(Inactive::Include);
}

// Only the local player's ship switches states; the partner's copy and everything else pass through. The layer is the
// one the other had when it entered, so that an exit answers the same enter.
void AnimatorAltStateChangerEffect::OnTriggerEnter(const Contact& contact) {
    if (const Ref<corvane::Ship> ship = _ship; ship && contact.OtherLayer == static_cast<int>(BodyLayer::LocalPlayer))
        ship->SetAltState(StartAltState);
}

void AnimatorAltStateChangerEffect::OnTriggerExit(const Contact& contact) {
    if (const Ref<corvane::Ship> ship = _ship;
        ship && !DontUseEndState && contact.OtherLayer == static_cast<int>(BodyLayer::LocalPlayer))
        ship->SetAltState(EndAltState);
}

const Registered<FxPoint, AnimatorEffectController, AnimatorAltStateChangerEffect> registered;

} // namespace corvane
