#pragma once

#include "game/ground/windows/window_base.h"

namespace corvane {

class Image;
class ScreenBehaviour;

// An ordinary window. A child belongs to the current screen and closes when the screen changes; an orphan lives beside
// the screens, on the orphan or the overlay-window layer, until it is closed itself. Either may take the back key,
// pause the game and carry a tinted backdrop.
class WindowBehaviour : public WindowBase {
public:
    Ref<ScreenBehaviour> Screen; // None for an orphan.

    static void Describe(Fields<WindowBehaviour>& f);

    bool ForcePause() const override { return _forcePause; }
    float PauseTime() const override { return _pauseTime; }
    bool UseHotkeys() const { return _useHotkeys; }
    bool IsOrphanWindow() const { return _orphanWindow; }
    bool IsOverlayWindow() const { return _overlayWindow; }
    bool OverTopPopup() const { return _overTopPopup; }

protected:
    void SetUseHotkeys(bool value) { _useHotkeys = value; }
    void OnCreate() override;

private:
    bool _useHotkeys = false;
    float _pauseTime = 0; // Seconds over which the game slows to its pause.
    bool _orphanWindow = false;
    bool _overlayWindow = false;
    bool _forcePause = false;
    bool _overTopPopup = false;
    Ref<Image> _backWindow;
};

} // namespace corvane
