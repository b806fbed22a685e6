#pragma once

#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"

#include <string>
#include <string_view>

namespace corvane {

// What the carrier's scenarios read off its screens and popups.

// The current screen, once it is an open T.
template <class T>
Ref<T> CarrierScreen() {
    const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
    const auto found = Ref<T>(dynamic_cast<T*>(screen.Get()));
    return found && found->State() == WindowState::Open ? found : nullptr;
}

// The first T in the world that is active.
template <class T>
Ref<T> ActiveView() {
    for (const Ref<T>& found : World::Current().FindComponents<T>())
        if (found->Node().IsActiveInHierarchy())
            return found;
    return nullptr;
}

inline bool ViewShows(const Component& root, std::string_view path) {
    const Ref<SceneObject> found = root.Node().Find(path);
    return found && found->IsActiveInHierarchy();
}

inline std::string ViewText(const Component& root, std::string_view path) {
    return root.Node().Find(path)->GetComponent<Label>()->Text();
}

inline Ref<ButtonController> ViewButton(const Component& root, std::string_view path) {
    return root.Node().Find(path)->GetComponent<ButtonController>();
}

} // namespace corvane
