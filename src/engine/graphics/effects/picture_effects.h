#pragma once

#include "engine/graphics/drawing/image_effect.h"

namespace corvane {

// Shakes and bends the whole picture. The battle's wiggle effect sets the four values; the sway goes on through a
// pause, since it runs on unscaled time.
class Wiggle final : public ImageEffect {
public:
    static constexpr std::string_view ShaderName = "Corvane/PostProcess/Wiggle";

    float AmplitudeX = 0;
    float AmplitudeY = 0;
    float DistortionX = 0;
    float DistortionY = 0;

    static void Describe(Fields<Wiggle>& f);

    float Timer() const { return _timer; }

    void OnRenderImage(const Ptr<RenderTexture>& source, const Ptr<RenderTexture>& destination) override;

private:
    float _speed = 5;
    float _timer = 0;
};

// Draws the picture in gray, then the layers of `_excludeLayers` over it in colour, with a camera of its own that
// copies the effect's camera.
class GrayscaleLayers final : public ImageEffect {
public:
    static constexpr std::string_view ShaderName = "Corvane/PostProcess/Grayscale";
    static constexpr std::string_view HelperName = "_GrayScaleTmpCam";

    static void Describe(Fields<GrayscaleLayers>& f);

    void SetExcludeLayers(int mask) { _excludeLayers = mask; }
    // Null until a picture was drawn with layers to spare.
    Ref<Camera> HelperCamera() const { return _tmpCam; }

    void OnRenderImage(const Ptr<RenderTexture>& source, const Ptr<RenderTexture>& destination) override;
    void OnDestroy() override;

private:
    int _excludeLayers = 0;
    float _rampOffset = 0;
    Ref<Camera> _tmpCam;
};

} // namespace corvane
