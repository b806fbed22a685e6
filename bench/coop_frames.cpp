// Whole frames of a co-op battle, as the player's client has them: two clients on a local server fly the sample's
// busiest story point together at Hard, each with the pilot and at the pace of the wall clock, as the co-op flights of
// the play tests do, each side this binary started again as such a client. Player 1 times every frame of its battle
// through the loop that the player's device runs (input, fixed steps, logic, routines, animation, layout, visibility,
// the building and submission of its draw lists to a display that records them without rasterising, and the sound
// update), from the first frame of play to the frame that brings its result. The waits for the pacing and the pilot's
// own work are not in it; the network's threads run beside the frames, as on a device. Nor is what the machine took
// from the frame's thread (FrameTimer). A frame that sleeps or waits on a lock keeps its time.
//
// The figure reads itself twice at once. The machine's pace moves over stretches of a few seconds to a few tens, by as
// much as twice, and the same stretch of two battles flown one after the other hardly goes together, while two battles
// flown at the same moment go together closely: two readings minutes apart read two moments of the machine, not the
// battle. So the figure's process flies twelve battles at once, each a pair of clients on a server of its own in a
// process of its own (this binary again, with --pair), launched A B B A A B B A A B B A, and then twelve more at once,
// launched the other way round. The first reading is the frames of six battles of each round together, the second
// those of the other six, both of the same moments of the machine: the first is the figure's reading and the second
// its reading again (TellAgain), and the bench does not fly it again. The moments of the machine are those of each
// processor, though: what else ran on it since the frame before. So player 1 of each battle runs its frames on one of
// the two quietest processors of those the figure was given, as many of either reading on each, and everything else of
// the battles on the others.
//
// It prints the median, the 99th and 99.9th percentiles and the longest frame, and, as the figure itself, how many
// frames in a thousand took more than a quarter of a 60 Hz interval. A battle that is lost, cut short, whose boss
// fights were not all begun and ended, or whose partner never came fails the figure, whichever of the two it is.

#include "allocation_sites.h"
#include "alone.h"
#include "coop.h"
#include "coop_pair/coop_flight.h"
#include "coop_pair/coop_pair.h"
#include "engine/audio/audio_system.h"
#include "engine/graphics/graphics.h"
#include "figure.h"
#include "flights.h"
#include "game/ground/app/app_controller.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/missions/game_mission_config.h"
#include "game/model/missions/mission_stage_config.h"
#include "platform/audio/sound_output.h"
#include "readings.h"
#include "recording_device.h"
#include "support/client/client_driver.h"
#include "support/client/flight_verdict.h"
#include "support/paths.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <numeric>
#include <span>

namespace corvane {
namespace {

constexpr const char* Prefix = "coop_battle";
constexpr const char* Name = "coop_battle_frames_over_quarter_interval";
// Of play, and of the whole run on the wall clock, with room for a pilot who takes his time.
constexpr int BattleSeconds = 300;
constexpr std::chrono::seconds Patience{420};
// The least play that the busiest stage takes: its waves come for well over half a minute.
constexpr size_t LeastFrames = 30 * 60;
constexpr std::string_view RecordFlag = "--record";
constexpr std::string_view PairFlag = "--pair";
constexpr std::string_view FramesOnFlag = "--frames-on";

double Milliseconds(double seconds) {
    return seconds * 1e3;
}

// In player 1's process: the side's arguments, as the co-op pair gives them to its own clients.
CoopFlight::Setup SideSetup(const std::vector<std::string>& arguments, std::filesystem::path& record, int& framesOn) {
    std::map<std::string, std::string> given;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (!arguments[i].starts_with("--"))
            throw ArgumentError(Args("A co-op side does not know '{0}'", arguments[i]));
        const std::string& flag = arguments[i];
        const bool valued = i + 1 < arguments.size() && !arguments[i + 1].starts_with("--");
        given[flag] = valued ? arguments[i + 1] : "";
        i += valued ? 1 : 0;
    }
    const auto value = [&](const std::string& flag) {
        const auto found = given.find(flag);
        if (found == given.end())
            throw ArgumentError(Args("A co-op side needs {0}", flag));
        return found->second;
    };
    record = value(std::string(RecordFlag));
    const auto framesFlag = given.find(std::string(FramesOnFlag));
    framesOn = framesFlag == given.end() ? -1 : std::stoi(framesFlag->second);
    CoopFlight::Setup setup{.ServerUrl = value("--server"),
                            .Player = std::stoi(value("--player")),
                            .DataRoot = value("--data"),
                            .BattleSeconds = std::stof(value("--battle")),
                            .StoryPoint = given.contains("--story-point") ? std::stoi(given["--story-point"]) : 0,
                            .UnixTime = std::stoll(value("--time"))};
    return setup;
}

// The longest frames and the second of play that each ended on: a longest frame that falls on the same moment of the
// battle in two readings is that moment's work, one that falls anywhere is the machine's.
std::string TellLongest(const std::vector<double>& seconds, const std::vector<float>& playedAt) {
    constexpr size_t told = 5;
    std::vector<size_t> order(seconds.size());
    std::iota(order.begin(), order.end(), size_t{0});
    const auto shown = order.begin() + static_cast<ptrdiff_t>(std::min(told, order.size()));
    std::ranges::partial_sort(order, shown, std::greater{}, [&](size_t frame) { return seconds[frame]; });
    std::string text = fmt::format("{}: the longest frames of player 1:", Name);
    for (auto frame = order.begin(); frame != shown; ++frame)
        text += fmt::format(" {:.2f} ms at {:.2f} s of play,", Milliseconds(seconds[*frame]), playedAt[*frame]);
    text.back() = '\n';
    return text;
}

// The median frame of each stretch of ten seconds of play. The machine's pace moves over stretches of a few seconds to
// a few tens, by as much as twice, and two battles flown at once on the same processors move together, while the same
// stretch of two battles flown one after the other does not: a stretch that reads slow in one reading alone was the
// machine's.
std::string TellStretches(const std::vector<double>& seconds, const std::vector<float>& playedAt) {
    constexpr float stretch = 10;
    std::string text = fmt::format("{}: the median frame of player 1 in each {:.0f} s of play:", Name, stretch);
    for (size_t first = 0; first < seconds.size();) {
        const float until = (std::floor(playedAt[first] / stretch) + 1) * stretch;
        size_t end = first;
        while (end < seconds.size() && playedAt[end] < until)
            ++end;
        const std::vector<double> stretchFrames(seconds.begin() + static_cast<ptrdiff_t>(first),
                                                seconds.begin() + static_cast<ptrdiff_t>(end));
        text += fmt::format(" {:.3f}", Milliseconds(Percentile(stretchFrames, 0.5)));
        first = end;
    }
    return text + " ms\n";
}

// What player 1's frames put on the display for the first time, or read again, rather than a load, each with its frame
// counted from the first frame of play: a longest frame that falls on one of them is the game's own one-off work. The
// frames past those of play are the result's screens.
std::string TellFirstInPlay(const RecordingRenderDevice& device, size_t framesOfPlay) {
    std::string text;
    for (const auto& [what, listed] : {std::pair{"uploaded for the first time", &device.UploadedInFrames()},
                                       std::pair{"read again", &device.ReadInFrames()}}) {
        text += fmt::format("{}: the textures that player 1's frames from the first of its {} frames of play {}:", Name,
                            framesOfPlay, what);
        for (const std::string& texture : *listed)
            text += fmt::format(" {},", texture);
        if (listed->empty())
            text += " none";
        else
            text.pop_back();
        text += '\n';
    }
    return text;
}

// In player 1's process: flies its side, timing the battle's frames, and writes the figures to the record.
double FlySide(const std::vector<std::string>& arguments) {
    // The figure's process that started this one takes it with it, should it end first.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::filesystem::path record;
    int framesOn = -1;
    CoopFlight::Setup setup = SideSetup(arguments, record, framesOn);
    using Steady = std::chrono::steady_clock;
    RecordingRenderDevice device;
    SoundOutput sound(SoundOutput::Device::Capture);
    const BossFightWatch bossFights;
    std::vector<double> seconds;
    seconds.reserve(static_cast<size_t>(BattleSeconds) * 60);
    // The second of play that each timed frame ended on, to tell where the longest fell.
    std::vector<float> playedAt;
    playedAt.reserve(seconds.capacity());
    size_t allocating = 0;
    size_t mostAllocated = 0;
    int64_t mostDrawCalls = 0;
    bool drawing = false;
    bool timing = false;
    bool won = false;
    bool over = false;
    bool lifted = false;
    // How the battle ended, and why.
    std::string ending;
    // The threads of player 1's client other than the frame's own that ran on the frames' processor alone.
    std::vector<std::string> beside;
    // The processors of player 1's other threads, where its frames go once its play has ended.
    std::vector<int> beyondTheFrames;
    int bossFightsExpected = -1;
    Steady::time_point start;
    FrameTimer timer;
    // The frames that the machine held up, and the most that it took from one.
    size_t heldUp = 0;
    double mostHeld = 0;
    AllocationTally allocatedBefore;
    const auto battle = [] {
        const Ref<GameplayManager> gameplay = AppController::Gameplay();
        return gameplay && gameplay->Data() ? gameplay->Data().Get() : nullptr;
    };
    setup.Prepare = [&](ClientDriver& client) {
        client.BeforeFrame = [&] {
            // The display comes with the lobby, as in the solo figures, so that the battle's textures go up before it.
            if (!drawing && ClientDriver::IsBooted()) {
                Graphics::Get().SetDevice(&device);
                drawing = true;
            }
            GameplayData* data = battle();
            timing = !over && data && data->State == GameplayState::Started;
            if (timing && !lifted) {
                // Player 1's frames run on the processor that battles of the other reading run theirs on too, from
                // the first frame of play, so that both readings meet what else that processor ran. Only the frame's
                // thread: the client's other threads, started in the load, keep the other processors, and so do those
                // that the frame's thread starts from now on (a page read ahead, the storage's writer).
                if (setup.Player == 1 && framesOn >= 0) {
                    beyondTheFrames = OwnProcessors();
                    std::erase(beyondTheFrames, framesOn);
                    RunFramesOn(framesOn);
                }
                lifted = true;
                device.ForgetWhatWasDrawn();
                const Ref<GameplayManager> gameplay = AppController::Gameplay();
                const Ptr<GameMissionConfig> mission =
                    gameplay->Options() ? gameplay->Options()->Mission.Config() : nullptr;
                const Ptr<MissionStageConfig> stage = mission ? mission->StageConfig.Config() : nullptr;
                bossFightsExpected = stage ? static_cast<int>(OrEmpty(stage->TriggersBossFight).size()) : -1;
            }
            // The pilot does not fly Hard as well as a player who wins it: on both sides its ship outlasts what is
            // thrown at it and the enemies that it lets off the screen do not end the battle, so that every wave and
            // the boss come and go as they do in a win. In every frame of play: the game gives the ship its own hit
            // points back whenever a power or the partner changes its values, and a ship raised only at the start
            // flew the rest of the battle at Hard as it is; a side whose ship was lost on the way lost the battle.
            if (timing)
                CoopFlight::Outlast(*data);
            allocatedBefore = AllocatedSoFar();
            if (timing && setup.Player == 1)
                AllocationSites::Begin(seconds.size());
            timer.Start();
            start = Steady::now();
        };
        client.AfterFrame = [&] {
            if (drawing)
                sound.Update(AudioSystem::Current().Voices());
            const double took = std::chrono::duration<double>(Steady::now() - start).count();
            const double own = timer.Seconds();
            const AllocationTally allocated = AllocatedSoFar();
            AllocationSites::End();
            // A device plays on a thread of its own, and a voice played to its end frees its channel.
            if (drawing)
                sound.Capture(static_cast<int>(SoundOutput::CaptureRate * Driver::FrameTime));
            if (!timing)
                return;
            // Either side's battle that is lost fails the figure, and what it ended with tells why.
            if (const GameplayData* data = battle();
                data && (data->State == GameplayState::Completed || data->State == GameplayState::Failed)) {
                over = true;
                won = data->State == GameplayState::Completed;
                // While the client's threads still run: one that the frame's thread started with attributes of its
                // own kept the frames' processor, and ran beside the frames of every battle there.
                if (setup.Player == 1 && FramesRunOn() >= 0) {
                    beside = ThreadsOnlyOn(FramesRunOn());
                    // The result's screens are no part of the figure: their frames, which put the debriefing's pages
                    // on the display, and the client's end run beside the others, not beside the frames of the
                    // battles still in play on that processor.
                    if (!HoldTo(beyondTheFrames))
                        throw StateError(Args("Player 1's frames cannot leave processor {0}", FramesRunOn()));
                }
                const Ref<GameplayManager> gameplay = AppController::Gameplay();
                const Ref<GameplayContext> context = gameplay ? gameplay->Context() : nullptr;
                const Ref<IGameplayScoreSystem> score = context ? context->Score() : nullptr;
                ending = fmt::format(
                    "player {}'s battle was {} after {:.1f} s of play, with {} kills of the {} it needs, {} of {} "
                    "enemies let off the screen, the time limit {} s, the own ship {}, the partner's {}",
                    setup.Player, won ? "won" : "lost", data->GameplayTime, score ? score->Kills() : -1,
                    score ? score->KillsGoal() : -1, data->OffscreenShipsCount(), data->OffScreenShipsLimit,
                    data->TimeLimit, data->IsLocalPlayerDead() ? "lost" : "flying",
                    data->IsRemotePlayerDead() ? "lost" : "flying");
            }
            if (setup.Player != 1)
                return;
            // What the frame's own work took (FrameTimer): what the machine took from its thread is not the client's.
            if (const double held = took - own; held > 1e-5) {
                ++heldUp;
                mostHeld = std::max(mostHeld, held);
            }
            seconds.push_back(own);
            const GameplayData* played = battle();
            playedAt.push_back(played ? played->GameplayTime : 0);
            allocating += allocated.Blocks > allocatedBefore.Blocks ? 1 : 0;
            mostAllocated = std::max(mostAllocated, allocated.Bytes - allocatedBefore.Bytes);
            mostDrawCalls = std::max(mostDrawCalls, device.FrameDrawCalls());
        };
    };
    // The device outlives the client's world, which lets go of it as it ends.
    CoopFlight::Fly(setup);
    // After the client's own last lines, so that the end of the side's log, which a failure shows, holds it.
    if (!ending.empty())
        fmt::print(stderr, "{}: {}\n", Name, ending);
    FlyingClient::CheckNothingFailed("the co-op flight");
    if (!beside.empty())
        throw StateError(Args("Threads of player 1's client shared the frames' processor {0}: {1}", FramesRunOn(),
                              fmt::format("{}", fmt::join(beside, ", "))));
    if (setup.Player != 1) {
        if (over && !won)
            throw StateError(Args("The co-op battle was lost: {0}", ending));
        return 0;
    }
    const std::string mission = fmt::format("Story point {} at Hard, together", setup.StoryPoint);
    fmt::print(stderr, "{}: {}, {}, {} frames of play, boss fights {} begun and {} ended of {}\n", Name, mission,
               won    ? "won"
               : over ? "lost"
                      : "not over",
               seconds.size(), bossFights.Begun(), bossFights.Ended(), bossFightsExpected);
    if (bossFightsExpected < 0)
        throw StateError("The co-op battle had no stage");
    CheckFlownWhole(mission,
                    {.Won = won,
                     .Frames = seconds.size(),
                     .BossFightsBegun = bossFights.Begun(),
                     .BossFightsEnded = bossFights.Ended()},
                    {.LeastFrames = LeastFrames, .BossFights = bossFightsExpected});

    // The side's standard error goes to its log: where it allocated goes beside its record.
    if (AllocationSites::Enabled())
        if (const std::unique_ptr<std::FILE, int (*)(std::FILE*)> sites(
                std::fopen((record.string() + ".sites").c_str(), "w"), &std::fclose);
            sites)
            AllocationSites::Report("coop_battle_allocating_frames", sites.get());
    if (!device.BusiestFrame().empty())
        if (const std::unique_ptr<std::FILE, int (*)(std::FILE*)> batches(
                std::fopen((record.string() + ".batches").c_str(), "w"), &std::fclose);
            batches)
            fmt::print(batches.get(), "coop_battle_draw_calls: the frame of play with the most, {}",
                       device.BusiestFrame());
    if (std::ofstream longest(record.string() + ".longest"); longest)
        longest << TellLongest(seconds, playedAt) << TellStretches(seconds, playedAt)
                << fmt::format("{}: the machine took more than 0.01 ms from {} of {} frames of player 1, at most "
                               "{:.2f} ms, which is not in their times\n",
                               Name, heldUp, seconds.size(), Milliseconds(mostHeld))
                << TellFirstInPlay(device, seconds.size());
    // The figure's process reads the frames of its flights together.
    std::vector<FrameRecord> frames;
    for (const double frame : seconds)
        frames.push_back({.Seconds = frame});
    WriteFrameSeconds(record.string() + ".frames", frames);
    if (const char* keep = std::getenv("CORVANE_BENCH_KEEP_FRAMES"); keep && *keep)
        WriteFrameSeconds((std::filesystem::path(keep) / fmt::format("{}-{}-frames", Name, getpid())).string(), frames);
    size_t slow = 0;
    for (const double frame : seconds)
        slow += frame > QuarterInterval ? 1 : 0;
    const double perThousand = 1000.0 / static_cast<double>(seconds.size());
    std::ofstream out(record);
    out << fmt::format("{}_frame_median {:.6g} ms\n", Prefix, Milliseconds(Percentile(seconds, 0.5)))
        << fmt::format("{}_frame_p99 {:.6g} ms\n", Prefix, Milliseconds(Percentile(seconds, 0.99)))
        << fmt::format("{}_frame_p99.9 {:.6g} ms\n", Prefix, Milliseconds(Percentile(seconds, 0.999)))
        << fmt::format("{}_frame_longest {:.6g} ms\n", Prefix, Milliseconds(Percentile(seconds, 1)))
        << fmt::format("{}_allocating_frames {:.6g} per_thousand\n", Prefix,
                       static_cast<double>(allocating) * perThousand)
        << fmt::format("{}_most_allocated_in_a_frame {:.6g} kB\n", Prefix, static_cast<double>(mostAllocated) / 1024)
        << fmt::format("{}_draw_calls {} calls\n", Prefix, mostDrawCalls)
        << fmt::format("{}_frames {} frames\n", Prefix, seconds.size())
        << fmt::format("{} {:.6g} per_thousand\n", Name, static_cast<double>(slow) * perThousand);
    if (!out.flush())
        throw StateError(Args("The co-op side's record cannot be written to {0}", record.string()));
    return 0;
}

// In a process of its own (--pair RECORD): one co-op battle, on a server of this process, whose player 1 leaves its
// record and its frames beside RECORD. Fails unless both clients flew it to the end and it was won.
double FlyPair(const std::filesystem::path& record, int framesOn) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // This very program, even once a build has replaced its file.
    std::vector<std::string> program{"/proc/self/exe", Name, std::string(RecordFlag), record.string()};
    if (framesOn >= 0) {
        // The server, player 2 and player 1's other threads keep off the processor of player 1's frames, and off
        // those of the other battles' frames, which the figure's process that started this one kept itself off.
        std::vector<int> others = OwnProcessors();
        std::erase(others, framesOn);
        if (!HoldTo(others))
            throw StateError(Args("The co-op battle cannot be kept off processor {0}", framesOn));
        program.insert(program.end(), {std::string(FramesOnFlag), std::to_string(framesOn)});
    }
    CoopPair pair({.StoryPoint = BusiestStoryPoint(),
                   .BattleSeconds = BattleSeconds,
                   .Patience = Patience,
                   .Program = std::move(program)});
    const CoopPair::Sides sides = pair.Fly();
    for (const CoopPair::Side& side : sides)
        if (!side.Done || !side.Succeeded || !side.PartnerSeen)
            throw StateError(Args("A client of the co-op battle stopped short, or never saw its partner:\n{0}",
                                  side.Log.empty() ? std::string("(no log)") : side.Log));
    for (size_t player = 0; player < sides.size(); ++player)
        if (sides[player].Outcome != "victory")
            throw StateError(Args("The co-op battle ended in {0} for player {1}", sides[player].Outcome, player + 1));
    if (!std::filesystem::exists(record) || !std::filesystem::exists(record.string() + ".frames"))
        throw StateError("Player 1 of the co-op battle wrote no record of its frames");
    return 0;
}

std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

// What one battle's player 1 left: its lines, by name, and its frames.
struct Flown {
    std::vector<Reading> Lines;
    std::vector<double> Frames;
};

Flown ReadFlown(const std::filesystem::path& record) {
    Flown flown;
    std::ifstream in(record);
    for (std::string name, unit; in >> name;) {
        double value = 0;
        in >> value >> unit;
        flown.Lines.push_back({.Name = name, .Value = value, .Unit = unit});
    }
    flown.Frames = ReadFrameSeconds(record.string() + ".frames").Seconds;
    if (flown.Lines.empty() || flown.Frames.empty())
        throw StateError("Player 1 of the co-op battle wrote no record of its frames");
    return flown;
}

// One reading off its battles' frames together: its times, the count of its frames and the figure.
struct Read {
    std::vector<Reading> Times;
    size_t Frames = 0;
    double Figure = 0;
};

// The percentiles are those of all its battles' frames together. The longest frame is the typical battle's: the mean
// of its battles' longest, less a sixth of them at either end. A battle's longest is one frame of its 5,477, which a
// moment that the machine held up in that battle alone can make three or four times the others' (1.65 and 1.86 ms
// where the other battles of a run read 0.43 to 0.59 ms), and the battles' longest fall in two heaps, of a few moments'
// work each, so that the median of twelve lay in the gap between them and moved by a tenth from one reading to the
// other (0.42 and 0.47 ms). Over the 192 battles of eight runs of the figure, the readings' means so trimmed lay 0.5 to
// 5.4 % apart, where their medians lay up to 10.7 % apart (read off the two decimals that the standard error gives). No
// frame of any battle is left out of the figure itself, which counts every frame over a quarter interval.
double TypicalLongest(std::vector<double> longest) {
    std::ranges::sort(longest);
    const size_t trimmed = longest.size() / 6;
    const auto kept = std::span(longest).subspan(trimmed, longest.size() - 2 * trimmed);
    return std::accumulate(kept.begin(), kept.end(), 0.0) / static_cast<double>(kept.size());
}

Read ReadOff(const std::vector<Flown>& flights) {
    std::vector<double> seconds;
    std::vector<double> longest;
    for (const Flown& flown : flights) {
        seconds.insert(seconds.end(), flown.Frames.begin(), flown.Frames.end());
        longest.push_back(Percentile(flown.Frames, 1));
    }
    const std::string prefix = fmt::format("{}_frame_", Prefix);
    Read read{.Times = {{prefix + "median", Milliseconds(Percentile(seconds, 0.5)), "ms"},
                        {prefix + "p99", Milliseconds(Percentile(seconds, 0.99)), "ms"},
                        {prefix + "p99.9", Milliseconds(Percentile(seconds, 0.999)), "ms"},
                        {prefix + "longest", Milliseconds(TypicalLongest(std::move(longest))), "ms"}},
              .Frames = seconds.size()};
    size_t slow = 0;
    for (const double frame : seconds)
        slow += frame > QuarterInterval ? 1 : 0;
    read.Figure = static_cast<double>(slow) * 1000.0 / static_cast<double>(seconds.size());
    return read;
}

// The amounts over every frame of play of every battle flown, of both readings, rather than those of one battle.
std::vector<Reading> Amounts(const std::array<std::vector<Flown>, 2>& flown) {
    std::vector<FlightAmounts> flights;
    for (const std::vector<Flown>& reading : flown)
        for (const Flown& battle : reading) {
            FlightAmounts& flight = flights.emplace_back();
            flight.Frames = battle.Frames.size();
            for (const Reading& line : battle.Lines)
                if (line.Name != Name && !IsTimed(line) && line.Name != fmt::format("{}_frames", Prefix))
                    flight.Lines.push_back(line);
        }
    return AmountsOfAll(flights, fmt::format("{}_allocating_frames", Prefix));
}

// Rounds of battles at once, and each reading's battles in a round; each reading is the frames of its battles of every
// round together. A battle's longest frames are a few of its 5,477, whichever of its waves' heavy moments the spawners'
// picks and the machine made the heaviest: one battle's longest and that of another flown at once lay up to two fifths
// apart (0.38 and 0.54 ms, and 0.46 and 0.75 ms). The medians of six battles a reading lay more than a tenth apart in
// one run of five, and so did those of one in eight of the ways to split 36 battles flown so into two readings of
// three in each of two rounds. The battles wait on the wall clock for most of each frame, and a round of twelve took
// as long as one of six (209.5 s and 209.3 s for the figure): with six battles of each reading in each round, the
// longest is read off twelve battles' (TypicalLongest).
constexpr int Rounds = 2;
constexpr size_t AtOnce = 6;
// The processors that the battles' player 1 run their frames on: each holds as many as a round of six battles did.
constexpr size_t FramesProcessors = 2;

double FlyTogether() {
    const std::vector<std::string>& arguments = FigureArguments();
    if (!arguments.empty() && arguments.front() == PairFlag) {
        if (arguments.size() == 2)
            return FlyPair(arguments.back(), -1);
        if (arguments.size() == 4 && arguments[2] == FramesOnFlag)
            return FlyPair(arguments[1], std::stoi(arguments[3]));
        throw ArgumentError(Args("A co-op battle of its own takes {0} RECORD [{1} PROCESSOR]", PairFlag, FramesOnFlag));
    }
    if (!arguments.empty())
        return FlySide(arguments);
    // Both readings' player 1 run their frames on the same processors of those that the figure was given, as many of
    // each reading on each, and the rest of the battles on the others: the machine's pace moves with what else each
    // processor ran since the last frame, and a frame on one processor and its reading again on another would meet
    // two neighbours, not one. The quietest ones (QuietestProcessors): the servers' writes to their storage bring the
    // disk's interrupts. With a single processor, all runs on it.
    const std::vector<int> processors = OwnProcessors();
    const std::vector<int> framesOn = QuietestProcessors(processors, FramesProcessors);
    if (!framesOn.empty()) {
        // Every battle's process starts on the others, its player 1 taking its own one from the first frame of play.
        std::vector<int> others = processors;
        std::erase_if(others, [&](int processor) { return std::ranges::find(framesOn, processor) != framesOn.end(); });
        if (!HoldTo(others))
            throw StateError(Args("The co-op battles cannot be kept off processors {0}",
                                  fmt::format("{}", fmt::join(framesOn, " and "))));
        fmt::print(stderr, "{}: player 1 of every battle runs its frames on processor {}, the rest on the other {}\n",
                   Name, fmt::join(framesOn, " or "), others.size());
    }
    const TempDir folder;
    std::array<std::vector<std::filesystem::path>, 2> records;
    for (int round = 1; round <= Rounds; ++round) {
        std::vector<std::unique_ptr<AloneProcess>> battles;
        // The battle launched first meets the machine a moment before the others: the readings' battles are launched
        // A B B A in one round and B A A B in the next.
        for (size_t launch = 0; launch < records.size() * AtOnce; ++launch) {
            const size_t turn = launch % 4 == 0 || launch % 4 == 3 ? 0 : 1;
            const size_t reading = round % 2 == 1 ? turn : records.size() - 1 - turn;
            records[reading].push_back(folder /
                                       fmt::format("reading{}-battle{}", reading + 1, records[reading].size() + 1));
            std::vector<std::string> flags{std::string(PairFlag), records[reading].back().string()};
            // By launches two at a time, A B then B A: each processor has as many battles of either reading.
            if (!framesOn.empty())
                flags.insert(flags.end(),
                             {std::string(FramesOnFlag), std::to_string(framesOn[launch / 2 % framesOn.size()])});
            battles.push_back(AloneProcess::OneFigure(Name, flags));
        }
        bool sound = true;
        for (const std::unique_ptr<AloneProcess>& battle : battles)
            sound &= battle->Finish();
        if (!sound)
            throw StateError("A co-op battle of the figure went wrong; its process told why above");
    }
    std::array<std::vector<Flown>, 2> flown;
    for (size_t reading = 0; reading < records.size(); ++reading)
        for (const std::filesystem::path& record : records[reading]) {
            flown[reading].push_back(ReadFlown(record));
            fmt::print(stderr, "{}: reading {}, battle {} of {} (flown at once with the other reading's):\n{}{}{}",
                       Name, reading + 1, flown[reading].size(), records[reading].size(),
                       Contents(record.string() + ".longest"), Contents(record.string() + ".sites"),
                       Contents(record.string() + ".batches"));
        }
    const Read first = ReadOff(flown[0]);
    const Read second = ReadOff(flown[1]);
    for (const Reading& time : first.Times)
        Tell(time.Name, time.Value, time.Unit);
    for (const Reading& line : Amounts(flown))
        Tell(line.Name, line.Value, line.Unit);
    Tell(fmt::format("{}_frames", Prefix), static_cast<double>(first.Frames), "frames");
    for (const Reading& time : second.Times)
        TellAgain(time.Name, time.Value, time.Unit);
    return first.Figure;
}

const Figure coopFrames(Name, "per_thousand", FlyTogether,
                        {"coop_battle_frame", "coop_battle_allocating_frames", "coop_battle_most_allocated_in_a_frame",
                         "coop_battle_draw_calls"});

} // namespace
} // namespace corvane
