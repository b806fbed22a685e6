#pragma once

#include "game/ground/content/configs/manager_config.h"

namespace corvane {

// The login service. Times are in seconds.
class LoginManagerConfig final : public ManagerConfig<LoginManagerConfig> {
public:
    std::string LoginServerAddress; // The launch setting "Server.Url" wins over it.
    int MaxRetryCount = 3;          // Attempts in all.
    int RetryDelay = 3;
    int RequestTimeout = 30;
    std::string DevelopServers; // Only stored.

    static void Describe(Fields<LoginManagerConfig>& f);
};

} // namespace corvane
