#pragma once

#include <filesystem>

namespace corvane {

// What the game server shows in a TLS handshake: a certificate for the loopback address, signed by an authority that
// was made for it alone. The authority's key is never stored, so trusting it vouches for nothing else.
struct Certificates {
    std::filesystem::path Authority; // What a client has to trust.
    std::filesystem::path Server;    // The certificate and its key.

    // Makes them if they are not in the folder yet.
    static Certificates In(const std::filesystem::path& folder);
};

} // namespace corvane
