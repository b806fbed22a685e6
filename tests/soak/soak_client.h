#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace corvane {

// One life of a client under the soak: the real client with the sample game and no display, in a data folder that
// outlives it, against the soak's server in the process that started it. It plays battles, raids and purchases, lets
// the monkey loose, and reports on its output, one line each, beginning with the prefix:
//     uid N                  signed in; waits for "ok" on its input
//     check NAME=COUNT ...   at rest, its currencies; waits for "ok" on its input
//     battle solo|raid       one has ended
//     rss BATTLES KB         its resident memory after each battle
//     mirror ok|differs      a restart with a fresh login brought what it held, or not
//     quit                   the monkey tapped a way out of the game, which it launches again
//     dying WHAT             it kills itself at once, during a download, a save or a purchase
//     stuck WHAT             it did not come back, or a step that must end did not
//     end                    the life is over, as planned or as "stop" on its input asked
class SoakClient {
public:
    static constexpr std::string_view Prefix = "soak ";

    // How the life ends, unless it is killed from outside.
    enum class Death { None, Download, Save, Purchase };

    struct Setup {
        std::string ServerUrl;
        std::filesystem::path DataRoot;
        uint64_t Seed = 1;
        // The server's time at the launch, in Unix seconds.
        int64_t UnixTime = 0;
        // Plays until "stop" comes on its input, rather than for a few rounds.
        bool Steady = false;
        // Seconds of the client's clock to one of the wall clock's (ClientDriver::Pace).
        double Pace = 1;
        Death Dies = Death::None;
    };

    // Inside a test, whose failures make the process's exit code.
    static void Live(const Setup& setup);
};

} // namespace corvane
