#include "bare_gl.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/renderers/sprite_renderer.h"
#include "engine/particles/particle_emitter.h"
#include "engine/scene/world.h"
#include "figure.h"
#include "platform/window/displays.h"

#include <random>

namespace corvane {

namespace {

constexpr int SpriteCount = 2000;
constexpr int EmitterCount = 20;
constexpr int ParticlesPerEmitter = 25; // Alive at once: a second's worth.
constexpr int BackgroundCount = 3;
constexpr Vector2 Field(9, 16);

// A soft disc in each cell.
Ptr<Texture> MakeAtlas(int side, int cell, Color color) {
    const Ptr<Texture> atlas = Make<Texture>(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const Vector2 fromCenter = Vector2Int(x % cell, y % cell).ToVector2() * (2.0f / cell) - Vector2::One;
            atlas->SetPixel(x, y, Color32(color.WithAlpha(1 - fromCenter.Length())));
        }
    }
    return atlas;
}

// Stands for a busy battle: sprites of two atlases and two blend modes in turn, over full-screen backgrounds and under
// particles and a canvas.
class BusyScene {
public:
    BusyScene() {
        const Ref<Camera> camera = Add<Camera>({0, 0, -10});
        camera->Orthographic = true;
        camera->OrthographicSize = Field.y / 2;
        AddBackgrounds();
        AddSprites();
        AddParticles();
        AddCanvas();
        for (int frame = 0; frame < 60; ++frame)
            _world.Step(1.0f / 60);
    }

private:
    template <class T>
    static Ref<T> Add(Vector3 position) {
        const Ref<SceneObject> object = SceneObject::Create("part");
        object->SetPosition(position);
        return object->AddComponent<T>();
    }

    Vector3 Anywhere() {
        std::uniform_real_distribution<float> share(-0.5f, 0.5f);
        return {share(_random) * Field.x, share(_random) * Field.y, 0};
    }

    void AddBackgrounds() {
        for (int layer = 0; layer < BackgroundCount; ++layer) {
            const Ref<SpriteRenderer> background = Add<SpriteRenderer>({});
            background->Sprite = Make<Sprite>(MakeAtlas(256, 16 << layer, Color::Gray), 50);
            background->DrawMode = SpriteDrawMode::Tiled;
            background->Size = Field;
            background->SortingLayer = SortingLayer::Backgrounds;
        }
    }

    void AddSprites() {
        constexpr int cell = 32;
        const Ptr<Texture> atlases[] = {MakeAtlas(512, cell, Color::Cyan), MakeAtlas(512, cell, Color::Red)};
        for (int i = 0; i < SpriteCount; ++i) {
            const Ref<SpriteRenderer> sprite = Add<SpriteRenderer>(Anywhere());
            sprite->Sprite = Make<Sprite>(atlases[i % 2], Rect(i % 16 * cell, 0, cell, cell));
            sprite->Material = i % 3 ? nullptr : Material::Additive();
            sprite->Node().SetEulerAngles({0, 0, static_cast<float>(i)});
        }
    }

    void AddParticles() {
        for (int i = 0; i < EmitterCount; ++i) {
            const Ref<ParticleEmitter> emitter = Add<ParticleEmitter>(Anywhere());
            emitter->Loop = true;
            emitter->Rate = ParticlesPerEmitter;
            emitter->Size = 0.2f;
            emitter->Additive = true;
            emitter->SortingLayer = SortingLayer::Effects;
        }
    }

    static void AddCanvas() {
        SceneObject& canvas = Add<Canvas>({})->Node();
        for (const AnchorPreset corner : {AnchorPreset::TopLeft, AnchorPreset::Top, AnchorPreset::TopRight}) {
            const Ref<SceneObject> plate = SceneObject::Create("plate", &canvas);
            RectTransform::Of(*plate).SetAnchors(corner);
            RectTransform::Of(*plate).SetSize({160, 48});
            plate->AddComponent<Image>();
            SceneObject::Create("score", plate)->AddComponent<Label>()->SetText("1,234,567");
        }
    }

    World _world;
    std::mt19937 _random{1};
};

const Figure frameFigure("frame_vs_bare_gl", "ratio", [] {
    const BusyScene scene;
    OffscreenDisplay display(GlRenderer::NoSmoothing);
    return FrameOverBareGl(display);
});

const Figure drawCallFigure("battle_draw_calls", "calls", [] {
    const BusyScene scene;
    NullRenderDevice device;
    Graphics& graphics = Graphics::Get();
    graphics.SetDevice(&device);
    graphics.Run();
    if (graphics.Statistics().Triangles < 2 * (SpriteCount + EmitterCount * ParticlesPerEmitter))
        throw Error("Some of the sprites or particles were not drawn");
    if (AllocationsOf([&] { graphics.Run(); }) > 0)
        throw Error("Drawing a warm frame allocates");
    graphics.SetDevice(nullptr);
    return graphics.Statistics().DrawCalls;
});

} // namespace

} // namespace corvane
