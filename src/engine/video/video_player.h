#pragma once

#include "base/signal.h"
#include "engine/audio/audio_source.h"
#include "engine/graphics/texture.h"
#include "engine/video/video_decoder.h"

namespace corvane {

// Plays a video file into a texture, with its sound, by unscaled time. Disabling it stops it.
//
// A file that is missing or broken is logged once and raises Failed. It then counts as a prepared video of no length,
// so whoever waits for it to be ready or to end goes on.
class VideoPlayer : public Component {
public:
    std::string Path;
    // An Rgba texture with pixels, not a render texture. The picture is fitted into it. Without one, none is decoded.
    Ptr<Texture> Target;
    // What plays the sound, and so sets its volume and group. One is added if there is none.
    Ref<AudioSource> Audio;
    int AudioTrack = 0; // One that the file does not have means the first.
    bool Loop = false;
    bool PlayOnEnable = false;

    Signal<> Prepared;
    Signal<> Ended; // At the end of each pass, but not on Stop.
    Signal<const std::string&> Failed;

    static void Describe(Fields<VideoPlayer>& f);

    // Opens the file in the next frame.
    void Prepare();
    // Prepares it first if need be.
    void Play();
    void Pause();
    // Also closes the file.
    void Stop();

    bool IsPrepared() const { return _stage == Stage::Prepared; }
    bool IsPlaying() const { return _playing; }
    // Both in seconds.
    double Position() const { return _position; }
    double Length() const { return _decoder ? _decoder->Length() : 0; }
    void SetPosition(double seconds);

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnAppPause(bool) override { _clockRuns = false; }
    void OnTick() override;

private:
    enum class Stage : uint8_t { Closed, Preparing, Prepared };

    void Open();
    void Advance();
    void ShowPicture();
    void SyncSound();
    void Fail(const std::string& reason);

    std::unique_ptr<IVideoDecoder> _decoder;
    Ptr<AudioClip> _sound;
    Bytes _pixels;
    double _position = 0;
    Stage _stage = Stage::Closed;
    bool _playing = false;
    bool _clockRuns = false;
    std::string _loggedPath;
};

} // namespace corvane
