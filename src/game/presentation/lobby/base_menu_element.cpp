/*
 * Switches a scene object on or off from two facts: whether the base menu is on top with the
 * camera off the raid panel, and whether the part's stage is bought. While enabled, an element
 * recomputes both when a screen opens and, if it belongs to a stage, when stage data changes.
 * RefreshAll does the same on request for the elements of the current world.
 */
#include "game/presentation/lobby/base_menu_element.h"

#include "base/fields/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/presentation/scenes/lobby_scene.h"
#include "game/presentation/scenes/scene_controller.h"

namespace corvane {
namespace {

const Registered<BaseMenuElement> registered;

} // namespace

void BaseMenuElement::Describe(Fields<BaseMenuElement>& f) {
    f("_visual", &BaseMenuElement::_visual).Required();
    f("_stageIndex", &BaseMenuElement::_stageIndex);
    f("_whileLocked", &BaseMenuElement::_whileLocked);
}

void BaseMenuElement::OnEnable() {
    if (const Ref<IWindowManager> windows = AppController::Window())
        windows->WindowOpened.Add(this, &BaseMenuElement::OnWindowOpened);
    if (const Ref<CarrierManager> carrier = AppController::Carrier(); carrier && _stageIndex >= 0)
        carrier->StageDataChangedEvent.Add(this, &BaseMenuElement::Refresh);
    // Catches up with whatever changed while the element was disabled and not listening.
    Refresh();
}

void BaseMenuElement::OnDisable() {
    if (const Ref<IWindowManager> windows = AppController::Window())
        windows->WindowOpened.Remove(this, &BaseMenuElement::OnWindowOpened);
    if (const Ref<CarrierManager> carrier = AppController::Carrier())
        carrier->StageDataChangedEvent.Remove(this, &BaseMenuElement::Refresh);
}

void BaseMenuElement::RefreshAll() {
    for (const Ref<BaseMenuElement>& element : World::Current().FindComponents<BaseMenuElement>())
        element->Refresh();
    // Raised after the loop, so listeners find the elements already in their new state.
    Refreshed()();
}

Signal<>& BaseMenuElement::Refreshed() {
    // A local static is built on first use, so a listener can subscribe at any point of start-up.
    static Signal<> refreshed;
    return refreshed;
}

void BaseMenuElement::OnWindowOpened(WindowBase& window) {
    if (dynamic_cast<ScreenBehaviour*>(&window))
        Refresh();
}

std::optional<bool> BaseMenuElement::MenuOnTop() {
    const Ref<IWindowManager> windows = AppController::Window();
    const Ref<ScreenBehaviour> screen = windows ? windows->CurrentScreen() : nullptr;
    if (!screen || !screen->WindowData())
        return std::nullopt;
    const Ref<ISceneManager> scenes = AppController::Scene();
    const Ref<SceneController> controller = scenes ? scenes->Controller() : nullptr;
    // In a scene whose parameters are not the lobby's this is null, which counts as not being on
    // the raid panel.
    const Ptr<LobbySceneParameters> lobby = controller ? controller->Parameters().As<LobbySceneParameters>() : nullptr;
    const bool onTheRaidPanel = lobby && lobby->MenuType == BattleshipMenuType::Logs;
    return !onTheRaidPanel && screen->WindowData()->Prefab == UIPrefabConfig::Instance()->PlayWindow.Id();
}

// Without a window manager, as in a scene on its own, the part stays as authored.
void BaseMenuElement::Refresh() {
    const std::optional<bool> onTop = MenuOnTop();
    if (!onTop || !_visual)
        return;
    const Ref<CarrierManager> carrier = AppController::Carrier();
    const bool bought = _stageIndex < 0 || (carrier && !carrier->IsLocked(_stageIndex));
    // With index 2, a _whileLocked part shows until stage 2 is bought and an ordinary part from
    // then on. With index -1 the stage counts as bought, so a _whileLocked part stays hidden.
    // Without a carrier manager, a stage counts as not bought.
    const bool shown = _whileLocked ? _stageIndex >= 0 && !bought : bought;
    _visual->SetActive(shown && *onTop);
}

} // namespace corvane
