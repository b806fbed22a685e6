/*
 * Adds a glow to a camera's picture. Before culling, the layer fills the shared context and ties
 * the bloom component to its settings; when the picture is drawn, the component builds the glow in
 * a chain of shrinking textures and leaves it in the uber material, through which the layer draws
 * the source. Materials last from OnEnable to OnDisable, textures for one picture at most.
 */
#include "engine/graphics/effects/post_process_layer.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

const Registered<PostProcessLayer> registered;

constexpr std::string_view BloomTex = "_BloomTex";
constexpr std::string_view SampleScale = "_SampleScale";
constexpr std::string_view BloomIntensity = "_Bloom_Intensity";
constexpr std::string_view BloomIntensityLow = "_Bloom_IntensityLow";

} // namespace

bool PostProcessLayer::Enabled = false;

Material& MaterialFactory::Get(std::string_view shaderName) {
    if (const auto found = _materials.find(shaderName); found != _materials.end())
        return *found->second;
    const Shader* shader = Shader::Find(shaderName);
    if (!shader)
        throw KeyError(Args("Shader not found ({0})", shaderName));
    const Ptr<Material> material = Make<Material>(*shader);
    // "Corvane/PostProcess/Bloom" gives "PostProcess - Bloom"; a name without a slash is used
    // whole.
    const size_t slash = shaderName.rfind('/');
    material->SetSource(0,
                        Args("PostProcess - {0}", shaderName.substr(slash == std::string_view::npos ? 0 : slash + 1)));
    _materials.emplace(std::string(shaderName), material);
    return *material;
}

Ptr<RenderTexture> RenderTextureFactory::Get(int width, int height, bool depthBuffer, FilterMode filterMode,
                                             WrapMode wrapMode) {
    Ptr<RenderTexture> texture = Graphics::Get().GetTemporary(width, height, depthBuffer);
    texture->Filter = filterMode;
    texture->Wrap = wrapMode;
    // Listed here so that ReleaseAll can give back what nobody released singly.
    _textures.push_back(texture);
    return texture;
}

void RenderTextureFactory::Release(const Ptr<RenderTexture>& texture) {
    if (!texture)
        return;
    // Releasing the same texture twice throws as well, since the first time took it off the list.
    const auto found = std::ranges::find(_textures, texture);
    if (found == _textures.end())
        throw ArgumentError(Args("Attempting to remove a RenderTexture that was not allocated: {0}",
                                 Args("{0} x {1}", texture->Width(), texture->Height())));
    _textures.erase(found);
    Graphics::Get().ReleaseTemporary(texture);
}

void RenderTextureFactory::ReleaseAll() {
    for (Ptr<RenderTexture>& texture : _textures)
        Graphics::Get().ReleaseTemporary(std::move(texture));
    _textures.clear();
}

void PostProcessContext::SetCamera(const Ref<corvane::Camera>& camera) {
    _camera = camera;
    Width = camera ? camera->PixelWidth() : 0;
    Height = camera ? camera->PixelHeight() : 0;
    // There is no editor's scene view in this engine.
    IsSceneView = false;
}

// The two factory pointers stay as they are; OnPreCull sets them right afterwards.
PostProcessContext& PostProcessContext::Reset() {
    _camera = nullptr;
    Width = 0;
    Height = 0;
    IsSceneView = false;
    return *this;
}

void PostProcessModel::Describe(Fields<PostProcessModel>& f) {
    f("_enabled", &PostProcessModel::_enabled);
}

void Bloom::SettingsModel::Describe(Fields<SettingsModel>& f) {
    f("Intensity", &SettingsModel::Intensity);
    f("AnamorphicRatio", &SettingsModel::AnamorphicRatio);
    f("IntensityCurve", &SettingsModel::IntensityCurve);
}

void Bloom::Describe(Fields<Bloom>& f) {
    f.Base<PostProcessModel>();
    f("Settings", &Bloom::Settings);
}

// The model is null until the first Init, which counts as inactive.
bool BloomComponent::Active() const {
    return Model() && Model()->Enabled() && Model()->Settings.Intensity > 0;
}

// Halves the picture level by level, then works back up from the smallest, adding each level's
// share. Init must have run, since the context and the model are used unchecked.
void BloomComponent::Prepare(const Texture& source, Material& uber) {
    PostProcessContext& context = *Context();
    const Bloom::SettingsModel& settings = Model()->Settings;
    Material& bloom = context.MaterialFactory->Get(ShaderName);
    RenderTextureFactory& textures = *context.RenderTextureFactory;

    const float ratio = std::clamp(settings.AnamorphicRatio, -1.f, 1.f);
    // The ratio leaves one side less reduced. A picture of 1920 x 1080 starts at 960 x 540 for 0,
    // at 1920 x 540 for -1 and at 960 x 1080 for 1.
    int width = static_cast<int>(std::floor(context.Width / (ratio < 0 ? 2 + ratio : 2.f)));
    int height = static_cast<int>(std::floor(context.Height / (2 - std::max(ratio, 0.f))));
    width = std::max(width, 1);
    height = std::max(height, 1);

    // The longer side sets the number of levels: 960 has a log of about 9.91, so 9 levels and a
    // sample scale of about 1.41. The scale takes up the fraction that the level count drops, and
    // stays from 0.5 to below 1.5.
    const float log = std::log2(static_cast<float>(std::max(width, height)));
    const int count = std::max(static_cast<int>(std::floor(log)), 1);
    const float sampleScale = 0.5f + log - std::floor(log);
    bloom.SetFloat(SampleScale, sampleScale);

    _levelCount = count;
    std::vector<Level> levels(count);
    const Texture* last = &source;
    for (int i = 0; i < count; ++i) {
        Level& level = levels[i];
        // With 9 levels the curve is read at 0, 1/9 and so on up to 8/9.
        level.Intensity = settings.IntensityCurve.Evaluate(static_cast<float>(i) / count);
        level.Down = textures.Get(width, height);
        level.Up = textures.Get(width, height);
        Graphics::Get().Blit(*last, level.Down, &bloom, static_cast<int>(i == 0 ? Pass::Prefilter : Pass::Downsample));
        last = level.Down.Get();
        // The shorter side can reach 1 several levels before the longer one, and must not fall to
        // 0.
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
    }

    // The smallest level gets no upward step of its own, so its share is passed separately. If it
    // is the only level, the loop below does not run and its Down texture is the result.
    bloom.SetFloat(BloomIntensityLow, levels.back().Intensity);
    Ptr<RenderTexture> result = levels.back().Down;
    // With 9 levels this goes from level 7 to level 0; the first step reads the smallest level,
    // the later ones the Up texture of the step before.
    for (int i = count - 2; i >= 0; --i) {
        Level& level = levels[i];
        bloom.SetTexture(BloomTex, level.Down);
        bloom.SetFloat(BloomIntensity, level.Intensity);
        Graphics::Get().Blit(*result, level.Up, &bloom,
                             static_cast<int>(i == count - 2 ? Pass::UpsampleLow : Pass::Upsample));
        result = level.Up;
    }

    uber.SetTexture(BloomTex, result);
    // The same property name holds one level's share in the bloom material, but the strength of
    // the whole glow here.
    uber.SetFloat(BloomIntensity, settings.Intensity);
    uber.SetFloat(SampleScale, sampleScale);
    uber.SetKeyword("BLOOM", true);

    // All but the result can go back now. The uber material still has to read that one, so it
    // stays out until OnRenderImage calls ReleaseAll.
    for (Level& level : levels)
        for (const Ptr<RenderTexture>& texture : {level.Down, level.Up})
            if (texture != result)
                textures.Release(texture);
}

void PostProcessLayer::Describe(Fields<PostProcessLayer>& f) {
    f("_bloom", &PostProcessLayer::_bloom);
}

void PostProcessLayer::OnEnable() {
    _materialFactory = std::make_unique<MaterialFactory>();
    _renderTextureFactory = std::make_unique<RenderTextureFactory>();
    _context = std::make_unique<PostProcessContext>();
    _camera = GetCamera();
    // Every camera with an image effect draws into a texture first, so nothing more is needed for that here.
    if (_camera)
        _camera->BeforeCull.Add(this, &PostProcessLayer::OnPreCull);
    _bloomComponent = std::make_unique<BloomComponent>();
}

void PostProcessLayer::OnDisable() {
    if (_camera)
        _camera->BeforeCull.Remove(this, &PostProcessLayer::OnPreCull);
    // The component points to the context and the context to the factories, all with bare
    // pointers, so they go in this order.
    _bloomComponent.reset();
    _context.reset();
    _renderTextureFactory.reset();
    _materialFactory.reset();
    _camera = nullptr;
}

// Graphics::Render raises BeforeCull before it looks for effects, so ChangesPicture already finds
// the context filled, and a new camera size is picked up for each picture.
void PostProcessLayer::OnPreCull() {
    if (!_camera || !_context)
        return;
    PostProcessContext& context = _context->Reset();
    context.MaterialFactory = _materialFactory.get();
    context.RenderTextureFactory = _renderTextureFactory.get();
    context.SetCamera(_camera);
    _bloomComponent->Init(context, _bloom);
}

bool PostProcessLayer::ChangesPicture() const {
    return _camera && Enabled && _context && _context->MaterialFactory && _bloomComponent && _bloomComponent->Active();
}

void PostProcessLayer::OnRenderImage(const Ptr<RenderTexture>& source, const Ptr<RenderTexture>& destination) {
    Graphics& graphics = Graphics::Get();
    // The destination must receive a picture even when there is nothing to add, hence the plain
    // copy.
    if (!_camera || !Enabled || !_context || !_context->MaterialFactory) {
        graphics.Blit(*source, destination);
        return;
    }
    Material& uber = _materialFactory->Get(UberShaderName);
    if (_bloomComponent->Active()) {
        _bloomComponent->Prepare(*source, uber);
        graphics.Blit(*source, destination, &uber, 0);
    } else {
        graphics.Blit(*source, destination);
    }
    // Only after the draw, which reads the glow texture.
    _renderTextureFactory->ReleaseAll();
}

} // namespace corvane
