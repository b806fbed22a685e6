/*
 * Plays a film from preparation to its end or a skip. Prepare picks the sound track, and Play
 * starts a routine that waits for the player to be ready and then for the film to finish. OnTick
 * watches for taps meanwhile, and its Stop also ends the routine's wait. Prepare belongs before
 * Play, whose routine waits as long as the player is not prepared.
 */
#include "game/ground/engine_utils/video/video_playback.h"

#include "base/fields/fields.h"
#include "engine/graphics/screen.h"
#include "engine/input/input.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/i_string_manager.h"
#include "game/ground/foundation/device/platform_tools.h"

#include <algorithm>

namespace corvane {

const Registered<VideoPlayback> registered;

void VideoPlayback::LocalizableSource::Describe(Fields<LocalizableSource>& f) {
    f("_index", &LocalizableSource::_index);
    f("_language", &LocalizableSource::_language);
}

void VideoPlayback::Describe(Fields<VideoPlayback>& f) {
    f("_player", &VideoPlayback::_player);
    f("_image", &VideoPlayback::_image);
    f("_skipText", &VideoPlayback::_skipText);
    f("_skipPlate", &VideoPlayback::_skipPlate);
    f("_skipKey", &VideoPlayback::_skipKey);
    f("_camera", &VideoPlayback::_camera);
    f("_background", &VideoPlayback::_background);
    f("_sources", &VideoPlayback::_sources);
    f("_defaultIndex", &VideoPlayback::_defaultIndex);
}

void VideoPlayback::OnCreate() {
    // With `_camera` set, the player's path and target stay as the scene gave them.
    if (_camera || !_player)
        return;
    _player->Path = (PlatformTools::Application().DataPath / IntroPath).string();
    _currentTexture = Make<Texture>(Screen::Width(), Screen::Height());
    _player->Target = _currentTexture;
    if (_image) {
        _image->SetTexture(_currentTexture);
        _image->Node().SetActive(false);
    }
}

void VideoPlayback::Prepare() {
    if (!_player)
        return;
    const Ref<IStringManager> strings = AppController::String();
    const auto spoken = strings ? std::ranges::find(_sources, strings->CurrentLanguage(), &LocalizableSource::Language)
                                : _sources.end();
    // Without a string manager or a track in the current language, the default track is used.
    _player->AudioTrack = spoken != _sources.end() ? spoken->Index() : _defaultIndex;
    _player->Prepare();
}

bool VideoPlayback::Ready() const {
    return !_player || _player->IsPrepared();
}

void VideoPlayback::Play() {
    if (_image)
        _image->Node().SetActive(true);
    StartRoutine(Playing());
}

Routine VideoPlayback::Playing() {
    while (!Ready())
        co_yield NextFrame();
    if (_background)
        _background->SetColor(Color::Black);
    if (_player) {
        _player->Play();
        while (_player->IsPlaying())
            co_yield NextFrame();
    }
    // Empty after a skip, since OnTick has cleared it.
    if (OnVideoEnded)
        OnVideoEnded();
    if (_background)
        _background->SetColor(Color::White);
}

void VideoPlayback::OnTick() {
    // Only touches that begin in this frame count, so a held finger is not a second tap.
    const auto touches = Input::Get().Touches();
    if (std::ranges::none_of(touches, [](const TouchPoint& touch) { return touch.Phase == TouchPhase::Began; }))
        return;
    if (_skip && _player && _player->IsPlaying()) {
        _player->Stop();
        // Cleared before the routine resumes, or it would report an end as well as the skip.
        OnVideoEnded = nullptr;
        if (OnVideoSkiped)
            OnVideoSkiped();
    }
    if (_skipText) {
        const Ref<IStringManager> strings = AppController::String();
        _skipText->SetText(strings ? strings->GetValueByKey(_skipKey) : _skipKey);
    }
    if (_skipPlate)
        _skipPlate->SetActive(true);
    // Set last, so the first tap only shows the prompt. A tap before the film starts counts as the
    // first too.
    _skip = true;
}

} // namespace corvane
