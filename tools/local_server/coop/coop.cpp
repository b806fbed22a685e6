/*
 * Carries a flight of two players from the invitation to the start. Invitations are kept by id in
 * turn.Coops(), which the players share, and a player id of 0 in one means that there is nobody in
 * that role. Invite clears out old invitations, looks for a partner among the players online,
 * stores the new invitation and tells both sides. Find looks one up by its id, and Record turns it
 * into the form that the clients get. StartBoth needs an invitation with its assistant set, and
 * starts and charges the mission for each of the two.
 */
#include "local_server/coop/coop.h"

#include "game/ground/connection/requests/mission_requests.h"
#include "game/model/modes/mode_config.h"
#include "local_server/economy/limits/limits.h"
#include "local_server/economy/shop/prices.h"
#include "local_server/modes/challenges.h"
#include "local_server/modes/team_up.h"
#include "local_server/social/profiles.h"

#include <algorithm>

namespace corvane {
namespace Coop {
namespace {

// Any role counts, also that of an invitee who has not answered. Invite asks this after it has
// erased the old invitations, so those that ran out keep nobody from being invited.
bool IsInAnother(Turn& turn, int32_t uid) {
    return std::ranges::any_of(turn.Coops(), [uid](const auto& entry) {
        const CoopInvitation& other = entry.second;
        return other.Starter == uid || other.Invitee == uid || other.Assistant == uid;
    });
}

} // namespace

// Runs the start once as the starter and once as the assistant by switching the player that the
// turn acts for. The point is checked before the first switch, so an unknown one is refused with
// the turn still acting for its own player.
void StartBoth(Turn& turn, const CoopInvitation& invitation) {
    const Ptr<ModeConfig> mode = ConfigId<ModeConfig>(invitation.Mode).Load();
    const Ptr<ModePointConfig> point = mode ? mode->GetPoint(invitation.Point) : nullptr;
    Require(point != nullptr, "There is no such point");
    const Ptr<ShopItemConfigPrice>& own = point->Price;
    // A price on the point goes before that of the mode, and a point whose price is absent or
    // blank falls back to the mode's. The mode cannot be null here, since a point was found in it.
    const Ptr<ShopItemConfigPrice>& price = own && own->HasPrice() ? own : mode->Price;
    // ActFor returns the player that the turn acted for until now, which is kept to be restored at
    // the end.
    const int32_t before = turn.ActFor(invitation.Starter);
    for (const auto& [uid, ship] : {std::pair(invitation.Starter, invitation.StarterShip),
                                    std::pair(invitation.Assistant, invitation.AssistantShip)}) {
        turn.ActFor(uid);
        const MissionInfoReference mission{.config = ResourceId(invitation.Mode),
                                           .point = invitation.Point,
                                           .complexity = invitation.Complexity,
                                           .ship = ResourceId(ship)};
        Challenges::Start(turn, mission);
        // Only the assistant can fly free, and only with the same point done at this complexity or
        // above: one done at complexity 1 does not count for a mission at 2. The starter pays even
        // for a point already cleared.
        const bool cleared =
            uid == invitation.Assistant &&
            std::ranges::any_of(OrEmpty(turn.Me().Model().modes), [&](const ServerData::Mode& record) {
                return record.config == mission.config &&
                       std::ranges::any_of(OrEmpty(record.points), [&](const auto& done) {
                           return done->number == mission.point && done->complexity >= mission.complexity;
                       });
            });
        if (price && price->HasPrice() && !cleared)
            Prices::Pay(turn, *Prices::Real(turn, *price, 1), 1);
        Limits::ResetGameplay(turn);
    }
    // Without this the rest of the turn would go on acting for the assistant, the last one in the
    // loop.
    turn.ActFor(before);
}

// The pointer leads into the shared table and is null for an unknown id. Do not keep it across a
// call to Invite, which erases entries.
CoopInvitation* Find(Turn& turn, uint64_t id) {
    const auto found = turn.Coops().find(id);
    return found == turn.Coops().end() ? nullptr : &found->second;
}

ServerData::Coop Record(Turn& turn, const CoopInvitation& invitation) {
    ServerData::Coop record;
    record.id = invitation.Id;
    record.mode = ResourceId(invitation.Mode);
    record.point = invitation.Point;
    record.complexity = invitation.Complexity;
    record.starter = PlayerId(invitation.Starter);
    record.starterInfo = PublicProfile(turn, invitation.Starter, false);
    // Until somebody has joined, the assistant's profile stays unset. The invitee is not shown in
    // the record at all.
    if (invitation.Assistant != 0)
        record.assistantInfo = PublicProfile(turn, invitation.Assistant, false);
    record.expire = invitation.Expire;
    record.coopType = CoopType::World;
    // A raid's invitation shows whose carrier it flies against and what it yields, as the starter's briefing did.
    if (const std::optional<FindCarrierData>& carrier = invitation.Carrier)
        record.CarrierMission = server_data::CarrierMissionDescription{
            .StartMissionCarrierData =
                server_data::StartMissionCarrierData{.CarrierDescriptor = carrier->CarrierDescriptor,
                                                     .CarrierOwner = carrier->CarrierOwner},
            .CarrierMissionInfo = server_data::CarrierMissionInfo{.Gold = carrier->Gold,
                                                                  .TechPoints = carrier->TechPoint,
                                                                  .CarrierOwnerRating = carrier->CarrierRating,
                                                                  .CarrierOwnerName = carrier->NickName,
                                                                  .CarrierOwnerAvatar = carrier->Avatar,
                                                                  .Country = carrier->Country}};
    return record;
}

// The second player is the assistant once there is one, and before that the invitee. With neither,
// only the starter's account gets the push.
void PushToBoth(Turn& turn, const CoopInvitation& invitation, const std::function<void(Account&)>& push) {
    push(turn.AccountOf(invitation.Starter));
    if (const int32_t partner = invitation.Assistant != 0 ? invitation.Assistant : invitation.Invitee; partner != 0)
        push(turn.AccountOf(partner));
}

// Takes the invitation by value because it fills in the invitee on its own copy; the caller's copy
// does not show who was chosen.
void Invite(Turn& turn, CoopInvitation invitation) {
    // An invitation that has run out ends here; so does the starter's earlier one, of which its partner is told.
    std::erase_if(turn.Coops(), [&](const auto& entry) {
        const CoopInvitation& old = entry.second;
        // Tested before the starter, so an invitation that has run out goes without a word to its
        // partner, even when it is this starter's own. One that expires exactly now counts as run
        // out.
        if (old.Expire <= turn.Now)
            return true;
        if (old.Starter != invitation.Starter)
            return false;
        if (const int32_t partner = old.Assistant != 0 ? old.Assistant : old.Invitee; partner != 0) {
            CoopRejectedEventResponse rejected;
            rejected.Data = {.Cause = CoopRejectType::Reject, .Id = old.Id};
            turn.AccountOf(partner).Push(rejected);
        }
        return true;
    });
    // Only a player who may join it: the join of a team-up tier whose story point the player has not cleared at Hard
    // is refused, and would hold the flight until its invitation runs out.
    const auto& mayBeInvited = turn.Options().MayBeInvited;
    // Takes the first player online who passes every test, and an unset MayBeInvited lets everyone
    // through. If nobody passes, the invitation is stored all the same with its invitee unchanged.
    for (const int32_t uid : turn.Online())
        if (uid != invitation.Starter && !turn.Store().IsRival(uid) && !IsInAnother(turn, uid) &&
            (!mayBeInvited || mayBeInvited(uid)) &&
            TeamUp::MayJoin(turn, uid, invitation.Mode, invitation.Point, invitation.Complexity)) {
            invitation.Invitee = uid;
            break;
        }
    // Stored only after the search, so that the shared entry carries the chosen invitee, whom
    // PushToBoth and IsInAnother read from it.
    turn.Coops()[invitation.Id] = invitation;
    // The starter hears of its own flight as a change, before the answer: as an invitation the lobby would offer the
    // starter its own flight.
    CoopChangedEventResponse own;
    own.Data = Record(turn, invitation);
    turn.AccountOf(invitation.Starter).Push(own);
    // The invitee gets the same record as the starter, but in an invitation event, which is what
    // makes the lobby offer the flight.
    if (invitation.Invitee != 0) {
        CoopInviteEventResponse event;
        event.Data = Record(turn, invitation);
        turn.AccountOf(invitation.Invitee).Push(event);
    }
}

} // namespace Coop
} // namespace corvane
