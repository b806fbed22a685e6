#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

// What the client holds of the player's state, one line for each currency, item, limit, game event, chest of a chest
// queue, chest offer and the profile, in a fixed order: two mirrors agree when their texts are equal. Previews and
// emptied items, which a fresh login does not bring, are left out. Limits exist once they are asked for: every limit of
// the sample's folder is asked, and these as well.
std::string DescribeMirror(const std::vector<uint32_t>& limits = {});

} // namespace corvane
