/*
 * Shows each subtitle as the film reaches its start and fades the text out at its stop. OnCreate
 * sorts the list, and Advance then moves a pair of pointers along it: the subtitle on show and the
 * one awaited. OnTick compares both with the player's position.
 */
#include "game/ground/engine_utils/video/video_subtitles.h"

#include "base/fields/fields.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/i_string_manager.h"

#include <algorithm>
#include <cmath>

namespace corvane {

const Registered<VideoSubtitles> registered;

namespace {

bool StartsBefore(const VideoSubtitles::Subtitle& a, const VideoSubtitles::Subtitle& b) {
    // Starts that are about the same count as the same, so that their order stays as written.
    constexpr float sameStart = 1e-6f;
    // The tolerance grows with the times: 1e-6 up to one second, 1e-4 at a hundred.
    return std::abs(a.TimeStart - b.TimeStart) >
               sameStart * std::max({1.0f, std::abs(a.TimeStart), std::abs(b.TimeStart)}) &&
           a.TimeStart < b.TimeStart;
}

} // namespace

void VideoSubtitles::Subtitle::Describe(Fields<Subtitle>& f) {
    f("Text", &Subtitle::Text);
    f("TimeStart", &Subtitle::TimeStart);
    f("TimeStop", &Subtitle::TimeStop);
}

void VideoSubtitles::Describe(Fields<VideoSubtitles>& f) {
    f("_player", &VideoSubtitles::_player);
    f("_textMesh", &VideoSubtitles::_textMesh);
    f("_subtitles", &VideoSubtitles::_subtitles);
    f("_fadeTime", &VideoSubtitles::_fadeTime);
}

void VideoSubtitles::OnCreate() {
    // Sorting comes before Advance, which keeps pointers into the list; reordering or growing it
    // later would break them.
    std::ranges::stable_sort(_subtitles, StartsBefore);
    if (_textMesh)
        _textMesh->SetAlpha(0);
    Advance();
}

void VideoSubtitles::Advance() {
    _currentSubtitle = _targetSubtitle;
    _targetSubtitle = _currentIndex < std::ssize(_subtitles) ? &_subtitles[_currentIndex++] : nullptr;
}

void VideoSubtitles::FadeTo(float alpha) {
    // A fade still running would pull the alpha against the new one.
    Tweens::Kill(_fade);
    if (_textMesh)
        _fade = Tweens::Fade(_textMesh, alpha, _fadeTime);
}

void VideoSubtitles::OnTick() {
    if (!_player)
        return;
    const auto time = static_cast<float>(_player->Position());
    if (_targetSubtitle && time >= _targetSubtitle->TimeStart) {
        Advance();
        // When one subtitle follows another without a gap, only the text changes.
        if (!_meshVisible) {
            FadeTo(1);
            _meshVisible = true;
        }
        if (_textMesh) {
            const Ref<IStringManager> strings = AppController::String();
            _textMesh->SetText(strings ? strings->GetValueByKey(_currentSubtitle->Text) : _currentSubtitle->Text);
        }
    }
    // Tested after the advance, so a subtitle that starts just as the last one stops prevents the
    // fade-out.
    if (_currentSubtitle && time >= _currentSubtitle->TimeStop && _meshVisible) {
        _meshVisible = false;
        FadeTo(0);
    }
}

} // namespace corvane
