#pragma once

#include "engine/scene/component.h"
#include "engine/tweens/ease.h"

namespace corvane {

class CanvasGroup;
class Tween;

// The full-screen fader that covers a change of screen or sub-scene. It runs on unscaled time, since a window may have
// paused the game, and it blocks no input of its own: the window manager locks input while a show runs. Starting one
// fade ends the other, and whoever waited for that one goes on.
class WindowTransition final : public Component {
public:
    static void Describe(Fields<WindowTransition>& f);

    // Both end at once without a live fader.
    static Routine Show();
    static Routine Hide();
    // Gone at once, with no fade.
    static void HideNow();
    // From the start of a show until its fade is complete.
    static bool IsShowActive() { return _isShowActive; }
    static Ref<WindowTransition> Instance() { return _instance; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Routine ShowRoutine();
    Routine HideRoutine();
    void SetAlpha(float alpha);
    float Alpha() const;

    static inline Ref<WindowTransition> _instance;
    static inline bool _isShowActive = false;

    float _showTime = 0.5f;
    Ease _showEase = Ease::Linear;
    float _hideTime = 0.5f;
    Ease _hideEase = Ease::Linear;
    Ref<CanvasGroup> _group;
    Ref<CanvasGroup> _defaultGroup;
    Ref<Tween> _fade;
};

} // namespace corvane
