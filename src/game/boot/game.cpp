/*
 * Starts and ends the game around a world. The constructor's order carries the dependencies: the
 * package is set before the layer table is loaded from it, the launch settings are read before the
 * platform asks them for the version, and the manager table is in place before the boot scene
 * loads. The destructor quits the world, destroys its objects, shuts the managers down and only
 * then empties the services.
 */
#include "game/boot/game.h"

#include "engine/assets/preferences.h"
#include "engine/assets/scene_loader.h"
#include "engine/graphics/graphics.h"
#include "engine/physics/layer_table.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "game/boot/managers.h"
#include "game/ground/app/loop/profiler_samplers.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/web_socket/web_socket_client.h"
#include "game/ground/foundation/device/platform_tools.h"
#include "game/ground/foundation/launch_settings.h"
#include "game/model/battle/combat/gameplay_collide_system.h"
#include "platform/device/background_downloader.h"
#include "platform/device/desktop_device.h"
#include "platform/relay/enet_relay_client.h"
#include "platform/services/stand_in.h"
#include "platform/web_socket/beast_web_socket_client.h"

namespace corvane {
namespace {

constexpr std::string_view LayerTableResource = "Layers";
constexpr std::string_view ProfileSetting = "Debug.Profile";

void LoadLaunchSettings(const Game::Options& options) {
    // The settings are static, so those of an earlier game in the same process would otherwise
    // linger.
    LaunchSettings::Clear();
    for (const auto& [name, value] : options.Settings)
        LaunchSettings::Set(name, value);
    // The package's values come second, when the caller's are already in place, because the
    // caller's have to win.
    LaunchSettings::LoadDefaults(options.Package / LaunchSettings::FileName);
}

void PlugInPlatform(const Game::Options& options) {
    const std::string version = LaunchSettings::Text("App.Version", CORVANE_VERSION);
    PlatformTools::SetDevice(Make<DesktopDevice>(options.Package, options.DataRoot, version, options.Graphics));
    Preferences::Current().Open(PlatformTools::Application().PersistentDataPath / "preferences");
    NativeServices::Current() = MakeStandInServices();
    IBackgroundDownloader::Current = Make<BackgroundDownloader>();
    // These are factories, not shared clients: each call makes a new client, which belongs to the
    // caller.
    IRelayClient::Create = [](const RelayClientSettings& settings) -> std::unique_ptr<IRelayClient> {
        return std::make_unique<EnetRelayClient>(settings);
    };
    IWebSocketClient::Create = [](const std::string& url) -> std::unique_ptr<IWebSocketClient> {
        return std::make_unique<BeastWebSocketClient>(url);
    };
}

// The names of the layers and which of them meet come with the content. Every battle starts from that matrix again.
void ConfigureLayers() {
    if (const Ptr<LayerTable> table = AssetLibrary::Current().LoadResource<LayerTable>(LayerTableResource)) {
        // One table feeds both the live matrix and the one that battles start from. Without a
        // table both stay as they were, and the game goes on after the error.
        Physics::Current().Layers = LayerMatrix(*table);
        GameplayCollideSystem::SetStartMatrix(Physics::Current().Layers);
    } else
        Log::Error("[Game] There is no layer table {0}", LayerTableResource);
}

} // namespace

Game::Game(const Options& options) : _dataFolder(options.DataRoot) {
    // This precedes all loading, since it decides how much of a texture is kept.
    Graphics::Get().WillDraw = options.WillDraw;
    AssetLibrary::Current().SetPackage(options.Package);
    ConfigureLayers();
    LoadLaunchSettings(options);
    // Profiling that is on already (the bench's) stays on.
    if (LaunchSettings::Switch(ProfileSetting, false))
        ProfilerSamplers::SetEnabled(true);
    PlugInPlatform(options);
    Runner::SetManagerTable(GameManagers());
    // The scene comes last because its objects may call on anything set up above.
    SceneLoader::Current().Load("Preloader");
}

// After this body the members go in reverse order, first _screens and then _dataFolder, so the
// folder stays claimed to the very end.
Game::~Game() {
    World& world = World::Current();
    world.Quit();
    // The objects go while the systems that their hooks call on are still there.
    for (const Ref<SceneObject>& root : world.Roots()) {
        if (root)
            root->DestroyNow();
    }
    Runner::Shutdown();
    // Profiling that was switched on elsewhere, without the setting, gets no report here.
    if (ProfilerSamplers::Enabled() && LaunchSettings::Switch(ProfileSetting, false))
        Log::Info("[Profile] The loop's calls by area of work:\n{0}", ProfilerSamplers::Report());
    NativeServices::Current() = {};
    IBackgroundDownloader::Current = nullptr;
}

} // namespace corvane
