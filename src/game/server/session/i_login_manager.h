#pragma once

#include "base/token.h"
#include "game/app/container/manager.h"

#include <optional>

namespace corvane {

// Talks to the login service.
class ILoginManager : public IManager {
public:
    // The base address of the configuration packs, or nothing after a failure.
    virtual Token GetConfigsUrl(Callback<void(std::optional<std::string> url)> callback) = 0;
};

} // namespace corvane
