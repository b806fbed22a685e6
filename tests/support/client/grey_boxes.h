#pragma once

#include <string>
#include <vector>

namespace corvane {

// The item slots on the screen that show no picture of what they hold: grey boxes, where the slot's record names no
// picture. A slot that shows its loot box still closed is drawn by the box. Each is named by its path.
std::vector<std::string> GreyBoxes();

} // namespace corvane
