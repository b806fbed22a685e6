#include "game/ui/buttons/button_controller.h"

#include "base/fields/fields.h"
#include "engine/canvas/controls/button.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "game/app/app_controller.h"
#include "game/ui/framework/screen_behaviour.h"

namespace corvane {

void ButtonController::Describe(Fields<ButtonController>& f) {
    f("HotKey", &ButtonController::_hotKey);
    f("UseHotKey", &ButtonController::_useHotKey);
}

const Registered<ButtonController> registered;

void ButtonController::OnCreate() {
    _button = Node().GetComponent<Button>();
}

void ButtonController::OnTick() {
    if (!_useHotKey || _hotKey == KeyCode::None || !Input::Get().WasPressed(_hotKey) || !_button)
        return;
    const Ref<IWindowManager> windows = AppController::Window();
    if (windows && windows->IsInputLocked())
        return;
    if (IsAddressed())
        _button->Click();
}

// The owner of the hot keys is the button's own window; with no owner, the current screen; a button of a system
// window, which lies in no window, always answers.
bool ButtonController::IsAddressed() const {
    const Ref<IWindowManager> windows = AppController::Window();
    IHotkeyHandler* const owner = windows ? windows->HotKeysUsedLast() : nullptr;
    const Ref<IHotkeyHandler> handler = Node().GetComponentInParent<IHotkeyHandler>();
    if (owner && handler && handler.Get() == owner)
        return true;
    const Ref<ScreenBehaviour> screen = Node().GetComponentInParent<ScreenBehaviour>();
    if (!owner && screen && windows && screen == windows->CurrentScreen())
        return true;
    return handler && !Node().GetComponentInParent<WindowBase>();
}

} // namespace corvane
