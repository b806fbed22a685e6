/*
 * Starts the client in a fixed order: global systems, crash reporting, the runner's own set-up,
 * then Startup, whose end leads to Init.
 */
#include "game/scenes/preloader.h"

#include "base/fields/fields.h"
#include "engine/assets/scene_loader.h"
#include "game/app/restart_logo.h"
#include "game/app/runner.h"
#include "game/services/sdk/native_services.h"

namespace corvane {

const Registered<Preloader> registered;

void Preloader::OnCreate() {
    Runner::LoadGlobalSystems();
    NotBuilt("the intro video");
    NativeServices::Current().CrashReporter->Start();
    Runner::InitNuvra();
    // The callback is attached before Startup, so Init is reached even if initialisation ends
    // within that call.
    Runner::OnInitialized({this, &Preloader::Init});
    Runner::Startup();
}

void Preloader::Init() {
    RestartLogo::Close();
    // The notification defaults of a first launch come with the notification manager.
    if (Runner::IsFirstTimeLaunch())
        Runner::SetIsFirstTimeLaunch(false);
    NotBuilt("the way from the boot scene to the lobby");
    SceneLoader::Current().LoadAsync("Gallery");
}

} // namespace corvane
