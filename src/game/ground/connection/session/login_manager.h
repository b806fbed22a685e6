/*
 * Declares the login queue and the state it keeps between requests. Each entry of the queue is one
 * identity with all the callers waiting for it, and only the front entry has a request. The
 * results outlive the request, so Data and LastError can be read at any time.
 */
#pragma once

#include "game/ground/connection/session/i_login_manager.h"
#include "game/ground/connection/session/login_manager_request.h"

#include <deque>

namespace corvane {

class LoginManager final : public Object, public ILoginManager {
public:
    static constexpr std::string_view LoginApi = "/players/api/v2/auth/";
    static constexpr std::string_view ConfigsUrlApi = "/players/api/configs";

    // Ready at once: nothing is sent until someone asks.
    void Init(IContainer&, Action ready) override { ready(); }
    void OnShutdown() override;

    // Before the first delivery this is a default LoginData with isValid false.
    const LoginData& Data() const override { return _data; }
    // A later success does not clear it; only shutdown does.
    const std::optional<std::string>& LastError() const override { return _lastError; }

    Token GetConfigsUrl(Callback<void(std::optional<std::string>)> callback) override;
    void Login(SocialNetwork network, std::string userId, bool showError,
               Callback<void(const LoginData&)> callback) override;
    void ShowLoginError(Action retryCallback) override;

private:
    // The network and user id together are the key by which Login finds a call to join.
    struct Call {
        SocialNetwork Network;
        std::string UserId;
        bool ShowError;
        std::vector<Callback<void(const LoginData&)>> Callbacks;
    };

    void SendLoginRequest();
    void OnLoginBody(const std::string& body);
    void OnLoginError(const std::string& error);
    void Deliver(LoginData data);

    LoginData _data;
    std::optional<std::string> _lastError;
    std::string _lastAuthInstance;
    std::deque<Call> _calls; // The first is under way.
    Ptr<LoginManagerRequest> _loginRequest;
    Ptr<LoginManagerRequest> _configsRequest;
};

} // namespace corvane
