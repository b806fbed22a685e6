#include "game/presentation/scenes/scene_manager.h"

#include "base/error.h"
#include "engine/assets/asset_library.h"
#include "engine/graphics/drawn_textures.h"
#include "engine/text/glyph_atlas.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/manager_types.h"
#include "game/ground/app/time/tempo.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/content/assets/i_asset_manager.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/addons/i_addon_manager.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/foundation/sleep_utils.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/ground/services/nuvra_manager.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship_tags_manager.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/economy/amulets/amulet_config.h"
#include "game/model/economy/amulets/amulet_craft_parameters.h"
#include "game/model/economy/amulets/amulet_data.h"
#include "game/model/economy/amulets/i_amulet_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/social/notifications/remote_push_configs.h"
#include "game/presentation/scenes/game_scene.h"
#include "game/presentation/scenes/scene_controller.h"
#include "game/presentation/screens/lobby/play_window.h"

#include <algorithm>
#include <iterator>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace corvane {

namespace {

constexpr float ProgressTerms = 4;
// A scene lets go as its play begins, once a frame of it has drawn, and before the pages that it draws first are all
// uploaded: a lobby left within a second, as a player who knows the way leaves it, lets go too. A battle's play
// begins once its ships have flown in, after at most a minute.
constexpr int FramesBeforeArtGoes = 2;
constexpr int FramesBeforePlayBegins = 3600;
// What a loading frame makes of the glyphs ahead of play: some 8 to 15 ms.
constexpr size_t GlyphsMadeAFrame = 8;
constexpr std::u32string_view BasicLatinText =
    U" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
constexpr std::span<const char32_t> BasicLatin(BasicLatinText.data(), BasicLatinText.size());

float Clamped(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// What the scene that went held, and what the loading of the new one read and decoded on its way, has been freed by
// now; the allocator keeps such pages for itself unless asked, and the scene would play with all of them resident.
void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

void SceneManager::Declare(Dependencies& needs) {
    needs.Require<IAssetManager, ILoadscreenManager, IDpiManager>();
    needs.Inject(_assetManager, "_assetManager");
}

const SceneManagerConfig& SceneManager::Config() const {
    return *SceneManagerConfig::Instance();
}

void SceneManager::Init(IContainer&, Action ready) {
    for (const SceneConfigLink& link : OrEmpty(Config().KnownScenes)) {
        if (const Ptr<SceneConfig> config = link.Load())
            _scenes.TryAdd(link.Id().Id, SceneData(config, this, _assetManager));
    }
    ready();
}

void SceneManager::OnShutdown() {
    _lobbyLoadOnce = false;
    _firstLobbyLoadCallback.clear();
    _cameraPointStore.clear();
    _scenes.Clear();
}

ConfigId<SceneConfig> SceneManager::SceneId() const {
    return _controller ? _controller->SceneId() : ConfigId<SceneConfig>();
}

Ref<Component> SceneManager::ControllerComponent() const {
    return _controller;
}

void SceneManager::RunOnLobbyFirstLoad(Action callback) {
    if (!callback)
        return;
    if (_lobbyLoadOnce)
        callback();
    else
        _firstLobbyLoadCallback.push_back(std::move(callback));
}

void SceneManager::LoadVideoScene(Action callback) {
    LoadScene(Config().VideoScene.Load(), nullptr, std::move(callback));
}

void SceneManager::LoadGameScene(Action callback) {
    LoadScene(Config().GameScene.Load(), nullptr, std::move(callback));
}

void SceneManager::Reload(Ptr<OpenSceneParameters> parameters, Action callback) {
    LoadLobbyScene(std::move(parameters), std::move(callback));
}

void SceneManager::LoadLobbyScene(Ptr<OpenSceneParameters> parameters, Action callback) {
    if (!parameters)
        parameters = ChooseLobbyScreen();
    if (!_lobbyLoadOnce) {
        for (const Action& waiting : std::exchange(_firstLobbyLoadCallback, {}))
            waiting();
    }
    _lobbyLoadOnce = true;
    LoadScene(Config().LobbyScene.Load(), std::move(parameters), std::move(callback));
}

// The first case that applies: an unfinished amulet, a platform in recycling, the prologue's story map, a tapped
// notification's window, or the play window.
Ptr<OpenSceneParameters> SceneManager::ChooseLobbyScreen() {
    const Ptr<OpenSceneParameters> parameters = Make<OpenSceneParameters>();
    Ptr<AmuletData> amulet;
    if (const Ref<IAmuletManager> amulets = _amuletManager.GetOptional();
        amulets && amulets->TryLockUnfinishedAmulet(amulet)) {
        // The lobby opens on the craft screen of the unfinished amulet, which the player may still leave.
        if (const Ptr<AbstractPresenterConfig> craft =
                amulet->Config ? amulet->Config->CraftPresenter.Load() : nullptr) {
            const auto craftParameters = craft->GetParameters().As<AmuletCraftPresenterParameters>();
            if (craftParameters)
                craftParameters->Amulet = amulet;
            parameters->OverridePresenter = ConfigId<AbstractPresenterConfig>(craft);
            parameters->OverrideParameters = craftParameters;
            return parameters;
        }
    } else if (const Ref<IPlatformManager> platforms = _platformManager.GetOptional();
               platforms && platforms->TryLockRecyclePlatform()) {
        // Past the platform limit the lobby opens on the recycling screen, which holds the player until it is met.
        parameters->OverridePresenter = UIPrefabConfig::Instance()->PlatformRecyclePresenter.Id();
        return parameters;
    }
    if (const Ref<ITutorialManager> tutorial = AppController::Tutorial(); tutorial && tutorial->IsPrologue()) {
        parameters->OverridePresenter = UIPrefabConfig::Instance()->StoryMapPresenter.Id();
        return parameters;
    }
    // A start from a tapped notification opens the notification's window in place of the play window, once.
    if (const auto& tapped = NuvraManager::Instance().GetClickedNotification()) {
        if (const Ptr<WindowData> data = NotificationHelper::GetNotificationWindowData(*tapped)) {
            NuvraManager::Instance().ForgetClickedNotification();
            parameters->OverrideBaseWindow = data->Prefab;
            parameters->OverrideBaseData = data;
            return parameters;
        }
    }
    parameters->OverrideBaseWindow = PlayWindow::Prefab();
    return parameters;
}

void SceneManager::LoadScene(Ptr<SceneConfig> scene, Ptr<OpenSceneParameters> parameters, Action callback) {
    SleepUtils::Lock(this);
    _load = Global::Recursive(LoadSceneRoutine(std::move(scene), std::move(parameters)),
                              {this,
                               [this, callback = std::move(callback)] {
                                   SleepUtils::Unlock(this);
                                   if (callback)
                                       callback();
                               }},
                              Global::NextFramePeriod);
}

void SceneManager::AbandonLoad() {
    if (!_load)
        return;
    Global::Stop(_load);
    // Play does not note what it asks for.
    AssetLibrary::Current().TakeAsked();
    SleepUtils::Unlock(this);
    _levelProgress = nullptr;
    _unloadProgress = nullptr;
}

Routine SceneManager::LoadSceneRoutine(Ptr<SceneConfig> scene, Ptr<OpenSceneParameters> parameters) {
    if (!scene)
        throw KeyError("The scene to load is not configured");
    const Ref<ILoadscreenManager> loading = _loadscreenManager.GetOptional();
    AssetLibrary& library = AssetLibrary::Current();
    if (loading)
        loading->Show(this);
    _bundlesProgress = 0;
    _preloadProgress = 0;
    BeforeSceneLoadEvent();

    const ConfigId<SceneConfig> leaving = SceneId();
    Global::Stop(_letGo);
    // What the scene that goes and its sub-scenes refer to is known only while their bundles are open: a sub-scene
    // that a screen loads once its scene has settled is no part of what its loading reached.
    if (const Ptr<SceneConfig> left = leaving.Valid() ? leaving.Load() : nullptr; left && !_artKey.empty()) {
        bool whole = true;
        const std::vector<Ptr<Texture>> reach = ReachOf(*left, whole);
        library.Shared().NoteReached(_artKey, reach, whole);
    }
    library.Shared().EndScene(std::exchange(_artKey, {}), library.Art());
    library.NoteAsked();
    if (_controller)
        _controller->Close();
    if (const Ref<IWindowManager> windows = _windowManager.GetOptional())
        windows->CloseAllWindows();

    Pool::SceneUnload = true;
    _levelProgress = SceneLoader::Current().LoadAsync(std::string(EmptyScene));
    co_yield Ptr<Object>(_levelProgress);
    Pool::SceneUnload = false;
    // What the scene that went drew under the loading screen is no part of what the loading frames draw.
    DrawnTextures::Clear();
    SceneClearEvent(leaving);
    // The ships of the scene that went are gone, whether or not each was disabled first.
    ShipTagsManager::Clear();
    AppContainerHolder::ReleaseScene();

    const std::vector<std::string> bundles = GetBundlesForScene(scene);
    for (const std::string& patch : OrEmpty(Config().PatchBundles))
        _assetManager->ReleaseBundle(patch);
    if (bundles.empty())
        _assetManager->ReleaseAllBundles();
    else
        _assetManager->ReleaseExcept(bundles);
    _unloadProgress = AssetLibrary::Current().UnloadUnused();
    co_yield Ptr<Object>(_unloadProgress);
    // The scene that went drew its art for the last time under the loading screen: what the next one, visited before,
    // neither drew nor reached goes now, rather than staying on the display while that one's bundles, scene and first
    // screen are read.
    library.Shared().LetGoBefore(ArtKey(scene), library.PagesOf(library.Shared().LoadingScreen()));
    // The pools that outlive scenes keep no pieces of the templates that went with their bundles.
    if (const Ref<IPoolManager> pools = AppController::Pool())
        for (const Ref<SpawnPool>& pool : pools->Pools())
            if (pool)
                pool->ReleaseLost();
    co_yield LoadBundlesRoutine(bundles);
    if (const Ref<IAddonManager> addons = _addonManager.GetOptional())
        addons->Apply();

    // The requested scene itself: an add-on override has changed only its bundles.
    const Ptr<Future<Ref<Component>>> future = Make<Future<Ref<Component>>>();
    co_yield LoadSceneFuture<SceneController>(scene, future, LoadSceneMode::Single, true, "SceneController");
    const Ref<SceneController> controller = future->Result.As<SceneController>();
    if (!controller)
        co_return;

    _controller = controller;
    const SceneData* data = TryGetScene(scene);
    if (!data)
        throw KeyError(Args("The scene {0} is not among the known scenes", scene->Link.Path()));
    co_yield controller->Init(*data);
    // A load begun meanwhile (a second start pushed while this battle loads) replaces this scene and goes on from
    // there: this one has nothing left to make.
    if (!controller)
        co_return;
    co_yield controller->Preload({this, [this](float progress) { _preloadProgress = progress; }});
    if (!controller)
        co_return;
    // Nothing is left to collect here: what the old scene held went with its last reference.
    _preloadProgress = 1;
    // The letters, digits and signs of the faces drawn so far, a few each loading frame: a banner or a timer that
    // first shows in play would otherwise make all of its glyphs in that one frame.
    while (GlyphAtlas::Get().MakeAhead(BasicLatin, GlyphsMadeAFrame) == GlyphsMadeAFrame)
        co_yield Global::ForceNextFrame();
    if (!controller)
        co_return;
    co_yield controller->Ready(parameters);
    // Nor, from here on, does it touch the progress or the loading screen that the load which replaced it shows.
    if (!controller)
        co_return;
    co_yield SettleArt(ArtKey(scene));
    if (const Ref<GameScene> battle = controller.As<GameScene>())
        co_yield battle->HandOverOpeningPages();
    if (!controller)
        co_return;
    _levelProgress = nullptr;
    _unloadProgress = nullptr;
    co_yield NextFrame();
    ReturnFreedMemory();
    if (!controller)
        co_return;

    if (loading)
        loading->Hide(this);
    // What the loading frames drew is no part of what the scene draws.
    DrawnTextures::Clear();
    // The loading screen's pages go as it does, but those that the scene wants, rather than once its play has begun:
    // they lay on the display beside the scene's art and what the scene before drew, a battle's highest moment. A
    // scene that knows what it draws (a battle, whose loading reaches it, or one visited before) lets go of them
    // before its first frame; a first visit once its first frames have drawn (see LetGoOfUnwantedArt).
    if (std::vector<Ptr<Texture>> reached = std::exchange(_reachedAsLoaded, {});
        (!loading || !loading->Active()) && (SceneId() == Config().GameScene.Id() || library.Shared().Visited(_artKey)))
        library.Shared().LetGoOfLoadingScreen(_artKey, library.PagesOf(library.Shared().LoadingScreen()), reached);
    Tempo::Reset(false);
    if (controller)
        SceneReadyEvent(*controller);
}

// What the new scene's loading reached and what it drew on earlier visits is read again, one page a frame, so that no
// loading frame reads more than a page and no frame of play reads any (see SharedArt).
//
// A scene visited before, which knows what it draws, first lets go of what the scene before it drew and it does not
// want, so that the display holds the art of both at once only for what its screens read as they opened: back from a
// battle, the lobby read all its own pages while the battle's ships, stages and skies were still there. A battle's
// first visit does so too, since its loading reaches all that its play draws: the pages that the load then hands the
// display (GameScene::HandOverOpeningPages) do not lie beside the lobby's. The loading screen, which stands over these
// frames, keeps its own. Another scene's first visit keeps what it has until its play begins.
Routine SceneManager::SettleArt(std::string key) {
    AssetLibrary& library = AssetLibrary::Current();
    SharedArt& shared = library.Shared();
    std::vector<Ptr<Texture>> reached = library.PagesOf(shared.WithoutLoadingScreen(library.TakeAsked()));
    const bool letGo = shared.Visited(key) || SceneId() == Config().GameScene.Id();
    std::vector<Ptr<Texture>> kept = reached;
    if (letGo)
        std::ranges::copy(library.PagesOf(shared.LoadingScreen()), std::back_inserter(kept));
    for (const Ptr<Texture>& page : shared.Settle(key, kept, letGo)) {
        page->MakeResident();
        co_yield Global::ForceNextFrame();
    }
    _artKey = key;
    _reachedAsLoaded = reached;
    Global::Stop(_letGo);
    _letGo = Global::Recursive(LetGoOfUnwantedArt(std::move(key), std::move(reached)));
}

// The shared pages that the scene did not reach, draw on earlier visits, or draw in its first frames of play go once
// those frames have passed, a battle's on its first visit too: what a stage makes from its config as its play begins,
// such as its sky, its loading has reached (see GameScene::Preload).
Routine SceneManager::LetGoOfUnwantedArt(std::string key, std::vector<Ptr<Texture>> reached) {
    // A battle's play begins once its ships have flown in.
    const auto waiting = [this] {
        if (SceneId() != Config().GameScene.Id())
            return false;
        const Ref<GameplayManager> gameplay = AppController::Gameplay();
        return gameplay && gameplay->Data() && gameplay->Data()->State != GameplayState::Started &&
               gameplay->Data()->State != GameplayState::Completed && gameplay->Data()->State != GameplayState::Failed;
    };
    // Each a frame of its own: the routine is time-sliced, and a bare NextFrame costs none until its slice is used up.
    const bool battle = SceneId() == Config().GameScene.Id();
    int frame = 0;
    // A first visit, which knows only what it reached, lets go of the loading screen's pages once its first frames
    // without it have drawn, keeping what they drew; it would otherwise keep them for as long as it lasts.
    if (!battle && !AssetLibrary::Current().Shared().Visited(key)) {
        const Ref<ILoadscreenManager> loading = _loadscreenManager.GetOptional();
        for (; frame < FramesBeforePlayBegins && loading && loading->Active(); ++frame)
            co_yield Global::ForceNextFrame();
        for (int drawn = 0; drawn < FramesBeforeArtGoes; ++drawn)
            co_yield Global::ForceNextFrame();
        if (AssetLibrary& library = AssetLibrary::Current(); !loading || !loading->Active())
            library.Shared().LetGoOfLoadingScreen(key, library.PagesOf(library.Shared().LoadingScreen()), reached);
    }
    for (; frame < FramesBeforePlayBegins && waiting(); ++frame)
        co_yield Global::ForceNextFrame();
    for (int frame = 0; frame < FramesBeforeArtGoes; ++frame)
        co_yield Global::ForceNextFrame();
    // A battle's loading reaches all that its play draws. The lobby's screens draw art by ids from their configs that
    // nothing of its loading reaches, so that its first visit keeps what it has, and later ones what it drew before.
    if (!battle && !AssetLibrary::Current().Shared().Visited(key))
        co_return;
    // A page that it wants and that has gone since is read by the display should it draw it; none is read here. A
    // battle wants what its loading reached and what its play draws, not what another battle of its mode drew: that
    // one's stage may have had a sky of its own, which stayed through the whole of this one's play.
    AssetLibrary::Current().Shared().Settle(key, reached, true, !battle);
}

// The pages that the scene's files and its sub-scenes' refer to, as they were last read; whole unless one of them was
// never read, as a sub-scene that loads after its scene may not have been before the scene was left.
std::vector<Ptr<Texture>> SceneManager::ReachOf(const SceneConfig& scene, bool& whole) const {
    AssetLibrary& library = AssetLibrary::Current();
    std::vector<uint32_t> ids{AssetPaths::MakeId(scene.Link.Path())};
    for (const SceneConfigLink& link : OrEmpty(scene.SubScenes))
        if (const Ptr<SceneConfig> sub = link.Load())
            ids.push_back(AssetPaths::MakeId(sub->Link.Path()));
    whole = std::ranges::all_of(ids, [&](uint32_t id) { return library.HasBeenRead(id); });
    return library.PagesOf(ids);
}

std::string SceneManager::ArtKey(const Ptr<SceneConfig>& scene) const {
    std::string key = scene->Link.Path();
    if (scene->ConfigId() != Config().GameScene.Id().Id)
        return key;
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const Ref<GameplayContext> context = gameplay ? gameplay->Context() : nullptr;
    const Ptr<ModePointData> point = context && !context->Disposed() ? context->Options().Point : nullptr;
    if (const Ptr<ModeConfig> mode = point && point->HasMode() ? point->Mode().Config() : nullptr)
        key += fmt::format(" {}", mode->ConfigId());
    return key;
}

Routine SceneManager::LoadBundlesRoutine(std::vector<std::string> bundles) {
    if (bundles.empty())
        co_return;
    bool loaded = false;
    co_yield _assetManager->LoadBundles(bundles, {this, [&loaded](bool success) { loaded = success; }},
                                        {this, [this](float progress) { _bundlesProgress = progress; }});
    if (loaded)
        _bundlesProgress = 1;
    else
        Log::Error("Can't load bundles");
}

Routine SceneManager::LoadSceneFuture(Ptr<SceneConfig> scene, Ptr<Future<Ref<Component>>> future, LoadSceneMode mode,
                                      bool required, std::string typeName,
                                      std::function<Ref<Component>(const SceneObject&)> find) {
    const std::string path = scene->Link.Path();
    Token loaded = SceneLoader::Current().SceneLoaded.Subscribe(
        this, [path, future, required, typeName, find](const Ref<Scene>& loadedScene, LoadSceneMode) {
            if (!loadedScene || loadedScene->Path() != path)
                return;
            for (const Ptr<SceneObject>& root : loadedScene->Roots()) {
                if (const Ref<Component> component = root ? find(*root) : nullptr) {
                    future->Complete(component);
                    return;
                }
            }
            if (required)
                Log::Error("{0} not found in roots of loaded scene {1}", typeName, path);
            future->Complete(nullptr);
        });
    const Ptr<SceneLoad> load = SceneLoader::Current().LoadAsync(path, mode);
    _levelProgress = load;
    co_yield Ptr<Object>(load);
    // A scene that could not be loaded has been logged by the loader, and nobody else would end the wait.
    if (!load->Result() && future->KeepWaiting())
        future->Complete(nullptr);
    co_yield Ptr<Object>(future);
    loaded.Dispose();
}

const SceneData* SceneManager::TryGetScene(ConfigId<SceneConfig> configId) const {
    return _scenes.Find(configId.Id);
}

ConfigId<SceneConfig> SceneManager::GetActualScene(ConfigId<SceneConfig> configId) const {
    const Ref<IAddonManager> addons = AppContainerHolder::GetOptional<IAddonManager>();
    const Ptr<SceneConfig> config = configId.Valid() ? configId.Load() : nullptr;
    if (!addons || !config || !config->SceneOverrides)
        return configId;
    for (const std::optional<SceneConfigOverride>& entry : *config->SceneOverrides) {
        if (entry && addons->IsActive(entry->Addon.Id()))
            return entry->Scene.Id();
    }
    return configId;
}

std::vector<std::string> SceneManager::GetBundlesForScene(const Ptr<SceneConfig>& scene) const {
    const SceneManagerConfig& config = Config();
    std::vector<std::string> bundles;
    const auto append = [&](const std::vector<std::string>& names) {
        bundles.insert(bundles.end(), names.begin(), names.end());
    };
    append(OrEmpty(config.CommonBundles));
    append(OrEmpty(config.CommonPatchBundles));
    append(OrEmpty(config.PatchBundles));
    if (scene && scene->ConfigId() == config.GameScene.Id().Id)
        append(BattlePointBundles(config));
    const ConfigId<SceneConfig> actual = GetActualScene(ConfigId<SceneConfig>(scene));
    if (const SceneData* data = TryGetScene(actual))
        append(data->GetBundles(true));
    if (const Ref<IAddonManager> addons = _addonManager.GetOptional())
        append(addons->GetRequiredBundles(actual));
    return bundles;
}

// What the running battle's mode point names for itself; nothing outside a battle.
std::vector<std::string> SceneManager::BattlePointBundles(const SceneManagerConfig& config) {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    const Ref<GameplayContext> context = gameplay ? gameplay->Context() : nullptr;
    const Ptr<ModePointData> point = context && !context->Disposed() ? context->Options().Point : nullptr;
    if (!point)
        return {};
    const Ptr<ModeConfig> mode = point->HasMode() ? point->Mode().Config() : nullptr;
    return config.GetRequiredBundles(mode ? ConfigId<ModeConfig>(mode->ConfigId()) : ConfigId<ModeConfig>(),
                                     point->Number());
}

float SceneManager::Progress() const {
    const float level = _levelProgress ? _levelProgress->Progress() : 1;
    const float unload = _unloadProgress ? _unloadProgress->Progress() : 0;
    return (level + Clamped(_bundlesProgress) + Clamped(_preloadProgress) + unload) / ProgressTerms;
}

std::string SceneManager::Message() const {
    return Localized(LocalizationKeysConfig::SceneManagerLoadingMsg);
}

} // namespace corvane
