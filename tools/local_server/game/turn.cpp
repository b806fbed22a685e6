/*
 * Runs one request in a store transaction: accounts open on first use, and Commit saves them
 * before the transaction commits, then hands over the deliveries.
 */
#include "local_server/game/turn.h"

namespace corvane {

Turn::Turn(Backend& backend, const IRequestSerializer& serializer, int32_t uid)
    : Now(backend.Clock.Now()),
      _backend(backend),
      _serializer(serializer),
      _uid(uid),
      _transaction(backend.Store.Begin()) {}

// Later calls return the same Account, so changes gather in one place.
Account& Turn::AccountOf(int32_t uid) {
    Require(_accounts.contains(uid) || Store().Exists(uid), "There is no such player");
    return _accounts.try_emplace(uid, *this, uid).first->second;
}

std::vector<Turn::Delivery> Turn::Commit() {
    for (auto& [uid, account] : _accounts)
        account.Save();
    _transaction.Commit();
    return std::move(_deliveries);
}

} // namespace corvane
