#pragma once

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/video/video_player.h"
#include "game/ground/foundation/device/device_language.h"

namespace corvane {

// Plays the intro film over the whole screen, in the sound track of the player's language, and lets the player skip
// it: the first tap shows the prompt, and a second one while the film plays skips it. Exactly one of the two actions
// is raised, unless the film never ends.
class VideoPlayback final : public Component {
public:
    static constexpr std::string_view IntroPath = "Video/Intro.mp4";

    // A sound track of the film and the language that it speaks.
    struct LocalizableSource {
        uint16_t _index = 0;
        DeviceLanguage _language = DeviceLanguage::English;

        static void Describe(Fields<LocalizableSource>& f);
        uint16_t Index() const { return _index; }
        DeviceLanguage Language() const { return _language; }
    };

    Ref<VideoPlayer> _player;
    Ref<RawImage> _image;
    Ref<Label> _skipText;
    Ref<SceneObject> _skipPlate;
    std::string _skipKey;
    bool _camera = false; // The scene has set the player up to draw by itself.
    Ref<Image> _background;
    std::vector<LocalizableSource> _sources;
    uint16_t _defaultIndex = 0;

    Action OnVideoEnded;
    Action OnVideoSkiped;

    static void Describe(Fields<VideoPlayback>& f);

    void Prepare();
    // True without a player.
    bool Ready() const;
    void Play();

    void OnCreate() override;
    void OnTick() override;

private:
    Routine Playing();

    bool _skip = false;
    Ptr<Texture> _currentTexture;
};

} // namespace corvane
