/*
 * Marks the places to which reward icons fly. A target registers with the fly-icon manager when it
 * is enabled, unregisters when it is disabled, and gives its own position as the goal. The
 * animated kind also shows the icon, the count and the added amount, with one clip for the start
 * of a flight and another for its end. It is not ready between the two.
 */
#include "game/ui/rewards/fly_icon_target.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/app/app_controller.h"
#include "game/app/container/app_container_holder.h"
#include "game/content/assets/engine_object_link.h"
#include "game/ui/fly_icon_manager.h"

namespace corvane {
namespace {

const Registered<FlyIconTarget, AnimatedFlyIconTarget> registered;

} // namespace

void FlyIconTarget::Describe(Fields<FlyIconTarget>& f) {
    f("_currencyConfig", &FlyIconTarget::_currencyConfig);
    f("_priority", &FlyIconTarget::_priority);
}

Vector3 FlyIconTarget::Position() const {
    return Node().Position();
}

void FlyIconTarget::OnEnable() {
    if (const Ref<FlyIconManager> flights = AppContainerHolder::Get<FlyIconManager>())
        flights->RegisterFlyIconTarget(*this);
}

void FlyIconTarget::OnDisable() {
    // Asked for as optional here, so that disabling also works when the manager is absent; there
    // is then nothing to unregister from.
    if (const Ref<FlyIconManager> flights = AppContainerHolder::GetOptional<FlyIconManager>())
        flights->UnregisterFlyIconTarget(*this);
}

void AnimatedFlyIconTarget::Describe(Fields<AnimatedFlyIconTarget>& f) {
    // Brings in the currency and the priority of the base, which would otherwise not be described
    // for this type.
    f.Base<FlyIconTarget>();
    f("_animation", &AnimatedFlyIconTarget::_animation);
    f("_startClip", &AnimatedFlyIconTarget::_startClip);
    f("_finishClip", &AnimatedFlyIconTarget::_finishClip);
    f("_icon", &AnimatedFlyIconTarget::_icon);
    f("_count", &AnimatedFlyIconTarget::_count);
    f("_delta", &AnimatedFlyIconTarget::_delta);
}

void AnimatedFlyIconTarget::OnEnable() {
    FlyIconTarget::OnEnable();
    // A flight that was cut short may never have reached OnFinish, so enabling makes the target
    // ready again.
    _ready = true;
}

void AnimatedFlyIconTarget::OnFly(AssetId<Sprite> icon, int32_t count, int32_t delta) {
    // An invalid icon sets no sprite, so that the icon of the previous flight does not stay.
    if (_icon)
        _icon->SetSprite(icon.Valid() ? corvane::Load(icon) : nullptr);
    if (_count)
        _count->SetText(std::to_string(count));
    if (_delta)
        _delta->SetText(Args("+{0}", delta));
    Play(_startClip);
    _ready = false;
}

void AnimatedFlyIconTarget::OnFinish() {
    Play(_finishClip);
    _ready = true;
}

void AnimatedFlyIconTarget::Play(const Ptr<AnimationClip>& clip) {
    // The player and both clips are optional. Without them nothing is played, but the labels and
    // the ready flag still change.
    if (_animation && clip)
        _animation->Play(clip);
}

} // namespace corvane
