#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace corvane {

// One of two client processes up together against one running local server, which befriend each other and trade a
// gift by taps through the friends screens. Its progress goes to the standard output as lines "friends-pair NAME
// VALUE":
//
//     friends-pair uid 17              signed in, with the friends screen's list loaded
//     friends-pair name Pilot17        its own nickname
//
// Player 1 then waits for "invite NAME" on its input and invites that pilot from the add-friend screen; player 2
// watches its list for the invitation and accepts it there; player 1 then sends a gift from the gifts tab, which
// player 2 collects:
//
//     friends-pair invited 1           player 1: "Invitation sent." was shown
//     friends-pair accepted 1          player 2: the inviter is its friend
//     friends-pair friends 1           player 1: the invited pilot is its friend
//     friends-pair sent 1              player 1: the gift has gone, and the send button with it
//     friends-pair gifts x1            player 2: what its gifts tab counted before collecting
//     friends-pair collected 1         player 2: the collect button has gone, and "Nothing to collect" is shown
//     friends-pair done 1
//
// Whatever goes wrong on the way fails the running test, and the last line is then missing.
namespace FriendsSide {

struct Setup {
    std::string ServerUrl;
    int Player = 1; // 1 invites, 2 is invited.
    std::filesystem::path DataRoot;
    // The server's clock at the launch, which the device's follows; 0 for the system's.
    int64_t UnixTime = 0;
};

inline constexpr std::string_view Prefix = "friends-pair ";

void Play(const Setup& setup);

} // namespace FriendsSide
} // namespace corvane
