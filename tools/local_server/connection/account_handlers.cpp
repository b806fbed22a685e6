// The identities that open an account, and its deletion.

#include "game/ground/connection/requests/session_requests.h"
#include "local_server/core/handlers.h"
#include "local_server/quests/quests.h"

namespace corvane {
namespace {

// Shared by the handlers whose requests carry a type and a user id. A missing user id and an empty
// one are refused alike, so the dereference below has a value to read.
Identity IdentityIn(const auto& request) {
    Require(!OrEmpty(request.userId).empty(), "The user id is empty");
    return {request.type, *request.userId};
}

// The list is made present before the loop, so an account with no identity of the requested type
// answers with an empty list and not with an absent one.
void ShowEntryPoints(Turn& turn, const ShowEntryPointsRequest& request, ShowEntryPointsResponse& answer) {
    answer.Response.emplace();
    for (const Identity& identity : turn.Store().IdentitiesOf(turn.Me().Uid())) {
        if (identity.Network == request.type)
            answer.Response->push_back({.Type = identity.Network, .UserId = identity.UserId});
    }
}

// The answer is the uid of the account that holds the identity, or 0 when nobody does.
// AppendEntryPoint relies on the same 0.
void CheckEntryPoint(Turn& turn, const CheckEntryPointRequest& request, CheckEntryPointResponse& answer) {
    answer.Uid = turn.Store().OwnerOf(IdentityIn(request));
}

// Knowing a user id is the right to it, so force may take it from another account.
void AppendEntryPoint(Turn& turn, const AppendEntryPointRequest& request, AppendEntryPointResponse& answer) {
    const Identity identity = IdentityIn(request);
    // Read before the link is made: afterwards the owner is this account either way, and an
    // identity appended a second time would count as a new social login.
    const bool wasMine = turn.Store().OwnerOf(identity) == turn.Me().Uid();
    if (request.force || turn.Store().OwnerOf(identity) == 0)
        turn.Store().Link(turn.Me().Uid(), identity);
    // The owner is asked for again, so the answer tells the outcome. Without force, an identity
    // that belongs to account 7 stays there and the answer carries 7.
    answer.response = {.Uid = turn.Store().OwnerOf(identity)};
    if (!wasMine && answer.response->Uid == turn.Me().Uid())
        Quests::CountSocialLogin(turn, identity.Network);
}

void RemoveEntryPoint(Turn& turn, const RemoveEntryPointRequest& request, RemoveEntryPointResponse&) {
    const Identity identity = IdentityIn(request);
    Require(turn.Store().OwnerOf(identity) == turn.Me().Uid(), "The entry point is not this account's");
    turn.Store().Unlink(identity);
    // Asked after the unlinking, so that the identity just removed is not counted among the ways
    // in.
    Require(std::ranges::any_of(turn.Store().IdentitiesOf(turn.Me().Uid()), &Identity::OpensAccount),
            "The account would have no way in");
}

// No event announces these two: the client restarts on the answer.
void CreateDeletion(Turn& turn, const CreateAccountDeletionRequest& request, CreateAccountDeletionResponse&) {
    // The ticket is stored as an int32_t, so the range is checked before the cast below. Ticket 0
    // is kept for "no deletion".
    Require(request.ticketId > 0 && request.ticketId <= INT32_MAX, "There is no such ticket");
    Require(request.restoreExpire > 0 && request.restoreExpire < INT32_MAX, "The deadline is no valid time");
    AccountDeletion& deletion = turn.Me().Model().accountDeletion.value();
    deletion.RestoreExpireTime = TimeUtils::FromUnixTime(request.restoreExpire);
    deletion.TicketId = static_cast<int32_t>(request.ticketId);
    // The deadline is held twice, in the player's model and in the store, and both handlers change
    // the two together.
    turn.Store().SetDeletionTime(turn.Me().Uid(), request.restoreExpire);
}

void RemoveDeletion(Turn& turn, const RemoveAccountDeletionRequest& request, RemoveAccountDeletionResponse&) {
    AccountDeletion& deletion = turn.Me().Model().accountDeletion.value();
    Require(request.ticketId == deletion.TicketId, "There is no such ticket");
    // These are the values that a new account starts with, and 0 clears the deadline in the store.
    deletion.RestoreExpireTime = TimeUtils::Epoch;
    deletion.TicketId = 0;
    turn.Store().SetDeletionTime(turn.Me().Uid(), 0);
}

const Handlers handlers(ShowEntryPoints, CheckEntryPoint, AppendEntryPoint, RemoveEntryPoint, CreateDeletion,
                        RemoveDeletion);

} // namespace
} // namespace corvane
