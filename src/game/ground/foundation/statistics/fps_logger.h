#pragma once

// Records the frames of a battle for developers, as a tab-separated file in the cache folder.
namespace corvane::FpsLogger {

// Start does nothing without it.
inline bool Enabled = false;

void Start();
void LogSample(float time, float frameTime, float position, float backgroundPosition);
// Writes the file, also when there are no samples.
void Stop();

} // namespace corvane::FpsLogger
