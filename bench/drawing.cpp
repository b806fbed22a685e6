#include "bare_gl.h"
#include "battle_scene.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/effects/post_process_layer.h"
#include "engine/graphics/graphics.h"
#include "figure.h"
#include "platform/render/png.h"
#include "platform/window/displays.h"

#include <cstdlib>
#include <tuple>

namespace corvane {

namespace {

constexpr int BattleBullets = 2000;

// The battle of the step figures as a player sees it, with the heads-up display's score and hit points over it: the
// score label, and the hit-point bar as a trailing and a front bar on a plate. These are canvas parts in the places
// and sizes of the read-outs, built here rather than from the display's templates.
class BattleFrame {
public:
    BattleFrame() {
        AddGlow();
        _battle.WarmUp();
        AddDisplay();
        _battle.Play();
    }

    int Bullets() const { return static_cast<int>(Bullet::ActiveBulletsCount()); }

private:
    // The glow that the battle's camera carries, with post-processing switched off as it is unless a player turns it
    // on.
    void AddGlow() {
        _battle.Eye->Background = Color::Parse("#070B1A");
        const Ref<PostProcessLayer> glow = _battle.Eye->Node().AddComponent<PostProcessLayer>();
        glow->Bloom().SetEnabled(true);
        glow->Bloom().Settings.Intensity = 0.8f;
        glow->Bloom().Settings.IntensityCurve = Curve::Constant(1);
    }

    static void AddDisplay() {
        const Ref<SceneObject> canvas = SceneObject::Create("hud");
        canvas->AddComponent<Canvas>();
        const Ref<SceneObject> score = SceneObject::Create("score", canvas);
        RectTransform::Of(*score).SetAnchors(AnchorPreset::TopRight);
        RectTransform::Of(*score).SetSize({200, 48});
        score->AddComponent<Label>()->SetText("1,234,567");

        const Ref<SceneObject> plate = SceneObject::Create("hit points", canvas);
        RectTransform::Of(*plate).SetAnchors(AnchorPreset::TopLeft);
        RectTransform::Of(*plate).SetSize({208, 24});
        plate->AddComponent<Image>()->SetColor(Color::Gray);
        for (const auto& [name, color, length] :
             {std::tuple{"trail", Color::Red, 150.0f}, {"front", Color::Green, 120.0f}}) {
            const Ref<SceneObject> bar = SceneObject::Create(name, plate);
            RectTransform::Of(*bar).SetAnchors(AnchorPreset::Left);
            RectTransform::Of(*bar).SetSize({length, 16});
            bar->AddComponent<Image>()->SetColor(color);
        }
    }

    BattleScene _battle{BattleBullets};
};

// With CORVANE_BENCH_PICTURE set to a file name, the frame is also written there as a PNG, to look at what is drawn.
const Figure frameFigure("frame_vs_bare_gl", "ratio", [] {
    const BattleFrame frame;
    OffscreenDisplay display(GlRenderer::NoSmoothing);
    const double ratio = FrameOverBareGl(display);
    if (const char* picture = std::getenv("CORVANE_BENCH_PICTURE")) {
        Graphics::Get().Run();
        WritePng(picture, *display.Device().ReadBack(*display.Device().LastFrame()));
    }
    return ratio;
});

const Figure drawCallFigure("battle_draw_calls", "calls", [] {
    const BattleFrame frame;
    NullRenderDevice device;
    Graphics& graphics = Graphics::Get();
    graphics.SetDevice(&device);
    graphics.Run();
    if (graphics.Statistics().Triangles < 2 * (frame.Bullets() + BattleScene::ShipCount))
        throw Error("Some of the ships or bullets were not drawn");
    if (AllocationsOf([&] { graphics.Run(); }) > 0)
        throw Error("Drawing a warm frame allocates");
    graphics.SetDevice(nullptr);
    return graphics.Statistics().DrawCalls;
});

} // namespace

} // namespace corvane
