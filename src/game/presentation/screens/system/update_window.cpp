/*
 * Asks the player to update the app, either as an offer that can be put off or as a demand that
 * cannot. `Show` records which it is and whether the settings opened it, and the click handlers go
 * by both to decide if the window may close. The callback runs at most once, and only when a click
 * closes the window.
 */
#include "game/presentation/screens/system/update_window.h"

#include "base/fields/fields.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/storage/settings.h"
#include "game/model/social/notifications/notification_helper.h"
#include "game/presentation/kit/widgets/buttons/check_slider.h"

namespace corvane {

void UpdateWindow::Describe(Fields<UpdateWindow>& f) {
    f("SoftUpdateGroup", &UpdateWindow::_softUpdateGroup).Required();
    f("HardUpdateGroup", &UpdateWindow::_hardUpdateGroup).Required();
    f("NotificationGroup", &UpdateWindow::_notificationGroup).Required();
    f("NotifyChangeSettings", &UpdateWindow::_notifyChangeSettings).Required();
    f.Method("OnUpdateClick", &UpdateWindow::OnUpdateClick);
    f.Method("OnLaterClick", &UpdateWindow::OnLaterClick);
    f.Method("ActionNotificationClick", &UpdateWindow::ActionNotificationClick);
}

const Registered<UpdateWindow> registered;

Ref<UpdateWindow> UpdateWindow::Show(AppUpdateStatus status, bool fromSettings, Callback<void(bool)> callback) {
    Log::Info("[UpdateWindow] {0}", status);
    const Ref<SceneObject> object =
        SysWindowUtils::CreateWindowOnCanvas(AssetLibrary::Current().LoadResource<SceneObject>(std::string(Prefab)),
                                             SysWindowUtils::FindTopmostCanvas(), FallbackCanvas);
    const Ref<UpdateWindow> window = object->GetComponent<UpdateWindow>();
    // Two statuses make the update a must; any other value passed in gives the soft form.
    window->_softUpdate = status != AppUpdateStatus::NeedUpdate && status != AppUpdateStatus::NeedUpdateServer;
    window->_fromSettings = fromSettings;
    window->_softUpdateGroup->SetActive(window->_softUpdate);
    window->_hardUpdateGroup->SetActive(!window->_softUpdate);
    window->_notificationGroup->SetActive(fromSettings);
    window->_notifyChangeSettings->SetCheckInstant(NotificationHelper::IsEnable(NotificationType::SoftUpdate));
    // The settings may not exist yet during start-up, and then the time of this reminder goes
    // unrecorded.
    if (Settings::Instance())
        Settings::Instance()->SetUpdateNotifyLastTime(DateTime::Now());
    window->_callback = std::move(callback);
    return window;
}

// At start-up, or when the update is a must, the window stays: going past it would leave nothing to press.
void UpdateWindow::OnUpdateClick() {
    Runner::UpdateInStore();
    if (!_softUpdate || !_fromSettings)
        return;
    // Moved to a local first, since the window's fields may not outlive the destruction. The
    // callback runs last, so whatever it opens comes after this window was told to go.
    Callback<void(bool)> callback = std::move(_callback);
    Node().Destroy();
    if (callback)
        callback(false);
}

void UpdateWindow::OnLaterClick() {
    // A required update cannot be put off, even if the click arrives.
    if (!_softUpdate)
        return;
    Callback<void(bool)> callback = std::move(_callback);
    Node().Destroy();
    if (callback)
        callback(true);
}

void UpdateWindow::ActionNotificationClick() {
    // Flips the stored value instead of reading the slider, so the two agree only because `Show`
    // sets the slider from the same value.
    NotificationHelper::Set(NotificationType::SoftUpdate, !NotificationHelper::IsEnable(NotificationType::SoftUpdate));
    // Comes after the change, so that the manager applies the new value; without a manager the
    // choice is still set.
    if (const Ref<INotificationManager> notifications = AppController::Notification())
        notifications->ApplyNotificationSettings();
}

} // namespace corvane
