/*
 * Sends one GET and repeats it after failures until it succeeds or the attempts run out. Get
 * starts an attempt, and OnError either starts the next, now or after a delay, or reports the
 * failure. The one pending token holds whichever is running, so Dispose can stop either.
 */
#include "game/ground/connection/session/login_manager_request.h"

#include "base/text.h"
#include "game/ground/app/logging/logging_system.h"
#include "game/ground/connection/session/login_manager_config.h"
#include "game/ground/engine_utils/web/web_helper.h"
#include "game/ground/foundation/dispatcher/observable_utils.h"
#include "game/ground/foundation/launch_settings.h"

namespace corvane {
namespace {

const LoginManagerConfig& Config() {
    return *LoginManagerConfig::Instance();
}

std::string Escaped(std::string_view value) {
    std::string text;
    // Works on the bytes of the text, unsigned so that std::isalnum gets a valid argument. "a b"
    // becomes "a%20b", and a two-byte UTF-8 letter becomes two escapes.
    for (const unsigned char byte : value) {
        const bool plain =
            byte < 0x80 &&
            (std::isalnum(byte) || std::string_view("-._~").find(static_cast<char>(byte)) != std::string_view::npos);
        text += plain ? std::string(1, static_cast<char>(byte)) : Args("%{0:X2}", int{byte});
    }
    return text;
}

} // namespace

LoginManagerRequest::LoginManagerRequest(std::string_view api, Parameters parameters,
                                         Callback<void(const std::string&)> completed,
                                         Callback<void(const std::string&)> failed)
    : _url(LaunchSettings::Text("Server.Url", Config().LoginServerAddress) + std::string(api)),
      _parameters(std::move(parameters)),
      _completed(std::move(completed)),
      _failed(std::move(failed)) {}

std::string LoginManagerRequest::FullUrl() const {
    std::vector<std::string> pairs;
    // Only values are escaped, so names must be plain already.
    for (const auto& [name, value] : _parameters)
        pairs.push_back(name + "=" + Escaped(value));
    // Every attempt after the first carries this extra pair, even when there are no other
    // parameters.
    if (_tryCount > 0)
        pairs.emplace_back("aa=1");
    return pairs.empty() ? _url : _url + "?" + Text::Join("&", pairs);
}

void LoginManagerRequest::Get() {
    _pending = WebHelper::Get(FullUrl(), {this, [this](const Bytes& body) { _completed(std::string(AsText(body))); }},
                              {this, [this](const WebHelperException& error) { OnError(error.what()); }},
                              Config().RequestTimeout);
}

void LoginManagerRequest::OnError(const std::string& error) {
    // Only the first failure is logged here, with the address but not its parameters.
    if (_tryCount == 0)
        LoggingSystem::Warning(Args("Request to {0} failed {1}", _url, error));
    // Counts attempts, not repeats: with 3, the first and second failures lead to another try and
    // the third calls _failed. With 1 or less there is no second try.
    if (++_tryCount >= Config().MaxRetryCount)
        _failed(error);
    else if (Config().RetryDelay < 1)
        Get();
    else
        _pending = ObservableUtils::RealTimer(Config().RetryDelay, {this, &LoginManagerRequest::Get});
}

void LoginManagerRequest::Dispose() {
    _pending.Dispose();
}

} // namespace corvane
