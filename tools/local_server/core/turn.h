#pragma once

#include "game/ground/connection/resource_id.h"
#include "game/ground/connection/serialization/request_serializer.h"
#include "local_server/core/account.h"
#include "local_server/core/backend.h"

#include <functional>

namespace corvane {

// Thrown by a handler to answer "error" with this text. All that the turn has changed and pushed is undone.
class Refusal : public Error {
public:
    using Error::Error;
};

// Thrown by the handler of a co-op step to answer the step's own false status with this text, as a step that was not
// carried out, where "error" would ask the player to restart. The turn is undone as for any refusal.
class StepRefusal : public Refusal {
public:
    using Refusal::Refusal;
};

inline void Require(bool condition, const char* refusal) {
    if (!condition)
        throw Refusal(refusal);
}

// One change to the world, made on behalf of one player at one instant: all of it is stored, or none.
class Turn {
public:
    // A serialized event, and whom it is for.
    struct Delivery {
        int32_t Uid;
        std::string Message;
    };

    Turn(Backend& backend, const IRequestSerializer& serializer, int32_t uid);

    const DateTime Now;

    Account& Me() { return AccountOf(_uid); }
    // Makes another player the one acted for, as a co-op start does for both of its players, and gives the one acted
    // for until then.
    int32_t ActFor(int32_t uid) {
        AccountOf(uid);
        return std::exchange(_uid, uid);
    }
    // Refuses if there is no such player.
    Account& AccountOf(int32_t uid);
    AccountStore& Store() { return _backend.Store; }
    // The invitations that are gathering, and who is signed in. Nothing here is undone by a refusal.
    std::map<uint64_t, CoopInvitation>& Coops() { return _backend.Coops; }
    std::map<std::string, RelayFlight>& CoopRooms() { return _backend.CoopRooms; }
    std::map<int32_t, CoopBattle>& CoopBattles() { return _backend.CoopBattles; }
    const ServerOptions& Options() const { return _backend.Options; }
    std::vector<int32_t> Online() const { return _backend.Online ? _backend.Online() : std::vector<int32_t>(); }

    // Gives the events that were pushed, in order.
    std::vector<Delivery> Commit();

    // For the books of a test (ServerOptions::OnStored): the request that the turn answers, and each change to a
    // currency of the player acted for.
    void Answers(const IRequest& request, bool keptForRepeats, bool freshStart = false);
    void Counted(ResourceId currency, int32_t delta);

    // Pushes that wait, each to be numbered and kept only when it is called.
    using HeldPushes = std::vector<std::function<void()>>;
    // While `held` is set, what the accounts push waits in it instead, so that an event pushed meanwhile goes out
    // first. Gives the one that was set before, to be set again after.
    HeldPushes* Hold(HeldPushes* held) { return std::exchange(_held, held); }

private:
    friend class Account;

    Backend& _backend;
    const IRequestSerializer& _serializer;
    int32_t _uid;
    Database::Transaction _transaction;
    std::map<int32_t, Account> _accounts;
    std::vector<Delivery> _deliveries;
    HeldPushes* _held = nullptr;
    StoredTurn _stored;
};

} // namespace corvane
