#pragma once

#include "engine/audio/audio_system.h"

#include <memory>
#include <span>

namespace corvane {

// Makes the engine's voices heard through OpenAL. It only follows them, so the game runs the same without it.
// Where there is no sound device it logs one line and stays silent. One exists at a time.
class SoundOutput {
public:
    static constexpr int MaxVoices = 48;
    static constexpr int CaptureRate = 44100;

    // Capture mixes into memory, on demand, instead of to the speakers.
    enum class Device : uint8_t { Speakers, Capture };

    explicit SoundOutput(Device device = Device::Speakers);
    ~SoundOutput();

    bool IsOpen() const { return _mixer != nullptr; }

    // Once after each frame, with AudioSystem::Voices.
    void Update(std::span<const Voice> voices);

    // The next stretch of a capturing output, as interleaved stereo.
    std::vector<float> Capture(int frames);

private:
    class Mixer;

    std::unique_ptr<Mixer> _mixer;
};

} // namespace corvane
