#pragma once

#include "game/presentation/scenes/scene_controller.h"

namespace corvane {

class VideoPlayback;

// A scene that plays the intro film again, as the settings ask, and then goes on as the boot does: to the prologue or
// to the lobby.
class VideoScene final : public SceneController {
public:
    // The owner under which the scene mutes the music.
    static constexpr std::string_view Key = "VideoScene";

    static void Describe(Fields<VideoScene>& f);

    void DoInit() override;
    Routine Ready(Ptr<OpenSceneParameters> parameters) override;

private:
    void OnEnded();
    void OnSkipped();
    void HandOver();

    Ref<VideoPlayback> _playback;
    Token _sceneReady;
};

} // namespace corvane
