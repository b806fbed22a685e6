#pragma once

#include <span>
#include <string_view>

namespace corvane {

class FlyingClient;

// A screen or window that `make shots` opens by its template, as the lobby's entries and rules open it.
struct Opened {
    std::string_view Template;
    bool IsScreen;
};

std::span<const Opened> ShotScreens();

// Opens it from the lobby, waits until it is open and takes input, and closes it again; throws if it does not open,
// or if anything failed on the way.
void VisitScreen(FlyingClient& client, const Opened& what);

// Opens each screen and window of the lobby's day that `screen_open` opens, as it opens them, and closes it again;
// throws as that does.
void VisitEveryScreen(FlyingClient& client);

} // namespace corvane
