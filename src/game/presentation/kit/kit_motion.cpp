/*
 * Animates objects in unscaled time: one component eases scale and opacity from a start to an end
 * state, the other rotates without end.
 */
#include "game/presentation/kit/kit_motion.h"

#include "engine/canvas/canvas_element.h"
#include "engine/scene/time.h"
#include "engine/tweens/ease.h"

namespace corvane {
namespace {

constexpr float SpinnerDegreesPerSecond = 400;

const Registered<Entrance, KitSpinner> registered;

} // namespace

void Entrance::Describe(Fields<Entrance>& f) {
    f("Seconds", &Entrance::Seconds);
    f("FromScale", &Entrance::FromScale);
}

void Entrance::OnDisable() {
    StopRoutine(_playing);
    // Being disabled halfway must not leave the object small or half faded.
    Show(1);
}

Routine Entrance::Play() {
    for (float passed = 0; passed < Seconds; passed += Time::UnscaledDelta()) {
        Show(passed / Seconds);
        co_yield NextFrame();
    }
    // The loop stops short of 1: with 0.2 seconds and frames of 0.06 it shows 0, 0.3, 0.6 and 0.9.
    // This also covers a duration of zero, where the loop never runs.
    Show(1);
}

void Entrance::Show(float progress) {
    if (FromScale != 1)
        Node().SetLocalScale(Vector3::One * (FromScale + (1 - FromScale) * Eased(Ease::OutBack, progress)));
    if (const Ref<CanvasGroup> group = Node().GetComponent<CanvasGroup>())
        group->Alpha = Eased(Ease::OutQuad, progress);
}

void KitSpinner::OnTick() {
    Node().Rotate({0, 0, -SpinnerDegreesPerSecond * Time::UnscaledDelta()});
}

} // namespace corvane
