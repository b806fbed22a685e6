/*
 * Shows a short message as a window and holds one static reference to the toast that is up, so
 * that a new text can replace it and a repeat can be recognised. Show passes the text on in the
 * window data, Opening records the window once it reaches its opening state, BeforeOpen puts the
 * text on the label and AfterOpen starts the timer that closes it. Forget runs from the timer,
 * BeforeClose and OnDestroy, so the static reference is dropped whichever of them comes first.
 */
#include "game/presentation/screens/system/warning_window.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/dispatcher/observable_utils.h"
#include "game/ground/windows/ui_prefab_config.h"

namespace corvane {

void WarningWindow::Describe(Fields<WarningWindow>& f) {
    f.Base<WindowBehaviour>();
    f("WarningText", &WarningWindow::WarningText).Required();
    f("WindowTime", &WarningWindow::_windowTime);
}

const Registered<WarningWindow> registered;

const SceneObjectLinkSafe& WarningWindow::Prefab() {
    return UIPrefabConfig::Instance()->WarningWindow;
}

void WarningWindow::Show(std::string_view message, bool queued) {
    // The text is compared both as it was asked for and as the label shows it, because BeforeOpen
    // localises it: a repeat is caught whether the caller passes the key or the finished text.
    if (_lastWarning && (_lastWarning->_text == message || _lastWarning->WarningText->Text() == message))
        return;
    const Ref<IWindowManager> windows = AppContainerHolder::GetOptional<IWindowManager>();
    if (!windows) {
        Log::Warning("[WarningWindow] {0}", message);
        return;
    }
    if (const Ref<WarningWindow> shown = std::exchange(_lastWarning, nullptr))
        windows->CloseWindow(*shown, true);
    const Ptr<WarningWindowData> data = Make<WarningWindowData>(std::string(message));
    data->WaitForState(WindowState::Opening, {Owner::None(), [](WindowBase& window) {
                                                  if (auto* warning = dynamic_cast<WarningWindow*>(&window))
                                                      Opening(*warning);
                                              }});
    windows->OpenWindow(Prefab().Id(), data, false, queued);
}

void WarningWindow::ShowKey(std::string_view messageKey, bool queued) {
    Show(StringSystem::Strings->GetValueByKey(messageKey, messageKey), queued);
}

void WarningWindow::CloseWarning() {
    if (const Ref<WarningWindow> shown = std::exchange(_lastWarning, nullptr))
        if (const Ref<IWindowManager> windows = AppController::Window())
            windows->CloseWindow(*shown, false);
}

// A queued toast may open while another is still up: the newest one is the one that stays.
void WarningWindow::Opening(WarningWindow& window) {
    // The new window is recorded before the old one is closed, so that Forget in the old one finds
    // another window in _lastWarning and leaves it there.
    const Ref<WarningWindow> previous = std::exchange(_lastWarning, &window);
    if (previous && previous.Get() != &window)
        if (const Ref<IWindowManager> windows = AppController::Window())
            windows->CloseWindow(*previous, true);
}

void WarningWindow::BeforeOpen() {
    WindowBehaviour::BeforeOpen();
    const Ptr<WarningWindowData> data = GetData<WarningWindowData>();
    _text = data ? data->Text : "";
    WarningText->SetText(StringSystem::Strings->GetValueByKey(_text, _text));
}

void WarningWindow::AfterOpen() {
    WindowBehaviour::AfterOpen();
    _timer = ObservableUtils::Timer(_windowTime, {this, [this] {
                                                      // Forgetting before the close lets the same text be
                                                      // shown again while this toast is still going away.
                                                      Forget();
                                                      if (const Ref<IWindowManager> windows = AppController::Window())
                                                          windows->CloseWindow(*this, false);
                                                  }});
}

void WarningWindow::BeforeClose() {
    Forget();
    WindowBehaviour::BeforeClose();
}

void WarningWindow::OnDestroy() {
    Forget();
    WindowBehaviour::OnDestroy();
}

void WarningWindow::Forget() {
    // A toast that closes early must not have its timer fire later and ask for a second close.
    _timer.Dispose();
    // A newer toast may already hold the reference, so only the window that owns it clears it.
    if (_lastWarning.Get() == this)
        _lastWarning = nullptr;
}

namespace WarningExtensions {

void Warning(std::string_view text, bool queued) {
    WarningWindow::Show(text, queued);
}

void WarningLocalized(std::string_view text, bool queued) {
    WarningWindow::Show(StringSystem::Strings->GetValueByKey(text, text), queued);
}

void WarningLocalized(std::string_view format, std::span<const FormatArgument> variables) {
    WarningWindow::Show(StringSystem::Strings->GetValueFormat(format, variables), true);
}

} // namespace WarningExtensions

} // namespace corvane
