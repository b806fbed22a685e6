#pragma once

#include <string>
#include <string_view>

namespace corvane {

class Label;

// A player's name is the player's own writing, shown to others: whatever it holds, it is shown as written and never
// read as text markup, so that a name such as "<color=red>Ace" restyles nothing.
namespace PlayerNames {

// The label shows the name alone, as written.
void Show(Label& label, std::string_view name);
// The name inside a text that carries tags of its own: each angle bracket of the name is shown as it is.
std::string InRichText(std::string_view name);

} // namespace PlayerNames
} // namespace corvane
