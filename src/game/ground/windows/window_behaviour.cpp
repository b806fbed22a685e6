/*
 * Binds an ordinary window's settings to named fields and tints its backdrop on creation. The
 * flags are read through the header's getters, while the colour is taken from the current
 * mechanic's config in OnCreate, after the base class has done its part.
 */
#include "game/ground/windows/window_behaviour.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "game/ground/content/configs/mechanic_config_base.h"

namespace corvane {

void WindowBehaviour::Describe(Fields<WindowBehaviour>& f) {
    f.Base<WindowBase>();
    f("UseHotkeys", &WindowBehaviour::_useHotkeys);
    f("PauseTime", &WindowBehaviour::_pauseTime);
    f("OrphanWindow", &WindowBehaviour::_orphanWindow);
    f("OverlayWindow", &WindowBehaviour::_overlayWindow);
    f("ForcePause", &WindowBehaviour::_forcePause);
    f("OverTopPopup", &WindowBehaviour::_overTopPopup);
    f("BackWindow", &WindowBehaviour::_backWindow);
    f.Method("ActionClose", &WindowBehaviour::ActionClose);
}

const Registered<WindowBehaviour> registered;

void WindowBehaviour::OnCreate() {
    WindowBase::OnCreate();
    // The backdrop is optional; without one no colour is looked up.
    if (_backWindow)
        _backWindow->SetColor(MechanicConfigBase::Current().BackImageColor);
}

} // namespace corvane
