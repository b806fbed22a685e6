/*
 * Switches the top and bottom bars on or off, both from the state of the root canvas and at the
 * opening of a screen. OnEnable runs Check at once if the UI root is ready, and otherwise leaves
 * it to the root's completion event. OnWindowOpening sets the bars again for the screen that is
 * being opened.
 */
#include "game/ground/windows/xui_border_checker.h"

#include "base/fields/fields.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/ui_root.h"
#include "game/ground/windows/window_manager_config.h"

namespace corvane {
namespace {

bool Excluded(PrefabId screen) {
    const auto& excluded = WindowManagerConfig::Instance()->ExcludeCutoutScreen;
    return std::ranges::any_of(excluded, [&](const SceneObjectLink& link) { return link.ConfigId() == screen.Id; });
}

PrefabId PlayWindowPrefab() {
    return UIPrefabConfig::Instance()->PlayWindow.Id();
}

} // namespace

void XUIBorderChecker::Describe(Fields<XUIBorderChecker>& f) {
    f("TopBorder", &XUIBorderChecker::_topBorder).Required();
    f("BottomBorder", &XUIBorderChecker::_bottomBorder).Required();
}

const Registered<XUIBorderChecker> registered;

void XUIBorderChecker::OnEnable() {
    // Subscribed before Check runs, because Check may switch this node off; OnDisable must then
    // already find the token, or the subscription would outlive it.
    if (const Ref<IWindowManager> windows = AppController::Window())
        _opening = windows->WindowOpening.Subscribe(this, &XUIBorderChecker::OnWindowOpening);
    if (UIRoot::Initialized())
        Check();
    else
        _initialized = UIRoot::InitializeComplete.Subscribe(this, &XUIBorderChecker::Check);
}

void XUIBorderChecker::OnDisable() {
    _opening.Dispose();
    _initialized.Dispose();
}

void XUIBorderChecker::Check() {
    const Ref<CanvasAspectUpdater> updater = UIRoot::CanvasAspectUpdater();
    const bool scaled = updater && updater->CanvasScaled();
    _initialized.Dispose();
    _topBorder->SetActive(scaled);
    const Ref<IWindowManager> windows = AppController::Window();
    if (const Ref<ScreenBehaviour> screen = windows ? windows->CurrentScreen() : nullptr;
        screen && screen->WindowData())
        _bottomBorder->SetActive(screen->WindowData()->Prefab != PlayWindowPrefab());
    // On an unscaled canvas this switches off the checker's own node, and OnDisable then drops the
    // window subscription too.
    Node().SetActive(scaled);
}

void XUIBorderChecker::OnWindowOpening(WindowBase& window) {
    const auto* screen = dynamic_cast<ScreenBehaviour*>(&window);
    if (!screen || !screen->WindowData())
        return;
    const PrefabId prefab = screen->WindowData()->Prefab;
    const Ref<ITutorialManager> tutorial = AppController::Tutorial();
    const bool prologueMap =
        prefab == UIPrefabConfig::Instance()->StoryMapPrefab.Id() && tutorial && tutorial->IsPrologue();
    // An excluded screen loses both bars. The play window, and the story map during the prologue,
    // lose only the bottom one unless they are excluded as well.
    _topBorder->SetActive(!Excluded(prefab));
    _bottomBorder->SetActive(prefab != PlayWindowPrefab() && !Excluded(prefab) && !prologueMap);
}

} // namespace corvane
