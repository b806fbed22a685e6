#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace corvane {

// The two players whom a room admits: those of the co-op flight that the game server named it for.
struct RelayFlight {
    uint64_t Flight = 0;
    int32_t Starter = 0;
    int32_t Assistant = 0;
};

struct RelaySettings {
    uint16_t Port = 0; // 0 picks a free one.
    // A member that has sent nothing for this long has left.
    std::chrono::milliseconds Silence{10'000};
    // The longest that a client may ask for a leaver's place, or an empty room, to be kept.
    std::chrono::milliseconds LongestTtl{300'000};
    // For tests: asked at each join; true drops the client's connection before the join is taken in, as a lost
    // link would.
    std::function<bool()> DropsJoin;
};

// The co-op relay: an ENet host on the loopback address. A room holds the starter and the assistant of one flight,
// numbered 1 and 2 in the order they came, and passes each one's events to the other. Nothing is stored for a member
// who is away. It is not thread-safe: one thread calls Service, and the lookups run inside it.
class RelayServer {
public:
    // Both give nothing for a room or a player that the game server does not know.
    using FindFlight = std::function<std::optional<RelayFlight>(const std::string& room)>;
    using FindSession = std::function<std::optional<std::string>(int32_t playerId)>;

    // Throws if the port cannot be had.
    RelayServer(RelaySettings settings, FindFlight flights, FindSession sessions);
    ~RelayServer();
    RelayServer(const RelayServer&) = delete;
    RelayServer& operator=(const RelayServer&) = delete;

    uint16_t Port() const;
    // The UDP socket, for a loop that waits until something arrives.
    int Socket() const;

    // Takes in and answers what has arrived, waiting at most that long for the first of it, then lets places and
    // rooms whose time is up go.
    void Service(std::chrono::milliseconds wait = {});

    // For tests: the rooms that are kept, and the members connected in one.
    size_t Rooms() const;
    int ConnectedIn(const std::string& room) const;

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

} // namespace corvane
