/*
 * Keeps a second account of what each player should own, built from the server's stored turns, to
 * be compared with a real wallet. A player's book starts from the wallet given at the beginning
 * and gathers the deltas of each turn that is not a repeat. The public calls that touch the shared
 * maps take one lock.
 */
#include "soak/books.h"

namespace corvane {

// Takes no lock itself, so it is called with the lock held. The starting wallet is copied at the
// player's first change; a Begin after that does not reach the book.
Books::Wallet& Books::Of(int32_t uid) {
    const auto start = _start.find(uid);
    return _books.try_emplace(uid, start == _start.end() ? Wallet() : start->second).first->second;
}

void Books::Begin(int32_t uid, const Wallet& start) {
    const std::scoped_lock lock(_lock);
    // The first start given for a player stands; a second one is ignored.
    _start.try_emplace(uid, start);
}

void Books::Record(const StoredTurn& turn) {
    const std::scoped_lock lock(_lock);
    if (turn.FreshStart)
        ++_starts[turn.Uid];
    // A request counts once per player and start. Request 5 seen twice is a repeat the second
    // time, but after a fresh start it is applied again. Turns with request 0 are not checked.
    if (turn.RequestId != 0 && !_applied.emplace(turn.Uid, _starts[turn.Uid], turn.RequestId).second) {
        ++_repeats;
        return;
    }
    for (const StoredTurn::Change& change : turn.Changes)
        Of(change.Uid)[{change.Of, change.Id}] += change.Delta;
}

Books::Wallet Books::Expected(int32_t uid) const {
    const std::scoped_lock lock(_lock);
    if (const auto found = _books.find(uid); found != _books.end())
        return found->second;
    const auto start = _start.find(uid);
    return start == _start.end() ? Wallet() : start->second;
}

std::map<Books::Key, std::pair<int64_t, int64_t>> Books::Differences(int32_t uid, const Wallet& wallet) const {
    // Expected takes the lock and returns a copy, so the comparison runs without it.
    const Wallet expected = Expected(uid);
    std::map<Key, std::pair<int64_t, int64_t>> differences;
    const auto at = [](const Wallet& of, const Key& key) {
        const auto found = of.find(key);
        return found == of.end() ? int64_t{0} : found->second;
    };
    // Goes through both wallets, so that a key held by one side alone is seen too. A missing key
    // counts as 0: expected 5 against nothing gives {5, 0}, while 0 against nothing is no
    // difference.
    for (const Wallet* side : {&expected, &wallet})
        for (const auto& [key, ignored] : *side)
            if (at(expected, key) != at(wallet, key))
                differences[key] = {at(expected, key), at(wallet, key)};
    return differences;
}

std::string Books::Name(const Key& key) {
    using Of = StoredTurn::Holding;
    // Stands for Currency, whose case just breaks; {Item, 7} becomes "item 7".
    const char* kind = "currency";
    switch (key.first) {
    case Of::Currency: break;
    case Of::Item: kind = "item"; break;
    case Of::ItemLevels: kind = "item levels"; break;
    case Of::ItemRanks: kind = "item ranks"; break;
    case Of::Platforms: kind = "platforms"; break;
    case Of::PlatformEnergy: kind = "platform energy"; break;
    }
    return std::string(kind) + " " + std::to_string(key.second);
}

int Books::Repeats() const {
    const std::scoped_lock lock(_lock);
    return _repeats;
}

} // namespace corvane
