#pragma once

// The real client with the sample game and no display, against the in-process local server or one at an address,
// flying story missions with the pilot: the player of the figures of whole missions. Its clock moves one frame at a
// time, as fast as the process can go. The client of a server at an address is what corvane-pilot flies, and needs
// nothing of the local server; one with a server of its own is the bench's (own_server_flights.cpp).

#include "game/ground/app/loop/profiler_samplers.h"
#include "game/ground/connection/data/mission_complexity.h"
#include "readings.h"
#include "support/allocations.h"
#include "support/client/client_driver.h"

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class GameplayManager;
class SoundOutput;

// One frame of the client as the player's device has it.
struct FrameRecord {
    double Seconds = 0;     // its whole work on the wall clock: input, logic, layout, visibility, drawing and sound
    size_t Allocations = 0; // blocks taken from the heap
    size_t AllocatedBytes = 0;
};

class FlyingClient final : public ClientDriver {
public:
    // Boots on an account whose story is cleared at that complexity up to this point, and which holds plenty of every
    // currency, so that no start waits for energy; on that day of the client's calendar, if one is given.
    explicit FlyingClient(int cleared, MissionComplexity complexity = MissionComplexity::Easy,
                          std::optional<DateTime> at = std::nullopt);
    // The same, up to a point that is known only once the content is read, as the account is made.
    FlyingClient(std::function<int()> cleared, MissionComplexity complexity, std::optional<DateTime> at = std::nullopt);
    // Signs in at the server of that address, as a player's client reaches a server of its own process; the account is
    // that server's to shape (ShapeAccount).
    explicit FlyingClient(const std::string& serverUrl, std::optional<DateTime> at = std::nullopt);
    ~FlyingClient();

    // While this is set, the whole work of each frame (input, fixed steps, update, the headless draw) lands in it, in
    // seconds of the wall clock; the waits for the server's thread do not.
    std::vector<double>* FrameSeconds = nullptr;
    // With profiling on, and while this is set too, what each frame's loop calls took in each area of work.
    using AreaTimes = std::array<ProfilerSampler::Clock::duration, ProfilerSamplers::Count>;
    std::vector<AreaTimes>* FrameAreas = nullptr;
    // While this is set, each frame's work also lands here, with what it allocated.
    std::vector<FrameRecord>* Frames = nullptr;
    // Each frame ends with its sound update, as the player's main loop ends it, when this is set.
    SoundOutput* Sound = nullptr;
    // Called after each frame that is recorded, outside its time.
    std::function<void()> AfterFrame;

    void Step(int frames = 1) override;

    // Asks for the story point, and waits until its battle plays; together, with a partner whom the server invites.
    void Start(int point, MissionComplexity complexity = MissionComplexity::Easy, bool together = false);
    // Flies until the battle has its result, won or lost; throws if that takes more than `patience` seconds of play.
    void FlyToResult(float patience);
    // Once a result is in, steps until the result has gone to the server and the lobby is back.
    void BackToTheLobby();

    // What a new account of a flying client is made into: cleared at that complexity up to the point, with plenty of
    // every currency. It runs on the server's thread, with the server's content.
    static std::function<void(ServerData&)> ShapeAccount(std::function<int()> cleared, MissionComplexity complexity);

    // Throws if anything was logged as an error that the client is not known to log yet.
    static void CheckNothingFailed(std::string_view during);

    GameplayManager& Gameplay() const;
    bool Over() const;
    bool Won() const;

private:
    // Called before the boot, to say where the client signs in.
    FlyingClient(std::optional<DateTime> at, const std::function<void(FlyingClient&)>& where);

    static AreaTimes Areas();

    int _resultsBefore = 0;
};

// What the battle is at this moment: every ship's place and hit points and every flying bullet's place, taken
// together in no order, so that two flights that read the same at the same frame of play fly the same battle there,
// whichever objects of the pools play its parts.
uint64_t BattleFingerprint(const World& world);

// Resident memory of this process, in kilobytes, as the kernel counts it.
int64_t ResidentKilobytes();
// Its parts, as the kernel tells them: the heap and other private memory, and the files mapped, code among them; with
// the live heap and what the allocator keeps free of it, and the files that hold the most.
std::string ResidentParts();

// How long the calling thread has waited, ready to run, for a processor that the machine gave to other programs, by the
// kernel's count for the thread; 0 where the kernel keeps none.
double SecondsWaitedToRun();

// Times a frame's own work on the calling thread, as the wall clock has it less what the machine took from the thread:
// the time in which it waited, ready to run, for a processor; and, in a frame in which the thread never gave up its
// processor of its own accord, whatever the wall clock ran beyond the processor time that the thread was given (the
// kernel's interrupts, the host's own use of the processor). A frame that sleeps or waits on a lock keeps all of its
// time but the first.
class FrameTimer {
public:
    // From now.
    void Start();
    // The frame's own time since Start.
    double Seconds() const;

private:
    double _waited = 0;
    double _processor = 0;
    long _gaveUp = 0;
    std::chrono::steady_clock::time_point _start;
};

// A flight's frames as the bench sets them beside the same frames of the same flight flown again: each frame's time,
// and the moments of the flight (a boss fight begun or ended), each as the count of the frames up to the one in which
// it came.
struct FlownFrames {
    std::vector<double> Seconds;
    std::vector<size_t> Moments;
};

// One flight's lines of amounts, and the count of its frames of play.
struct FlightAmounts {
    std::vector<Reading> Lines;
    size_t Frames = 0;
};

// The amounts of several flights as those of all their frames together: each line the most that any flight read, but
// for the share of frames per thousand named `perThousand`, which is counted over all the flights' frames. The lines
// come in the order in which the flights first name them.
std::vector<Reading> AmountsOfAll(const std::vector<FlightAmounts>& flights, std::string_view perThousand);

// Each frame's time, one a line, with a line `moment` after the frame of each moment; throws if the file cannot be
// written.
void WriteFrameSeconds(const std::string& path, const std::vector<FrameRecord>& frames,
                       const std::vector<size_t>& moments = {});
// Throws if the file cannot be read or holds a line of neither kind.
FlownFrames ReadFrameSeconds(const std::string& path);

// The flights' frames side by side, each frame's time the median of its times. A flight may take a frame more or less
// than another on the way to a moment, as a boss's end or the result comes a frame later: between two moments, the
// frames are set side by side from the first, and the last frame beside the last frame, so that the frames after a
// moment meet the same frames of the other flights. Flights with as many moments are set side by side so between
// them; others as a whole. Flights whose frames lie further apart than that between two moments are not set side by
// side at all.
std::optional<std::vector<double>> TypicalFrames(const std::vector<FlownFrames>& flights, size_t mostApart);

// The value at this fraction of the sorted values, the nearest rank's.
double Percentile(std::vector<double> values, double fraction);

// A quarter of a 60 Hz interval, the longest that a frame's own work may take.
inline constexpr double QuarterInterval = 1.0 / 60 / 4;

// What the frames of a flight come to: their times in order, how many took longer than a quarter interval and how
// many allocated, and the most that one allocated.
struct FrameCounts {
    std::vector<double> Seconds;
    size_t OverQuarterInterval = 0;
    size_t Allocating = 0;
    size_t MostAllocatedBytes = 0;
    // What one frame is of a thousand.
    double PerThousand = 0;
};
FrameCounts CountFrames(const std::vector<FrameRecord>& frames);
// Tells the median, p99, p99.9 and longest of these times, in milliseconds, as `<prefix>_frame_median`,
// `<prefix>_frame_p99`, `<prefix>_frame_p99.9` and `<prefix>_frame_longest`.
void TellFrameTimes(std::string_view prefix, const std::vector<double>& seconds);

class ModePointConfig;

// The last point of the story that is a boss's, by what the content says of its points.
const ModePointConfig& LastBossPoint();
// How many boss fights the stage of a story point begins.
int BossFightsOf(const ModePointConfig& point);

} // namespace corvane
