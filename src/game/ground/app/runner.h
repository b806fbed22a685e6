#pragma once

#include "base/callback.h"
#include "game/ground/app/manager_table.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/services/social_network.h"

#include <vector>

namespace corvane {

// Conducts one run of the client: it loads the global systems, waits for the boot scene and the services SDK, makes the
// managers and starts them. A restart rebuilds the whole run in place.
class Runner {
public:
    // The window that the lobby opens after a restart. It outlives the restart.
    static inline SceneObjectLink RestartWindow;
    // A network whose sign-in the next login must perform. It outlives a restart.
    static inline SocialNetwork RequireSocialLogin = SocialNetwork::Unknown;
    static inline bool LiteServerStopWarningShown = false;

    // Once for the process, before the boot scene loads.
    static void SetManagerTable(ManagerTable table);
    // Ends whatever run there is and forgets everything, as the end of the process would.
    static void Shutdown();

    // The boot scene's calls, in order. The managers are made once both the SDK and Startup are through.
    static void LoadGlobalSystems();
    static void InitNuvra();
    static void Startup();
    // All three in one, without the services SDK.
    static void DebugStartup();

    static bool UseBinaryConfigs() { return true; }
    static Ptr<IConfigsReader> CreateConfigsReader();

    // Whether every manager is ready.
    static bool Initialized();
    // Set once the player has changed the language, for the rest of the process.
    static bool ClearFontAtlases();
    // Runs the action at once if so, and otherwise when they are. A restart drops it.
    static void OnInitialized(Action action);

    // Shows the reason meanwhile. Ignored while a restart is under way.
    static void RestartApp(std::string reason = {});
    // The usual reason, in the player's language.
    static std::string RestartReason();
    static void Exit();
    static void OnApplicationQuit();

    static void UpdateInStore();
    static void ClearStorages();
    // How ClearStorages empties the storages of the tiers above, after the ground's own. Each adds its own.
    static inline std::vector<void (*)()> ClearOtherStorages;
    static bool IsFirstTimeLaunch();
    static void SetIsFirstTimeLaunch(bool value);
};

} // namespace corvane
