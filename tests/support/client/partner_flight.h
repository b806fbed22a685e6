#pragma once

#include "base/object.h"
#include "support/client/client_driver.h"
#include "support/client/raw_player.h"
#include "support/coop/fake_relay.h"

#include <optional>
#include <string_view>
#include <vector>

namespace corvane {

class NetworkManager;

// A battle together in the real client. The partner is a second player on the same server, who speaks the wire by
// hand there, and a second network manager in the relay's room, who sends what a test gives it. Made after the
// client has booted.
class PartnerFlight final : public Object {
public:
    // The account that gets the team-up's gold point, which the two fly: story point 13 cleared at Hard.
    static void ShapeAccount(ServerData& model);

    explicit PartnerFlight(ClientDriver& client);
    ~PartnerFlight() override;

    // The partner starts the gold point together and the client joins from its invitation window; the partner's
    // relay side creates the room, as the starter's does, and both get ready and play. True once the battle runs.
    bool Fly();

    // Reads what the partner is sent until that event has come; null when it does not.
    RawPlayer::Json Awaits(std::string_view name);

    RawPlayer& Partner() { return *_partner; }
    NetworkManager& Mate() { return *_mate; }
    // The emojis that the client sent to the partner.
    const std::vector<int32_t>& EmojisHeard() const { return _emojisHeard; }

private:
    ClientDriver& _client;
    FakeRelay _relay;
    std::optional<RawPlayer> _partner;
    Ptr<NetworkManager> _mate;
    std::vector<int32_t> _emojisHeard;
};

} // namespace corvane
