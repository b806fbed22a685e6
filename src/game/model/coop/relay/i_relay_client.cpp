/*
 * Builds a room's one-line log text, by rising actor number, such as "Room 'a' 1/2 players: #1
 * master #2 away".
 */
#include "game/model/coop/relay/i_relay_client.h"

#include <fmt/format.h>

namespace corvane {

std::string RelayRoom::ToString() const {
    std::string text = fmt::format("Room '{}' {}/{} players:", Name, PlayerCount, MaxPlayers);
    for (const auto& [actor, player] : Players)
        text += fmt::format(" #{}{}{}", actor, player.IsMasterClient ? " master" : "", player.IsActive ? "" : " away");
    return text;
}

} // namespace corvane
