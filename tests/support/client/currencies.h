#pragma once

#include "game/ground/content/configs/config_link.h"

#include <cstdint>
#include <string_view>

namespace corvane {

class ClientDriver;
class CurrencyConfig;

// The player's currency of that short name; none when the player has no such currency.
ConfigId<CurrencyConfig> CurrencyNamed(std::string_view name);

// Adds to the player's currency through the server's cheat, as a purchase or a reward would, and waits for the
// answer. The server must allow cheats.
void AddCurrency(ClientDriver& client, ConfigId<CurrencyConfig> currency, int32_t count);
void AddCurrency(ClientDriver& client, std::string_view currency, int32_t count);

// Gives the player count of the item (a ship, a drone, a card) through the server's cheat, and waits for the answer.
void AddItem(ClientDriver& client, ResourceId item, int32_t count = 1);

// What the client holds of the currency of that short name.
int32_t HeldCurrency(std::string_view currency);
// What the server keeps of it for the signed-in player.
int32_t CurrencyOnServer(ClientDriver& client, std::string_view currency);

} // namespace corvane
