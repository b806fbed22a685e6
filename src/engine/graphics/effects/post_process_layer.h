#pragma once

#include "base/math/curve.h"
#include "engine/graphics/drawing/image_effect.h"
#include "engine/graphics/texture.h"

#include <map>
#include <string>
#include <vector>

namespace corvane {

// The materials of the post-processing passes, one for each shader, made on first use.
class MaterialFactory {
public:
    MaterialFactory() = default;
    MaterialFactory(const MaterialFactory&) = delete;
    MaterialFactory& operator=(const MaterialFactory&) = delete;
    ~MaterialFactory() { Dispose(); }

    // Throws KeyError "Shader not found (...)" for a shader that does not exist.
    Material& Get(std::string_view shaderName);
    void Dispose() { _materials.clear(); }
    size_t Count() const { return _materials.size(); }

private:
    std::map<std::string, Ptr<Material>, std::less<>> _materials;
};

// Temporary render textures that are handed out for one picture and all given back after it.
class RenderTextureFactory {
public:
    RenderTextureFactory() = default;
    RenderTextureFactory(const RenderTextureFactory&) = delete;
    RenderTextureFactory& operator=(const RenderTextureFactory&) = delete;
    ~RenderTextureFactory() { Dispose(); }

    Ptr<RenderTexture> Get(int width, int height, bool depthBuffer = false,
                           FilterMode filterMode = FilterMode::Bilinear, WrapMode wrapMode = WrapMode::Clamp);
    // Nothing for null; throws ArgumentError for a texture that this factory did not hand out.
    void Release(const Ptr<RenderTexture>& texture);
    void ReleaseAll();
    void Dispose() { ReleaseAll(); }
    // Handed out and not yet given back.
    size_t Count() const { return _textures.size(); }

private:
    std::vector<Ptr<RenderTexture>> _textures;
};

// What the passes of one rendered picture share.
class PostProcessContext {
public:
    MaterialFactory* MaterialFactory = nullptr;
    RenderTextureFactory* RenderTextureFactory = nullptr;
    int Width = 0;
    int Height = 0;
    bool IsSceneView = false;

    const Ref<corvane::Camera>& Camera() const { return _camera; }
    // Also takes the camera's size in pixels.
    void SetCamera(const Ref<corvane::Camera>& camera);
    PostProcessContext& Reset();

private:
    Ref<corvane::Camera> _camera;
};

class PostProcessModel {
public:
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool value) { _enabled = value; }

    static void Describe(Fields<PostProcessModel>& f);

private:
    bool _enabled = false;
};

class PostProcessComponentBase {
public:
    virtual ~PostProcessComponentBase() = default;

    PostProcessContext* Context() const { return _context; }
    void Init(PostProcessContext& context) { _context = &context; }
    virtual bool Active() const = 0;

private:
    PostProcessContext* _context = nullptr;
};

template <class T>
class PostProcessComponent : public PostProcessComponentBase {
public:
    T* Model() const { return _model; }
    void Init(PostProcessContext& context, T& model) {
        PostProcessComponentBase::Init(context);
        _model = &model;
    }

private:
    T* _model = nullptr;
};

// A glow around what is bright in the picture.
class Bloom final : public PostProcessModel {
public:
    struct SettingsModel {
        float Intensity = 0;
        // Below 0 the glow spreads up and down more, above 0 sideways.
        float AnamorphicRatio = 0;
        // Each level's share, over the levels from the largest (0) to the smallest (1).
        Curve IntensityCurve;

        static void Describe(Fields<SettingsModel>& f);
    };

    SettingsModel Settings;

    void Reset() { Settings = {}; }

    static void Describe(Fields<Bloom>& f);
};

class BloomComponent final : public PostProcessComponent<Bloom> {
public:
    static constexpr std::string_view ShaderName = "Corvane/PostProcess/Bloom";

    enum class Pass { Prefilter = 0, Downsample = 1, UpsampleLow = 2, Upsample = 3 };

    struct Level {
        float Intensity = 0;
        Ptr<RenderTexture> Down;
        Ptr<RenderTexture> Up;
    };

    bool Active() const override;
    // Builds the glow from the source and hands it to the uber material, which draws it over the picture.
    void Prepare(const Texture& source, Material& uber);
    // Of the last Prepare.
    int LevelCount() const { return _levelCount; }

private:
    int _levelCount = 0;
};

// Post-processing of the camera on its object, while the process-wide switch is on.
class PostProcessLayer final : public ImageEffect {
public:
    static constexpr std::string_view UberShaderName = "Corvane/PostProcess/Uber";

    static bool Enabled;

    static void Describe(Fields<PostProcessLayer>& f);

    corvane::Bloom& Bloom() { return _bloom; }
    // Null while disabled.
    const RenderTextureFactory* Textures() const { return _renderTextureFactory.get(); }
    MaterialFactory* Materials() const { return _materialFactory.get(); }
    // Of the last picture that glowed; 0 before.
    int LastLevelCount() const { return _bloomComponent ? _bloomComponent->LevelCount() : 0; }

    void OnEnable() override;
    void OnDisable() override;
    void OnRenderImage(const Ptr<RenderTexture>& source, const Ptr<RenderTexture>& destination) override;
    // Only while the switch is on and a pass glows: otherwise the picture would just be copied.
    bool ChangesPicture() const override;

private:
    void OnPreCull();

    std::unique_ptr<MaterialFactory> _materialFactory;
    std::unique_ptr<RenderTextureFactory> _renderTextureFactory;
    std::unique_ptr<PostProcessContext> _context;
    Ref<corvane::Camera> _camera;
    corvane::Bloom _bloom;
    std::unique_ptr<BloomComponent> _bloomComponent;
};

} // namespace corvane
