#include "soak/books.h"

namespace corvane {

Books::Wallet& Books::Of(int32_t uid) {
    return _books.try_emplace(uid, _start).first->second;
}

void Books::Begin(const Wallet& start) {
    const std::scoped_lock lock(_lock);
    if (!std::exchange(_begun, true))
        _start = start;
}

void Books::Record(const StoredTurn& turn) {
    const std::scoped_lock lock(_lock);
    if (turn.FreshStart)
        ++_starts[turn.Uid];
    if (turn.RequestId != 0 && !_applied.emplace(turn.Uid, _starts[turn.Uid], turn.RequestId).second) {
        ++_repeats;
        return;
    }
    for (const StoredTurn::Change& change : turn.Changes)
        Of(change.Uid)[{change.Of, change.Id}] += change.Delta;
}

Books::Wallet Books::Expected(int32_t uid) const {
    const std::scoped_lock lock(_lock);
    const auto found = _books.find(uid);
    return found == _books.end() ? _start : found->second;
}

std::map<Books::Key, std::pair<int64_t, int64_t>> Books::Differences(int32_t uid, const Wallet& wallet) const {
    const Wallet expected = Expected(uid);
    std::map<Key, std::pair<int64_t, int64_t>> differences;
    const auto at = [](const Wallet& of, const Key& key) {
        const auto found = of.find(key);
        return found == of.end() ? int64_t{0} : found->second;
    };
    for (const Wallet* side : {&expected, &wallet})
        for (const auto& [key, ignored] : *side)
            if (at(expected, key) != at(wallet, key))
                differences[key] = {at(expected, key), at(wallet, key)};
    return differences;
}

std::string Books::Name(const Key& key) {
    using Of = StoredTurn::Holding;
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
