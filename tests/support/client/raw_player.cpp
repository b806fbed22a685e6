/*
 * Plays a client's side of the wire by hand: a login over HTTP yields the port of the game server,
 * and requests and answers then pass over one socket in length-prefixed frames. Ask sends one
 * request and reads until a message without an "event" key comes, storing the events met on the
 * way. The id of the latest event read goes out with the next request, so messages have to be read
 * in their order.
 */
#include "support/client/raw_player.h"

#include "base/error.h"
#include "base/format.h"

#include <zlib.h>

#include <utility>

namespace corvane {
namespace {

// The lowest byte comes first: 0x34 0x12 gives 0x1234, or 4660. No bytes give 0, which ReadMessage
// relies on at the end of a connection.
size_t LittleEndian(std::string_view bytes) {
    size_t number = 0;
    for (size_t at = 0; at < bytes.size(); ++at)
        number |= size_t{static_cast<uint8_t>(bytes[at])} << (8 * at);
    return number;
}

// The payload is a byte of 1, four bytes with the inflated size, then the zlib stream from offset
// 5. A stated size too small for the data makes uncompress fail, and so throws.
std::string Inflate(const std::string& payload) {
    uLongf size = LittleEndian(payload.substr(1, 4));
    std::string body(size, 0);
    const auto* stream = reinterpret_cast<const Bytef*>(payload.data() + 5);
    if (payload[0] != 1 || uncompress(reinterpret_cast<Bytef*>(body.data()), &size, stream, payload.size() - 5) != Z_OK)
        throw FormatError("The server did not send zlib");
    return body;
}

} // namespace

// A payload of 300 bytes gets the prefix 0x2C 0x01.
std::string RawPlayer::Frame(std::string_view payload) {
    return std::string{static_cast<char>(payload.size()), static_cast<char>(payload.size() >> 8)}.append(payload);
}

void RawPlayer::Connect() {
    LoginData =
        boost::json::parse(RawGet(LoginPort, Args("/players/api/v2/auth/?type={0}&userId={1}", Network, UserId)).Body);
    Socket.emplace(LoginData.at_pointer("/gameServer/port").to_number<uint16_t>());
}

RawPlayer::Json RawPlayer::SignIn() {
    Connect();
    // Read before Ask, because an event that arrives ahead of the answer already moves Cm from
    // zero.
    const bool fresh = Cm == 0;
    Json answer = Ask("Login", {{"sid", LoginData.at("session")}, {"udid", Device}});
    if (fresh && answer.at("status") == "ok") {
        Cm = answer.at_pointer("/response/model/lastEvent").to_number<uint64_t>();
        // The raid logs follow the answer of a fresh login, after any raid that the rivals made on the player's
        // return; they are kept apart from the events of the requests.
        for (;;) {
            Summary = ReadMessage();
            if (Summary.is_null())
                break;
            Cm = Summary.at("id").to_number<uint64_t>();
            if (Summary.at("event") == "PvpLogsSummory")
                break;
            Events.push_back(std::exchange(Summary, nullptr));
        }
    }
    return answer;
}

RawPlayer::Json RawPlayer::Restart() {
    // With Cm back at zero, SignIn takes the login for a fresh one and reads the raid logs too.
    Cm = LastRequestId = 0;
    Events.clear();
    return SignIn().at_pointer("/response/model");
}

int32_t RawPlayer::Uid() const {
    return std::stoi(LoginData.at("id").as_string().c_str());
}

std::string RawPlayer::Compose(std::string_view action, const boost::json::object& fields) {
    boost::json::object request{
        {"cm", Cm}, {"request", action}, {"requestId", ++LastRequestId}, {"confirmRequestId", boost::json::array()}};
    for (const auto& [key, value] : fields)
        request[key] = value;
    return Frame('\0' + boost::json::serialize(request));
}

RawPlayer::Json RawPlayer::ReadMessage() {
    const size_t size = LittleEndian(Socket->Read(2));
    const std::string payload = Socket->Read(size);
    // A connection that ends before the length gives a size of 0, and one that ends inside the
    // payload gives too few bytes: both become null.
    if (size == 0 || payload.size() < size)
        return nullptr;
    return boost::json::parse(Inflate(payload));
}

RawPlayer::Json RawPlayer::Receive() {
    for (;;) {
        Json message = ReadMessage();
        if (message.is_null())
            return nullptr;
        if (!message.as_object().contains("event"))
            return message;
        Cm = message.at("id").to_number<uint64_t>();
        Events.push_back(std::move(message));
    }
}

RawPlayer::Json RawPlayer::Ask(std::string_view action, const boost::json::object& fields) {
    Socket->Write(Compose(action, fields));
    return Receive();
}

} // namespace corvane
