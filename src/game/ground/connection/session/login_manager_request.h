#pragma once

#include "base/bytes.h"
#include "base/token.h"

namespace corvane {

// One GET to the login service, with the retries of its config. It ends when it is disposed or dropped.
class LoginManagerRequest final : public Object, public IDisposable {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    LoginManagerRequest(std::string_view api, Parameters parameters, Callback<void(const std::string& body)> completed,
                        Callback<void(const std::string& error)> failed);

    void Get();
    void Dispose() override;

private:
    std::string FullUrl() const;
    void OnError(const std::string& error);

    std::string _url;
    Parameters _parameters;
    Callback<void(const std::string&)> _completed;
    Callback<void(const std::string&)> _failed;
    int _tryCount = 0;
    Token _pending; // The attempt, or the delay before the next.
};

} // namespace corvane
