#pragma once

// The flights that corvane-pilot flies, each in a process of its own, against a server of the process that started it.
// Each tells its figures on the standard output, as `name value unit` lines, and returns its main one; it throws if the
// flight went wrong, so that a broken flight cannot read well.

#include <string>

namespace corvane {

// What the boss mission's flight is made to go through, to show that its figure sees it: each fixed step of the
// battle slowed by a sleep (or only the step that reaches that second of play, or only the boss fight's first start),
// or the mission lost after that many seconds of play. Neither is part of the figure.
struct BossFlightTrial {
    double SlowedByMilliseconds = 0;
    double SlowedAtSeconds = 0;
    bool SlowedAtBossFight = false;
    double LostAtSeconds = 0;
};

// The story's last boss point at Hard (bench/frames.cpp); with a path, each frame's time is written there too, one a
// line.
double FlyTheLastBoss(const std::string& serverUrl, const BossFlightTrial& trial = {},
                      const std::string& framesTo = {});
// A raid on the fullest carrier, at its busiest platform (bench/raid.cpp); with a path, each frame's time is written
// there too, one a line.
double FlyTheRaid(const std::string& serverUrl, const std::string& framesTo = {});

} // namespace corvane
