#pragma once

#include "engine/graphics/drawing/render_device.h"
#include "engine/graphics/drawing/render_queue.h"
#include "engine/graphics/drawing/render_texture_pool.h"
#include "engine/scene/system.h"

namespace corvane {

class Camera;
class Light;

struct FrameStatistics {
    int DrawCalls = 0;
    int Triangles = 0;
};

// Draws the frame: tells the renderers whether they are seen, renders each enabled camera in order of depth, and puts
// the overlays on top. All of that happens without a device too, short of building the geometry.
class Graphics : public System {
public:
    static constexpr Phase RunsIn = Phase::Draw;

    static Graphics& Get();

    // What shaders read where neither the material nor the renderer has a value. Fog is two of these: the texture
    // "_FogLUT", and "_FogLUTParams", whose x and y scale and shift a depth to a place in that texture.
    PropertyBlock Globals;
    Color AmbientColor = Color::Gray;

    // A fog of one colour that thickens evenly between two depths, on materials with the keyword "FOG".
    void SetFog(Color color, float start, float end);
    void ClearFog();

    // Covers the destination with the source, as it is or through a material that gets it as its main texture. Either
    // way it replaces what was there. A null destination is the screen.
    void Blit(const Texture& source, const Ptr<RenderTexture>& destination, const Material* material = nullptr,
              int pass = 0);

    // A render texture that is used again once it has been released. It starts with whatever was last drawn into it.
    Ptr<RenderTexture> GetTemporary(int width, int height, bool hasDepth = true) {
        return _temporaries.Take(width, height, hasDepth);
    }
    void ReleaseTemporary(Ptr<RenderTexture> texture) { _temporaries.Return(std::move(texture)); }

    // The enabled ones, in the order in which they were enabled.
    const std::vector<Ref<Camera>>& Cameras() const { return _cameras; }

    // False once it is known that no device will ever draw this world, as in a client with no display: the textures
    // read from bundles after that keep only their size, since nothing would upload their pixels. A world that may be
    // drawn later, for a picture, keeps them.
    bool WillDraw = true;

    // Not owned: set null before it goes.
    void SetDevice(IRenderDevice* device) { _device = device; }
    IRenderDevice* Device() const { return _device; }
    // Of the last frame; all zero without a device.
    const FrameStatistics& Statistics() const { return _lastStatistics; }
    // Frames drawn so far, with a display or without; 0 before the first and while nothing can draw.
    static int64_t RenderedFrameCount();

    // For components, as they are enabled and disabled.
    RenderQueue& Queue() { return _queue; }
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Light& light);
    void Remove(Light& light);

    void Render(Camera& camera);
    // Draws the world as it stands, without moving it on.
    void Run() override;

private:
    void SortCameras();
    bool FirstCameraClearsScreen() const;
    void ClearScreen();
    void RenderWithEffects(Camera& camera);
    void DrawScene(const Camera& camera, const RenderTexture& target);
    void DrawOverlays();
    void Submit(RenderPass pass);
    Environment CurrentEnvironment() const;
    const Ptr<RenderTexture>& OrScreen(const Ptr<RenderTexture>& target);

    IRenderDevice* _device = nullptr;
    RenderQueue _queue;
    DrawList _list;
    RenderTexturePool _temporaries;
    Ptr<RenderTexture> _screen;
    std::vector<Ref<Camera>> _cameras;
    std::vector<Ref<Camera>> _camerasByDepth;
    std::vector<Ref<Light>> _lights;
    FrameStatistics _statistics;
    FrameStatistics _lastStatistics;
    int64_t _renderedFrames = 0;
};

} // namespace corvane
