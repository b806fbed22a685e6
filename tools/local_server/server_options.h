#pragma once

#include "game/server/connection/frame.h"
#include "game/server/serialization/request_serializer.h"

#include <filesystem>
#include <functional>

namespace corvane {

struct ServerData;

// What both ends of the game connection must agree on, since nothing on the wire announces it.
struct WireSetup {
    ServerTransport Transport = ServerTransport::Tcp;
    RequestLengthSize LengthSize = RequestLengthSize::Half;
    RequestSerializer Serializer = RequestSerializer::Json;
};

// What is fixed for one run of the local server.
struct ServerOptions {
    static constexpr const char* Address = "127.0.0.1";

    std::filesystem::path Package; // The compiled content. Only read.
    std::filesystem::path DataDir; // The accounts and the certificate.
    std::filesystem::path Packs;   // What is served under /packs/. Empty means the package's Host folder.
    uint16_t Port = 0;             // Of the login service; 0 picks a free one.
    uint16_t RelayPort = 0;        // Of the co-op relay, over UDP; 0 picks a free one.
    std::optional<WireSetup> Wire; // In place of what the package's ServerConfig says.
    bool AllowsCheats = false;
    // Makes a given player out of the content's new account. It runs on the server's thread.
    std::function<void(ServerData&)> ShapeNewAccount;

    std::filesystem::path PacksFolder() const { return Packs.empty() ? Package / "Host" : Packs; }
};

} // namespace corvane
