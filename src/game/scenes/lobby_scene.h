#pragma once

#include "game/scenes/scene_controller.h"

namespace corvane {

// The scene controller of the lobby, the scene that the player comes back to between battles. Its screens open in the
// interface's root, and its sub-scenes load hidden at Init.
class LobbyScene final : public SceneController {
public:
    // Once the server has answered for a finished battle: the presenter that the caller asked for, else the screen,
    // else the base menu.
    Routine Ready(Ptr<OpenSceneParameters> parameters) override;
};

} // namespace corvane
