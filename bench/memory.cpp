// Whether memory keeps growing from battle to battle: one client process flies story battles of the sample game
// back to back with the pilot, each from the lobby to its result and back, and opens and closes in the lobby between
// them the screens that `make shots` opens by their templates; every fifth is followed by a raid on a rival's carrier
// and a visit to every screen of the lobby's day that `screen_open` opens, and the 5th, 30th and 55th by a co-op battle
// of the same point with a partner whose client is a process of its own, on this client's server. Its clock runs as
// fast as the process can, but for the co-op battles, which go with the wall clock as the partner's does, a few times
// its pace. In each round, a second into the lobby after its story battle, it reads the live heap (the bytes that the C
// library has handed out and not had back) and the live engine objects (the scene objects and components of the world):
// the same point of every round, where the change of scene has just let go of the closed screens' pages and of the
// shared pages that screens drew, so that what the rounds before left is read, and not how full a cache stood after
// whichever screens came last. A straight line through the readings from the tenth round on gives the growth: the
// line's value at the hundredth round over its value at the tenth, from the sixty rounds flown, whose slope is clear
// well before then. A leak of a few objects a battle shows in that line where the resident memory, which the allocator
// keeps and the caches fill, hides it. The process is one of its own, so that nothing of the figures before it is
// counted.

#include "alone.h"
#include "coop_pair/coop_flight.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "figure.h"
#include "flights.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/modes/mode_config.h"
#include "game/presentation/screens/coop/pvp_radar_window.h"
#include "game/presentation/screens/raid_briefing/pvp_briefing_window.h"
#include "screens.h"
#include "support/child_process.h"
#include "support/paths.h"

#include <fmt/format.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <vector>

namespace corvane {
namespace {

constexpr const char* Name = "memory_growth";
constexpr int Battles = 60;
constexpr int Early = 10;
// The growth is read on the line at this battle over the line at the Early one: what a hundred battles leave, on the
// slope of those flown, which is clear well before the hundredth.
constexpr int Reach = 100;
// The story's first point, the shortest mission: about a minute and a half of play.
constexpr int Point = 1;
constexpr float Patience = 600;
// A raid after every so many story battles.
constexpr int RaidEvery = 5;
// And a co-op battle of the same point after every so many, with a partner whose client is a process of its own, the
// first after the TogetherFirst: what the client keeps of co-op play once it has flown one (360 to 410 kB in every run)
// then comes before the line's first reading, as the reward boxes do, and the line measures what each co-op battle
// leaves after it.
constexpr int TogetherEvery = 25;
constexpr int TogetherFirst = 5;
// Of the wall clock, for the partner to sign in and, after the battle, to see its debriefing and end.
constexpr float PartnerPatience = 120;
// Seconds of play to one of the wall clock's on both sides of a co-op battle: the figure reads what the battle leaves
// in the heap, not how its frames feel, which coop_battle_* measure at the wall clock's pace.
constexpr double TogetherPace = 4;

double LiveHeapBytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

double LiveEngineObjects() {
    size_t count = 0;
    for (const Ref<SceneObject>& root : World::Current().Roots()) {
        if (!root)
            continue;
        root->Walk(Inactive::Include, [&](const SceneObject& object) {
            count += 1 + object.Components().size();
            return true;
        });
    }
    return static_cast<double>(count);
}

// The least-squares line through the readings, read at the battle given and at its first, one over the other.
struct Line {
    double Slope = 0; // A battle.
    double Growth = 1;
};

// As a player starts one: the radar finds a rival's carrier, and play on its briefing starts the raid, which the pilot
// flies to its result, the platform's choice left to run out; then back to the lobby.
bool FlyARaid(FlyingClient& client) {
    const ConfigId<ModeConfig> raid(ConfigUtils::IdOf("carrier_modes/Carrier"));
    AppController::Window()->OpenScreen(PVPRadarWindow::Prefab().Id(),
                                        Make<PVPRadarWindow::Data>(raid, 1, MissionComplexity::Hard), false, true);
    const auto briefing = [] {
        const Ref<PVPBriefingWindow> shown = AppController::Window()->CurrentScreen().As<PVPBriefingWindow>();
        return shown && shown->State() == WindowState::Open ? shown : nullptr;
    };
    client.WaitUntil([&] { return bool(briefing()); }, Patience);
    if (!briefing()->WindowData() || !briefing()->WindowData()->Carrier.CarrierDescriptor)
        throw StateError("The server found no carrier to raid");
    briefing()->ActionStartGame();
    client.WaitUntil(
        [&] { return client.Gameplay().Data() && client.Gameplay().Data()->State == GameplayState::Started; },
        Patience);
    client.FlyToResult(Patience);
    const bool won = client.Won();
    client.WaitUntil(
        [&] {
            return !client.Gameplay().IsRunning() &&
                   AppController::Scene()->SceneId() == SceneManagerConfig::Instance()->LobbyScene.Id() &&
                   !AppController::Loading()->Active();
        },
        Patience);
    client.Step(60);
    return won;
}

// What the partner's client says of its side, on its lines of progress.
struct PartnerSide {
    bool SignedIn = false;
    bool Seen = false; // It saw this client's ship in the battle.
    bool Done = false;
    std::string Outcome;
};

// As two players fly one: a partner, the sample's co-op side in a process of its own, signs in on this client's
// server; this client asks for the story point together, the server invites the partner, who takes the invitation,
// and both fly the battle with the pilot on the wall clock, as co-op play is flown, each to its result, at TogetherPace
// seconds of play to one of the wall clock's.
// The partner's end is waited for before the lobby. A battle that is lost, whose partner never came or whose partner
// did not end well fails the figure.
void FlyTogether(FlyingClient& client) {
    const TempDir folder;
    ChildProcess partner({(BuildFolder() / "bin" / "corvane-coop-pair").string(), "--server", client.Server().Url(),
                          "--player", "2", "--data", (folder / "partner").string(), "--battle",
                          std::to_string(static_cast<int>(Patience)), "--story-point", std::to_string(Point), "--pace",
                          std::to_string(TogetherPace)},
                         folder / "partner.log", ChildProcess::Log::Fresh);
    PartnerSide side;
    const auto hear = [&] {
        while (const std::optional<std::string> line = partner.NextLine()) {
            if (!line->starts_with(CoopFlight::Prefix))
                continue;
            std::istringstream words(line->substr(CoopFlight::Prefix.size()));
            std::string name;
            words >> name;
            if (name == "uid")
                side.SignedIn = true;
            else if (name == "partner")
                words >> side.Seen;
            else if (name == "outcome")
                words >> side.Outcome;
            else if (name == "done")
                side.Done = true;
        }
        return partner.Ended();
    };
    const auto failed = [&](const std::string& what) {
        return StateError(Args("The co-op battle {0}; the partner's log:\n{1}", what, partner.LogTail()));
    };
    client.PacesToWallClock = true;
    client.WaitsForThreads = false;
    client.WaitUntil([&] { return hear() || side.SignedIn; }, PartnerPatience);
    if (!side.SignedIn)
        throw failed("found no partner signed in");
    client.Pace = TogetherPace;
    client.Start(Point, MissionComplexity::Easy, true);
    client.FlyToResult(Patience);
    const bool won = client.Won();
    client.Pace = 1;
    client.WaitUntil(hear, PartnerPatience);
    if (!partner.Ended())
        throw failed("left its partner flying");
    client.PacesToWallClock = false;
    client.WaitsForThreads = true;
    client.BackToTheLobby();
    if (!won)
        throw failed("was lost");
    if (!partner.Succeeded() || !side.Done || !side.Seen || side.Outcome != "victory")
        throw failed(Args("ended badly on the partner's side ({0}, outcome '{1}', this client's ship {2})",
                          partner.HowItEnded(), side.Outcome, side.Seen ? "seen" : "never seen"));
}

Line Fit(const std::vector<double>& readings, int first, int reach) {
    const auto n = static_cast<double>(readings.size());
    double sx = 0;
    double sy = 0;
    double sxx = 0;
    double sxy = 0;
    for (size_t i = 0; i < readings.size(); ++i) {
        const auto x = static_cast<double>(first) + static_cast<double>(i);
        sx += x;
        sy += readings[i];
        sxx += x * x;
        sxy += x * readings[i];
    }
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    const double intercept = (sy - slope * sx) / n;
    return {slope, (intercept + slope * reach) / (intercept + slope * first)};
}

double FlyTheBattles(int battles) {
    using Steady = std::chrono::steady_clock;
    const Steady::time_point start = Steady::now();
    // The carrier's core makes a reward box an hour, up to a few, and each waits in a place of its own beside the
    // carrier in the lobby until it is taken: a growth that stops when the places are full. The device's clock moves
    // on by enough hours for all of them before the first battle, so that the line measures what comes after.
    FlyingClient client(Point);
    const Ptr<CarrierMechanicsConfig> carrier = CarrierMechanicsConfig::Instance();
    client.Clock.Advance(TimeSpan::FromSeconds(static_cast<double>(carrier->RewardGenerateMaxCount + 1) *
                                               carrier->RewardGenerateTimeout));
    client.Step(60);
    std::vector<double> heap;
    std::vector<double> objects;
    // The live heap at the end of each round, after its screens, for the standard error: a visit to every screen leaves
    // the closed screens' pages in their room until the next change of scene, more of them after one visit than after
    // another, and the lobby's shared pages that those screens drew.
    std::vector<double> afterScreens;
    int64_t early = 0;
    int64_t last = 0;
    int won = 0;
    int raids = 0;
    int raidsWon = 0;
    int together = 0;
    // Where the run's wall time goes, by kind of round.
    double soloSeconds = 0;
    double raidSeconds = 0;
    double visitSeconds = 0;
    double togetherSeconds = 0;
    const auto timed = [](double& seconds, const auto& work) {
        const Steady::time_point began = Steady::now();
        work();
        seconds += std::chrono::duration<double>(Steady::now() - began).count();
    };
    for (int battle = 1; battle <= battles; ++battle) {
        timed(soloSeconds, [&] {
            client.Start(Point);
            // What a battle leaves is read in the lobby, after the way back; its play need not wait for the server's
            // and the connection's threads to rest between frames, which would take longer than the frames.
            client.WaitsForThreads = false;
            client.FlyToResult(Patience);
            client.WaitsForThreads = true;
            won += client.Won() ? 1 : 0;
            client.BackToTheLobby();
        });
        FlyingClient::CheckNothingFailed(Args("battle {0}", battle));
        // Every round is read at the same point of it, a second into the lobby after its story battle: the change of
        // scene has just let go of the closed screens' pages and of the shared pages that the screens drew before
        // the battle, so that the caches are as full at each reading, and what the round before left beyond them is in
        // it.
        client.Step(60);
        last = ResidentKilobytes();
        if (battle >= Early) {
            heap.push_back(LiveHeapBytes());
            objects.push_back(LiveEngineObjects());
        }
        if (battle == Early)
            early = last;
        if (battle % TogetherEvery == TogetherFirst) {
            const double heapBefore = LiveHeapBytes();
            const double objectsBefore = LiveEngineObjects();
            const Steady::time_point began = Steady::now();
            timed(togetherSeconds, [&] { FlyTogether(client); });
            ++together;
            FlyingClient::CheckNothingFailed(Args("the co-op battle after battle {0}", battle));
            fmt::print(stderr,
                       "{}: the co-op battle after battle {} took {:.0f} s, won on both sides; the live heap {:.0f} kB "
                       "after it, {:+.0f} kB, the engine objects {:.0f}, {:+.0f}\n",
                       Name, battle, std::chrono::duration<double>(Steady::now() - began).count(),
                       LiveHeapBytes() / 1024, (LiveHeapBytes() - heapBefore) / 1024, LiveEngineObjects(),
                       LiveEngineObjects() - objectsBefore);
        }
        if (battle % RaidEvery == 0) {
            timed(raidSeconds, [&] { raidsWon += FlyARaid(client) ? 1 : 0; });
            ++raids;
            FlyingClient::CheckNothingFailed(Args("the raid after battle {0}", battle));
            timed(visitSeconds, [&] { VisitEveryScreen(client); });
        } else {
            timed(visitSeconds, [&] {
                for (const Opened& screen : ShotScreens())
                    VisitScreen(client, screen);
            });
        }
        if (battle >= Early)
            afterScreens.push_back(LiveHeapBytes());
        if (battle == Early || battle == Battles / 2 || battle == battles)
            fmt::print(stderr,
                       "{}: after battle {}, {} kB resident, {:.0f} kB of live heap, {:.0f} engine objects, {:.0f} s\n",
                       Name, battle, last, LiveHeapBytes() / 1024, LiveEngineObjects(),
                       std::chrono::duration<double>(Steady::now() - start).count());
    }
    if (heap.size() < 2)
        throw StateError(Args("{0} battles are too few for a line from the {1}th", battles, Early));
    const Line heapLine = Fit(heap, Early, Reach);
    const Line objectLine = Fit(objects, Early, Reach);
    fmt::print(
        stderr,
        "{}: {} battles, {} won, {} raids, {} won, and {} co-op battles, all won, in {:.0f} s; the live heap grows "
        "{:.1f} kB and the engine objects {:.2f} a battle\n",
        Name, battles, won, raids, raidsWon, together, std::chrono::duration<double>(Steady::now() - start).count(),
        heapLine.Slope / 1024, objectLine.Slope);
    fmt::print(stderr,
               "{}: of which the story battles {:.0f} s, the raids {:.0f} s, the screens {:.0f} s and the co-op "
               "battles {:.0f} s; the live heap a second into the lobby after each battle from the {}th, in kB:",
               Name, soloSeconds, raidSeconds, visitSeconds, togetherSeconds, Early);
    for (const double bytes : heap)
        fmt::print(stderr, " {:.0f}", bytes / 1024);
    fmt::print(stderr, "\n{}: at the end of each round, after its screens, whose line would read {:.4f}:", Name,
               Fit(afterScreens, Early, Reach).Growth);
    for (const double bytes : afterScreens)
        fmt::print(stderr, " {:.0f}", bytes / 1024);
    fmt::print(stderr, "\n{}: the engine objects a second into the lobby after each battle:", Name);
    for (const double count : objects)
        fmt::print(stderr, " {:.0f}", count);
    fmt::print(stderr, "\n");
    Tell(fmt::format("{}.engine_objects", Name), objectLine.Growth, "ratio");
    Tell(fmt::format("{}.resident", Name), static_cast<double>(last) / static_cast<double>(early), "ratio");
    return heapLine.Growth;
}

const Figure growth(Name, "ratio", [] {
    if (const std::optional<std::string> alone = AloneValue())
        return FlyTheBattles(std::stoi(*alone));
    AloneProcess child(Name, std::to_string(Battles));
    double ratio = 0;
    bool heard = false;
    try {
        for (;;) {
            const std::string line = child.Hear();
            if (std::sscanf(line.c_str(), "memory_growth %lf", &ratio) == 1)
                heard = true;
            else
                fmt::print("{}\n", line);
        }
    } catch (const std::exception&) {
        // Its output has ended.
    }
    if (!child.Finish() || !heard)
        throw StateError("The battles in a process of their own gave no figure");
    return ratio;
});
// Of the heap's growth: an amount, however long the battles took.
[[maybe_unused]] const bool growthReadsAmounts = Figure::ReadsAmounts(Name);

} // namespace
} // namespace corvane
