/*
 * Plays a video into a texture and keeps its sound in step. Prepare and Play only ask for the
 * file; the next tick opens it, and later ticks advance the position, which is the master clock
 * for picture and sound. An error in a tick ends in Fail, which releases everything but leaves the
 * stage at Prepared, so that the file is not opened anew each tick.
 */
#include "engine/video/video_player.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace corvane {

void VideoPlayer::Describe(Fields<VideoPlayer>& f) {
    f("Path", &VideoPlayer::Path);
    f("Audio", &VideoPlayer::Audio);
    f("AudioTrack", &VideoPlayer::AudioTrack);
    f("Loop", &VideoPlayer::Loop);
    f("PlayOnEnable", &VideoPlayer::PlayOnEnable);
    f.Method("Play", &VideoPlayer::Play);
    f.Method("Stop", &VideoPlayer::Stop);
}

namespace {

const Registered<VideoPlayer> registered;

constexpr double MaxSoundDrift = 0.1; // Seconds.

} // namespace

void VideoPlayer::OnEnable() {
    if (PlayOnEnable)
        Play();
}

void VideoPlayer::Prepare() {
    if (_stage == Stage::Closed)
        _stage = Stage::Preparing;
}

void VideoPlayer::Play() {
    Prepare();
    // Playing again from the end starts over; a call while already playing changes nothing.
    if (!std::exchange(_playing, true) && _position >= Length())
        _position = 0;
}

void VideoPlayer::Pause() {
    _playing = false;
    // Otherwise the first tick after resuming would add a frame's time that was not played.
    _clockRuns = false;
    if (Audio)
        Audio->Stop();
}

void VideoPlayer::Stop() {
    Pause();
    if (Audio)
        Audio->Clip = nullptr;
    _decoder.reset();
    _sound = nullptr;
    _pixels = Bytes();
    _position = 0;
    _stage = Stage::Closed;
}

void VideoPlayer::SetPosition(double seconds) {
    _position = std::max(0.0, seconds);
    // The next tick then shows exactly this position.
    _clockRuns = false;
}

void VideoPlayer::OnTick() {
    try {
        if (_stage == Stage::Preparing)
            Open();
        else if (_playing)
            Advance();
    } catch (const Error& error) {
        Fail(error.what());
    }
}

void VideoPlayer::Open() {
    if (!IVideoDecoder::Open)
        throw StateError("this program has no video decoder");
    _decoder = IVideoDecoder::Open(Path);
    if (const int tracks = _decoder->AudioTrackCount(); tracks > 0) {
        // A track number out of range falls back to the first track.
        _sound = _decoder->DecodeAudio(AudioTrack >= 0 && AudioTrack < tracks ? AudioTrack : 0);
        if (!Audio)
            Audio = Node().AddComponent<AudioSource>();
    }
    // Before the event, so that its handlers already find the first picture.
    ShowPicture();
    _stage = Stage::Prepared;
    Prepared();
}

void VideoPlayer::Advance() {
    // The first frame's time passed before playing began, and may hold the whole of the preparing.
    if (std::exchange(_clockRuns, true))
        _position += Time::UnscaledDelta();

    const bool ended = _position >= Length();
    // A video of no length cannot loop, as fmod by zero gives no number.
    const bool goesOn = !ended || (Loop && Length() > 0);
    // Looping over 10 s, 10.3 becomes 0.3, so no time is lost.
    if (ended)
        _position = goesOn ? std::fmod(_position, Length()) : Length();
    ShowPicture();
    if (goesOn)
        SyncSound();
    else
        Pause();
    // Also raised at the end of each loop, and last, so a handler may stop or seek freely.
    if (ended)
        Ended();
}

void VideoPlayer::ShowPicture() {
    if (!_decoder || !Target || !_decoder->SeekPicture(_position))
        return;
    if (!Target->HasPixels() || Target->Format() != TextureFormat::Rgba)
        throw ArgumentError("the target is not an Rgba texture with pixels");
    _decoder->ReadPicture(Target->Size(), _pixels);
    Target->Write(0, 0, Target->Width(), Target->Height(), _pixels);
}

void VideoPlayer::SyncSound() {
    // Near or past its end the sound is left to run out, not started again.
    if (!Audio || !_sound || _position + MaxSoundDrift >= _sound->Length())
        return;
    // The source moves on later in this frame.
    const double heardAt = Audio->Position() + Time::UnscaledDelta();
    // Small drift is left alone, because each correction restarts the source. A loop's jump back
    // is large enough to cause one.
    if (Audio->IsPlaying() && std::abs(heardAt - _position) <= MaxSoundDrift)
        return;
    Audio->Clip = _sound;
    Audio->Play();
    Audio->SetPosition(static_cast<float>(_position));
}

void VideoPlayer::Fail(const std::string& reason) {
    // The same path is logged once in a row, an empty one each time.
    if (std::exchange(_loggedPath, Path) != Path || Path.empty())
        Log::Error("The video {0} cannot be played: {1}", Path, reason);
    // Stop clears this, so it is kept and put back.
    const bool wasPlaying = _playing;
    Stop();
    _stage = Stage::Prepared;
    _playing = wasPlaying;
    Failed(reason);
}

} // namespace corvane
