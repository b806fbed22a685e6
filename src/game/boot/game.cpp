#include "game/boot/game.h"

#include "engine/assets/preferences.h"
#include "engine/assets/scene_loader.h"
#include "engine/scene/world.h"
#include "game/app/runner.h"
#include "game/boot/managers.h"
#include "game/foundation/device/platform_tools.h"
#include "game/foundation/launch_settings.h"
#include "platform/device/background_downloader.h"
#include "platform/device/desktop_device.h"
#include "platform/services/stand_in.h"

namespace corvane {
namespace {

void LoadLaunchSettings(const Game::Options& options) {
    LaunchSettings::Clear();
    for (const auto& [name, value] : options.Settings)
        LaunchSettings::Set(name, value);
    LaunchSettings::LoadDefaults(options.Package / LaunchSettings::FileName);
}

void PlugInPlatform(const Game::Options& options) {
    const std::string version = LaunchSettings::Text("App.Version", CORVANE_VERSION);
    PlatformTools::SetDevice(Make<DesktopDevice>(options.Package, options.DataRoot, version, options.Graphics));
    Preferences::Current().Open(PlatformTools::Application().PersistentDataPath / "preferences");
    NativeServices::Current() = MakeStandInServices();
    IBackgroundDownloader::Current = Make<BackgroundDownloader>();
}

} // namespace

Game::Game(const Options& options) {
    AssetLibrary::Current().SetPackage(options.Package);
    LoadLaunchSettings(options);
    PlugInPlatform(options);
    Runner::SetManagerTable(GameManagers());
    SceneLoader::Current().Load("Preloader");
}

Game::~Game() {
    World& world = World::Current();
    world.Quit();
    // The objects go while the systems that their hooks call on are still there.
    for (const Ref<SceneObject>& root : world.Roots()) {
        if (root)
            root->DestroyNow();
    }
    Runner::Shutdown();
    NativeServices::Current() = {};
    IBackgroundDownloader::Current = nullptr;
}

} // namespace corvane
