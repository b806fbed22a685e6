#pragma once

#include "local_server/server_options.h"

#include <map>
#include <mutex>
#include <set>
#include <tuple>

namespace corvane {

// The soak's own account of every player's currencies: what a new account starts with, and what each turn that the
// server has stored changed since, where a request counts once however often it came. A request that the client
// sends again after a cut must be answered from what the server kept, so a second turn under the same id is a fault;
// it is counted, and its changes are left out of the books, so that they differ from the server's wallet.
class Books {
public:
    using Wallet = std::map<uint32_t, int64_t>;

    // What every new account holds; the first call holds. On the server's thread, as is the next.
    void Begin(const Wallet& start);
    void Record(const StoredTurn& turn);

    // What the books expect of each currency that either side names.
    Wallet Expected(int32_t uid) const;
    // The currencies in which the wallet differs from the books, with what the books expect.
    std::map<uint32_t, std::pair<int64_t, int64_t>> Differences(int32_t uid, const Wallet& wallet) const;
    // Turns stored a second time for the same request.
    int Repeats() const;

private:
    Wallet& Of(int32_t uid);

    Wallet _start;
    bool _begun = false;
    mutable std::mutex _lock;
    std::map<int32_t, Wallet> _books;
    // How often each player's mirror has started afresh: the client numbers its requests from 1 again after that.
    std::map<int32_t, int> _starts;
    std::set<std::tuple<int32_t, int, uint32_t>> _applied;
    int _repeats = 0;
};

} // namespace corvane
