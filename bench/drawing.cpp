#include "bare_gl.h"
#include "base/math/random.h"
#include "battle_scene.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/asset_paths.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/effects/post_process_layer.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/light.h"
#include "engine/graphics/screen.h"
#include "engine/scene/instantiate.h"
#include "figure.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/config_manager.h"
#include "game/ground/content/configs/configs_reader.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/foundation/pools/pool_manager.h"
#include "game/ground/foundation/pools/pool_manager_config.h"
#include "game/model/battle/visuals/fog_config.h"
#include "game/model/missions/background/stage_background.h"
#include "game/model/missions/background/stage_background_3d_controller.h"
#include "game/model/missions/background/stage_background_params_config.h"
#include "game/presentation/screens/battle/gameplay_readouts.h"
#include "platform/render/graphics_info.h"
#include "platform/render/png.h"
#include "platform/window/displays.h"
#include "recording_device.h"
#include "support/paths.h"

#include <fmt/format.h>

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

    // The sky of the belt stage, the sample's first, from the built content's record of it and its templates, as a
    // battle's stage makes it: the flat background across the far end of the view, its layers of clouds and rocks, and
    // the dust in front of the play, whose spawners take their objects from the backgrounds pool; then its light and
    // fog.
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
        ResourceSystem::CreateSingleton<PoolManagerConfig>();
        AppController::Set(Service::Of<IPoolManager>(_pools));

        // The templates that the record names, by the ids of its links.
        const Ptr<StageBackgroundParamsConfig> belt = CompiledRecord<StageBackgroundParamsConfig>(BeltRecord);
        std::vector<uint32_t> streaming{belt->Foreground.Id().Id};
        for (const SceneObjectLinkSafe& layer : belt->Layers.value_or(std::vector<SceneObjectLinkSafe>{}))
            streaming.push_back(layer.Id().Id);
        std::vector<uint32_t> named{belt->BackgroundNew.Id().Id, belt->GlobalLight.Id().Id};
        named.insert(named.end(), streaming.begin(), streaming.end());
        for (const uint32_t id : named) {
            const Ref<SceneObject> prefab = library.Load<SceneObject>(id);
            if (!prefab)
                throw KeyError(
                    Args("The belt stage names the template {0}, which the built content lacks", NameOf(id)));
            _battle.AddTemplate(id, prefab);
        }
        // What the layers' spawners stream through the view, by the ids that their links hold.
        for (const uint32_t id : streaming) {
            const Ref<SceneObject> prefab = library.Load<SceneObject>(id);
            for (BackgroundSpawner& spawner : prefab->GetComponent<StageBackground3DController>()->Spawners())
                for (const SceneObjectLinkSafe& link : spawner.Prefabs)
                    _battle.AddTemplate(link.Id().Id, library.Load<SceneObject>(link.Id().Id));
        }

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
        if (!_background->BackgroundController() ||
            _background->LayersControllers().size() != (belt->Layers ? belt->Layers->size() : 0) ||
            !_background->ForegroundController())
            throw StateError("The belt stage's background did not come in whole");
        ApplyLook(*belt);
    }

    // The stage's light, fog and global colours, as a battle's stage sets them when it starts.
    void ApplyLook(const StageBackgroundParamsConfig& stage) {
        const Ptr<FogConfig> fog = CompiledRecord<FogConfig>(stage.FogConfig.Id().Id);
        fog->Apply();
        if (!FogConfig::Lookup())
            throw StateError("The belt stage's fog did not take");
        const Ref<SceneObject> light = stage.GlobalLight.Instantiate();
        if (!light || !light->GetComponentInChildren<Light>(Inactive::Include))
            throw StateError("The belt stage's light has no light");
        Graphics& graphics = Graphics::Get();
        graphics.Globals.SetColor(PropertyId("ShadowColor"), stage.ShadowColor);
        graphics.Globals.SetColor(PropertyId("GlobalRimColor"), stage.RimColor);
        graphics.AmbientColor = stage.AmbientColor;
    }

    std::string NameOf(uint32_t id) const {
        const std::string* name = _compiled ? _compiled->Resolver().ResolveId(id) : nullptr;
        return name ? *name : std::to_string(id);
    }

    // A record of the built content, read as a battle reads it.
    template <class T>
    Ptr<T> CompiledRecord(uint32_t id) {
        if (!_compiled) {
            const Ptr<AssetResolver> resolver = Make<AssetResolver>();
            const Ptr<JsonConfigBaseReader> reader = Make<JsonConfigBaseReader>(BuildFolder() / "content");
            ResourceSystem::LoadDatabase(*resolver, *reader);
            _compiled = Make<ConfigManager>(resolver, reader);
        }
        const Ptr<T> record = _compiled->Load(id, typeid(T)).template As<T>();
        if (!record)
            throw KeyError(Args("The built content has no record {0} of its kind; run the content build first", id));
        return record;
    }
    template <class T>
    Ptr<T> CompiledRecord(std::string_view path) {
        return CompiledRecord<T>(AssetResolver::MakeId(path));
    }

    // On, until every layer has filled the view as it does in a battle under way: the slowest, the far clouds, take
    // about a hundred units of ground to cross it.
    void ScrollBackground() {
        constexpr float groundPerFrame = 0.05f;
        for (float ground = 0; ground < 150; ground += groundPerFrame)
            _background->Shift(groundPerFrame);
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

    static constexpr uint64_t BackgroundSeed = 7;

    // The battle camera's width in units, on a screen held upright.
    static constexpr float BattleViewWidth = 16.0f * 540 / 960;

    static constexpr std::string_view BeltRecord = "Assets/Editor/Configs/stage_backgrounds/Belt.asset";

    // What the stage's spawners pick, and where, is drawn from this, so that every run draws the same frame.
    ScopedRandom _picks{BackgroundSeed};
    BattleScene _battle{BattleBullets};
    Ptr<ConfigManager> _compiled;
    Ptr<PoolManager> _pools = Make<PoolManager>();
    Ref<StageBackground> _background;
};

// With CORVANE_BENCH_PICTURE set to a file name, the frame is also written there as a PNG, to look at what is drawn.
const Figure frameFigure("frame_vs_bare_gl", "ratio", [] {
    const BattleFrame frame;
    OffscreenDisplay display(GlRenderer::NoSmoothing);
    // A software rasteriser's time is the processor's, and says little of what a phone's graphics chip would take.
    const std::string renderer = DescribeGraphics().Name;
    const bool software = renderer.starts_with("llvmpipe") || renderer.starts_with("softpipe");
    fmt::print(stderr, "frame_vs_bare_gl: on the GL renderer '{}'{}\n", renderer,
               software ? ", a software rasteriser" : "");
    Tell("frame_vs_bare_gl.software_rasteriser", software ? 1 : 0, "flag");
    const double ratio = FrameOverBareGl(display);
    if (const char* picture = std::getenv("CORVANE_BENCH_PICTURE")) {
        Graphics::Get().Run();
        WritePng(picture, *display.Device().ReadBack(*display.Device().LastFrame()));
    }
    return ratio;
});

// One chosen frame of the step figures' battle; `battle_draw_calls` is the most of any frame of a real mission.
const Figure drawCallFigure("battle_step_draw_calls", "calls", [] {
    const BattleFrame frame;
    NullRenderDevice device;
    Graphics& graphics = Graphics::Get();
    graphics.SetDevice(&device);
    graphics.Run();
    if (graphics.Statistics().Triangles < 2 * (frame.Bullets() + BattleScene::ShipCount))
        throw Error("Some of the ships or bullets were not drawn");
    if (AllocationsOf([&] { graphics.Run(); }) > 0)
        throw Error("Drawing a warm frame allocates");
    const int calls = graphics.Statistics().DrawCalls;
    // The same frame once more, each call described, where CORVANE_BENCH_BATCHES asks.
    if (std::getenv("CORVANE_BENCH_BATCHES")) {
        RecordingRenderDevice described;
        graphics.SetDevice(&described);
        graphics.Run();
        fmt::print(stderr, "battle_step_draw_calls: {}", described.BusiestFrame());
    }
    graphics.SetDevice(nullptr);
    return calls;
});

} // namespace

} // namespace corvane
