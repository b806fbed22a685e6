#pragma once

#include <cstdint>
#include <filesystem>

namespace corvane {

// What is fixed for one run of the local server.
struct ServerOptions {
    static constexpr const char* Address = "127.0.0.1";

    std::filesystem::path Package; // The compiled content. Only read.
    std::filesystem::path DataDir; // The accounts and the certificate.
    std::filesystem::path Packs;   // What is served under /packs/. Empty means the package's Host folder.
    uint16_t Port = 0;             // Of the login service; 0 picks a free one.

    std::filesystem::path PacksFolder() const { return Packs.empty() ? Package / "Host" : Packs; }
};

} // namespace corvane
