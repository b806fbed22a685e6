#pragma once

#include "game/ground/connection/link/frame.h"
#include "game/ground/connection/serialization/request_serializer.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

struct ServerData;

// What one stored turn changed of what the players hold, for a test that keeps its own books.
struct StoredTurn {
    // What a change counts: a currency's balance, the pieces of an item (or the count of a stacking one), the levels
    // and ranks of an item's pieces added up, the platforms of a kind and their energy levels added up.
    enum class Holding : uint8_t { Currency, Item, ItemLevels, ItemRanks, Platforms, PlatformEnergy };

    struct Change {
        int32_t Uid = 0;
        uint32_t Id = 0; // Of the currency, the item's config or the platform's stats.
        int64_t Delta = 0;
        Holding Of = Holding::Currency;
    };

    int32_t Uid = 0; // Whose turn it is.
    // Of the request whose answer the server keeps, for a repeat under the same id; 0 for a turn that no such request
    // asked for, such as a sign-in or the turning of a period.
    uint32_t RequestId = 0;
    std::string Action;
    // A sign-in that starts the player's mirror afresh, after which the client numbers its requests from 1 again.
    bool FreshStart = false;
    // Refills count as they are settled; items and platforms by what the turn stored of each account.
    std::vector<Change> Changes;
};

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
    // What the server's draws start from: the die of a board, what a box holds, the rewards that fall by chance. None
    // draws from a seed of the run's own.
    std::optional<uint64_t> Seed;
    // The server's rivals raid a player's carrier at a fresh sign-in once this many hours have passed since the last
    // raid on it (or since the account was made); 0, never.
    int32_t RivalsRaidAfterHours = 0;
    // Makes a given player out of the content's new account. It runs on the server's thread.
    std::function<void(ServerData&)> ShapeNewAccount;
    // Where the first message of each kind that is read or sent is written down in every form, for the fuzzers'
    // seeds (message_keeper.h); empty, nowhere. Where it is empty the variable KeepMessagesVariable may name one.
    std::filesystem::path KeepsMessagesIn;
    static constexpr const char* KeepMessagesVariable = "CORVANE_KEEP_MESSAGES";

    // For tests only; the server's own program sets neither.
    // A repeated request is applied again, as though its answer had never been kept: the fault that the repeat check
    // is there to prevent.
    bool AppliesRepeatsAgain = false;
    // Hears of every turn once it is stored, on the server's thread.
    std::function<void(const StoredTurn&)> OnStored;
    // Whom a team-up invitation may go to, for a test with other players online beside the pair that it means to
    // fly together; empty, anyone. On the server's thread.
    std::function<bool(int32_t uid)> MayBeInvited;

    std::filesystem::path PacksFolder() const { return Packs.empty() ? Package / "Host" : Packs; }
};

} // namespace corvane
