// A whole battle step: what our ships, guns, bullets, bodies and collide system cost together, against the stock Box2D
// world that plays the same number of bullets among the same number of ships.

#include "battle_scene.h"
#include "figure.h"
#include "swarm.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace corvane {
namespace {

constexpr int FewBullets = 2000;
constexpr int ManyBullets = 8000;
constexpr int Rounds = 21;

// A warm battle that throws if its bullets stop hitting, which would make a step cheaper than a battle's.
class Measured {
public:
    explicit Measured(int bullets) : _scene(bullets) { _scene.WarmUp(); }

    void Play() { _scene.Play(); }

    void CheckHits() {
        const double before = _scene.DamageTaken();
        _scene.Play();
        if (_scene.DamageTaken() <= before)
            throw StateError("No bullet hit a ship in a round of the battle");
    }

    BattleScene& Scene() { return _scene; }

private:
    BattleScene _scene;
};

// The median time of a round of battle steps.
double MedianRound(int bullets) {
    Measured battle(bullets);
    std::vector<double> seconds(Rounds);
    for (double& round : seconds)
        round = SecondsOf([&] { battle.Play(); });
    battle.CheckHits();
    std::ranges::sort(seconds);
    return seconds[seconds.size() / 2];
}

const Figure versusBox2D("battle_vs_box2d", "ratio", [] {
    Measured battle(FewBullets);
    const std::vector<swarm::Mover> movers = swarm::MakeScene(FewBullets);
    swarm::Box2DRun stock(movers);
    static_assert(BattleScene::StepsPerRound == swarm::StepsPerRound);
    const double ratio = TimeRatio([&] { battle.Play(); }, [&] { stock.Play(); }, Rounds);
    battle.CheckHits();
    if (stock.Hits == 0)
        throw StateError("The Box2D world reported no contact");
    return ratio;
});

// The two battles cannot live side by side, since the bullet pool is the process's: each is timed alone.
const Figure scaling("battle_scaling", "ratio", [] { return MedianRound(ManyBullets) / MedianRound(FewBullets); });

const Figure allocations("battle_allocations", "allocations", [] {
    Measured battle(FewBullets);
    const double before = battle.Scene().DamageTaken();
    const size_t count = AllocationsOf([&] { battle.Play(); });
    if (battle.Scene().DamageTaken() <= before)
        throw StateError("No bullet hit a ship while the allocations were counted");
    return static_cast<double>(count);
});

// Resident memory, in megabytes, as the kernel counts it for this process.
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:"))
            return std::stod(line.substr(6)) / 1024; // Given in kB.
    }
    throw StateError("The process's resident memory cannot be read");
}

constexpr const char* AloneVariable = "CORVANE_BENCH_ALONE";

// Measured in a process of its own, so that what the figures before it left behind does not count.
const Figure memory("battle_memory", "MB", [] {
    if (std::getenv(AloneVariable)) {
        Measured battle(FewBullets);
        battle.CheckHits();
        return ResidentMegabytes();
    }
    setenv(AloneVariable, "1", 1);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    FILE* child = popen(("exec '" + self + "' battle_memory").c_str(), "r");
    unsetenv(AloneVariable);
    if (!child)
        throw StateError("The battle could not be started in a process of its own");
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, child))
        output += buffer;
    const int status = pclose(child);
    double megabytes = 0;
    if (status != 0 || std::sscanf(output.c_str(), "battle_memory %lf MB", &megabytes) != 1)
        throw StateError(Args("The battle in a process of its own gave no figure: {0}", output));
    return megabytes;
});

} // namespace
} // namespace corvane
