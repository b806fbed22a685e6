#pragma once

#include "base/signal.h"
#include "engine/audio/audio_clip.h"
#include "engine/canvas/controls/control.h"
#include "engine/scene/component.h"

namespace corvane {

// Makes a thing in the world tappable; a tap reports its Id to whoever listens, and only then sounds.
class ClickableObject final : public Component {
public:
    static constexpr float DefaultBoxSide = 3.5f;

    int Id = 0;
    Signal<int> OnClickEvent;

    static void Describe(Fields<ClickableObject>& f);

    bool Raycast() const { return _raycast; }
    void SetRaycast(bool raycast);
    void Clear() { OnClickEvent.Clear(); }

    void OnCreate() override;

private:
    void OnRelease(PointerEvent& event);

    Ptr<AudioClip> _pressSound;
    Ptr<AudioMixerGroup> _soundGroup;
    bool _raycast = true;
    Ref<Component> _collider;
    Ref<class EventTrigger> _trigger;
};

} // namespace corvane
