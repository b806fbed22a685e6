#pragma once

// The flights that corvane-pilot flies, each in a process of its own, against a server of the process that started it.
// Each tells its figures on the standard output, as `name value unit` lines, and returns its main one; it throws if the
// flight went wrong, so that a broken flight cannot read well.

#include <string>

namespace corvane {

// The story's last boss point at Hard (bench/frames.cpp).
double FlyTheLastBoss(const std::string& serverUrl);
// A raid on the fullest carrier, at its busiest platform (bench/raid.cpp).
double FlyTheRaid(const std::string& serverUrl);

} // namespace corvane
