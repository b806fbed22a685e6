/*
 * Keeps each server question as a component on a scene object of its own, so the world itself is
 * the list of open windows. Show stores the text and callback there, Top finds the window, and
 * Answer ends it.
 */
#include "game/ui/windows/server_error_window.h"

#include "engine/scene/world.h"

namespace corvane {

void ServerErrorWindow::Show(std::string text, std::string okText, std::string cancelText, bool,
                             Callback<void(bool)> callback) {
    NotBuilt("the server-error window's template and its timer");
    Log::Info("[ServerErrorWindow] {0} [{1}] [{2}]", text, okText, cancelText);
    const Ref<ServerErrorWindow> window = SceneObject::Create("ServerErrorWindow")->AddComponent<ServerErrorWindow>();
    window->Text = std::move(text);
    window->_callback = std::move(callback);
}

Ref<ServerErrorWindow> ServerErrorWindow::Top() {
    const auto open = World::Current().FindComponents<ServerErrorWindow>();
    return open.empty() ? nullptr : open.back();
}

void ServerErrorWindow::Answer(bool ok) {
    // The window goes before the answer is given, so a callback may open the next question at
    // once.
    Node().SetActive(false);
    Node().Destroy();
    std::exchange(_callback, nullptr)(ok);
}

} // namespace corvane
