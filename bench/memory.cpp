// Whether memory keeps growing from battle to battle: one client process flies story battles of the sample game
// back to back with the pilot, each from the lobby to its result and back, on a clock that runs as fast as the process
// can. Its resident memory after the tenth battle's result and after the hundredth's gives the figure. The process is
// one of its own, so that nothing of the figures before it is counted.

#include "alone.h"
#include "figure.h"
#include "flights.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>

namespace corvane {
namespace {

constexpr const char* Name = "memory_growth";
constexpr int Battles = 100;
constexpr int Early = 10;
// The story's first point, the shortest mission: about a minute and a half of play.
constexpr int Point = 1;
constexpr float Patience = 600;

double FlyTheBattles(int battles) {
    using Steady = std::chrono::steady_clock;
    const Steady::time_point start = Steady::now();
    FlyingClient client(Point);
    int64_t early = 0;
    int64_t last = 0;
    int won = 0;
    for (int battle = 1; battle <= battles; ++battle) {
        client.Start(Point);
        client.FlyToResult(Patience);
        won += client.Won() ? 1 : 0;
        client.BackToTheLobby();
        FlyingClient::CheckNothingFailed(Args("battle {0}", battle));
        last = ResidentKilobytes();
        if (battle == Early)
            early = last;
        if (battle == Early || battle == Battles / 2 || battle == battles)
            fmt::print(stderr, "{}: after battle {}, {} kB resident, {:.0f} s\n", Name, battle, last,
                       std::chrono::duration<double>(Steady::now() - start).count());
    }
    fmt::print(stderr, "{}: {} battles, {} won, in {:.0f} s\n", Name, battles, won,
               std::chrono::duration<double>(Steady::now() - start).count());
    return static_cast<double>(last) / static_cast<double>(early);
}

const Figure growth(Name, "ratio", [] {
    if (const std::optional<std::string> alone = AloneValue())
        return FlyTheBattles(std::stoi(*alone));
    AloneProcess child(Name, std::to_string(Battles));
    const std::string output = child.Hear();
    double ratio = 0;
    if (!child.Finish() || std::sscanf(output.c_str(), "memory_growth %lf", &ratio) != 1)
        throw StateError(Args("The battles in a process of their own gave no figure: {0}", output));
    return ratio;
});

} // namespace
} // namespace corvane
