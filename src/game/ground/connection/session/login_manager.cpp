/*
 * Runs logins one at a time and fetches the address of the configuration packs. Login queues a
 * call or joins a waiting one, SendLoginRequest asks for the front of the queue, and the answer
 * comes back through OnLoginBody or OnLoginError. Both end in Deliver, unless the player is asked
 * to retry, in which case the same call is sent again. Everything from sending to delivery relies
 * on the queue not being empty.
 */
#include "game/ground/connection/session/login_manager.h"

#include "game/ground/app/constants.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/time/tempo.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/system_language_extensions.h"
#include "game/ground/foundation/device/platform_tools.h"
#include "game/ground/services/nuvra_manager.h"
#include "game/ground/windows/i_system_windows.h"

namespace corvane {

// Waiting callers are dropped without a callback. The last login data stays readable.
void LoginManager::OnShutdown() {
    for (const Ptr<LoginManagerRequest>& request : {_loginRequest, _configsRequest}) {
        if (request)
            request->Dispose();
    }
    _calls.clear();
    _lastError.reset();
    _lastAuthInstance.clear();
}

Token LoginManager::GetConfigsUrl(Callback<void(std::optional<std::string>)> callback) {
    const Callback<void(const std::string&)> completed(this, [callback](const std::string& body) {
        Log::Info("[LoginManager] Got configs URL: {0}", body);
        callback(body);
    });
    // The error is stored before the callback runs, so the caller can read LastError there.
    const Callback<void(const std::string&)> failed(this, [this, callback](const std::string& error) {
        _lastError = error;
        Log::Error("[LoginManager] Can't read configs URL data: {0}", error);
        callback(std::nullopt);
    });
    _configsRequest =
        Make<LoginManagerRequest>(ConfigsUrlApi,
                                  LoginManagerRequest::Parameters{{"platform", std::string(Constants::Platform)},
                                                                  {"version", PlatformTools::Application().Version}},
                                  completed, failed);
    _configsRequest->Get();
    // The caller gets the request itself as its token, so disposing the token ends the request.
    return _configsRequest;
}

void LoginManager::Login(SocialNetwork network, std::string userId, bool showError,
                         Callback<void(const LoginData&)> callback) {
    const auto same = std::ranges::find_if(
        _calls, [&](const Call& call) { return call.Network == network && call.UserId == userId; });
    // A caller that joins adds only its callback; the showError of the first one stands. Logins
    // for A, A and B make two entries, the first with two callbacks.
    if (same != _calls.end())
        return same->Callbacks.push_back(std::move(callback));
    _calls.push_back({network, std::move(userId), showError, {std::move(callback)}});
    // With more than one entry a request is already under way, and Deliver will send the next.
    if (_calls.size() == 1)
        SendLoginRequest();
}

void LoginManager::SendLoginRequest() {
    const ApplicationInfo& application = PlatformTools::Application();
    const DateTime now = DateTime::UtcNow();
    LoginManagerRequest::Parameters parameters{
        {"type", std::to_string(static_cast<int>(_calls.front().Network))},
        {"userId", _calls.front().UserId},
        {"platform", std::string(Constants::Platform)},
        {"version", application.Version},
        {"debug", "0"},
        {"utcOffset", std::to_string((now.ToLocalTime() - now).Ticks() / TimeSpan::TicksPerSecond)},
        {"language", std::string(ToCountryCode(application.SystemLanguage))},
        {"country", NuvraDevice::Country()}};
    // Names the instance that the last good answer gave; the first login after a start or shutdown
    // has none to send.
    if (!_lastAuthInstance.empty())
        parameters.emplace_back("instance", _lastAuthInstance);

    using Answer = Callback<void(const std::string&)>;
    _loginRequest = Make<LoginManagerRequest>(LoginApi, parameters, Answer(this, &LoginManager::OnLoginBody),
                                              Answer(this, &LoginManager::OnLoginError));
    _loginRequest->Get();
}

void LoginManager::OnLoginBody(const std::string& body) {
    LoginData data;
    try {
        data = LoginData::Parse(body);
    } catch (const FormatError& error) {
        // An unreadable body ends like a failed request, but without the automatic attempts, which
        // cover only failures of the transfer.
        return OnLoginError(error.what());
    }
    // Must be read before Deliver, which removes the call from the queue.
    data.network = _calls.front().Network;
    data.userId = _calls.front().UserId;
    Log::Info("[LoginManager] Got login data: {0}", data);
    _lastAuthInstance = data.gameServer.instance;
    Deliver(std::move(data));
}

void LoginManager::OnLoginError(const std::string& error) {
    _lastError = error;
    Log::Error("[LoginManager] Can't read login data: {0}", error);
    // The call stays at the front while the window is open, so later logins wait behind it.
    // Otherwise the callers get default data, whose isValid is false, and it replaces what Data()
    // returns.
    if (_calls.front().ShowError)
        ShowLoginError({this, &LoginManager::SendLoginRequest});
    else
        Deliver({});
}

void LoginManager::Deliver(LoginData data) {
    // Taken off the queue first, so a callback that logs in again with the same identity starts a
    // new request instead of joining a finished one.
    const Call call = std::move(_calls.front());
    _calls.pop_front();
    _data = data;
    // Has to come before the callbacks. If the queue is empty and a callback calls Login, that
    // call sends its own request; a check after the loop would send it a second time.
    if (!_calls.empty())
        SendLoginRequest();
    for (const auto& callback : call.Callbacks)
        Guarded([&] { callback(data); });
}

void LoginManager::ShowLoginError(Action retryCallback) {
    using Keys = LocalizationKeysConfig;
    // Remembers whether this window took the pause, so that the answer gives back only what was
    // taken.
    const bool paused = Runner::Initialized() && Tempo::PushPause(0);
    ISystemWindows::Current->ShowServerError(Localized(Keys::ServerStatusUnavailableMsg),
                                             Localized(Keys::ServerStatusUnavailableRetryBtn),
                                             Localized(Keys::ServerStatusUnavailableSupportBtn), nullptr,
                                             {this, [paused, retryCallback](bool retry) {
                                                  if (paused)
                                                      Tempo::PopPause(0);
                                                  // The second button opens support and then goes on
                                                  // to the retry as well.
                                                  if (!retry)
                                                      NuvraManager::Instance().OpenDefaultSupport("");
                                                  retryCallback();
                                              }});
}

} // namespace corvane
