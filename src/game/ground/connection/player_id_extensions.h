#pragma once

#include "game/ground/connection/player_id.h"
#include "game/ground/connection/serialization/json_view.h"

#include <optional>
#include <vector>

namespace corvane {

// Lists of player ids in the hand-written JSON of client data, where an id is a plain number.
namespace PlayerIdExtensions {

// An absent or null node is no player.
PlayerId FromJson(JsonView node);
// A missing list is written as null.
void SerializeArray(const std::optional<std::vector<PlayerId>>& data, JsonBuilder parent, std::string_view name);
// An absent or null node leaves the list as it was.
void DeserializeArray(std::optional<std::vector<PlayerId>>& array, JsonView node);

} // namespace PlayerIdExtensions

} // namespace corvane
