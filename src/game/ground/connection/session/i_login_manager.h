#pragma once

#include "base/token.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/connection/session/login_data.h"

namespace corvane {

// Talks to the login service, which every connection to the game server begins with.
class ILoginManager : public IManager {
public:
    // The last that was delivered.
    virtual const LoginData& Data() const = 0;
    virtual const std::optional<std::string>& LastError() const = 0;

    // The base address of the configuration packs, or nothing after a failure.
    virtual Token GetConfigsUrl(Callback<void(std::optional<std::string> url)> callback) = 0;

    // With `showError` the player is asked to retry until it works; otherwise a failure gives invalid data. Calls for
    // one identity share a request.
    virtual void Login(SocialNetwork network, std::string userId, bool showError,
                       Callback<void(const LoginData&)> callback) = 0;
    // Either button retries.
    virtual void ShowLoginError(Action retryCallback) = 0;
};

} // namespace corvane
