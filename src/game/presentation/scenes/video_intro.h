#pragma once

#include "engine/scene/component.h"
#include "game/ground/app/loop/future.h"

namespace corvane {

class VideoPlayback;

// The intro film of the boot scene, played on the first run of an installation.
class VideoIntro final : public Component {
public:
    enum class FinishVideoType : int32_t { None = 0, End = 1, Skip = 2 };

    static constexpr std::string_view WatchedKey = "VideoWatched";
    // A film that is not ready by then is passed over.
    static constexpr float ReadySeconds = 10;

    static void Describe(Fields<VideoIntro>& f);

    // Until a film has started playing once on this device.
    static bool NeedShowVideo();

    // The callback gets End or Skip; None when the film is missing, fails or is not ready in time.
    void Play(Callback<void(FinishVideoType)> callback);

private:
    void OnEnable() override;
    Routine PlayWhenReady();
    void Finish(FinishVideoType type);

    Ref<VideoPlayback> _playback;
    Callback<void(FinishVideoType)> _finishCallback;
};

// Prepares the film and waits on real time until it is ready. The result is false, and that is logged, when the film is
// missing, fails or is not ready within VideoIntro::ReadySeconds.
Routine PrepareFilm(Ref<VideoPlayback> playback, Ptr<Future<bool>> ready);

} // namespace corvane
