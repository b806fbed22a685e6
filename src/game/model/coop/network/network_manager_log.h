#pragma once

#include "base/log.h"
#include "game/model/coop/network/network_manager_config.h"

#include <string>
#include <string_view>

// What the network manager's source files share: its config and its log lines.
namespace corvane::network_log {

inline const NetworkManagerConfig& Config() {
    return *NetworkManagerConfig::Instance();
}

// Every line of this manager goes to the console with one prefix.
template <class... Values>
void Info(std::string_view format, const Values&... values) {
    Log::Info(std::string("[NM] ").append(format), values...);
}

template <class... Values>
void Fail(std::string_view format, const Values&... values) {
    Log::Error(std::string("[NM] ").append(format), values...);
}

} // namespace corvane::network_log
