/*
 * Answers the first-launch menu without drawing it, with the network from the launch settings or
 * Unknown for play.
 */
#include "game/ui/windows/main_menu_screen_window.h"

#include "base/fields/enum_info.h"
#include "base/log.h"
#include "game/foundation/dispatcher/main_thread.h"
#include "game/foundation/launch_settings.h"

namespace corvane {

void MainMenuScreenWindow::Show(bool hasError, bool, Callback<void(SocialNetwork)> choice) {
    SocialNetwork network = SocialNetwork::Unknown;
    // The setting is ignored after an error, or the same failing sign-in would be chosen again
    // each time.
    if (const std::optional<std::string> named = LaunchSettings::Find("Debug.StartMenuChoice"); named && !hasError) {
        const std::optional<SocialNetwork> parsed = ParseEnum<SocialNetwork>(*named);
        if (parsed)
            network = *parsed;
        else
            Log::Warning("[MainMenuScreenWindow] There is no network '{0}'", *named);
    }
    // Posted, so that the answer never arrives inside the call to Show.
    MainThread::Post({choice.GetOwner(), [choice, network] { choice(network); }});
}

} // namespace corvane
