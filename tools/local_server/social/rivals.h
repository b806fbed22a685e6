#pragma once

#include "game/ground/connection/data/carrier_descriptor.h"
#include "local_server/core/turn.h"

namespace corvane {

// Pilots whom the server plays itself, so that a new player has someone to befriend, to trade gifts with and to raid.
// Each comes into being when a player first looks for it by name, so that players still count from 1; nobody can sign
// in to them. Each flies the sample's full carrier: every platform on its stage, with its devices and turrets. A
// revenge on a rival's raid flies against the carrier that the matchmaking matches to the avenger instead
// (Raids::RaiderOf).
namespace Rivals {

inline constexpr std::string_view Names[] = {"Vega", "Orion", "Lyra"};

// The rival of that nickname, made if it is missing; 0 for a name that is no rival's.
int32_t Find(Turn& turn, std::string_view nickname);
// The core level of a rival's carrier, which its turrets' strength follows.
inline constexpr int16_t CarrierCoreLevel = 4;
// The sample's full carrier as a raid flies it, which the tournament's bots fly too.
CarrierDescriptor FullCarrierDescriptor();
// A rival accepts at once, and sends a gift with its thanks.
void OnInvited(Turn& turn, int32_t rival);

} // namespace Rivals

} // namespace corvane
