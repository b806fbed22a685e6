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
#include "game/app/app_controller.h"
#include "game/foundation/pools/pool_manager.h"
#include "game/foundation/pools/pool_manager_config.h"
#include "game/missions/background/stage_background.h"
#include "game/missions/background/stage_background_3d_controller.h"
#include "game/missions/background/stage_background_params_config.h"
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
        OpenContent();
        AddBackground();
        _battle.WarmUp();
        AddDisplay();
        _battle.Play();
        ScrollBackground();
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

    static void OpenContent() {
        AssetLibrary& library = AssetLibrary::Current();
        library.SetPackage(BuildFolder() / "content");
        for (const char* bundle : {"common", "Sprites", "ui"})
            library.Open(library.BundlePath(bundle));
    }

    // The sky of the belt stage, the sample's first, with the templates of the built content and the fields of its
    // record that a battle's background reads: the flat background across the far end of the view, its two layers of
    // clouds and rocks, and the dust in front of the play, whose spawners take their objects from the backgrounds pool.
    //
    // A battle's camera frames 9 by 16 units, where this one frames the stage of the step figures, 100 units wide: the
    // layers and the dust, which are placed in the battle's units, lie in a frame that is scaled to fit, so that they
    // are drawn as large as a battle draws them. The flat background fits itself to the view.
    void AddBackground() {
        _battle.Eye->Node().SetTag(std::string(Camera::MainTag));
        AssetLibrary& library = AssetLibrary::Current();
        for (const Ptr<AssetBundle>& bundle : library.Bundles()) {
            for (const std::string& path : bundle->AssetNames()) {
                if (path.find("/backgrounds/") == std::string::npos || !path.ends_with(".template"))
                    continue;
                if (const Ptr<SceneObject> prefab = bundle->Load<SceneObject>(path))
                    _battle.AddTemplate(AssetPaths::MakeId(path), prefab);
            }
        }
        // What the layers' spawners stream through the view, by the ids that their links hold.
        for (const char* layer : {"layer_belt_far", "layer_belt_near", "foreground_dust"}) {
            const Ref<SceneObject> prefab = library.Load<SceneObject>(TemplatePath(library, layer));
            for (BackgroundSpawner& spawner : prefab->GetComponent<StageBackground3DController>()->Spawners())
                for (const SceneObjectLinkSafe& link : spawner.Prefabs)
                    _battle.AddTemplate(link.Id().Id, library.Load<SceneObject>(link.Id().Id));
        }
        ResourceSystem::CreateSingleton<PoolManagerConfig>();
        AppController::Set(Service::Of<IPoolManager>(_pools));

        const Ptr<StageBackgroundParamsConfig> belt = Make<StageBackgroundParamsConfig>();
        belt->BackgroundSpeed = 0.02f;
        belt->BackgroundNew = SceneObjectLink(AssetId<SceneObject>(IdOf("flat_belt")));
        belt->Layers =
            std::vector<SceneObjectLinkSafe>{SceneObjectLinkSafe(AssetId<SceneObject>(IdOf("layer_belt_far"))),
                                             SceneObjectLinkSafe(AssetId<SceneObject>(IdOf("layer_belt_near")))};
        belt->Foreground = SceneObjectLink(AssetId<SceneObject>(IdOf("foreground_dust")));

        const Vector3 middle = _battle.Eye->Node().Position();
        const Ref<SceneObject> backdrop = SceneObject::Create("Backdrop");
        backdrop->SetActive(false);
        const Ref<SceneObject> sky = SceneObject::Create("BackdropSky", backdrop);
        const Ref<SceneObject> frame = SceneObject::Create("BattleFrame", backdrop);
        frame->SetPosition({middle.x, middle.y, 0});
        const float scale = static_cast<float>(Stage::Side) / BattleViewWidth;
        frame->SetLocalScale({scale, scale, scale});
        const Ref<SceneObject> layers = SceneObject::Create("BackdropLayers", frame);
        const Ref<SceneObject> front = SceneObject::Create("BackdropFront", frame);
        _background = backdrop->AddComponent<StageBackground>();
        SetField(*_background, "Background", sky);
        SetField(*_background, "Layers", layers);
        SetField(*_background, "Foreground", front);
        backdrop->SetActive(true);
        _background->SetStage(belt);
        if (!_background->BackgroundController() || _background->LayersControllers().size() != 2 ||
            !_background->ForegroundController())
            throw StateError("The belt stage's background did not come in whole");
    }

    // On, until every layer has filled the view as it does in a battle under way: the slowest, the far clouds, take
    // about a hundred units of ground to cross it.
    void ScrollBackground() {
        constexpr float groundPerFrame = 0.05f;
        for (float ground = 0; ground < 150; ground += groundPerFrame)
            _background->Shift(groundPerFrame);
    }

    uint32_t IdOf(std::string_view name) const {
        const uint32_t id = AssetPaths::MakeId(TemplatePath(AssetLibrary::Current(), name));
        if (!_battle.HasTemplate(id))
            throw KeyError(Args("The built content has no background template '{0}'", name));
        return id;
    }

    // The display's template from the built content, on a canvas of its own as a battle opens it, with the score and
    // the hit points: the rest of it, such as the controls, the timer and the goals, is left out, since each needs
    // managers and configs of a whole client.
    static void AddDisplay() {
        AssetLibrary& library = AssetLibrary::Current();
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

    // The battle camera's width in units, on a screen held upright.
    static constexpr float BattleViewWidth = 16.0f * 540 / 960;

    BattleScene _battle{BattleBullets};
    Ptr<PoolManager> _pools = Make<PoolManager>();
    Ref<StageBackground> _background;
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
