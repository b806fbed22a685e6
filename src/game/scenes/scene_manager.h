/*
 * Holds the current scene's controller and answers SceneId and Controller from it; OnSceneReady is
 * what changes it.
 */
#pragma once

#include "game/scenes/i_scene_manager.h"

namespace corvane {

class SceneManager final : public Object, public ISceneManager {
public:
    void Declare(Dependencies& needs) override;
    void Init(IContainer&, Action ready) override { ready(); }
    void OnShutdown() override {}

    ConfigId<SceneConfig> SceneId() const override;
    Ref<SceneController> Controller() const override { return _controller; }

    // The last step of a load.
    void OnSceneReady(SceneController& controller);

private:
    // Empty until the first OnSceneReady, and SceneId is Invalid while it is.
    Ref<SceneController> _controller;
};

} // namespace corvane
