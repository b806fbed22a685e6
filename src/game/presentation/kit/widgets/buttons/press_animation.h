#pragma once

#include "engine/scene/scene_object.h"

namespace corvane {

// A press shrinks what is pressed to 0.9 and a release brings it back; a release during the press waits for it.
class PressAnimation {
public:
    static constexpr float PressedScale = 0.9f;
    static constexpr float Seconds = 0.1f;

    explicit PressAnimation(Owner owner) : _owner(std::move(owner)) {}

    // `fromRest` first completes what runs on the target and puts it at its full size.
    void Press(const Ref<SceneObject>& target, bool fromRest);
    void Release(const Ref<SceneObject>& target);
    // Completes what runs and puts the target at its full size.
    void Reset(const Ref<SceneObject>& target);
    void Forget() { _forceUp = false; }

private:
    void GrowBack(const Ref<SceneObject>& target);

    Owner _owner;
    bool _forceUp = false;
};

} // namespace corvane
