#pragma once

#include "local_server/core/turn.h"

namespace corvane {

class ItemConfig;

// The player's items on the server. Ids count from 1, since 0 empties a slot. A stacking config has one record that
// carries the count; any other has one record for each piece. Every change pushes "ItemChanged" with the whole record,
// and a used-up record is pushed with a count of 0, taken out of its slot and dropped.
namespace Inventory {

// The record of a new piece at level, at the lowest rank that reaches the level.
ServerData::Item MakeItem(const ItemConfig& config, ItemId id, int32_t count, int32_t level, DateTime now);

// Adds the pieces to the model without pushing: for a new account.
void Add(ServerData& model, const ItemConfig& config, int32_t count, int32_t level, DateTime now);

// Adds count pieces of the config, which must be an item's. A single config is held at most once.
void Grant(Turn& turn, ResourceId config, int32_t count, int32_t level = 1);

// Takes count pieces of the config. Refuses, and changes nothing, when the player has fewer.
void Take(Turn& turn, ResourceId config, int32_t count);

// Pushes "ItemChanged" with the whole record; delta is the change of its count.
void Push(Turn& turn, const ServerData::Item& item, int32_t delta);
// How many pieces of the config the player holds.
int32_t Count(const ServerData& model, ResourceId config);

} // namespace Inventory
} // namespace corvane
