#pragma once

#include "base/callback.h"
#include "game/services/social_network.h"

namespace corvane {

// The menu of a first launch: play at once, or sign in to a network first.
class MainMenuScreenWindow {
public:
    // Answers `Unknown` for play. `hasError` says that the last sign-in failed.
    //
    // Until the menu is drawn, the answer comes in the next frame as if the player had pressed Play, or had chosen the
    // network that the launch setting "Debug.StartMenuChoice" names. After a failure it is always Play.
    static void Show(bool hasError, bool showFacebook, Callback<void(SocialNetwork)> choice);
};

} // namespace corvane
