#pragma once

#include "engine/canvas/graphics/label.h"
#include "engine/tweens/tween.h"
#include "engine/video/video_player.h"

namespace corvane {

// Timed lines over a film, by its play time, each faded in when it starts and out when it stops. A line that starts
// while another shows takes its place without a fade.
class VideoSubtitles final : public Component {
public:
    struct Subtitle {
        std::string Text; // A key of the string table.
        float TimeStart = 0;
        float TimeStop = 0;

        static void Describe(Fields<Subtitle>& f);
    };

    Ref<VideoPlayer> _player;
    Ref<Label> _textMesh;
    std::vector<Subtitle> _subtitles;
    float _fadeTime = 0.5f;

    static void Describe(Fields<VideoSubtitles>& f);

    void OnCreate() override;
    void OnTick() override;

    // The line that shows, or null.
    const Subtitle* Current() const { return _currentSubtitle; }
    bool IsShowing() const { return _meshVisible; }

private:
    void Advance();
    void FadeTo(float alpha);

    int _currentIndex = 0;
    bool _meshVisible = false;
    const Subtitle* _currentSubtitle = nullptr;
    const Subtitle* _targetSubtitle = nullptr;
    Ref<Tween> _fade;
};

} // namespace corvane
