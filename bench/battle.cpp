// A whole battle step: what our ships, guns, bullets, bodies and collide system cost together, against the stock Box2D
// world that plays the same number of bullets among the same number of ships.

#include "battle_scene.h"
#include "figure.h"
#include "swarm.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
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

} // namespace
} // namespace corvane
