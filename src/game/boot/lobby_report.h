#pragma once

#include <string>
#include <string_view>

namespace corvane {

// With this launch setting "true", the client says "lobby" on its standard output at the end of the first frame in
// which its lobby takes taps, and quits: a launch that is timed from outside. The carrier's intro, which a player in a
// hurry taps through, is then taken as seen.
inline constexpr std::string_view ReportLobbySetting = "Debug.ReportLobby";

// The lobby's play screen is current and open, and nothing holds the input or the clicks: a player could tap now.
bool LobbyTakesTaps();

} // namespace corvane
