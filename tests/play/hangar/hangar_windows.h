#pragma once

#include "game/ground/app/app_controller.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/window_manager.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"

namespace corvane::hangar {

// The current screen when it is a T.
template <class T>
Ref<T> Screen() {
    const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
    return screen ? Ref<T>(dynamic_cast<T*>(screen.Get())) : nullptr;
}

// An open window that is a T.
template <class T>
Ref<T> Opened() {
    for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
        if (const auto found = Ref<T>(dynamic_cast<T*>(window.Get())); found && window->State() == WindowState::Open)
            return found;
    return nullptr;
}

// The content of an open popup shell when it is a T.
template <class T>
Ref<T> OpenedContent() {
    for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
        if (const auto popup = dynamic_cast<Popup*>(window.Get()); popup && window->State() == WindowState::Open)
            if (const auto content = popup->Inner().As<T>())
                return content;
    return nullptr;
}

inline bool RewardsOpen() {
    return Opened<CommonRewardsPopup>() != nullptr;
}

} // namespace corvane::hangar
