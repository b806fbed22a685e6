#include "game/presentation/scenes/preloader.h"

#include "base/fields/fields.h"
#include "base/text.h"
#include "engine/assets/scene_loader.h"
#include "engine/graphics/screen.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/connection/session/custom_statistic_event_type.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/foundation/device/platform_tools.h"
#include "game/ground/foundation/launch_settings.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/ground/services/sdk/native_services.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_point_data.h"
#include "game/presentation/scenes/loading_canvas.h"
#include "game/presentation/scenes/scene_controller.h"

namespace corvane {

namespace {

// Minutes of the day between which pushes may come at first: 09:00 to 22:00.
constexpr int FirstPushStart = 540;
constexpr int FirstPushEnd = 1320;
// From this level on the system handles the display cut-out by itself.
constexpr int CutoutSdkLevel = 27;
constexpr std::string_view GallerySetting = "Debug.Gallery";
constexpr std::string_view GalleryScene = "Gallery";
// For measuring weapon load: copies of a weapon and the frame rate, in place of the game.
constexpr std::string_view WeaponTestSetting = "Debug.WeaponTest";
constexpr std::string_view WeaponTestScene = "WeaponTest";
constexpr bool IsAndroid = SceneManagerConfig::CurrentPlatform == PackPlatform::Android;

void LoadLobby(Ptr<OpenSceneParameters> parameters) {
    Log::Info("Starting load lobby.");
    AppController::Scene()->LoadLobbyScene(std::move(parameters), {});
}

} // namespace

void Preloader::Describe(Fields<Preloader>& f) {
    f("VideoIntro", &Preloader::_videoIntro);
}

const Registered<Preloader> registered;

void Preloader::OnCreate() {
    Runner::LoadGlobalSystems();
    const bool needShowVideo = VideoIntro::NeedShowVideo() && _videoIntro;
    if (_videoIntro)
        _videoIntro->Node().SetActive(needShowVideo);
    if (!needShowVideo) {
        StartServices();
        return;
    }
    if (const Ref<LoadingCanvas>& canvas = LoadingCanvas::Instance())
        canvas->Node().SetActive(false);
    _videoIntro->Play({this, &Preloader::OnVideoFinished});
}

void Preloader::OnVideoFinished(VideoIntro::FinishVideoType type) {
    if (_videoIntro)
        _videoIntro->Node().SetActive(false);
    _finishVideoType = type;
    if (const Ref<LoadingCanvas>& canvas = LoadingCanvas::Instance())
        canvas->Node().SetActive(true);
    StartServices();
}

void Preloader::StartServices() {
    Log::Info("[Preloader] Starting crash reporting");
    NativeServices::Current().CrashReporter->Start();
    Runner::InitNuvra();
    // Before the managers exist, so that this runs ahead of what they register for the same moment.
    Runner::OnInitialized({this, &Preloader::Init});
    Runner::Startup();
}

void Preloader::Init() {
    if (const Ref<IServerManager> server = AppController::Server()) {
        if (_finishVideoType == VideoIntro::FinishVideoType::End)
            server->SendCustomStatisticEvent(static_cast<int32_t>(CustomStatisticEventType::Video_Watched));
        else if (_finishVideoType == VideoIntro::FinishVideoType::Skip)
            server->SendCustomStatisticEvent(static_cast<int32_t>(CustomStatisticEventType::Video_Skip));
    }
    UpdateCutout();
    if (Runner::IsFirstTimeLaunch())
        SetFirstLaunchDefaults();

    // For the interface's authors: the kit's gallery in place of the game.
    if (LaunchSettings::Switch(GallerySetting, false)) {
        SceneLoader::Current().LoadAsync(std::string(GalleryScene));
        return;
    }
    if (LaunchSettings::Switch(WeaponTestSetting, false)) {
        SceneLoader::Current().LoadAsync(std::string(WeaponTestScene));
        return;
    }
    Ptr<OpenSceneParameters> parameters;
    if (Runner::RestartWindow) {
        parameters = Make<OpenSceneParameters>();
        parameters->OverrideBaseWindow = Runner::RestartWindow.Id();
        // Only the start right after the restart opens it.
        Runner::RestartWindow = {};
    }
    GoToFirstScene(std::move(parameters));
}

void Preloader::GoToFirstScene(Ptr<OpenSceneParameters> parameters) {
    const Ref<ITutorialManager> tutorial = AppController::Tutorial();
    const Ref<IModeManager> modes = AppController::Mode();
    const Ref<IModeData> story = modes ? modes->Mode(MechanicConfig::Instance()->StoryModeConfig.Id()) : nullptr;
    // The prologue is the story's first flight: a player who has completed a story point is past it.
    if (!story || !story->Available() || story->LastPoint() || !tutorial || !tutorial->IsPrologue()) {
        LoadLobby(std::move(parameters));
        return;
    }
    Log::Info("Starting start tutorial mode.");
    tutorial->StartPrologueMission({Owner::None(), [parameters](bool started) {
                                        // A refused start would leave the player on the boot scene.
                                        if (!started)
                                            LoadLobby(parameters);
                                    }});
}

void Preloader::UpdateCutout() {
    Settings& settings = *Settings::Instance();
    const bool modernAndroid = IsAndroid && PlatformTools::GetSDKInt() > CutoutSdkLevel;
    if (!settings.AutoUpdateCutout()) {
        const bool wide = Screen::Height() > 0 && Screen::Width() / Screen::Height() > 0;
        if (!IsAndroid || wide || modernAndroid) {
            settings.SetEnableCutout(false);
        } else {
            const std::string& model = PlatformTools::Device().Model;
            settings.SetEnableCutout(
                std::ranges::any_of(MechanicConfig::Instance()->DevicesWithAspect,
                                    [&](const std::string& entry) { return model.find(entry) != std::string::npos; }));
        }
        settings.SetAutoUpdateCutout(true);
    } else if (settings.EnableCutout() && modernAndroid) {
        settings.SetEnableCutout(false);
    }
}

// The notification manager sends these to the server once it comes.
void Preloader::SetFirstLaunchDefaults() {
    Settings& settings = *Settings::Instance();
    settings.SetPushNotifyStart(FirstPushStart);
    settings.SetPushNotifyEnd(FirstPushEnd);
    settings.SetEnabledNotifications(UINT32_MAX);
    Runner::SetIsFirstTimeLaunch(false);
}

} // namespace corvane
