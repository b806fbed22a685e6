// A whole battle step: what our ships, guns, bullets, bodies and collide system cost together, against the stock Box2D
// world that plays the same number of bullets among the same number of ships.

#include "alone.h"
#include "battle_floor.h"
#include "battle_scene.h"
#include "figure.h"
#include "game/model/battle/effects/effect_holder.h"
#include "game/model/battle/weapons/bullet.h"
#include "swarm.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace corvane {
namespace {

constexpr int FewBullets = 2000;
constexpr int ManyBullets = 8000;
constexpr int Rounds = 21;
// The turns of a ratio whose sides play in processes of their own: a round of the larger battle takes half a second,
// long enough for the load of a shared machine to change within a run, so that the median of 21 turns moved by a sixth
// from one half of a run to the other.
constexpr int TurnsAlone = 41;
constexpr const char* ScalingName = "battle_scaling";
constexpr const char* QuietName = "battle_quiet_effects";

// A warm battle that throws if its bullets stop hitting, which would make a step cheaper than a battle's.
class Measured {
public:
    explicit Measured(int bullets, BattleEffects effects = BattleEffects::Carried) : _scene(bullets, effects) {
        _scene.WarmUp();
        _warmDamage = _scene.DamageTaken();
    }

    void Play() { _scene.Play(); }

    void CheckHits() {
        const double before = _scene.DamageTaken();
        _scene.Play();
        if (_scene.DamageTaken() <= before)
            throw StateError("No bullet hit a ship in a round of the battle");
    }

    // What the ships have taken since the warm-up.
    double DamageSinceWarm() const { return _scene.DamageTaken() - _warmDamage; }

    BattleScene& Scene() { return _scene; }

private:
    BattleScene _scene;
    double _warmDamage = 0;
};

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

// The whole battle step over the floor of the per-layer trees that its physics is built on, played on the same ships
// and bullets in flight (see TreeFloor), the two in turns in this process. It has no budget: it says how far a step of
// the real battle lies above the least that finding its collisions costs.
const Figure versusFloor("battle_vs_floor", "ratio", [] {
    Measured battle(FewBullets);
    TreeFloor trees(battle.Scene());
    const double ratio = TimeRatio([&] { battle.Play(); }, [&] { trees.Play(); }, Rounds);
    battle.CheckHits();
    if (trees.Overlaps() == 0)
        throw StateError("The floor's trees found no disc touching another");
    return ratio;
});

// Throws if an effect of the quiet battle is visited by the loop.
void CheckQuiet(const BattleScene& scene) {
    for (const Ref<Ship>& ship : scene.Ships()) {
        const std::vector<Ptr<IEffect>>& effects = ship->EffectHolder()->Effects();
        if (effects.size() != BattleScene::QuietPerShip)
            throw StateError(Args("A ship of the quiet battle holds {0} effects", effects.size()));
        for (const Ptr<IEffect>& effect : effects)
            if (const auto* listener = dynamic_cast<const ILoopListener*>(effect.Get());
                listener && listener->LoopToken.Subscribed)
                throw StateError("An effect with no work on the steps is in the loop");
    }
}

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

// What a battle of its own plays: its bullets, and after a space what its ships carry.
std::string BattleValue(int bullets, BattleEffects effects = BattleEffects::Carried) {
    return Args("{0} {1}", bullets, static_cast<int>(effects));
}

// What a battle of its own says at its end: the bullets in flight, and the damage that the ships took since the
// warm-up, over as many rounds on both sides.
struct Played {
    int Flying = 0;
    double Taken = 0;
};

// Throws unless the two battles are the same scene at two sizes: as many bullets in flight for each bullet asked, and
// as much damage for each of them, so that the larger hits its ships more often only as far as it fires more. A battle
// whose bullets missed or never flew would be cheaper for the wrong reason.
void CheckAlike(const Played& first, const Played& second, int firstBullets, int secondBullets) {
    constexpr double flyingTolerance = 0.1;
    constexpr double damageTolerance = 0.2;
    const auto per = [](double value, int bullets) { return value / static_cast<double>(bullets); };
    const double flying = per(second.Flying, secondBullets) / per(first.Flying, firstBullets);
    const double damage = per(second.Taken, secondBullets) / per(first.Taken, firstBullets);
    if (std::abs(flying - 1) > flyingTolerance || std::abs(damage - 1) > damageTolerance)
        throw StateError(Args("The two battles differ for each bullet asked: {0} and {1} in flight, {2} and {3} damage "
                              "since the warm-up",
                              first.Flying, second.Flying, first.Taken, second.Taken));
}

// Two battles cannot live side by side in one process: the engine runs one world a process and refuses a second, and
// the bullet pool, the loop of the fixed steps, the target manager and the clock are the process's, so that in one
// world each step would play the bullets of both. Each plays in a process of its own, and the rounds are timed in
// turns, one of each at a time, so that both meet the same load on the machine. The median of the second's time over
// the first's.
//
// The ratio reads itself twice at once. The rounds of a battle move with the machine's pace over stretches of a few
// seconds, and beside other work the rounds of two readings a pass apart moved by as much as a tenth: so each reading
// has its pair of battles, and the turns of the two readings alternate, two at a time, A B B A, so that both meet the
// same stretches of the machine. The first is the figure's reading, and the second its reading again (TellAgain).
double RatioInTurns(const char* figure, int firstBullets, BattleEffects firstEffects, int secondBullets,
                    BattleEffects secondEffects) {
    struct Pair {
        std::unique_ptr<AloneProcess> Few;
        std::unique_ptr<AloneProcess> Many;
        std::vector<double> Ratios;
        std::vector<double> FewSeconds;
        std::vector<double> ManySeconds;
    };
    std::array<Pair, 2> readings;
    {
        // The four battles play one round at a time, all of them on one processor, the quietest of the figure's,
        // which each inherits as it starts: with each side where the kernel put it, the ratio read the two processors'
        // paces, which on a shared host differ by up to half for seconds at a time, as much as the two battles (a
        // ratio of 1.04 in one reading and 0.94 in the other, its baselines 6 % apart and its other sides 1 %).
        const std::vector<int> given = OwnProcessors();
        struct GiveBack {
            const std::vector<int>& Given;
            ~GiveBack() { HoldTo(Given); }
        };
        std::optional<GiveBack> giveBack;
        if (const int quietest = QuietestProcessor(given); quietest >= 0) {
            if (!HoldTo({quietest}))
                throw StateError(Args("The battles of {0} cannot be held to processor {1}", figure, quietest));
            giveBack.emplace(given);
        }
        for (Pair& reading : readings) {
            reading.Few = std::make_unique<AloneProcess>(figure, BattleValue(firstBullets, firstEffects));
            reading.Many = std::make_unique<AloneProcess>(figure, BattleValue(secondBullets, secondEffects));
        }
    }
    for (Pair& reading : readings)
        for (AloneProcess* battle : {reading.Few.get(), reading.Many.get()})
            if (battle->Hear() != "ready")
                throw StateError("A battle of its own did not get ready");
    const auto round = [](AloneProcess& battle) {
        battle.Tell("round");
        return std::stod(battle.Hear());
    };
    for (Pair& reading : readings) {
        round(*reading.Few);
        round(*reading.Many);
    }
    // As TimeRatio does: the median of the turns' ratios, in turns of A B B A, since the two rounds of a turn meet the
    // same load. The readings take two turns at a time, A B B A too: each reading's rounds follow a round of the same
    // battle as often as when it is read alone, which finds the caches warmer than one that follows the other battle.
    constexpr size_t turnsAtATime = 2;
    const auto turn = [&](Pair& reading) {
        if (reading.Ratios.size() % 2 == 0) {
            reading.FewSeconds.push_back(round(*reading.Few));
            reading.ManySeconds.push_back(round(*reading.Many));
        } else {
            reading.ManySeconds.push_back(round(*reading.Many));
            reading.FewSeconds.push_back(round(*reading.Few));
        }
        reading.Ratios.push_back(reading.ManySeconds.back() / reading.FewSeconds.back());
    };
    const auto turns = static_cast<size_t>(TurnsAlone);
    for (size_t block = 0; readings[0].Ratios.size() < turns || readings[1].Ratios.size() < turns; ++block) {
        Pair& reading = readings[block % 4 == 0 || block % 4 == 3 ? 0 : 1];
        for (size_t i = 0; i < turnsAtATime && reading.Ratios.size() < turns; ++i)
            turn(reading);
    }
    for (Pair& reading : readings) {
        std::array<Played, 2> played;
        for (size_t side = 0; side < 2; ++side) {
            AloneProcess& battle = side == 0 ? *reading.Few : *reading.Many;
            battle.Tell("check");
            const std::string answer = battle.Hear();
            if (std::sscanf(answer.c_str(), "hits %d %lf", &played[side].Flying, &played[side].Taken) != 2)
                throw StateError(Args("A battle of its own gave no answer to the check of its hits: {0}", answer));
            if (!battle.Finish())
                throw StateError("A battle of its own failed");
        }
        CheckAlike(played[0], played[1], firstBullets, secondBullets);
    }
    const Pair& first = readings[0];
    const Pair& second = readings[1];
    Tell(fmt::format("{}.ours", figure), Median(first.ManySeconds), "s");
    Tell(fmt::format("{}.baseline", figure), Median(first.FewSeconds), "s");
    TellAgain(fmt::format("{}.ours", figure), Median(second.ManySeconds), "s");
    TellAgain(fmt::format("{}.baseline", figure), Median(second.FewSeconds), "s");
    TellAgain(figure, Median(second.Ratios), "ratio");
    return Median(first.Ratios);
}

// In the process of its own: a warm battle of the bullets and effects given, which plays a round on each "round" and
// says how long it took, and on "check" checks that its bullets still hit and says what it has played.
double ServeBattle(const std::string& value) {
    std::istringstream read(value);
    int bullets = 0;
    int effects = static_cast<int>(BattleEffects::Carried);
    read >> bullets >> effects;
    Measured battle(bullets, static_cast<BattleEffects>(effects));
    if (static_cast<BattleEffects>(effects) == BattleEffects::Quiet)
        CheckQuiet(battle.Scene());
    fmt::print("ready\n");
    std::fflush(stdout);
    for (std::string line; std::getline(std::cin, line);) {
        if (line == "round") {
            fmt::print("{:.9g}\n", SecondsOf([&] { battle.Play(); }));
        } else if (line == "check") {
            battle.CheckHits();
            fmt::print("hits {} {:.9g}\n", Bullet::ActiveBulletsCount(), battle.DamageSinceWarm());
        } else {
            throw ArgumentError(Args("A battle of its own cannot do '{0}'", line));
        }
        std::fflush(stdout);
    }
    return 0;
}

const Figure scaling(ScalingName, "ratio", [] {
    const std::optional<std::string> alone = AloneValue();
    return alone ? ServeBattle(*alone)
                 : RatioInTurns(ScalingName, FewBullets, BattleEffects::Carried, ManyBullets, BattleEffects::Carried);
});

// A step of the battle whose ships each hold many effects with no work on the steps, over the same with none: the
// loop never visits such an effect, so this stays at 1 within the noise.
const Figure quietEffects(QuietName, "ratio", [] {
    const std::optional<std::string> alone = AloneValue();
    return alone ? ServeBattle(*alone)
                 : RatioInTurns(QuietName, FewBullets, BattleEffects::None, FewBullets, BattleEffects::Quiet);
});

const Figure allocations("battle_allocations", "allocations", [] {
    // The busiest round of a whole period of the ships' shield trigger, after a period in which each ship has fired it
    // once: a single round would meet the trigger or miss it depending on which second it falls on.
    constexpr int periodRounds = 8;
    Measured battle(FewBullets);
    for (int round = 0; round < periodRounds; ++round)
        battle.Play();
    const double before = battle.Scene().DamageTaken();
    size_t most = 0;
    size_t fewestBonuses = SIZE_MAX;
    size_t mostBonuses = 0;
    for (int round = 0; round < periodRounds; ++round) {
        most = std::max(most, AllocationsOf([&] { battle.Play(); }));
        const size_t held = battle.Scene().BonusesHeld();
        fewestBonuses = std::min(fewestBonuses, held);
        mostBonuses = std::max(mostBonuses, held);
    }
    if (mostBonuses <= fewestBonuses)
        throw StateError("No shield came or went while the allocations were counted");
    if (battle.Scene().DamageTaken() <= before)
        throw StateError("No bullet hit a ship while the allocations were counted");
    return static_cast<double>(most);
});

} // namespace
} // namespace corvane
