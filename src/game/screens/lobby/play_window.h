#pragma once

#include "game/ui/framework/screen_behaviour.h"

namespace corvane {

// The base menu of the lobby: the screen that the game comes back to, and the one other code compares the current
// screen with.
class PlayWindow final : public ScreenBehaviour {
public:
    static PrefabId Prefab();

    static void Describe(Fields<PlayWindow>& f);

private:
    void OpenHangar();
    void Launch();

    SceneObjectLinkSafe _hangar;
    SceneObjectLinkSafe _launchPopup; // Content for the popup shell.
};

} // namespace corvane
