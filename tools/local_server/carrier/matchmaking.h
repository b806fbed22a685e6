#pragma once

#include "game/ground/connection/data/find_carrier_data.h"
#include "local_server/core/turn.h"

#include <optional>

namespace corvane {

struct FakeCarrierDescriptor;

// The opponents of raids. No other player's carrier is matched: a search offers one of the made-up carriers of the
// raid point's options, owned by a generated player, and no rating is computed. One raid may be flown on each offer.
namespace Matchmaking {

// Generated players have ids from this one downward, clear of the invalid id and the ids with a meaning of their own.
inline constexpr int32_t FirstGeneratedPlayer = -3;

// A carrier for a raid on that point at that complexity: of the point's made-up carriers, those of the complexity
// (all of them when none is), and among them the strongest whose core level the player has reached, else the
// weakest. It stays attackable for MatchmakingTime. The point is a raid point of a mode that the game lists: a carrier
// mode's, or one among the points of another mode, as the story has; a revenge or a practice attack finds nothing.
// Refuses any other mode or point. A point that offers no carrier finds none: that is an answer, not an error.
// The carrier is kept as the player's offer, in place of the one before.
std::optional<FindCarrierData> Find(Turn& turn, ResourceId mode, int32_t point, int32_t complexity);
// The carrier that the game's carrier mode would match to the player whatever the complexity: of its raid point's
// made-up carriers, the strongest whose core level the player has reached, else the weakest. The rivals who raid a
// player stand for players of about its own strength, so this is the carrier that it finds when it takes revenge.
// None when the game has no carrier mode or its point offers no carrier.
std::optional<CarrierDescriptor> MatchedCarrier(Turn& turn);
// The offer of the player's last search, which a raid takes; refuses when there is none or it has expired.
FindCarrierData TakeOffer(Turn& turn);
// The carrier that a made-up descriptor describes: its platforms on the stages in list order, from 0, at level 1.
CarrierDescriptor CarrierOf(const FakeCarrierDescriptor& fake, int32_t coreLevel);
// The name that the game gives the generated player of that id, as the client's social part names it.
std::string NameOf(int32_t generatedPlayer);
// What a raid log tells of the generated player of that id: its name, and the avatar and flag drawn for it.
ServerData::PlayerData ProfileOf(int32_t generatedPlayer);

} // namespace Matchmaking
} // namespace corvane
