#pragma once

#include <cstdint>
#include <vector>

namespace corvane {

enum class SynthWave { Sine, Triangle, Saw, Square, Noise };
enum class SynthFilter { None, LowPass, HighPass, BandPass };

// A value that glides through evenly spaced points over a note's length, by equal ratios as the ear expects.
struct SynthGlide {
    std::vector<double> Points;

    double At(double progress) const;
};

// Times are in seconds.
struct SynthNote {
    double Start = 0;
    double Length = 0;
    double Ratio = 1; // to the voice's pitch
    double Volume = 1;
};

// One instrument and what it plays. Times are in seconds and frequencies in hertz.
struct SynthVoice {
    SynthWave Wave = SynthWave::Sine;
    SynthGlide Pitch{{440}};
    double Volume = 1;
    double Duty = 0.5;
    double DetuneCents = 0;
    double VibratoRate = 0;
    double VibratoSemitones = 0;
    double ModulatorRatio = 0;
    double ModulatorDepth = 0;
    double Attack = 0.002;
    double Decay = 0;
    double Sustain = 1;
    double Release = 0.02;
    SynthFilter Filter = SynthFilter::None;
    SynthGlide Cutoff;
    double Resonance = 0.707;
    double Drive = 0;
    double EchoTime = 0;
    double EchoFeedback = 0;
    std::vector<SynthNote> Notes;
};

struct SynthSound {
    std::vector<SynthVoice> Voices;
    double Peak = 0.8;
    double Reverb = 0;
    // When above zero the sound is exactly this long, and whatever rings on past the end sounds at the start.
    double LoopLength = 0;
};

inline constexpr int SynthSampleRate = 44100;

// Renders mono samples. The same sound always gives the same samples.
std::vector<int16_t> Synthesise(const SynthSound& sound);

} // namespace corvane
