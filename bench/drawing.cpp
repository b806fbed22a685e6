#include "bare_gl.h"
#include "battle_scene.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/asset_paths.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/effects/post_process_layer.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/screen.h"
#include "engine/scene/instantiate.h"
#include "figure.h"
#include "game/ui/battle/gameplay_readouts.h"
#include "platform/render/png.h"
#include "platform/window/displays.h"
#include "support/paths.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

namespace {

constexpr int BattleBullets = 2000;

// The battle of the step figures as a player sees it: on a screen of a phone held upright, with the heads-up display
// over it as the sample's content makes it, its score and hit-point read-outs bound to the battle.
class BattleFrame {
public:
    static constexpr Vector2Int ScreenSize{540, 960};

    BattleFrame() {
        ShowAsOnPhone();
        AddGlow();
        _battle.WarmUp();
        AddDisplay();
        _battle.Play();
    }

    int Bullets() const { return static_cast<int>(Bullet::ActiveBulletsCount()); }

private:
    // The stage fills the screen's width, as the battle's camera frames it.
    void ShowAsOnPhone() {
        Screen::Set(ScreenSize);
        _battle.Eye->OrthographicSize =
            static_cast<float>(Stage::Side) / 2 * static_cast<float>(ScreenSize.y) / static_cast<float>(ScreenSize.x);
    }

    // The glow that the battle's camera carries, with post-processing switched off as it is unless a player turns it
    // on.
    void AddGlow() {
        _battle.Eye->Background = Color::Parse("#070B1A");
        const Ref<PostProcessLayer> glow = _battle.Eye->Node().AddComponent<PostProcessLayer>();
        glow->Bloom().SetEnabled(true);
        glow->Bloom().Settings.Intensity = 0.8f;
        glow->Bloom().Settings.IntensityCurve = Curve::Constant(1);
    }

    // The display's template from the built content, on a canvas of its own as a battle opens it, with the score and
    // the hit points: the rest of it, such as the controls, the timer and the goals, is left out, since each needs
    // managers and configs of a whole client.
    static void AddDisplay() {
        AssetLibrary& library = AssetLibrary::Current();
        library.SetPackage(BuildFolder() / "content");
        for (const char* bundle : {"common", "Sprites", "ui"})
            library.Open(library.BundlePath(bundle));
        const Ref<SceneObject> canvas = SceneObject::Create("hud");
        canvas->AddComponent<Canvas>();
        canvas->SetActive(false);
        const Ref<SceneObject> display =
            Instantiate(library.Load<SceneObject>(TemplatePath(library, "gameplay_hud")), canvas);
        KeepOnly(*display, {"Safe", "Safe/Top", "Safe/Top/Hitpoints", "Safe/Top/Score"});
        for (const Ptr<Component>& part : std::vector(display->Components()))
            if (!dynamic_cast<RectTransform*>(part.Get()))
                part->DestroyNow();
        canvas->SetActive(true);

        const Ref<SceneObject> hitpoints = display->Find("Safe/Top/Hitpoints");
        const Ref<SceneObject> score = display->Find("Safe/Top/Score");
        if (!hitpoints || !hitpoints->GetComponent<GameplayHP>() || !score ||
            !score->GetComponent<hud::GameplayScore>())
            throw StateError("The display has no read-outs of score and hit points");
        // The battle's own score system counts no score on screen; a scoring mode's shows its value in that label.
        const Ref<SceneObject> value = score->Find("Value");
        value->SetActive(true);
        value->GetComponent<Label>()->SetText("1,234,567");
        // Bound to the player's ship: its bar shows that ship's hit points.
        if (hitpoints->GetComponent<GameplayHP>()->ValueRed() <= 0)
            throw StateError("The hit-point read-out is not bound to the player's ship");
    }

    // Drops the children on the paths that are not kept, and all that lies below them.
    static void KeepOnly(SceneObject& root, const std::vector<std::string>& kept, const std::string& at = "") {
        for (const Ptr<SceneObject>& child : std::vector(root.Children())) {
            const std::string path = at.empty() ? child->Name() : at + "/" + child->Name();
            if (std::ranges::find(kept, path) == kept.end())
                child->DestroyNow();
            else if (std::ranges::any_of(kept, [&](const std::string& k) { return k.starts_with(path + "/"); }))
                KeepOnly(*child, kept, path);
        }
    }

    static std::string TemplatePath(const AssetLibrary& library, std::string_view name) {
        const std::string tail = "/" + AssetPaths::Folded(name);
        for (const Ptr<AssetBundle>& bundle : library.Bundles()) {
            for (const std::string& path : bundle->AssetNames()) {
                if (AssetPaths::WithoutExtension(path).ends_with(tail))
                    return path;
            }
        }
        throw KeyError(Args("The built content has no template '{0}'; run the content build first", name));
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
