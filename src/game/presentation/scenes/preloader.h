#pragma once

#include "game/presentation/scenes/video_intro.h"

namespace corvane {

class OpenSceneParameters;

// The component of the boot scene. It starts the client, at launch and again after every restart: the global systems,
// the intro film of a first run, crash reporting and the services SDK, then the managers; once they are all ready it
// sends the player to the prologue or to the lobby.
class Preloader final : public Component {
public:
    static void Describe(Fields<Preloader>& f);

    // The prologue mission while the tutorial stands at its prologue; else the lobby, with the given screen first.
    static void GoToFirstScene(Ptr<OpenSceneParameters> parameters);

private:
    void OnCreate() override;
    void OnVideoFinished(VideoIntro::FinishVideoType type);
    void StartServices();
    void Init();
    static void UpdateCutout();
    static void SetFirstLaunchDefaults();

    Ref<VideoIntro> _videoIntro;
    VideoIntro::FinishVideoType _finishVideoType = VideoIntro::FinishVideoType::None;
};

} // namespace corvane
