#pragma once

#include "local_server/server_options.h"

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <tuple>

namespace corvane {

// The soak's own account of what every player holds, its currencies (keys among them), items and platforms: what a
// new account starts with, and what each turn that the server has stored changed since, where a request counts once
// however often it came. A request that the client sends again after a cut must be answered from what the server
// kept, so a second turn under the same id is a fault; it is counted, and its changes are left out of the books, so
// that they differ from what the server holds.
class Books {
public:
    // By what is held and its id: a currency, an item's config, a platform's stats.
    using Key = std::pair<StoredTurn::Holding, uint32_t>;
    using Wallet = std::map<Key, int64_t>;

    // How a holding reads in a note: "currency 3", "item levels 41".
    static std::string Name(const Key& key);

    // What a new account holds; the first call for it holds. On the server's thread, as is the next.
    void Begin(int32_t uid, const Wallet& start);
    void Record(const StoredTurn& turn);

    // What the books expect of each holding that either side names.
    Wallet Expected(int32_t uid) const;
    // The holdings in which the wallet differs from the books, with what the books expect and what the wallet holds.
    std::map<Key, std::pair<int64_t, int64_t>> Differences(int32_t uid, const Wallet& wallet) const;
    // Turns stored a second time for the same request.
    int Repeats() const;

private:
    Wallet& Of(int32_t uid);

    std::map<int32_t, Wallet> _start;
    mutable std::mutex _lock;
    std::map<int32_t, Wallet> _books;
    // How often each player's mirror has started afresh: the client numbers its requests from 1 again after that.
    std::map<int32_t, int> _starts;
    std::set<std::tuple<int32_t, int, uint32_t>> _applied;
    int _repeats = 0;
};

} // namespace corvane
