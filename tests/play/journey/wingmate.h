#pragma once

#include "base/object.h"
#include "game/ground/connection/events/social_events.h"
#include "support/client/client_driver.h"
#include "support/client/raw_player.h"
#include "support/coop/fake_relay.h"

#include <boost/json.hpp>

#include <cstdint>
#include <string_view>

namespace corvane {

class NetworkManager;

// A second pilot on the same server, who speaks the wire by hand there and the relay's as a second network manager
// in the battle's room: the partner of a flight together that the journey's player joins from its call, or that the
// player's radar finds.
class Wingmate final : public Object {
public:
    explicit Wingmate(ClientDriver& client);
    ~Wingmate() override;

    RawPlayer& Pilot() { return _pilot; }
    int32_t Uid() const { return _pilot.Uid(); }

    // Starts the story's first point with a partner to be found; gives the flight, which is also the call.
    uint64_t Calls();

    // Hears the invitation of another pilot's flight that looks for a partner; gives that flight, or 0 when none came.
    uint64_t IsAsked();
    // Joins the flight that it was asked to; says whether the server took it.
    bool Joins(uint64_t flight);

    // Once the player is ready: ready too, and in the battle's room, as its master when it started the flight. True
    // once the battle runs.
    bool FliesWith(uint64_t flight);

    // A step of a revival, as the wingmate's client sends it, and the last that the server passed on from the player.
    void Sends(ResurrectState state);
    int Hears();

private:
    RawPlayer::Json Awaits(std::string_view name);

    ClientDriver& _client;
    FakeRelay _relay;
    RawPlayer _pilot;
    int64_t _ship = 0;
    boost::system::error_code _missing;
    Ptr<NetworkManager> _mate;
};

} // namespace corvane
