#pragma once

#include "local_server/server_options.h"

#include <map>
#include <utility>

namespace corvane {

// What a player holds of items and platforms, counted as a test's books count it (StoredTurn::Holding); currencies are
// counted by the wallet as they change, refills included.
using Holdings = std::map<std::pair<StoredTurn::Holding, uint32_t>, int64_t>;

Holdings ItemsAndPlatformsOf(const ServerData& model);

// What differs from one to the other, for that player.
void AddDifferences(int32_t uid, const Holdings& before, const Holdings& after, std::vector<StoredTurn::Change>& to);

} // namespace corvane
