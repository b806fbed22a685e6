// The flight of the boss mission's figures, in corvane-pilot: the client, alone in its process, signs in at the server
// of the bench's process, flies the story's last boss point at Hard and tells the figures (bench/frames.cpp).

#include "base/object.h"
#include "bench/allocation_sites.h"
#include "bench/figure.h"
#include "bench/flights.h"
#include "bench/pilot/flights_alone.h"
#include "bench/recording_device.h"
#include "engine/graphics/graphics.h"
#include "game/ground/app/loop/loop_listeners.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/missions/game_mission_config.h"
#include "game/model/missions/stage_zones.h"
#include "game/model/modes/mode_point_config.h"
#include "platform/audio/sound_output.h"
#include "support/client/flight_verdict.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <optional>
#include <thread>
#include <tuple>

namespace corvane {
namespace {

constexpr const char* Prefix = "last_boss_hard";
constexpr const char* Name = "last_boss_hard_frames_over_quarter_interval";
// Its stage and the boss's zone, with room for a pilot who takes his time.
constexpr float Patience = 900;
// The least play that the story's last boss point takes: its waves come for well over a minute before the boss.
constexpr size_t LeastFrames = 60 * 60;
// The pilot's ship's hit points, which nothing that the mission throws at it wears down.
constexpr float Unkillable = 1e9f;
// How often the memory is read during play.
constexpr size_t FramesBetweenMemoryReadings = 30;
// How often the battle's fingerprint is told.
constexpr size_t FramesBetweenFingerprints = 600;

double Milliseconds(double seconds) {
    return seconds * 1e3;
}

double SecondOf(size_t frame) {
    return static_cast<double>(frame) * Driver::FrameTime;
}

// With profiling on: what the loop's listeners spent, area by area, in a frame over a quarter interval, and when it
// ended on the steady clock, which `perf record -k CLOCK_MONOTONIC` stamps its samples with.
void TellSlowFrame(const std::vector<FrameRecord>& frames, const FlyingClient::AreaTimes& areas) {
    std::string spent;
    for (size_t area = 0; area < ProfilerSamplers::Count; ++area)
        if (const double ms = std::chrono::duration<double, std::milli>(areas[area]).count(); ms >= 0.1)
            spent += fmt::format(" {} {:.1f} ms,", ProfilerSamplers::All()[area]->Name(), ms);
    fmt::print(stderr, "{}: a frame of {:.1f} ms at {:.2f} s, ending at {:.6f} s of the steady clock, of which{}\n",
               Name, Milliseconds(frames.back().Seconds), SecondOf(frames.size()),
               std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(),
               spent.empty() ? " none in the loop's listeners" : spent);
}

// What the loop's listeners spent in a frame, area by area, as text.
std::string AreasOf(const FlyingClient::AreaTimes& areas, double endedAt) {
    std::string spent;
    for (size_t area = 0; area < ProfilerSamplers::Count; ++area)
        if (const double ms = std::chrono::duration<double, std::milli>(areas[area]).count(); ms >= 0.05)
            spent += fmt::format(" {} {:.2f} ms,", ProfilerSamplers::All()[area]->Name(), ms);
    return fmt::format("{}, ending at {:.6f} s of the steady clock",
                       spent.empty() ? " none in the loop's listeners" : spent, endedAt);
}

// When the frames over a quarter interval fell, and those that allocated the most; with profiling on, where the
// longest frames' time went.
void TellWhereFramesGo(const std::vector<FrameRecord>& frames, const std::vector<FlyingClient::AreaTimes>& areas,
                       const std::vector<double>& endedAt) {
    std::string late;
    std::vector<size_t> byAllocation(frames.size());
    for (size_t frame = 0; frame < frames.size(); ++frame) {
        byAllocation[frame] = frame;
        if (frames[frame].Seconds > QuarterInterval)
            late += fmt::format(" {:.1f} ms at {:.2f} s,", Milliseconds(frames[frame].Seconds), SecondOf(frame));
    }
    constexpr size_t told = 8;
    std::ranges::partial_sort(byAllocation,
                              byAllocation.begin() + static_cast<ptrdiff_t>(std::min(told, frames.size())),
                              std::greater{}, [&](size_t frame) { return frames[frame].AllocatedBytes; });
    std::string allocating;
    for (size_t i = 0; i < std::min(told, frames.size()); ++i) {
        const FrameRecord& frame = frames[byAllocation[i]];
        allocating +=
            fmt::format(" {:.1f} kB in {} blocks at {:.2f} s,", static_cast<double>(frame.AllocatedBytes) / 1024,
                        frame.Allocations, SecondOf(byAllocation[i]));
    }
    // The longest, by when they fell: the same flight's longest frame is the same moment's work on a quiet machine,
    // and whichever frame the machine held up on a busy one.
    std::vector<size_t> bySeconds(byAllocation.size());
    std::iota(bySeconds.begin(), bySeconds.end(), size_t{0});
    const auto longestShown = bySeconds.begin() + static_cast<ptrdiff_t>(std::min(told, frames.size()));
    std::ranges::partial_sort(bySeconds, longestShown, std::greater{},
                              [&](size_t frame) { return frames[frame].Seconds; });
    std::string longest;
    for (auto frame = bySeconds.begin(); frame != longestShown; ++frame) {
        longest += fmt::format(" {:.2f} ms at {:.2f} s,", Milliseconds(frames[*frame].Seconds), SecondOf(*frame));
        if (*frame < areas.size() && *frame < endedAt.size())
            longest += fmt::format(" of which{}\n   ", AreasOf(areas[*frame], endedAt[*frame]));
    }
    fmt::print(stderr,
               "{}: the frames over a quarter interval:{}\n  the longest frames:{}\n  the frames that allocated the "
               "most:{}\n",
               Name, late.empty() ? " none" : late, longest, allocating);
}

// Each fixed step of the battle sleeps, as a ship's update that has become slow would; or only the one step that
// reaches that second of play, as an update that is slow once, on the same moment of every flight; or only the first
// boss fight's start, as a phase change of the boss that has become slow, in the frame in which it begins.
class SlowedSteps final : public Object, public IFixedUpdateListener {
public:
    SlowedSteps(double milliseconds, double onceAt, bool atBossFight)
        : _sleep(std::chrono::duration<double, std::milli>(milliseconds)), _onceAt(onceAt), _atBossFight(atBossFight) {
        if (_atBossFight)
            StageZoneBoss::ZoneStartEvent.Add(this, [this](StageZoneBoss&) { SleepOnce(); });
        else
            LoopManager::Register(this);
    }
    ~SlowedSteps() override {
        if (_atBossFight)
            StageZoneBoss::ZoneStartEvent.RemoveAll(this);
        else
            LoopManager::Unregister(this);
    }
    SlowedSteps(const SlowedSteps&) = delete;
    SlowedSteps& operator=(const SlowedSteps&) = delete;

    ProfilerSampler& Sampler() const override { return ProfilerSamplers::Debug; }
    void OnFixedUpdate(float step) override {
        _played += step;
        if (_onceAt <= 0)
            std::this_thread::sleep_for(_sleep);
        else if (_played >= _onceAt)
            SleepOnce();
    }

private:
    void SleepOnce() {
        if (_slept)
            return;
        _slept = true;
        std::this_thread::sleep_for(_sleep);
    }

    std::chrono::duration<double, std::milli> _sleep;
    double _onceAt;
    bool _atBossFight;
    double _played = 0;
    bool _slept = false;
};

// The client's memory at one moment: resident, and the display's copies of its textures.
struct Held {
    int64_t Resident = 0;
    int64_t Uploaded = 0;
};

// What the client held in the lobby before the start and at its most in play, and what the display drew and read.
void TellWhereTheMemoryWent(RecordingRenderDevice& device, Held inTheLobby, Held atMost, const std::string& when) {
    fmt::print(stderr, "battle_memory: in the lobby before the start {:.1f} MB resident and {:.1f} MB on the display\n",
               static_cast<double>(inTheLobby.Resident) / (1 << 20),
               static_cast<double>(inTheLobby.Uploaded) / (1 << 20));
    fmt::print(stderr,
               "battle_memory: at most {:.1f} MB resident and {:.1f} MB on the display, {}, at the end {}; the "
               "display's copies then:\n{}the most texels to a pixel of each picture drawn:\n{}",
               static_cast<double>(atMost.Resident) / (1 << 20), static_cast<double>(atMost.Uploaded) / (1 << 20), when,
               ResidentParts(), device.Largest(8), device.Minification());
    fmt::print(stderr, "battle_memory: the sprites of each page drawn in play:\n{}", device.DrawnSprites());
    if (!device.BusiestFrame().empty())
        fmt::print(stderr, "battle_draw_calls: the frame of play with the most, {}", device.BusiestFrame());
    fmt::print(stderr, "battle_memory: pages read again in a frame of play, having been let go of: {}{}\n",
               device.ReadInFrames().size(),
               device.ReadInFrames().empty() ? "" : ", the first " + device.ReadInFrames()[0]);
    fmt::print(
        stderr, "battle_memory: textures uploaded in a frame of play, which no load had uploaded: {}{}\n",
        device.UploadedInFrames().size(),
        device.UploadedInFrames().empty() ? "" : ": " + fmt::format("{}", fmt::join(device.UploadedInFrames(), ", ")));
}

} // namespace

double FlyTheLastBoss(const std::string& serverUrl, const BossFlightTrial& trial, const std::string& framesTo) {
    using Steady = std::chrono::steady_clock;
    std::vector<double> loading;
    std::vector<FrameRecord> frames;
    frames.reserve(static_cast<size_t>(Patience * 60));
    // The frames at which a boss fight began or ended, by the count of frames up to them: the flights of a reading are
    // set side by side between them (TypicalFrames).
    std::vector<size_t> moments;
    moments.reserve(16);
    std::vector<FlyingClient::AreaTimes> areas;
    std::vector<double> endedAt;
    int64_t mostDrawCalls = 0;
    int64_t mostBytes = 0;
    FlightRecord flown;
    FlightExpectation expected;
    std::string mission;
    double loadSeconds = 0;
    {
        FlyingClient client(serverUrl);
        const ModePointConfig& point = LastBossPoint();
        mission = fmt::format("Story point {} at Hard", point.Number);
        expected = {.LeastFrames = LeastFrames, .BossFights = BossFightsOf(point)};

        RecordingRenderDevice device;
        Graphics::Get().SetDevice(&device);
        // The sound library starts a thread of its own as its context opens, which would take the frames' processor.
        SoundOutput sound = [] {
            const BesideTheFrames beside;
            return SoundOutput(SoundOutput::Device::Capture);
        }();
        client.Sound = &sound;
        int64_t mostResident = 0;
        int64_t mostUploaded = 0;
        std::string mostWhen;
        const auto readMemory = [&] {
            const int64_t resident = ResidentKilobytes() * 1024;
            const int64_t uploaded = device.UploadedBytes();
            if (resident + uploaded > mostBytes) {
                std::tie(mostBytes, mostResident, mostUploaded) = std::tuple(resident + uploaded, resident, uploaded);
                mostWhen = fmt::format("at {:.2f} s of play", SecondOf(frames.size()));
            }
        };
        // The lobby as the player sees it, before the start: told, but not the battle's.
        client.Step(2);
        const int64_t lobbyResident = ResidentKilobytes() * 1024;
        const int64_t lobbyUploaded = device.UploadedBytes();

        client.FrameSeconds = &loading;
        const Steady::time_point asked = Steady::now();
        client.Start(point.Number, MissionComplexity::Hard);
        loadSeconds = std::chrono::duration<double>(Steady::now() - asked).count();
        client.FrameSeconds = nullptr;
        // The pilot flies as a player who knows the stage, but not as well as the Hard complexity asks: its ship
        // outlasts what is thrown at it, so that every wave and the boss come and go as they do when a player wins.
        const Ref<Ship> ship = client.Gameplay().Data()->PlayerShip;
        if (!ship || !ship->Body())
            throw StateError("The mission has no player's ship");
        ship->Body()->ChangeMaxHitpoints(Unkillable);

        device.ForgetWhatWasDrawn();
        std::optional<SlowedSteps> slowed;
        if (trial.SlowedByMilliseconds > 0)
            slowed.emplace(trial.SlowedByMilliseconds, trial.SlowedAtSeconds, trial.SlowedAtBossFight);
        const BossFightWatch bossFights;
        client.FrameAreas = ProfilerSamplers::Enabled() ? &areas : nullptr;
        client.Frames = &frames;
        int bossEvents = 0;
        bool lost = false;
        client.AfterFrame = [&] {
            if (client.FrameAreas)
                endedAt.push_back(
                    std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count());
            if (bossFights.Begun() + bossFights.Ended() != bossEvents) {
                bossEvents = bossFights.Begun() + bossFights.Ended();
                moments.push_back(frames.size());
                fmt::print(stderr, "{}: boss fights begun {} and ended {} at {:.2f} s\n", Name, bossFights.Begun(),
                           bossFights.Ended(), SecondOf(frames.size()));
            }
            // Ten seconds apart, what the battle is, so that two builds' flights show whether they fly the same.
            if (frames.size() % FramesBetweenFingerprints == 0)
                fmt::print(stderr, "{}: the battle at {:.0f} s of play reads {:016x}\n", Name, SecondOf(frames.size()),
                           BattleFingerprint(client.GetWorld()));
            if (!areas.empty() && frames.back().Seconds > QuarterInterval)
                TellSlowFrame(frames, areas.back());
            mostDrawCalls = std::max(mostDrawCalls, device.FrameDrawCalls());
            // The ship's values are worked out again when a power or a booster changes them (the shield booster's
            // shield, as it goes), which brings its hit points back to the ship's own.
            if (ship && ship->Body() && ship->Body()->HitpointsMax() < Unkillable) {
                fmt::print(stderr, "{}: the own ship's hit points came back to {:.0f} at {:.2f} s, and outlast again\n",
                           Name, ship->Body()->HitpointsMax(), SecondOf(frames.size()));
                ship->Body()->ChangeMaxHitpoints(Unkillable);
            }
            if (frames.size() % FramesBetweenMemoryReadings == 0)
                readMemory();
            if (trial.LostAtSeconds > 0 && SecondOf(frames.size()) >= trial.LostAtSeconds && !lost) {
                fmt::print(stderr, "{}: the mission is lost on purpose at {:.2f} s\n", Name, SecondOf(frames.size()));
                client.Gameplay().MissionFail(false, false, false);
                lost = true;
            }
        };
        client.FlyToResult(Patience);
        // While the client's threads still run, which end with it.
        CheckFramesRanAlone(Name);
        slowed.reset();
        if (const GameplayData* data = client.Gameplay().Data().Get())
            fmt::print(
                stderr,
                "{}: the battle ended after {:.1f} s of play, with {} of {} enemies let off the screen, the time "
                "limit {} s, the own ship {}\n",
                Name, data->GameplayTime, data->OffscreenShipsCount(), data->OffScreenShipsLimit, data->TimeLimit,
                data->IsLocalPlayerDead() ? "lost" : "flying");
        client.Frames = nullptr;
        client.FrameAreas = nullptr;
        client.AfterFrame = nullptr;
        readMemory();
        TellWhereTheMemoryWent(device, {lobbyResident, lobbyUploaded}, {mostResident, mostUploaded}, mostWhen);
        FlyingClient::CheckNothingFailed("the mission");
        flown = {.Won = client.Won(),
                 .Frames = frames.size(),
                 .BossFightsBegun = bossFights.Begun(),
                 .BossFightsEnded = bossFights.Ended()};
        client.Sound = nullptr;
        Graphics::Get().SetDevice(nullptr);
    }
    fmt::print(stderr, "{}: {}, {}, {} frames of play, boss fights {} begun and {} ended, {} loading frames\n", Name,
               mission, flown.Won ? "won" : "lost", frames.size(), flown.BossFightsBegun, flown.BossFightsEnded,
               loading.size());
    CheckFlownWhole(mission, flown, expected);
    if (!framesTo.empty())
        WriteFrameSeconds(framesTo, frames, moments);

    const FrameCounts counts = CountFrames(frames);
    TellWhereFramesGo(frames, areas, endedAt);
    AllocationSites::Report("mission_allocating_frames");
    Tell("mission_load", loadSeconds, "s");
    Tell("mission_load_longest_slice", Milliseconds(loading.empty() ? 0 : Percentile(loading, 1)), "ms");
    TellFrameTimes(Prefix, counts.Seconds);
    Tell("mission_allocating_frames", static_cast<double>(counts.Allocating) * counts.PerThousand, "per_thousand");
    Tell("mission_most_allocated_in_a_frame", static_cast<double>(counts.MostAllocatedBytes) / 1024, "kB");
    Tell("battle_draw_calls", static_cast<double>(mostDrawCalls), "calls");
    Tell("battle_memory", static_cast<double>(mostBytes) / (1024 * 1024), "MB");
    return static_cast<double>(counts.OverQuarterInterval) * counts.PerThousand;
}

} // namespace corvane
