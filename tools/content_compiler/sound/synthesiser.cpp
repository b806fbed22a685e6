/*
 * Renders a SynthSound into 16-bit samples. AddNote adds each note of a voice to that voice's own
 * track, running oscillators through the filter, envelope and drive, and AddEcho then works on the
 * track before it joins the mix. Reverb is applied to the whole mix, which is next folded into a
 * loop or trimmed, and last of all scaled to its peak. The order matters: tails must exist before
 * they are folded, and folding changes the peak. Noise seeds follow from the order of the notes,
 * so the same description gives the same noise.
 */
#include "content_compiler/sound/synthesiser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace corvane {
namespace {

using Samples = std::vector<float>;

constexpr double Rate = SynthSampleRate;
constexpr double Turn = 2 * std::numbers::pi;
// Kept below half the sample rate, beyond which a frequency cannot be represented.
constexpr double HighestFrequency = 0.45 * Rate;
constexpr double Inaudible = 0.001;
constexpr double ReverbTail = 2.5;
// Pitch and cutoff move slowly, so they are worked out once for this many samples.
constexpr size_t ControlStep = 16;

size_t SampleCount(double seconds) {
    return static_cast<size_t>(std::llround(seconds * Rate));
}

// Rounds off the jump of a saw or square wave, which would otherwise fold back as a harsh whistle.
double StepCorrection(double phase, double step) {
    // Just after the jump the correction runs from -1 to 0 within one step, and just before it
    // from 0 to 1. A saw thus passes through 0 instead of leaping from 1 to -1. Steps stay below
    // 0.5, so the two ranges do not overlap.
    if (phase < step)
        return -std::pow(1 - phase / step, 2);
    if (phase > 1 - step)
        return std::pow(1 - (1 - phase) / step, 2);
    return 0;
}

// Negative phases work too: -0.2 becomes 0.8.
double Wrap(double phase) {
    return phase - std::floor(phase);
}

class Oscillator {
public:
    Oscillator(const SynthVoice& voice, double phase, uint32_t seed) : _voice(voice), _phase(phase), _noise(seed) {}

    double Next(double frequency) {
        const double step = std::min(frequency, HighestFrequency) / Rate;
        // The modulation depth is in radians and the phase in turns, hence the division.
        const double bend = _voice.ModulatorDepth == 0 ? 0 : _voice.ModulatorDepth * std::sin(Turn * _modulator) / Turn;
        const double value = Shape(Wrap(_phase + bend), step);
        _phase = Wrap(_phase + step);
        _modulator = Wrap(_modulator + step * _voice.ModulatorRatio);
        return value;
    }

private:
    double Shape(double phase, double step) {
        switch (_voice.Wave) {
        case SynthWave::Sine: return std::sin(Turn * phase);
        // The quarter turn makes it start at 0 and rise, as the sine does.
        case SynthWave::Triangle: return 1 - 4 * std::abs(Wrap(phase + 0.25) - 0.5);
        case SynthWave::Saw: return 2 * phase - 1 - StepCorrection(phase, step);
        case SynthWave::Square:
            // The middle term takes away the mean, so a narrow pulse has no constant offset: a
            // duty of 0.25 swings between 1.5 and -0.5. One correction is for the rise at 0, the
            // other for the fall at the duty.
            return (phase < _voice.Duty ? 1 : -1) - (2 * _voice.Duty - 1) + StepCorrection(phase, step) -
                   StepCorrection(Wrap(phase - _voice.Duty), step);
        // A xorshift generator, which ignores the frequency. Its state must not be 0, or it would
        // stay there.
        case SynthWave::Noise:
            _noise ^= _noise << 13;
            _noise ^= _noise >> 17;
            _noise ^= _noise << 5;
            return _noise / double{UINT32_MAX} * 2 - 1;
        }
        return 0;
    }

    const SynthVoice& _voice;
    double _phase;
    double _modulator = 0;
    uint32_t _noise;
};

// A two-pole filter in the state-variable form, which stays stable while its cutoff sweeps.
class SweptFilter {
public:
    explicit SweptFilter(const SynthVoice& voice) : _kind(voice.Filter), _damping(1 / voice.Resonance) {}

    // The tangent grows without bound towards half the sample rate, so the cutoff is limited
    // first.
    void SetCutoff(double hertz) { _gain = std::tan(std::numbers::pi * std::min(hertz, HighestFrequency) / Rate); }

    double Next(double input) {
        if (_kind == SynthFilter::None)
            return input;
        // Solves for this sample's high-pass output directly, with the feedback already included.
        // The two sums after it carry the state to the next sample, so their order counts.
        const double high = (input - (_damping + _gain) * _first - _second) / (1 + _gain * (_gain + _damping));
        const double band = _gain * high + _first;
        const double low = _gain * band + _second;
        _first = band + _gain * high;
        _second = low + _gain * band;
        // The damping factor keeps the band's peak at the input's level whatever the resonance.
        return _kind == SynthFilter::LowPass ? low : _kind == SynthFilter::HighPass ? high : band * _damping;
    }

private:
    SynthFilter _kind;
    double _damping;
    double _gain = 0;
    double _first = 0;
    double _second = 0;
};

double Envelope(const SynthVoice& voice, double time, double length) {
    const auto fall = [](double elapsed, double span) {
        // A span of 0 gives 0 at once and is never divided by. Halfway through, the cube leaves
        // 0.125.
        const double left = elapsed < span ? 1 - elapsed / span : 0;
        return left * left * left;
    };
    // Time stops at the note's end, so the release fades from the level reached. With an attack of
    // 0.1, a note of 0.05 seconds releases from 0.5.
    const double held = std::min(time, length);
    const double level = held < voice.Attack
                             ? held / voice.Attack
                             : voice.Sustain + (1 - voice.Sustain) * fall(held - voice.Attack, voice.Decay);
    return time <= length ? level : level * fall(time - length, voice.Release);
}

void AddNote(const SynthVoice& voice, const SynthNote& note, uint32_t seed, Samples& out) {
    const size_t start = SampleCount(note.Start);
    const size_t count = SampleCount(note.Length + voice.Release);
    // The track only grows, since notes may overlap and earlier ones may end later.
    out.resize(std::max(out.size(), start + count));
    const double spread = std::exp2(voice.DetuneCents / 1200);
    // Different starting phases and seeds keep the three from moving in step, which would only
    // make them louder.
    Oscillator middle(voice, 0, seed), below(voice, 0.37, seed * 3), above(voice, 0.71, seed * 5);
    SweptFilter filter(voice);
    double frequency = 0;
    for (size_t i = 0; i < count; ++i) {
        const double time = static_cast<double>(i) / Rate;
        // Also true for the first sample, so the cutoff is set before the filter runs.
        if (i % ControlStep == 0) {
            const double vibrato = voice.VibratoSemitones * std::sin(Turn * voice.VibratoRate * time);
            // Progress passes 1 during the release, where At stays on the last point.
            frequency = voice.Pitch.At(time / note.Length) * note.Ratio * std::exp2(vibrato / 12);
            if (voice.Filter != SynthFilter::None)
                filter.SetCutoff(voice.Cutoff.At(time / note.Length));
        }
        double value = middle.Next(frequency);
        if (voice.DetuneCents != 0)
            value = (value + below.Next(frequency / spread) + above.Next(frequency * spread)) / 2;
        value = filter.Next(value) * Envelope(voice, time, note.Length);
        // Drive comes after the envelope, so loud moments distort more than the fading end.
        if (voice.Drive > 0)
            value = std::tanh(value * (1 + voice.Drive));
        out[start + i] += static_cast<float>(value * voice.Volume * note.Volume);
    }
}

void AddEcho(const SynthVoice& voice, Samples& samples) {
    const size_t delay = SampleCount(voice.EchoTime);
    if (delay == 0 || voice.EchoFeedback <= 0)
        return;
    // The number of echoes until they fall below the inaudible level: feedback 0.5 needs 10.
    const auto repeats = static_cast<size_t>(std::ceil(std::log(Inaudible) / std::log(voice.EchoFeedback)));
    samples.resize(samples.size() + repeats * delay);
    // Going forward in place, each sample reads one that already holds its own echo, which is what
    // makes the echoes repeat.
    for (size_t i = delay; i < samples.size(); ++i)
        samples[i] += samples[i - delay] * static_cast<float>(voice.EchoFeedback);
}

// Damped combs side by side make the tail, and all-pass stages after them smear it. The delays are primes, so that
// their repeats never line up.
void AddReverb(double amount, Samples& samples) {
    constexpr std::array<size_t, 6> CombDelays{1201, 1327, 1459, 1583, 1709, 1847};
    constexpr std::array<size_t, 3> SmearDelays{541, 359, 167};
    constexpr float Feedback = 0.86f;
    constexpr float Brightness = 0.65f;
    constexpr float Smear = 0.6f;
    samples.resize(samples.size() + SampleCount(ReverbTail));
    Samples wet(samples.size());
    for (const size_t delay : CombDelays) {
        Samples line(delay);
        float damped = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            // The slot still holds what was written one delay ago, until it is overwritten below.
            float& slot = line[i % delay];
            wet[i] += slot / CombDelays.size();
            // Following the slot only partly softens high tones, which therefore die sooner on
            // each round.
            damped += (slot - damped) * Brightness;
            slot = samples[i] + damped * Feedback;
        }
    }
    for (const size_t delay : SmearDelays) {
        Samples line(delay);
        for (size_t i = 0; i < wet.size(); ++i) {
            const float fed = wet[i] + Smear * line[i % delay];
            // The old value goes out as the new one is stored. This spreads the echoes in time
            // while leaving the balance of frequencies alone.
            wet[i] = std::exchange(line[i % delay], fed) - Smear * fed;
        }
    }
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] += wet[i] * static_cast<float>(amount);
}

void FoldIntoLoop(size_t length, Samples& samples) {
    // The remainder lets a tail longer than the loop wrap several times: with a length of 100,
    // sample 250 lands on 50. The length must not be 0. A shorter mix is padded with silence
    // below.
    for (size_t i = length; i < samples.size(); ++i)
        samples[i % length] += samples[i];
    samples.resize(length);
}

float Loudest(const Samples& samples) {
    float loudest = 0;
    for (const float sample : samples)
        loudest = std::max(loudest, std::abs(sample));
    return loudest;
}

void TrimSilence(Samples& samples) {
    // Measured against the loudest sample, because the mix is not scaled yet. One sample is left
    // even if all are silent.
    const double floor = Loudest(samples) * Inaudible;
    while (samples.size() > 1 && std::abs(samples.back()) <= floor)
        samples.pop_back();
}

} // namespace

double SynthGlide::At(double progress) const {
    const double position = std::clamp(progress, 0.0, 1.0) * static_cast<double>(Points.size() - 1);
    const auto index = static_cast<size_t>(position);
    if (index + 1 >= Points.size())
        return Points.back();
    // Interpolates by ratio, so equal times cover equal musical intervals: halfway from 220 to 880
    // is 440. The points must not be 0.
    return Points[index] * std::pow(Points[index + 1] / Points[index], position - static_cast<double>(index));
}

std::vector<int16_t> Synthesise(const SynthSound& sound) {
    Samples mix;
    uint32_t seed = 1;
    for (const SynthVoice& voice : sound.Voices) {
        Samples track;
        // The seed starts odd and the increment is even, so it stays odd and never becomes 0, even
        // when it overflows.
        for (const SynthNote& note : voice.Notes)
            AddNote(voice, note, (seed += 0x9E3779B8u), track);
        AddEcho(voice, track);
        // The mix must be at least as long as the track before the two are added.
        mix.resize(std::max(mix.size(), track.size()));
        std::transform(track.begin(), track.end(), mix.begin(), mix.begin(), std::plus());
    }
    if (sound.Reverb > 0)
        AddReverb(sound.Reverb, mix);
    if (sound.LoopLength > 0) {
        FoldIntoLoop(std::max<size_t>(SampleCount(sound.LoopLength), 1), mix);
    } else {
        TrimSilence(mix);
    }

    // The lower limit avoids dividing by 0 when the mix is silent. With a peak of at most 1, the
    // results fit into 16 bits.
    const double gain = sound.Peak * INT16_MAX / std::max<double>(Loudest(mix), Inaudible);
    std::vector<int16_t> samples(mix.size());
    std::ranges::transform(mix, samples.begin(),
                           [&](float value) { return static_cast<int16_t>(std::lround(value * gain)); });
    return samples;
}

} // namespace corvane
