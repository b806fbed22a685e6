/*
 * Flies story missions with a client that is stepped frame by frame, and turns those frames into
 * readings. A flight goes in order: the constructor boots, Start waits for the battle, FlyToResult
 * plays it, and BackToTheLobby waits for a result line beyond the count that Start took. Meanwhile
 * Step times each frame with a FrameTimer and appends it to the vectors that the caller has hung
 * on the client, which stay the caller's. The free functions then work on those records:
 * WriteFrameSeconds and ReadFrameSeconds carry them through a text file, TypicalFrames merges
 * several flights, and CountFrames and Percentile sum them up. The rest read the process's memory
 * and the content's boss points.
 */
#include "flights.h"

#include "allocation_sites.h"
#include "base/log.h"
#include "figure.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/data/model/progress_records.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/weapons/bullet.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/game_mission_config.h"
#include "game/model/missions/mission_stage_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_config.h"
#include "platform/audio/sound_output.h"
#include "support/client/other_threads.h"
#include "support/client/pilot.h"
#include "support/failures.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <malloc.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

namespace corvane {
namespace {

// What a battle still lacks; play goes on past each.
constexpr std::string_view StillToCome[] = {
    "sending a body's hit points to the co-op partner",
    "telling the co-op partner that a body is about to be destroyed",
    "destroying a networked object through the co-op objects registry",
    "the ship-unlock popup, which the shop screens bring",
    "the lobby camera",
};

// The limit handed to each WaitUntil below. Start waits twice, for the answer and then for the
// battle, and each wait has the whole of it.
constexpr float ToAnswer = 60;
// How the client's log shows a result on its way to the server.
constexpr std::string_view ResultLine = "(CompleteMissionRequest){";

// LastBossPoint reads the same config entry, so the point numbers it finds belong to the mode that
// Start asks for.
ConfigId<ModeConfig> Story() {
    return MechanicConfig::Instance()->StoryModeConfig.Id();
}

} // namespace

// The lambda may hold the address by reference, because the constructor it delegates to calls it
// before returning and does not keep it.
FlyingClient::FlyingClient(const std::string& serverUrl, std::optional<DateTime> at)
    : FlyingClient(at, [&serverUrl](FlyingClient& client) { client.Options.Settings["Server.Url"] = serverUrl; }) {}

FlyingClient::FlyingClient(std::optional<DateTime> at, const std::function<void(FlyingClient&)>& where) {
    // The clock is set before Boot, so that the whole start already runs on the given day.
    if (at)
        Clock.Set(*at);
    // The client's running account of requests and screens stays off the bench's output; errors still show.
    Log::SetConsoleLevel(LogLevel::Error);
    // A fresh login after the figure would only lengthen it.
    ChecksMirror = false;
    where(*this);
    // These are allowed before Boot, since the check right after it would otherwise take one of
    // them, logged during the start, for a failure.
    for (const std::string_view missing : StillToCome)
        AllowLog(std::string(missing));
    // A player's client keeps no account of its log; of the driver's, only what the flights read.
    Lines.KeepOnly({std::string(ResultLine)});
    Boot();
    CheckNothingFailed("the start");
}

FlyingClient::~FlyingClient() = default;

// With neither FrameSeconds nor Frames set, the driver's own Step does the work and nothing is
// measured, so FrameAreas, Sound and AfterFrame have no effect from here by themselves. Otherwise
// each frame is measured in nested brackets: the allocation tally outside, the timer inside it,
// and the frame's work innermost.
void FlyingClient::Step(int frames) {
    if (!FrameSeconds && !Frames)
        return ClientDriver::Step(frames);
    for (int frame = 0; frame < frames; ++frame) {
        // The other threads are waited for before the timer starts, so that their work does not
        // count as the frame's.
        WaitForOtherThreads();
        Clock.Advance(TimeSpan(static_cast<int64_t>(FrameTime * TimeSpan::TicksPerSecond)));
        AreaTimes before{};
        if (FrameAreas)
            before = Areas();
        const AllocationTally allocatedBefore = AllocatedSoFar();
        // The frame is named by the index that its record will have, as it is pushed to Frames
        // only after the work.
        if (Frames)
            AllocationSites::Begin(Frames->size());
        FrameTimer timer;
        timer.Start();
        StepWorld(FrameTime);
        if (Sound)
            Sound->Update(AudioSystem::Current().Voices());
        // The time is taken before the second tally, so that reading the tally is not part of it.
        // Both are taken before the vectors below grow, so a reallocation there is charged to no
        // frame.
        const double seconds = timer.Seconds();
        const AllocationTally allocated = AllocatedSoFar();
        AllocationSites::End();
        // A device plays what the sound output hands it on a thread of its own, and a voice that it has played to
        // the end frees its channel; a capturing output plays only as far as it is asked to.
        if (Sound)
            Sound->Capture(static_cast<int>(SoundOutput::CaptureRate * FrameTime));
        // The records are pushed before AfterFrame runs, so that the callback finds this frame as
        // the last entry.
        if (FrameSeconds)
            FrameSeconds->push_back(seconds);
        if (Frames)
            Frames->push_back(
                {seconds, allocated.Blocks - allocatedBefore.Blocks, allocated.Bytes - allocatedBefore.Bytes});
        if (FrameAreas) {
            AreaTimes spent = Areas();
            for (size_t area = 0; area < spent.size(); ++area)
                spent[area] -= before[area];
            FrameAreas->push_back(spent);
        }
        if (AfterFrame)
            AfterFrame();
    }
}

// The samplers are read as running totals, which is why Step reads them before and after a frame
// and keeps the difference: 120 ms before and 123 ms after make 3 ms for that area.
FlyingClient::AreaTimes FlyingClient::Areas() {
    AreaTimes times{};
    for (size_t area = 0; area < times.size(); ++area)
        times[area] = ProfilerSamplers::All()[area]->Time();
    return times;
}

void FlyingClient::Start(int point, MissionComplexity complexity, bool together) {
    // Counted before the mission is asked for, so that results of earlier flights do not satisfy
    // BackToTheLobby: with 2 lines seen here, it waits for a third.
    _resultsBefore = Lines.Count(ResultLine);
    // Empty means no answer yet, and false means that the start was refused; a plain bool could
    // not tell the two apart.
    std::optional<bool> started;
    const Object waiting; // A late answer finds it gone.
    AppController::Mode()->StartMission({.Mode = Story(), .Point = point, .Complexity = complexity, .IsCoop = together},
                                        std::nullopt, {&waiting, [&](bool ok, uint64_t) { started = ok; }});
    WaitUntil([&] { return started.has_value(); }, ToAnswer);
    if (!*started)
        throw StateError(Args("Story point {0} did not start", point));
    // A positive answer alone is not enough, since the battle may not have its data yet; hence the
    // test for data before its state is read.
    WaitUntil([&] { return Gameplay().Data() && Gameplay().Data()->State == GameplayState::Started; }, ToAnswer);
}

void FlyingClient::FlyToResult(float patience) {
    Pilot pilot(*this);
    // The pilot lifts whether or not a result came, so the touch is let go before the error is
    // thrown too.
    const bool over = pilot.FlyUntil([&] { return Over(); }, patience);
    pilot.Lift();
    if (!over)
        throw StateError(Args("The battle had no result after {0} s of play", patience));
}

void FlyingClient::BackToTheLobby() {
    // All the conditions must hold in the same check. The log line alone could come while the
    // battle still runs or a loading screen still covers the lobby.
    WaitUntil(
        [&] {
            return Lines.Count(ResultLine) > _resultsBefore && !Gameplay().IsRunning() &&
                   AppController::Scene()->SceneId() == SceneManagerConfig::Instance()->LobbyScene.Id() &&
                   !AppController::Loading()->Active();
        },
        ToAnswer);
}

// Only the first failure goes into the message. The phase named is the one at whose end the check
// is made.
void FlyingClient::CheckNothingFailed(std::string_view during) {
    if (const std::vector<std::string> failures = FailuresSoFar(); !failures.empty())
        throw StateError(Args("During {0}: {1}", during, failures.front()));
}

GameplayManager& FlyingClient::Gameplay() const {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    if (!gameplay)
        throw StateError("The client has no gameplay manager");
    return *gameplay;
}

// A battle without data counts as not over, so this can be asked at any point while there is a
// gameplay manager; without one, Gameplay throws.
bool FlyingClient::Over() const {
    const GameplayData* data = Gameplay().Data().Get();
    return data && (data->State == GameplayState::Completed || data->State == GameplayState::Failed);
}

// False covers a loss, a battle still under way and missing data alike, so ask Over first to tell
// a loss from the others.
bool FlyingClient::Won() const {
    const GameplayData* data = Gameplay().Data().Get();
    return data && data->State == GameplayState::Completed;
}

namespace {

// The shifted copies of the hash make the result depend on the order of the values, so a ship at
// (1, 2) and one at (2, 1) give different hashes.
uint64_t Mix(uint64_t hash, uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15u + (hash << 6) + (hash >> 2);
    return hash;
}

uint64_t Mix(uint64_t hash, float value) {
    // Floats are taken by their bits, so the smallest difference shows. The cast to 64 bits picks
    // the integer overload; a bare uint32_t would fit both overloads equally well and not compile.
    return Mix(hash, static_cast<uint64_t>(std::bit_cast<uint32_t>(value)));
}

} // namespace

// Each object is hashed by itself and the hashes are added, which makes the sum independent of the
// order in which the world lists them. Adding also keeps two equal objects in the result, where an
// exclusive or would cancel them. The seeds 1 and 2 keep ships and bullets apart, and the sum may
// wrap, being unsigned.
uint64_t BattleFingerprint(const World& world) {
    uint64_t sum = 0;
    for (const Ref<Ship>& ship : world.FindComponents<Ship>()) {
        const Vector3 at = ship->Node().Position();
        sum += Mix(Mix(Mix(1, at.x), at.y), ship->HitPoints());
    }
    for (const Ref<Bullet>& bullet : world.FindComponents<Bullet>()) {
        // A bullet resting in the pool keeps some old place that is no part of the battle.
        if (bullet->InPool)
            continue;
        const Vector3 at = bullet->Node().Position();
        sum += Mix(Mix(2, at.x), at.y);
    }
    return sum;
}

int64_t ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0;
    int64_t resident = 0;
    if (!(statm >> size >> resident))
        throw StateError("The process's resident memory cannot be read");
    // The second field of statm counts pages: 25,600 pages of 4,096 bytes are 102,400 KB. The
    // first is read only to get past it.
    return resident * sysconf(_SC_PAGESIZE) / 1024;
}

std::string ResidentParts() {
    std::ifstream status("/proc/self/status");
    std::string parts;
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("RssAnon:") || line.starts_with("RssFile:") || line.starts_with("RssShmem:"))
            parts += (parts.empty() ? "" : ", ") + line.substr(0, line.find(':')) + " " +
                     std::to_string(std::stoll(line.substr(line.find(':') + 1)) / 1024) + " MB";
    // Of the private memory, what the C library has handed out and not had back, and what it keeps free.
    const struct mallinfo2 heap = mallinfo2();
    // Blocks that the allocator maps directly are counted in hblkhd and not in uordblks, so the
    // live heap is the sum of both.
    parts += fmt::format("; the live heap {:.1f} MB, kept free by the allocator {:.1f} MB",
                         static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20),
                         static_cast<double>(heap.fordblks) / (1 << 20));
    // Of the files, the program's own and the largest libraries, by the kernel's map of the process.
    std::map<std::string, int64_t> files;
    std::ifstream maps("/proc/self/smaps");
    std::string file;
    for (std::string line; std::getline(maps, line);) {
        // A mapping's first line starts with an address range, such as 7f10-7f20, and the lines
        // after it tell its sizes. A hex digit alone does not mark it, as names like AnonHugePages
        // begin with one too; the dash before the first space does.
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < line.find(' ')) {
            const size_t slash = line.find('/');
            // A mapping without a path clears the name, so that its Rss line is not added to the
            // file before it.
            file = slash == std::string::npos ? std::string() : line.substr(slash);
        } else if (line.starts_with("Rss:") && !file.empty()) {
            // A file is mapped in several pieces, for code and data, so their sizes are summed
            // under its path.
            files[file] += std::stoll(line.substr(4));
        }
    }
    std::vector<std::pair<int64_t, std::string>> largest;
    for (const auto& [path, kilobytes] : files)
        largest.emplace_back(kilobytes, path);
    // Size comes first in the pair, so this sorts by size, and by path between equals.
    std::ranges::sort(largest, std::greater{});
    largest.resize(std::min<size_t>(largest.size(), 8));
    parts += "; the files mapped, the largest first:";
    for (const auto& [kilobytes, path] : largest)
        parts += fmt::format(" {:.1f} MB {},", static_cast<double>(kilobytes) / 1024,
                             std::filesystem::path(path).filename().string());
    parts.pop_back();
    return parts;
}

double SecondsWaitedToRun() {
    // Read with no stream, which would take its buffer from the heap inside the frames that count allocations.
    const int file = open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return 0;
    char text[128];
    const ssize_t size = read(file, text, sizeof(text));
    close(file);
    if (size <= 0)
        return 0;
    // The time run, then the time waited to run, in nanoseconds.
    const char* const end = text + size;
    uint64_t ran = 0;
    uint64_t waited = 0;
    const auto [afterRan, ranError] = std::from_chars(text, end, ran);
    // The separator must exist before the next parse steps over it, as from_chars skips no spaces.
    // From "5000000 2000000 12" the second number is read, giving 0.002 s.
    if (ranError != std::errc() || afterRan == end)
        return 0;
    const auto [afterWaited, waitedError] = std::from_chars(afterRan + 1, end, waited);
    return waitedError == std::errc() ? static_cast<double>(waited) * 1e-9 : 0;
}

namespace {

double ThreadProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// How often the thread has given up its processor of its own accord: to sleep, or to wait on a lock or the disk.
long TimesGivenUp() {
    // If the count cannot be read, it is 0 at both ends of a frame, and the frame is then timed as
    // one that never gave up its processor.
    rusage usage{};
    return getrusage(RUSAGE_THREAD, &usage) == 0 ? usage.ru_nvcsw : 0;
}

} // namespace

// Start and Seconds must run on the same thread, as three of the four readings are the calling
// thread's own. The wall clock is read last here and first in Seconds, so the cost of the other
// readings stays out of the wall time.
void FrameTimer::Start() {
    _gaveUp = TimesGivenUp();
    _waited = SecondsWaitedToRun();
    _processor = ThreadProcessorSeconds();
    _start = std::chrono::steady_clock::now();
}

double FrameTimer::Seconds() const {
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    const double processor = ThreadProcessorSeconds() - _processor;
    // The clamp covers a reading that failed at one end, which gives 0 and could make the
    // difference negative or larger than the frame.
    const double own = took - std::clamp(SecondsWaitedToRun() - _waited, 0.0, took);
    // For 5 ms on the wall clock with 1 ms waited and 3.5 ms of processor time, a frame that never
    // gave way reads 3.5 ms, and one that slept or waited on a lock reads 4 ms.
    return TimesGivenUp() == _gaveUp ? std::clamp(processor, 0.0, own) : own;
}

// Shares are turned back into frames before they are added, so that long flights weigh more: 2 per
// thousand of 1,000 frames and 6 per thousand of 3,000 are 20 frames of 4,000, or 5 per thousand,
// not 4.
std::vector<Reading> AmountsOfAll(const std::vector<FlightAmounts>& flights, std::string_view perThousand) {
    std::vector<Reading> amounts;
    double counted = 0;
    double frames = 0;
    for (const FlightAmounts& flight : flights) {
        const auto own = static_cast<double>(flight.Frames);
        frames += own;
        for (const Reading& line : flight.Lines) {
            auto known = std::ranges::find(amounts, line.Name, &Reading::Name);
            if (known == amounts.end()) {
                amounts.push_back(
                    {.Name = line.Name, .Value = line.Name == perThousand ? 0 : line.Value, .Unit = line.Unit});
                // The push may have moved the vector's storage, so the iterator is taken anew.
                known = amounts.end() - 1;
            }
            if (line.Name == perThousand)
                counted += line.Value * own / 1000;
            else
                known->Value = std::max(known->Value, line.Value);
        }
    }
    for (Reading& line : amounts)
        if (line.Name == perThousand)
            line.Value = frames > 0 ? counted * 1000 / frames : 0;
    return amounts;
}

void WriteFrameSeconds(const std::string& path, const std::vector<FrameRecord>& frames,
                       const std::vector<size_t>& moments) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "w"), &std::fclose);
    bool written = file != nullptr;
    auto moment = moments.begin();
    // The loop goes one past the last frame, so that a moment that came in the last frame, equal
    // to the count of frames, is still written.
    for (size_t frame = 0; frame <= frames.size(); ++frame) {
        for (; moment != moments.end() && *moment == frame; ++moment)
            written = written && std::fputs("moment\n", file.get()) >= 0;
        if (frame < frames.size())
            written = written && std::fprintf(file.get(), "%.9g\n", frames[frame].Seconds) > 0;
    }
    // Moments must rise, though equal ones may follow each other. With 5 before 3, the loop has
    // passed 3 by the time it looks for it, and the moment is left over.
    if (moment != moments.end())
        throw ArgumentError(Args("A moment of the flight lies past its {0} frames, or out of order", frames.size()));
    // The flush is checked here because an error at the closing, in the pointer's deleter, would
    // go unseen.
    if (!written || std::fflush(file.get()) != 0)
        throw StateError(Args("The flight's frames cannot be written to {0}", path));
}

FlownFrames ReadFrameSeconds(const std::string& path) {
    std::ifstream file(path);
    if (!file)
        throw StateError(Args("The flight's frames cannot be read from {0}", path));
    FlownFrames flown;
    for (std::string line; std::getline(file, line);) {
        if (line == "moment") {
            // The count of the times read so far is the moment's value, which undoes what
            // WriteFrameSeconds did: a moment of 3 stands after the third time.
            flown.Moments.push_back(flown.Seconds.size());
            continue;
        }
        double seconds = 0;
        const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), seconds);
        // The whole line must be a number, so trailing characters and an empty line are refused as
        // well.
        if (error != std::errc() || end != line.data() + line.size())
            throw StateError(Args("The flight's frames in {0} hold a line '{1}'", path, line));
        flown.Seconds.push_back(seconds);
    }
    return flown;
}

std::optional<std::vector<double>> TypicalFrames(const std::vector<FlownFrames>& flights, size_t mostApart) {
    if (flights.empty())
        return std::nullopt;
    // Moments can be matched by their index only if every flight has as many. Otherwise each
    // flight is taken as one stretch from its first frame to its last.
    const bool byMoments = std::ranges::all_of(
        flights, [&](const FlownFrames& flown) { return flown.Moments.size() == flights.front().Moments.size(); });
    // Each flight's stretches between its moments: where each begins, and where the last one ends.
    const size_t stretches = byMoments ? flights.front().Moments.size() + 1 : 1;
    const auto bound = [&](const FlownFrames& flown, size_t stretch) {
        if (stretch == 0)
            return size_t{0};
        // The minimum keeps a moment beyond the flight's frames from reading past the end.
        return stretch == stretches ? flown.Seconds.size() : std::min(flown.Moments[stretch - 1], flown.Seconds.size());
    };
    std::vector<double> typical;
    std::vector<double> times(flights.size());
    for (size_t stretch = 0; stretch < stretches; ++stretch) {
        size_t shortest = SIZE_MAX;
        size_t longest = 0;
        for (const FlownFrames& flown : flights) {
            // Should moments run backwards, the stretch counts 0 frames instead of wrapping round
            // to a huge number.
            const size_t count = bound(flown, stretch + 1) - std::min(bound(flown, stretch), bound(flown, stretch + 1));
            shortest = std::min(shortest, count);
            longest = std::max(longest, count);
        }
        if (longest - shortest > mostApart)
            return std::nullopt;
        for (size_t frame = 0; frame < shortest; ++frame) {
            for (size_t flown = 0; flown < flights.size(); ++flown) {
                const std::vector<double>& seconds = flights[flown].Seconds;
                // Take flights of 5 and 6 frames with moments at 3 and 4. Their first stretches
                // have 3 and 4 frames, so 3 are compared: indices 0 and 1 from the start, then the
                // last ones, 2 and 4 - 1 = 3. The longer flight's index 2 is left out, and the
                // second stretches meet exactly, 3 with 4 and 4 with 5.
                times[flown] = frame + 1 == shortest ? seconds[bound(flights[flown], stretch + 1) - 1]
                                                     : seconds[bound(flights[flown], stretch) + frame];
            }
            typical.push_back(Percentile(times, 0.5));
        }
    }
    if (typical.empty())
        return std::nullopt;
    return typical;
}

// The values come by copy because nth_element reorders them, and callers still need theirs in
// order of flight.
double Percentile(std::vector<double> values, double fraction) {
    if (values.empty())
        throw StateError("No values to take a percentile of");
    const auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    // The rank counts from 1. The median of 21 values has rank 11 and index 10; of 4 values it is
    // the second, the lower of the middle two. A fraction of 0 is lifted to the first rank.
    const size_t index = std::clamp<size_t>(rank, 1, values.size()) - 1;
    std::ranges::nth_element(values, values.begin() + static_cast<ptrdiff_t>(index));
    return values[index];
}

FrameCounts CountFrames(const std::vector<FrameRecord>& frames) {
    FrameCounts counts;
    counts.Seconds.reserve(frames.size());
    for (const FrameRecord& frame : frames) {
        counts.Seconds.push_back(frame.Seconds);
        counts.OverQuarterInterval += frame.Seconds > QuarterInterval ? 1 : 0;
        counts.Allocating += frame.Allocations > 0 ? 1 : 0;
        counts.MostAllocatedBytes = std::max(counts.MostAllocatedBytes, frame.AllocatedBytes);
    }
    // Multiplying a count by this gives its share: in 4,000 frames each is 0.25 per thousand, so 6
    // slow ones make 1.5.
    counts.PerThousand = 1000.0 / static_cast<double>(frames.size());
    return counts;
}

void TellFrameTimes(std::string_view prefix, const std::vector<double>& seconds) {
    Tell(fmt::format("{}_frame_median", prefix), Percentile(seconds, 0.5) * 1e3, "ms");
    Tell(fmt::format("{}_frame_p99", prefix), Percentile(seconds, 0.99) * 1e3, "ms");
    Tell(fmt::format("{}_frame_p99.9", prefix), Percentile(seconds, 0.999) * 1e3, "ms");
    // A fraction of 1 has the last rank, which is the maximum.
    Tell(fmt::format("{}_frame_longest", prefix), Percentile(seconds, 1) * 1e3, "ms");
}

const ModePointConfig& LastBossPoint() {
    const auto* story =
        dynamic_cast<const MultiplyPointMode*>(MechanicConfig::Instance()->StoryModeConfig.Config().Get());
    if (!story)
        throw StateError("The story is not a mode of numbered points");
    const ModePointConfig* last = nullptr;
    // The highest number decides, not the place in the list, and empty entries are passed over.
    for (const Ptr<ModePointConfig>& point : OrEmpty(story->Points))
        if (point && point->PointType == ModePointType::Boss && (!last || point->Number > last->Number))
            last = point.Get();
    if (!last)
        throw StateError("The story has no boss point");
    return *last;
}

int BossFightsOf(const ModePointConfig& point) {
    const Ptr<GameMissionConfig> mission = point.Mission.Config();
    // A missing mission leads to the same error as a missing stage, since neither could tell how
    // many fights to expect.
    const Ptr<MissionStageConfig> stage = mission ? mission->StageConfig.Config() : nullptr;
    if (!stage)
        throw StateError(Args("Story point {0} has no stage", point.Number));
    return static_cast<int>(OrEmpty(stage->TriggersBossFight).size());
}

} // namespace corvane
