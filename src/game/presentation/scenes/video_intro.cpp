/*
 * Plays a film and tells one callback how it went. Play stores the callback and starts
 * PlayWhenReady, which waits on PrepareFilm and then either starts the playback or finishes with
 * None. The playback's own events, hooked up in OnEnable, finish with End or Skip.
 */
#include "game/presentation/scenes/video_intro.h"

#include "base/fields/fields.h"
#include "engine/assets/preferences.h"
#include "engine/scene/time.h"
#include "game/ground/engine_utils/video/video_playback.h"

namespace corvane {

void VideoIntro::Describe(Fields<VideoIntro>& f) {
    f("Playback", &VideoIntro::_playback);
}

const Registered<VideoIntro> registered;

bool VideoIntro::NeedShowVideo() {
    return Preferences::Current().GetInt(WatchedKey) == 0;
}

void VideoIntro::OnEnable() {
    if (!_playback)
        return;
    _playback->OnVideoEnded = {this, [this] { Finish(FinishVideoType::End); }};
    _playback->OnVideoSkiped = {this, [this] { Finish(FinishVideoType::Skip); }};
}

void VideoIntro::Play(Callback<void(FinishVideoType)> callback) {
    _finishCallback = std::move(callback);
    StartRoutine(PlayWhenReady());
}

Routine VideoIntro::PlayWhenReady() {
    const Ptr<Future<bool>> ready = Make<Future<bool>>();
    co_yield PrepareFilm(_playback, ready);
    if (!ready->Result) {
        Finish(FinishVideoType::None);
        co_return;
    }
    // Marked before the film starts, so one that is broken off midway still counts as watched. A
    // film that never got ready leaves the mark alone, and NeedShowVideo stays true.
    Preferences::Current().SetInt(WatchedKey, 1);
    _playback->Play();
}

void VideoIntro::Finish(FinishVideoType type) {
    // The field is emptied before the call: a second event finds no callback, and a callback that
    // calls Play again does not lose its new one.
    if (Callback<void(FinishVideoType)> callback = std::exchange(_finishCallback, {}))
        callback(type);
}

Routine PrepareFilm(Ref<VideoPlayback> playback, Ptr<Future<bool>> ready) {
    if (!playback) {
        Log::Warning("[VideoIntro] There is no film to play");
        ready->Complete(false);
        co_return;
    }
    const auto failed = std::make_shared<bool>(false);
    Token failure;
    // Subscribed before Prepare, so that a failure raised during that call is not missed.
    if (playback->_player)
        failure = playback->_player->Failed.Subscribe(Owner::None(), [failed](const std::string&) { *failed = true; });
    playback->Prepare();
    Log::Warning("WAITING VIDEO READY");
    const double start = Time::Real();
    // A real wait, not a run of NextFrame: inside a time-sliced scene load those cost no frame, so the film, which
    // needs frames to get ready, would be waited for within one frame for ever.
    co_yield WaitWhile([playback, failed, start] {
        return playback && !*failed && !playback->Ready() && Time::Real() - start < VideoIntro::ReadySeconds;
    });
    failure.Dispose();
    // A failure outweighs readiness: a film that reported both is not played.
    const bool prepared = !*failed && playback && playback->Ready();
    if (!prepared)
        Log::Warning("[VideoIntro] The film {0}, and is passed over", *failed ? "failed" : "was not ready in time");
    ready->Complete(prepared);
}

} // namespace corvane
