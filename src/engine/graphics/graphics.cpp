/*
 * Draws a frame: the enabled cameras by rising depth, each into its own target or the screen, then
 * the overlays. Scenes, copies and clears all fill the one shared draw list and pass through
 * Submit, so each must be submitted before the next begins. A camera with effects draws into a
 * temporary texture, which the effects pass along until the last one writes the target. Without a
 * device nothing is drawn, yet the camera events still run and frames are still counted.
 */
#include "engine/graphics/graphics.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/drawing/image_effect.h"
#include "engine/graphics/drawn_textures.h"
#include "engine/graphics/light.h"
#include "engine/graphics/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace corvane {

namespace {

// Kept, not freed, from one scene to the next, so that noting a texture allocates nothing in play.
thread_local std::vector<const Texture*> drawn;

} // namespace

// Textures are only compared by address and never read through these pointers, so one that is gone
// does no harm here.
void DrawnTextures::Note(const Texture* texture) {
    if (std::ranges::find(drawn, texture) != drawn.end())
        return;
    if (drawn.capacity() == 0)
        drawn.reserve(256);
    drawn.push_back(texture);
}

bool DrawnTextures::Contains(const Texture& texture) {
    return std::ranges::find(drawn, &texture) != drawn.end();
}

void DrawnTextures::Clear() {
    drawn.clear();
}

namespace {

constexpr Rect Whole(0, 0, 1, 1);
constexpr int FogSteps = 256;
// Shader time starts over after this many seconds, before a float grows too coarse to animate with.
constexpr double ShaderTimePeriod = 3600;

const PropertyId FogColors = "_FogLUT";
const PropertyId FogRange = "_FogLUTParams";

// The first enabled effect on the camera's object from the index on that has something to do, which is moved past it.
Ptr<ImageEffect> NextEffect(const Camera& camera, size_t& index) {
    const std::vector<Ptr<Component>>& components = camera.Node().Components();
    while (index < components.size())
        if (Ptr<ImageEffect> effect = components[index++].As<ImageEffect>();
            effect && effect->IsActiveAndEnabled() && effect->ChangesPicture())
            return effect;
    return nullptr;
}

// Such a camera overwrites every pixel, so what the target held before need be neither kept nor
// cleared.
bool CoversTarget(const Camera& camera) {
    return camera.Clear == CameraClear::Color && camera.Viewport == Whole;
}

} // namespace

Graphics& Graphics::Get() {
    return World::Current().Get<Graphics>();
}

void Graphics::SetFog(Color color, float start, float end) {
    // The range below divides by the difference; with none, the fog stays as it was.
    if (start == end)
        return;
    const Ptr<Texture> colors = Make<Texture>(FogSteps, 1);
    // Opacity rises evenly from 0 at the first step to the colour's own alpha at the last.
    for (int step = 0; step < FogSteps; ++step)
        colors->SetPixel(step, 0, Color32(color.WithAlpha(color.a * step / (FogSteps - 1))));
    Globals.SetTexture(FogColors, colors);
    // Scale and offset that turn a distance into 0 to 1: from 10 to 50 they are 0.025 and -0.25,
    // so 30 gives 0.5.
    Globals.SetVector(FogRange, {1 / (end - start), -start / (end - start), 0, 0});
}

void Graphics::ClearFog() {
    Globals.Remove(FogColors);
}

void Graphics::Add(Camera& camera) {
    _cameras.push_back(&camera);
}

void Graphics::Remove(Camera& camera) {
    std::erase(_cameras, Ref(&camera));
}

void Graphics::Add(Light& light) {
    _lights.push_back(&light);
}

void Graphics::Remove(Light& light) {
    std::erase(_lights, Ref(&light));
}

void Graphics::Run() {
    _queue.UpdateVisibility(_cameras);
    SortCameras();
    if (_device && !FirstCameraClearsScreen())
        ClearScreen();
    // This walks the sorted copy, so a callback that adds or removes a camera does not disturb the
    // loop. One that was destroyed or disabled by an earlier camera is passed over.
    for (const Ref<Camera>& camera : _camerasByDepth)
        if (camera && camera->IsActiveAndEnabled())
            Guarded([&] { Render(*camera); }, [&] { return LocationOf(camera.Get()); });
    if (_device) {
        DrawOverlays();
        _device->EndFrame(*OrScreen(nullptr));
    }
    _temporaries.DropUnused();
    // Keeps the finished frame's counts for reading and starts the next from zero.
    _lastStatistics = std::exchange(_statistics, {});
    ++_renderedFrames;
}

int64_t Graphics::RenderedFrameCount() {
    // Asking must not create a Graphics, so a world without one answers 0.
    const Graphics* graphics = World::Current().GetIfMade<Graphics>();
    return graphics ? graphics->_renderedFrames : 0;
}

// By insertion, which keeps ties in order and allocates nothing.
void Graphics::SortCameras() {
    _camerasByDepth.clear();
    const auto depthOf = [](const Ref<Camera>& camera) { return camera->Depth; };
    // The upper bound puts a camera behind those of equal depth: depths 0, 1, 0 come out as first,
    // third, second.
    for (const Ref<Camera>& camera : _cameras)
        _camerasByDepth.insert(std::ranges::upper_bound(_camerasByDepth, camera->Depth, {}, depthOf), camera);
}

// The first camera that draws into the screen clears all of it itself: clearing it before would fill every pixel twice.
bool Graphics::FirstCameraClearsScreen() const {
    for (const Ref<Camera>& camera : _camerasByDepth) {
        if (!camera || !camera->IsActiveAndEnabled() || camera->Target)
            continue;
        // With an empty rectangle DrawScene returns before it clears anything, so that camera
        // cannot be relied on.
        return CoversTarget(*camera) && !camera->PixelRect().IsEmpty();
    }
    return false;
}

void Graphics::ClearScreen() {
    // An empty list makes this a pass that only clears.
    _list.Begin({}, Globals);
    Submit({.Target = OrScreen(nullptr).Get(), .ClearColor = Color::Black, .ClearDepth = true});
}

void Graphics::Render(Camera& camera) {
    // The callbacks may destroy the camera; this keeps its memory valid for the check below.
    const Ptr<Camera> held = &camera;
    camera.BeforeCull();
    camera.BeforeRender();
    if (camera.IsDestroyed())
        return;
    RenderWithEffects(camera);
    camera.AfterRender();
}

void Graphics::RenderWithEffects(Camera& camera) {
    // A copy, not a reference, so the target lives on even if an effect changes the camera's
    // target.
    const Ptr<RenderTexture> target = OrScreen(camera.Target);
    size_t index = 0;
    Ptr<ImageEffect> effect = NextEffect(camera, index);
    if (!effect) {
        DrawScene(camera, *target);
        return;
    }

    Ptr<RenderTexture> source = GetTemporary(target->Width(), target->Height());
    // The temporary texture may hold an old picture, and this camera lets the target's content
    // show through, so that is copied in first.
    if (!CoversTarget(camera))
        Blit(*target, source);
    DrawScene(camera, *source);
    while (effect) {
        // Looked up before the current effect runs, because only the last one may write into the
        // target.
        Ptr<ImageEffect> next = NextEffect(camera, index);
        Ptr<RenderTexture> destination = next ? GetTemporary(target->Width(), target->Height()) : target;
        // A failed effect is replaced by a plain copy, so the picture still reaches the next one.
        if (!Guarded([&] { effect->OnRenderImage(source, destination); }, [&] { return effect->Location(); }))
            Blit(*source, destination);
        // The result becomes the next source and the old source goes back, so this loop holds two
        // temporaries at most. The target ends up as source after the last effect and is never
        // released.
        ReleaseTemporary(std::exchange(source, std::move(destination)));
        effect = std::move(next);
    }
}

void Graphics::DrawScene(const Camera& camera, const RenderTexture& target) {
    if (!_device || camera.PixelRect().IsEmpty())
        return;
    _list.Begin(camera.DrawView(), Globals);
    _queue.Draw(&camera, _list);
    // Color clears colour and depth, Nothing clears neither, and any other mode clears depth
    // alone.
    Submit({.Target = &target,
            .Viewport = camera.Viewport.Intersection(Whole),
            .ClearColor = camera.Clear == CameraClear::Color ? std::optional(camera.Background) : std::nullopt,
            .ClearDepth = camera.Clear != CameraClear::Nothing});
}

void Graphics::DrawOverlays() {
    _list.Begin(View::OfPixels(Screen::Size().ToVector2()), Globals);
    _queue.Draw(nullptr, _list);
    // Colour is kept, so overlays lie on top of what the cameras drew, and depth is cleared so
    // that the scene cannot hide them.
    if (!_list.Batches().empty())
        Submit({.Target = OrScreen(nullptr).Get(), .ClearDepth = true});
}

// A null destination means the screen, and a null material a plain copy.
void Graphics::Blit(const Texture& source, const Ptr<RenderTexture>& destination, const Material* material, int pass) {
    if (destination == &source)
        throw ArgumentError("A texture cannot be drawn into itself");
    if (!_device)
        return;
    // The view is one unit wide and high, so the unit quad fills a destination of any size.
    _list.Begin(View::OfPixels(Vector2::One), Globals);
    _list.SetPaint({.Look = material, .Picture = &source, .Pass = pass});
    _list.AddQuad(Whole, Whole, Matrix4::Identity);
    Submit({.Target = OrScreen(destination).Get(), .ClearColor = Color::Clear, .ClearDepth = true});
}

// Needs a device, which the callers here check for.
void Graphics::Submit(RenderPass pass) {
    pass.Surroundings = CurrentEnvironment();
    _statistics.DrawCalls += static_cast<int>(_list.Batches().size());
    _statistics.Triangles += static_cast<int>(_list.Indices().size() / 3);
    for (const Batch& batch : _list.Batches()) {
        for (int i = 0; i < batch.TextureCount; ++i)
            if (batch.Textures[i])
                DrawnTextures::Note(batch.Textures[i]);
        for (const UniformValue& value : _list.UniformsOf(batch))
            if (value.Picture)
                DrawnTextures::Note(value.Picture);
    }
    if (pass.Surroundings.FogColors)
        DrawnTextures::Note(pass.Surroundings.FogColors);
    _device->Draw(pass, _list);
}

Environment Graphics::CurrentEnvironment() const {
    Environment environment{.AmbientColor = AmbientColor,
                            .FogColors = Globals.GetTexture(FogColors).Get(),
                            .FogScaleAndOffset = Globals.GetVector(FogRange).XY(),
                            .Time = static_cast<float>(std::fmod(Time::PreciseNow(), ShaderTimePeriod))};
    // The light added last is the one that counts; when it is removed, the one before it takes
    // over.
    if (!_lights.empty()) {
        const Light& light = *_lights.back();
        environment.LightDirection = light.Node().Forward();
        environment.LightColor = light.Color * light.Intensity;
    }
    return environment;
}

const Ptr<RenderTexture>& Graphics::OrScreen(const Ptr<RenderTexture>& target) {
    if (target)
        return target;
    // Made on first use and again whenever the screen's size changes. The result refers to the
    // member itself, so whoever needs the old texture beyond that must hold a copy.
    if (!_screen || _screen->Size() != Screen::Size())
        _screen = Make<RenderTexture>(Screen::Width(), Screen::Height());
    return _screen;
}

} // namespace corvane
