#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// One life of a client under the soak: the real client with the sample game and no display, in a data folder that
// outlives it, against the soak's server in the process that started it. Its process is corvane-pilot, which holds the
// player's client and the pilot and nothing else. It plays battles and raids, does what the
// game's screens send (purchases in every shop, upgrades, crafts, the carrier's edits, claims, the dice board's rolls,
// chests, the laboratory, the wreckage, the sale of a platform, rerolls, the profile, the friends, the account's links,
// the notices, the card decks, the amulets, the offer wall, promo codes, a resurrection and a long battle's result),
// flies the modes, lets the monkey loose, and reports on its output, one line each, beginning with the prefix:
//     uid N                  signed in; waits for "ok" on its input
//     check NAME=COUNT ...   at rest, its currencies; waits for "ok" on its input
//     battle KIND N          one has ended, of a kind of BattleKinds(), the life's Nth
//     raided                 a rival is to raid its carrier now; waits for "ok" (or "no") on its input
//     distribution           the server is to tell it of a mail campaign now; waits for "ok" (or "no")
//     offerwall              the offer wall's network is to pay into its currency now; waits for "ok" (or "no")
//     rss BATTLES KB HEAP DISPLAY
//                            its resident memory after each battle, the live heap within it and the display's
//                            copies of its textures, in kB
//     mirror ok|differs moves=N
//                            a restart with a fresh login brought what it held, or not, in a check that began after
//                            N moves of the clock
//     quit                   the monkey tapped a way out of the game, which it launches again
//     operation NAME sent    one of the operations that the screens send was answered (or "unsent": the manager
//                            had nothing to send)
//     peak BYTES RESIDENT DISPLAY MOMENT
//                            its memory, with the display's copies of its textures, rose to a new height then
//     note TEXT              what the soak's log should tell, such as why a mode was closed
//     dying WHAT             it kills itself at once, during a download, a save or an operation
//     stuck WHAT             it did not come back, or a step that must end did not
//     tutorials N NAMES      a newcomer's life has played that many tutorials, by their names
//     end                    the life is over, as planned or as "stop" on its input asked
class SoakClient {
public:
    static constexpr std::string_view Prefix = "soak ";

    // The operations that a life may die in, beside "download" and "save": a purchase in each shop
    // ("purchase.<shop>"), an upgrade, an evolution, a craft, the carrier's edits ("carrier.<edit>"), the claims
    // ("claim.<what>"), the dice board's roll, and the rest of docs/soak.md's table, each named as "<screen>.<what>"
    // where a screen has several ("friend.gift", "amulet.complete").
    static const std::vector<std::string>& Operations();
    // The requests that those operations send, by the names that the server counts them by.
    static const std::vector<std::string>& OperationKinds();
    // The battles that a life flies, each started as its screen starts it: the story's ("solo"), a raid, the day's
    // challenges, the patrol, the survey, the tournament and the revenge of a raid on the player's carrier.
    static const std::vector<std::string>& BattleKinds();

    struct Setup {
        std::string ServerUrl;
        std::filesystem::path DataRoot;
        uint64_t Seed = 1;
        // The server's time at the launch, in Unix seconds.
        int64_t UnixTime = 0;
        // The device's time zone, in minutes east of UTC.
        int ZoneMinutes = 0;
        // Plays until "stop" comes on its input, rather than for a few rounds.
        bool Steady = false;
        // Seconds of the client's clock to one of the wall clock's (ClientDriver::Pace).
        double Pace = 1;
        // What the life dies in by its own hand: "download", "save", an operation's name, or nothing.
        std::string Dies;
        // The operations that no life has died in yet, which it dies in instead when its own has nothing to do, and
        // those of them and its own that some life has had answered, so that the server has heard their kind.
        std::vector<std::string> OrDies;
        std::vector<std::string> Answered;
        // Kinds of BattleKinds() that no life has flown yet: the life flies the first of them that it can first.
        std::vector<std::string> Flies;
        // A new player's device and account: the intro's film at the first start and the tutorials, not the rounds.
        bool Newcomer = false;
    };

    // In corvane-pilot, whose exit code its failures make (support/failures.h).
    static void Live(const Setup& setup);
};

} // namespace corvane
