#pragma once

#include "local_server/core/turn.h"

namespace corvane {

// The player's currencies on the server. A refilling currency is first brought up to date by the client's own
// formulas, and its event time moves to the second at which its last whole unit was made, so no part of a unit is lost.
namespace Wallet {

// Generation that never stops is sent as this many Unix seconds: a time of 0 would stop it.
inline constexpr int64_t NeverSeconds = 2147483646;

// The refill records of a new account, counting from now.
void AddGenerators(ServerData& model, DateTime now);

// Adds delta, which may be negative. Refuses what would go below 0 or overflow, and then changes nothing. Pushes
// "CurrencyChanged" and then, for a refilling currency, "GeneratorChanged".
int32_t Change(Turn& turn, ResourceId currency, int32_t delta);

// The count now, with what its refill has made.
int32_t Count(Turn& turn, ResourceId currency);

// The same, and pushes "CurrencyChanged" when the refill made something. For a refill whose record is pushed next: the
// client counts the refill from the record's event time on top of the balance that it was last told, so a record
// moved on past units that the client never heard of would take them from its count.
int32_t CountAndTell(Turn& turn, ResourceId currency);

} // namespace Wallet
} // namespace corvane
