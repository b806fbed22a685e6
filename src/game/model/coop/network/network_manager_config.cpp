/*
 * Turns the co-op network settings into data the program can use: it binds each setting to a text
 * name, and reduces the set of allowed cloud regions to a semicolon-separated list of short ids.
 */
#include "game/model/coop/network/network_manager_config.h"

#include "base/fields/fields.h"

namespace corvane {

// Matches one region exactly; a value that combines several flags fits no case and falls through
// to "eu".
std::string NetworkManagerConfig::RegionToString(Region region) {
    switch (region) {
    case Region::America: return "us";
    case Region::Europe: return "eu";
    case Region::Asia: return "asia";
    case Region::Japan: return "jp";
    case Region::Australia: return "au";
    }
    return "eu";
}

// Tests each enum entry against the CloudRegions mask, so ids follow the order of the entries.
// With Europe and Japan set, and Europe listed first, ids grows from "eu" to "eu;jp".
std::string NetworkManagerConfig::CloudRegionIds() const {
    std::string ids;
    for (const EnumInfo::Entry& entry : EnumInfoOf(Region()).Entries()) {
        const auto region = static_cast<Region>(entry.Value);
        if (!HasFlag(CloudRegions, region))
            continue;
        // The separator goes in before every id but the first, so the list has none at either end.
        if (!ids.empty())
            ids += ';';
        ids += RegionToString(region);
    }
    // With no region selected the result is still one usable id, the same fallback as in
    // RegionToString.
    return ids.empty() ? "eu" : ids;
}

void NetworkManagerConfig::Describe(Fields<NetworkManagerConfig>& f) {
    f.With(ConfigTypeId{4500});
    f("Version", &NetworkManagerConfig::Version);
    f("UseCloud", &NetworkManagerConfig::UseCloud);
    f("PlayerTtl", &NetworkManagerConfig::PlayerTtl);
    f("WaitRoomTimeout", &NetworkManagerConfig::WaitRoomTimeout);
    f("ApplicationVersion", &NetworkManagerConfig::ApplicationVersion);
    f("ReconnectWaitTimeout", &NetworkManagerConfig::ReconnectWaitTimeout);
    f("ReconnectRetryTimeout", &NetworkManagerConfig::ReconnectRetryTimeout);
    f("PlayerBackgroundTimeout", &NetworkManagerConfig::PlayerBackgroundTimeout);
    f("EventsTimeout", &NetworkManagerConfig::EventsTimeout);
    f("LobbyServerAddress", &NetworkManagerConfig::LobbyServerAddress);
    f("LobbyServerApplicationName", &NetworkManagerConfig::LobbyServerApplicationName);
    f("ApplicationId", &NetworkManagerConfig::ApplicationId);
    f("CloudRegions", &NetworkManagerConfig::CloudRegions);
    f("LimitAppPauseInGame", &NetworkManagerConfig::LimitAppPauseInGame);
    f("HpChangeTimeout", &NetworkManagerConfig::HpChangeTimeout);
    f("FastPositionSendTimeout", &NetworkManagerConfig::FastPositionSendTimeout);
    f("PositionInterpolateSteps", &NetworkManagerConfig::PositionInterpolateSteps);
}

namespace {
// A namespace-scope object, so its constructor runs during static initialization with no call from
// here.
const Registered<NetworkManagerConfig> registered;
}

} // namespace corvane
