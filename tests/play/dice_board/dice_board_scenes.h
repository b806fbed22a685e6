#pragma once

#include "engine/canvas/graphics/label.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/windows/window_manager.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/screens/dice_board/game_board_screen.h"
#include "game/presentation/screens/dice_board/game_board_sub_scene.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "game/presentation/screens/system/load_window.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"

#include <algorithm>
#include <string>
#include <string_view>

// What the board's scenarios share: the sample's spring Friday, the way to the story map from a first start, and the
// board's screen, map and popups as they stand.
namespace corvane::DiceBoardScenes {

inline const DateTime Friday(2030, 3, 8, 10, 0, 0, DateTimeKind::Utc);

// Closes what a first start opens by itself and opens the story map: false when it does not open.
inline bool ToTheStoryMap(ClientDriver& client) {
    client.Run(1);
    CloseOpenWindows();
    return OpenStoryMap(std::nullopt, nullptr, false, true);
}

inline Ref<DedurazudGameBoardScreen> Board() {
    const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
    return screen ? Ref<DedurazudGameBoardScreen>(dynamic_cast<DedurazudGameBoardScreen*>(screen.Get())) : nullptr;
}

inline Ref<DedurazudGameBoardSubScene> Map() {
    for (const Ref<DedurazudGameBoardSubScene>& map : World::Current().FindComponents<DedurazudGameBoardSubScene>())
        if (map->Node().IsActiveInHierarchy())
            return map;
    return nullptr;
}

// The window of that kind that is open, done with its opening.
template <class T>
Ref<T> OpenWindow() {
    for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
        if (const Ref<T> found = window.As<T>(); found && found->State() == WindowState::Open)
            return found;
    return nullptr;
}

inline Ref<CommonRewardsPopup> RewardsPopup() {
    for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
        if (const Ref<CommonRewardsPopup> popup = window.As<CommonRewardsPopup>())
            return popup;
    return nullptr;
}

// The loading indicators on show.
inline int Indicators() {
    const auto found = World::Current().FindComponents<LoadWindow>();
    return static_cast<int>(std::ranges::count_if(found, [](auto& window) {
        return window->Node().IsActiveInHierarchy() &&
               (window->State() == WindowState::Open || window->State() == WindowState::Opening);
    }));
}

// The first words under that path of the root, or none.
inline std::string TextAt(const Ref<SceneObject>& root, std::string_view path) {
    const Ref<SceneObject> found = root ? root->Find(path) : nullptr;
    const Ref<Label> label = found ? found->GetComponentInChildren<Label>() : nullptr;
    return label ? label->Text() : std::string();
}

} // namespace corvane::DiceBoardScenes
