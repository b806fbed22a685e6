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
    for (const StoredTurn::Change& change : turn.Currencies)
        Of(change.Uid)[change.Currency] += change.Delta;
}

Books::Wallet Books::Expected(int32_t uid) const {
    const std::scoped_lock lock(_lock);
    const auto found = _books.find(uid);
    return found == _books.end() ? _start : found->second;
}

std::map<uint32_t, std::pair<int64_t, int64_t>> Books::Differences(int32_t uid, const Wallet& wallet) const {
    const Wallet expected = Expected(uid);
    std::map<uint32_t, std::pair<int64_t, int64_t>> differences;
    const auto at = [](const Wallet& of, uint32_t currency) {
        const auto found = of.find(currency);
        return found == of.end() ? int64_t{0} : found->second;
    };
    for (const Wallet* side : {&expected, &wallet})
        for (const auto& [currency, ignored] : *side)
            if (at(expected, currency) != at(wallet, currency))
                differences[currency] = {at(expected, currency), at(wallet, currency)};
    return differences;
}

int Books::Repeats() const {
    const std::scoped_lock lock(_lock);
    return _repeats;
}

} // namespace corvane
