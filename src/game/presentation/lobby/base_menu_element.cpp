#include "game/presentation/lobby/base_menu_element.h"

#include "base/fields/fields.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/ui_prefab_config.h"

namespace corvane {
namespace {

const Registered<BaseMenuElement> registered;

} // namespace

void BaseMenuElement::Describe(Fields<BaseMenuElement>& f) {
    f("_visual", &BaseMenuElement::_visual).Required();
}

void BaseMenuElement::OnEnable() {
    if (const Ref<IWindowManager> windows = AppController::Window())
        windows->WindowOpened.Add(this, &BaseMenuElement::OnWindowOpened);
    Refresh();
}

void BaseMenuElement::OnDisable() {
    if (const Ref<IWindowManager> windows = AppController::Window())
        windows->WindowOpened.Remove(this, &BaseMenuElement::OnWindowOpened);
}

void BaseMenuElement::OnWindowOpened(WindowBase& window) {
    if (dynamic_cast<ScreenBehaviour*>(&window))
        Refresh();
}

// Without a window manager, as in a scene on its own, the part stays as authored.
void BaseMenuElement::Refresh() {
    const Ref<IWindowManager> windows = AppController::Window();
    const Ref<ScreenBehaviour> screen = windows ? windows->CurrentScreen() : nullptr;
    if (!screen || !screen->WindowData() || !_visual)
        return;
    _visual->SetActive(screen->WindowData()->Prefab == UIPrefabConfig::Instance()->PlayWindow.Id());
}

} // namespace corvane
