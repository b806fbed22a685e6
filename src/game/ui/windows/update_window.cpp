/*
 * Shows the update window in its soft or hard form and reports how the player leaves it. The
 * status given to Show settles the form, and the click methods go by that and by whether the
 * window came from the settings. The callback gets false after a visit to the store and true for
 * later.
 */
#include "game/ui/windows/update_window.h"

#include "base/fields/fields.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/scene_object.h"
#include "game/app/runner.h"
#include "game/app/storage/settings.h"

namespace corvane {

void UpdateWindow::Describe(Fields<UpdateWindow>& f) {
    f("SoftUpdateGroup", &UpdateWindow::_softUpdateGroup).Required();
    f("HardUpdateGroup", &UpdateWindow::_hardUpdateGroup).Required();
    f("NotificationGroup", &UpdateWindow::_notificationGroup).Required();
    f.Method("OnUpdateClick", &UpdateWindow::OnUpdateClick);
    f.Method("OnLaterClick", &UpdateWindow::OnLaterClick);
    f.Method("ActionNotificationClick", &UpdateWindow::ActionNotificationClick);
}

const Registered<UpdateWindow> registered;

Ref<UpdateWindow> UpdateWindow::Show(AppUpdateStatus status, bool fromSettings, Callback<void(bool)> callback) {
    Log::Info("[UpdateWindow] {0}", status);
    const Ref<SceneObject> object = SysWindowUtils::CreateWindowOnCanvas(
        AssetLibrary::Current().LoadResource<SceneObject>(std::string(Prefab)), SysWindowUtils::FindTopmostCanvas());
    const Ref<UpdateWindow> window = object->GetComponent<UpdateWindow>();
    // These two statuses make the update a must; any other status counts as soft.
    window->_softUpdate = status != AppUpdateStatus::NeedUpdate && status != AppUpdateStatus::NeedUpdateServer;
    window->_fromSettings = fromSettings;
    window->_softUpdateGroup->SetActive(window->_softUpdate);
    window->_hardUpdateGroup->SetActive(!window->_softUpdate);
    window->_notificationGroup->SetActive(fromSettings);
    // The time is noted when the window is shown, whatever the player then presses. The settings
    // may not exist yet, hence the check.
    if (Settings::Instance())
        Settings::Instance()->SetUpdateNotifyLastTime(DateTime::Now());
    window->_callback = std::move(callback);
    return window;
}

// At start-up, or when the update is a must, the window stays: going past it would leave nothing to press.
void UpdateWindow::OnUpdateClick() {
    Runner::UpdateInStore();
    // The callback is kept here too, so the button can be pressed again after a return from the
    // store.
    if (!_softUpdate || !_fromSettings)
        return;
    // Taken out first, since the window's members must not be relied on once its node is
    // destroyed. The callback then runs last, with the window already dismissed.
    Callback<void(bool)> callback = std::move(_callback);
    Node().Destroy();
    if (callback)
        callback(false);
}

void UpdateWindow::OnLaterClick() {
    // A hard update cannot be put off, even if this method is reached.
    if (!_softUpdate)
        return;
    Callback<void(bool)> callback = std::move(_callback);
    Node().Destroy();
    if (callback)
        callback(true);
}

void UpdateWindow::ActionNotificationClick() {
    NotBuilt("the reminder of soft updates");
}

} // namespace corvane
