/*
 * Carries a turn from the opening of its store transaction to the commit. Accounts are added as
 * they are asked for, changed in memory and saved together at the end, when the gathered events
 * are handed over.
 */
#include "local_server/core/turn.h"

namespace corvane {

Turn::Turn(Backend& backend, const IRequestSerializer& serializer, int32_t uid)
    : Now(backend.Clock.Now()),
      _backend(backend),
      _serializer(serializer),
      _uid(uid),
      _transaction(backend.Store.Begin()) {
    _stored.Uid = uid;
}

Account& Turn::AccountOf(int32_t uid) {
    Require(_accounts.contains(uid) || Store().Exists(uid), "There is no such player");
    // A map never moves its elements, so references to accounts given out earlier stay valid when
    // another player's is added.
    return _accounts.try_emplace(uid, *this, uid).first->second;
}

std::vector<Turn::Delivery> Turn::Commit() {
    // The saves must come before the commit to be part of the same transaction.
    for (auto& [uid, account] : _accounts)
        account.Save();
    _transaction.Commit();
    // A request's turn is stored only with the request's answer, which may still find the disk full.
    if (const auto& hear = _backend.Options.OnStored)
        _backend.Store.AfterCommit([&hear, stored = _stored] { hear(stored); });
    return std::move(_deliveries);
}

void Turn::Answers(const IRequest& request, bool keptForRepeats, bool freshStart) {
    _stored.RequestId = keptForRepeats ? request.requestId : 0;
    _stored.Action = request.request;
    _stored.FreshStart = freshStart;
}

void Turn::Counted(ResourceId currency, int32_t delta) {
    if (_backend.Options.OnStored && delta != 0)
        _stored.Changes.push_back({.Uid = _uid, .Id = currency.Id, .Delta = delta});
}

} // namespace corvane
