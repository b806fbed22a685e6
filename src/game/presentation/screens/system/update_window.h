#pragma once

#include "base/callback.h"
#include "game/ground/windows/app_update_status.h"
#include "game/ground/windows/ui_root.h"

namespace corvane {

class CheckSliderController;

// Asks the player to update: softly, so that it can be put off, or as a must. It lies among the built-in resources,
// since start-up may stop at it before any bundle is open, and it takes every tap and the back key while it is up.
class UpdateWindow final : public SystemWindow {
public:
    static constexpr std::string_view Prefab = "Prefabs/UpdatePopUp";
    static constexpr std::string_view FallbackCanvas = "UpdateWinCanvas";

    // `callback` gets true for "later". From the settings the update button also closes the window and answers false,
    // and the reminder switch is shown.
    static Ref<UpdateWindow> Show(AppUpdateStatus status, bool fromSettings, Callback<void(bool later)> callback);

    static void Describe(Fields<UpdateWindow>& f);

    bool IsSoft() const { return _softUpdate; }

    void OnUpdateClick();
    void OnLaterClick();
    void ActionNotificationClick();

private:
    bool _softUpdate = true;
    bool _fromSettings = false;
    Ref<SceneObject> _softUpdateGroup;
    Ref<SceneObject> _hardUpdateGroup;
    Ref<SceneObject> _notificationGroup;
    Ref<CheckSliderController> _notifyChangeSettings; // Soft-update reminders.
    Callback<void(bool)> _callback;
};

} // namespace corvane
