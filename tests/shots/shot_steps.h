#pragma once

#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/windows/popup.h"
#include "shots/shot.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"

#include <string_view>

namespace corvane {

// Waits until the current screen is a T, then lets it settle for a second.
template <class T>
void WaitForScreen(ClientDriver& client) {
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<T>(); });
    client.Run(1);
}

// Waits until a T stands in the world, then lets it settle for a second.
template <class T>
void WaitForComponent(ClientDriver& client) {
    client.WaitUntil([] { return !World::Current().FindComponents<T>().empty(); });
    client.Run(1);
}

// Opens the popup shell alone with that content, and takes its picture once it holds one T.
template <class T>
void ShootPopup(ClientDriver& client, const SceneObjectLinkSafe& content, Ptr<PopupContentData> data,
                std::string_view name) {
    CloseOpenWindows();
    client.Run(0.5f);
    AppController::Window()->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(content.Id(), std::move(data)), false,
                                        false);
    client.WaitUntil([] { return World::Current().FindComponents<T>().size() == 1; });
    client.Run(1);
    Shot(name);
}

} // namespace corvane
