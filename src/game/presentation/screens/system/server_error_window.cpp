/*
 * Puts an error window on a canvas and passes the answer to a callback. Show fills the new
 * window's texts and buttons, then gives it the callback and the timer, whose changes feed the
 * countdown label. Answer closes the window and calls back, while Close by itself ends it without
 * an answer. The timer is released in Close.
 */
#include "game/presentation/screens/system/server_error_window.h"

#include "engine/assets/asset_library.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/world.h"
#include "game/ground/connection/session/auto_reconnect_timer.h"
#include "game/ground/content/strings/localization_text.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/ui_root.h"

namespace corvane {

void ServerErrorWindow::Describe(Fields<ServerErrorWindow>& f) {
    f("Title", &ServerErrorWindow::_title);
    f("Label", &ServerErrorWindow::_message).Required();
    f("ReconnectTimer", &ServerErrorWindow::_timerText);
    f("ButtonOkLabel", &ServerErrorWindow::_okText).Required();
    f("ButtonCancelLabel", &ServerErrorWindow::_cancelText).Required();
    f("BtnCancel", &ServerErrorWindow::_cancelButton);
    f.Method("Confirm", &ServerErrorWindow::Confirm);
    f.Method("Cancel", &ServerErrorWindow::Cancel);
}

const Registered<ServerErrorWindow> registered;

Ref<ServerErrorWindow> ServerErrorWindow::Show(std::string text, std::string okText, std::string cancelText,
                                               Ptr<AutoReconnectTimer> timer, Callback<void(bool)> callback) {
    Log::Info("[ServerErrorWindow] {0}", text);
    // On the topmost canvas; with none left, on a canvas of its own a frame later.
    const Ref<SceneObject> object = SysWindowUtils::CreateWindowOnCanvas(
        AssetLibrary::Current().LoadResource<SceneObject>("Prefabs/ServerErrorWindow"),
        SysWindowUtils::FindTopmostCanvas());
    const Ref<ServerErrorWindow> window = object->GetComponent<ServerErrorWindow>();
    // An empty text leaves the template's, and without a cancel text there is only the one button.
    if (!text.empty())
        window->_message->SetText(std::move(text));
    if (!okText.empty())
        window->_okText->SetText(std::move(okText));
    if (window->_cancelButton)
        window->_cancelButton->SetActive(!cancelText.empty());
    if (!cancelText.empty())
        window->_cancelText->SetText(std::move(cancelText));
    window->_callback = std::move(callback);

    // The countdown label may be left out of a template; the timer still reconnects.
    if (window->_timerText) {
        window->_timerText->Node().SetActive(timer != nullptr);
        window->_timerText->SetText("");
    }
    // The listener reads the timer from the window instead of capturing it, so that the timer does
    // not hold itself through its own event. `_timer` is set just below and is in place for
    // changes that come after Show.
    if (timer)
        timer->ChangedEvent.Add(window, [window] {
            if (window->_timerText)
                window->_timerText->SetText(window->_timer->Status());
        });
    window->_timer = std::move(timer);
    return window;
}

Ref<ServerErrorWindow> ServerErrorWindow::ShowMessage(std::string_view titleKey, std::string_view textKey) {
    // The callback is an empty function and not null because Answer calls it without a test. The
    // empty cancel text hides the cancel button.
    const Ref<ServerErrorWindow> window =
        Show(Localized(textKey), Localized("common_ok"), "", nullptr, {Owner::None(), [](bool) {}});
    // The title gets the key itself, while the message was localized beforehand.
    if (window->_title)
        window->_title->SetKey(titleKey);
    return window;
}

Ref<ServerErrorWindow> ServerErrorWindow::Top() {
    const auto open = World::Current().FindComponents<ServerErrorWindow>();
    // The last window the world lists counts as the top one; with none open the answer is null.
    return open.empty() ? nullptr : open.back();
}

void ServerErrorWindow::Answer(bool ok) {
    // An answer during a connection attempt is dropped and the window stays, callback and all.
    if (_timer && _timer->IsConnecting())
        return;
    // Closing comes first, so that a window opened by the callback does not share the screen with
    // this one.
    Close();
    std::exchange(_callback, nullptr)(ok);
}

void ServerErrorWindow::Close() {
    if (_timer)
        _timer->Release();
    // Hidden right away, whenever the destruction takes effect.
    Node().SetActive(false);
    Node().Destroy();
}

} // namespace corvane
