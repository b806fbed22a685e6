#pragma once

#include "local_server/game/turn.h"

namespace corvane {

class GameServer;

// Pilots whom the server plays itself, so that a new player has someone to befriend and to trade gifts with. They
// exist from the server's first start, and nobody can sign in to them.
namespace Rivals {

inline constexpr std::string_view Names[] = {"Vega", "Orion", "Lyra"};

// Makes those that are missing.
void Seed(GameServer& game, AccountStore& store);
// A rival accepts at once, and sends a gift with its thanks.
void OnInvited(Turn& turn, int32_t rival);

} // namespace Rivals

} // namespace corvane
