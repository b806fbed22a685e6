#pragma once

// The real client with the sample game and no display, against the in-process local server, flying story missions
// with the pilot: the player of the figures of whole missions. Its clock moves one frame at a time, as fast as the
// process can go.

#include "game/ground/app/loop/profiler_samplers.h"
#include "support/client/client_driver.h"

#include <array>
#include <vector>

namespace corvane {

class GameplayManager;

class FlyingClient final : public ClientDriver {
public:
    // Boots on an account whose story is cleared at Easy up to this point, and which holds plenty of every currency,
    // so that no start waits for energy.
    explicit FlyingClient(int cleared);
    ~FlyingClient();

    // While this is set, the whole work of each frame (input, fixed steps, update, the headless draw) lands in it, in
    // seconds of the wall clock; the waits for the server's thread do not.
    std::vector<double>* FrameSeconds = nullptr;
    // With profiling on, and while this is set too, what each frame's loop calls took in each area of work.
    using AreaTimes = std::array<ProfilerSampler::Clock::duration, ProfilerSamplers::Count>;
    std::vector<AreaTimes>* FrameAreas = nullptr;

    void Step(int frames = 1) override;

    // Asks for the story point at Easy, and waits until its battle plays.
    void Start(int point);
    // Flies until the battle has its result, won or lost; throws if that takes more than `patience` seconds of play.
    void FlyToResult(float patience);
    // Once a result is in, steps until the result has gone to the server and the lobby is back.
    void BackToTheLobby();

    // Throws if anything was logged as an error that the client is not known to log yet.
    static void CheckNothingFailed(std::string_view during);

    GameplayManager& Gameplay() const;
    bool Over() const;
    bool Won() const;

private:
    static AreaTimes Areas();

    int _resultsBefore = 0;
};

// Resident memory of this process, in kilobytes, as the kernel counts it.
int64_t ResidentKilobytes();

// The value at this fraction of the sorted values, the nearest rank's.
double Percentile(std::vector<double> values, double fraction);

} // namespace corvane
