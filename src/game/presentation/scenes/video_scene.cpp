/*
 * Plays the film as a scene of its own and then moves on through Preloader. DoInit takes the
 * SleepUtils lock and hooks up the playback's events; Ready waits for the base scene and then for
 * the film, mutes the music and starts playing. Whether the film ends, is skipped or cannot be
 * prepared, HandOver lifts the mute and the lock before it leaves.
 */
#include "game/presentation/scenes/video_scene.h"

#include "base/fields/fields.h"
#include "engine/assets/preferences.h"
#include "engine/input/input.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/session/custom_statistic_event_type.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/engine_utils/video/video_playback.h"
#include "game/ground/foundation/sleep_utils.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/presentation/scenes/preloader.h"

namespace corvane {

namespace {

void SendStatistic(CustomStatisticEventType type) {
    if (const Ref<IServerManager> server = AppController::Server())
        server->SendCustomStatisticEvent(static_cast<int32_t>(type));
}

} // namespace

void VideoScene::Describe(Fields<VideoScene>& f) {
    f.Base<SceneController>();
    f("Playback", &VideoScene::_playback);
}

const Registered<VideoScene> registered;

void VideoScene::DoInit() {
    // Held from here until HandOver, so the wait for the film is covered as well as the film
    // itself.
    SleepUtils::Lock(this);
    if (_playback) {
        _playback->OnVideoEnded = {this, &VideoScene::OnEnded};
        _playback->OnVideoSkiped = {this, &VideoScene::OnSkipped};
    }
}

Routine VideoScene::Ready(Ptr<OpenSceneParameters> parameters) {
    Log::Warning("WAITING READY SCENE");
    co_yield SceneController::Ready(parameters);
    const Ptr<Future<bool>> ready = Make<Future<bool>>();
    co_yield PrepareFilm(_playback, ready);
    if (!ready->Result) {
        // Not before the scene manager has finished this load, which would otherwise run beside the next.
        if (const Ref<ISceneManager> scenes = AppController::Scene())
            _sceneReady = scenes->SceneReadyEvent.Subscribe(this, [this](SceneController&) {
                // Dropped first, so that the scenes loaded after this one do not call HandOver
                // again.
                _sceneReady.Dispose();
                HandOver();
            });
        co_return;
    }
    // Muted only once the film is ready: on the failure path above the music is left as it was.
    if (const Ref<ISoundManager> sound = AppController::Sound())
        sound->SetDisableMusicOverride(Key.data(), true);
    Preferences::Current().SetInt(VideoIntro::WatchedKey, 1);
    _playback->Play();
}

void VideoScene::OnEnded() {
    SendStatistic(CustomStatisticEventType::Video_Watched);
    HandOver();
}

void VideoScene::OnSkipped() {
    SendStatistic(CustomStatisticEventType::Video_Skip);
    HandOver();
}

// Each way out of the scene ends here, and only the end and the skip send a statistic first.
void VideoScene::HandOver() {
    if (const Ref<ISoundManager> sound = AppController::Sound())
        sound->SetDisableMusicOverride(Key.data(), false);
    SleepUtils::Unlock(this);
    Preloader::GoToFirstScene(nullptr);
}

} // namespace corvane
