#pragma once

#include "base/fields/enum_info.h"
#include "base/math/geometry.h"
#include "base/token.h"
#include "engine/scene/component.h"

#include <vector>

namespace corvane {

class AnimationPlayer;
class Canvas;

// The bad-connection icon: up while a request waits longer than the slow-answer time-out, and gone a moment after
// the answer. It never stays during a battle. Its state is shared, so that a notification made again finds it.
class SlowRequestNotification final : public Component {
public:
    enum class State : int32_t { GoodConnection, BadConnection };

    static void Describe(Fields<SlowRequestNotification>& f);

    static State CurrentState() { return _state; }

    void SlowResponceStart();
    void SlowResponceEnd();
    void SetState(State state);
    static bool IsGameplay();

    // Puts the icon where it reads as no control's own warning and hides no words: it stays where it stands while
    // that lies on nothing that can be tapped and on no words, and otherwise takes the first of its spots that does,
    // or failing that the first that lies on nothing that can be tapped, or the first of all.
    void Place();

private:
    void OnCreate() override;
    void OnTick() override;
    void Apply();
    // The icon's rectangle on the screen at this anchored position, at its full size.
    Rect SpotRect(Vector2 spot) const;

    static inline Token _timer; // The switch back to the good state.
    static inline State _state = State::GoodConnection;

    int Delay = 1000; // Milliseconds that the icon stays after the answer.
    Ref<SceneObject> Icon;
    // Anchored positions of the icon, in order of preference. None leaves it where the template puts it.
    std::vector<Vector2> Spots;
    double _placedAt = -1; // Real time of the last look, while the icon is up.
    Ref<AnimationPlayer> IconAnimation;
    std::string BadConnectionStart = "BadConnectionStart";
    std::string BadConnection = "BadConnection";
    std::string BadConnectionEnd = "BadConnectionEnd";
};
CORVANE_ENUM(SlowRequestNotification::State, GoodConnection, BadConnection)

// Shows the bad-connection icon of the scene that it is placed in, once the game is up.
class SlowResponseDetector final : public Component {
public:
    static void Describe(Fields<SlowResponseDetector>& f);

private:
    void OnEnable() override;
    void OnDisable() override;
    void Subscribe();
    bool EnsureNotification();
    void OnSlowStart();
    void OnSlowEnd();

    static inline Ref<SceneObject> _notificationObject;

    Ref<Canvas> TargetCanvas;
    bool _subscribed = false;
};

} // namespace corvane
