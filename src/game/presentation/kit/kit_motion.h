#pragma once

#include "engine/scene/component.h"

namespace corvane {

// Brings its object in whenever that is shown: it grows to its size, and fades in if it has a CanvasGroup. It goes by
// real time, so it plays over a paused game too.
class Entrance final : public Component {
public:
    float Seconds = 0.2f;
    float FromScale = 1;

    static void Describe(Fields<Entrance>& f);

private:
    void OnEnable() override { _playing = StartRoutine(Play()); }
    void OnDisable() override;
    Routine Play();
    void Show(float progress);

    RoutineHandle _playing;
};

// Turns its object clockwise, in real time.
class KitSpinner final : public Component {
public:
    void OnTick() override;
};

} // namespace corvane
