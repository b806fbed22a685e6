/*
 * Fetches the address of the configuration packs with one web GET and turns either outcome into
 * one optional string: the response body on success, nothing on a web error.
 */
#include "game/server/session/login_manager.h"

#include "base/log.h"
#include "game/app/constants.h"
#include "game/engine_utils/web/web_helper.h"
#include "game/foundation/device/platform_tools.h"
#include "game/foundation/launch_settings.h"

namespace corvane {

Token LoginManager::GetConfigsUrl(Callback<void(std::optional<std::string>)> callback) {
    NotBuilt("the login service's address, time-out and retries from its config");
    constexpr int timeout = 30;
    return WebHelper::Get(Args("{0}/players/api/configs?platform={1}&version={2}",
                               LaunchSettings::Text("Server.Url", ""), Constants::Platform,
                               PlatformTools::Application().Version),
                          {this,
                           [callback](const Bytes& body) {
                               Log::Info("[LoginManager] Got configs URL: {0}", AsText(body));
                               // The whole body is the address and is passed on unparsed. An empty
                               // body arrives as an empty string, which is distinct from the
                               // nothing that means failure.
                               callback(std::string(AsText(body)));
                           }},
                          {this,
                           [callback](const WebHelperException& error) {
                               Log::Error("[LoginManager] Can't read configs URL data: {0}", error);
                               // A failure calls back as well, so that whoever waits for the
                               // address can go on.
                               callback(std::nullopt);
                           }},
                          timeout);
}

} // namespace corvane
