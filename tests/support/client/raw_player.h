#pragma once

#include "support/client/raw_socket.h"

#include <boost/json.hpp>

#include <optional>
#include <vector>

namespace corvane {

// A client written by hand for the default wire: plain TCP, two length bytes and JSON. It shares no code with the real
// one, so a key that both our ends have wrong shows here.
class RawPlayer {
public:
    using Json = boost::json::value;

    RawPlayer(uint16_t loginPort, std::string userId) : LoginPort(loginPort), UserId(std::move(userId)) {}

    uint16_t LoginPort;
    std::string UserId;
    int Network = 0;
    std::string Device = "first device";
    uint64_t Cm = 0; // Follows the events, as the real client's does.
    uint32_t LastRequestId = 0;
    Json LoginData;
    std::vector<Json> Events;
    Json Summary; // "PvpLogsSummory", after the last fresh login.
    std::optional<RawSocket> Socket;

    static std::string Frame(std::string_view payload);

    // Asks the login service, and opens a new socket.
    void Connect();
    // Connects, and gives the answer to "Login".
    Json SignIn();
    // The model, as a new run of the client gets it.
    Json Restart();
    int32_t Uid() const;

    // The frame of the next request. The fields may replace those of the envelope.
    std::string Compose(std::string_view action, const boost::json::object& fields = {});
    // One message; null if the connection ends first.
    Json ReadMessage();
    // Gathers events up to the next answer. Gives null if the connection ends first.
    Json Receive();
    Json Ask(std::string_view action, const boost::json::object& fields = {});
};

} // namespace corvane
