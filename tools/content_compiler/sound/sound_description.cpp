/*
 * Turns a parsed sound description into the SynthSound that the synthesiser plays. For each voice,
 * ReadInstrument fills in the tone and then ReadNotes the notes, in that order, because note
 * ratios depend on the voice's pitch and default lengths on its envelope. ReadNotes walks the
 * pattern lines through ReadPattern, which carries a running step count and the notes still
 * sounding from line to line. Times are turned from beats into seconds here, and numbers are read
 * with bounds that the synthesiser's divisions and logarithms rely on.
 */
#include "content_compiler/sound/sound_description.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace corvane {
namespace {

constexpr double ConcertPitch = 440;
// This and the next limit are in seconds.
constexpr double LongestSound = 600;
constexpr double LongestStage = 30;
constexpr double AccentVolume = 1.5;

// "C4", "F#3" or "Bb5".
double NoteFrequency(std::string_view name, SourceLine where) {
    // A letter's position is its number of semitones above C: D is at 2, F at 5 and A at 9.
    constexpr std::string_view Octave = "C D EF G A B";
    constexpr int ConcertPitchKey = 4 * 12 + 9;
    const size_t letter = name.empty() ? Octave.npos : Octave.find(name[0]);
    const int shift = name.size() != 3 ? 0 : name[1] == '#' ? 1 : name[1] == 'b' ? -1 : 0;
    // A third character that is neither # nor b leaves the shift at 0, so the length test refuses
    // a name such as C44.
    if (letter == Octave.npos || name.size() != (shift ? 3u : 2u) || name.back() < '0' || name.back() > '9')
        throw ContentError(where, "'{}' is not a note such as C4, F#3 or Bb5", name);
    const int key = (name.back() - '0') * 12 + static_cast<int>(letter) + shift;
    // Twelve keys double the frequency. C4 is key 48, nine below A4 at 57, which gives 261.6 Hz.
    return ConcertPitch * std::exp2((key - ConcertPitchKey) / 12.0);
}

SynthGlide ReadGlide(const YamlNode& node) {
    SynthGlide glide;
    for (const YamlNode& point : node.AsList()) {
        // Digits sort before letters in ASCII, so 440 is read as a number and A4 as a note.
        const bool isNote = point.AsText()[0] >= 'A';
        glide.Points.push_back(isNote ? NoteFrequency(point.Text, point.Where) : point.AsNumber(1, 20'000));
    }
    // SynthGlide::At needs at least one point.
    if (glide.Points.empty())
        throw ContentError(node.Where, "expected a frequency, or a list of them");
    return glide;
}

// A missing field leaves both values at their defaults.
void ReadPair(const YamlNode* node, double& first, double mostFirst, double& second, double mostSecond) {
    if (!node)
        return;
    if (!node->IsList() || node->Items.size() != 2)
        throw ContentError(node->Where, "'{}' takes two numbers", node->Key);
    first = node->Items[0].AsNumber(0, mostFirst);
    second = node->Items[1].AsNumber(0, mostSecond);
}

void ReadFilter(const YamlNode& node, SynthVoice& voice) {
    static constexpr std::pair<std::string_view, SynthFilter> Filters[] = {
        {"lowpass", SynthFilter::LowPass}, {"highpass", SynthFilter::HighPass}, {"bandpass", SynthFilter::BandPass}};
    for (const auto& [key, filter] : Filters) {
        const YamlNode* cutoff = node.Find(key);
        if (!cutoff)
            continue;
        // The filter is no longer None once a key has been found, so a second key ends up here.
        if (voice.Filter != SynthFilter::None)
            throw ContentError(cutoff->Where, "a voice has one filter");
        voice.Filter = filter;
        voice.Cutoff = ReadGlide(*cutoff);
    }
    // The lower bound keeps the resonance off 0, since the filter divides by it.
    voice.Resonance = node.NumberOr("resonance", voice.Resonance, 0.3, 20);
}

// One word a step: a note, a chord (C4+E4+G4), x for the voice's own pitch, - to hold and . to rest. A trailing !
// accents, and | only helps the eye. Returns the number of steps.
int ReadPattern(const YamlNode& line, int firstStep, double stepTime, SynthVoice& voice, size_t& firstSounding) {
    int step = firstStep;
    std::istringstream words(line.AsText());
    for (std::string word; words >> word;) {
        if (word == "|")
            continue;
        // From here on the notes of this word are the ones sounding. A rest adds none, so a hold
        // after it lengthens nothing.
        if (word != "-")
            firstSounding = voice.Notes.size();
        const bool accent = word.ends_with('!');
        std::istringstream chord(word == "-" || word == "." ? "" : word.substr(0, word.size() - accent));
        for (std::string name; std::getline(chord, name, '+');) {
            // The ratio is taken from the last point of the pitch, so a glide arrives at the
            // written note. With a pitch of 880 to 440, A4 has ratio 1 and slides down from 880.
            const double ratio = name == "x" ? 1 : NoteFrequency(name, line.Where) / voice.Pitch.Points.back();
            voice.Notes.push_back({step * stepTime, 0, ratio, accent ? AccentVolume : 1});
        }
        // A new note starts with length 0 and gets its first step here, as do the notes that a -
        // holds. At 0.125 seconds a step, \"C4 -\" makes one note of 0.25.
        for (size_t i = firstSounding; i < voice.Notes.size(); ++i)
            voice.Notes[i].Length += stepTime;
        ++step;
    }
    return step - firstStep;
}

// Returns how long the voice plays, without its release.
double ReadNotes(const YamlNode& node, double beatTime, SynthVoice& voice) {
    const YamlNode* notes = node.Find("notes");
    const double start = node.NumberOr("start", 0, 0, LongestSound);
    // A voice without sustain dies away by itself, so its single note lasts just that long.
    const double fading = voice.Sustain == 0 ? voice.Attack + voice.Decay : 0.2;
    if (!notes) {
        voice.Notes.push_back({start, node.NumberOr("length", fading, 0.001, LongestSound)});
        return start + voice.Notes[0].Length;
    }
    // The step is given in beats: at tempo 120 a beat is 0.5 seconds and the default step 0.125.
    const double stepTime = node.NumberOr("step", 0.25, 0.01, 64) * beatTime;
    const double gate = node.NumberOr("gate", 1, 0.01, 4);
    int steps = 0;
    // Kept outside the loops, so a - at the start of a line or a repeat holds the notes before it.
    size_t firstSounding = 0;
    for (auto passes = static_cast<int>(node.NumberOr("repeat", 1, 1, 1000)); passes > 0; --passes) {
        for (const YamlNode& line : notes->AsList())
            steps += ReadPattern(line, steps, stepTime, voice, firstSounding);
    }
    if (steps * stepTime > LongestSound)
        throw ContentError(notes->Where, "longer than {} seconds", LongestSound);
    for (SynthNote& note : voice.Notes) {
        note.Start += start;
        // A given length replaces that of every note. Otherwise the gate scales it: below 1 leaves
        // gaps, above 1 lets notes overlap.
        note.Length = node.NumberOr("length", note.Length * gate, 0.001, LongestStage);
    }
    // Counted in steps and not from the notes, so closing rests count and the gate does not
    // shorten a loop.
    return start + steps * stepTime;
}

SynthVoice ReadInstrument(const YamlNode& node) {
    SynthVoice voice;
    // The choice's position is cast to the enum, so these names must stay in the order of
    // SynthWave.
    if (const YamlNode* wave = node.Find("wave"))
        voice.Wave = static_cast<SynthWave>(wave->AsChoice({"sine", "triangle", "saw", "square", "noise"}));
    if (const YamlNode* pitch = node.Find("pitch"))
        voice.Pitch = ReadGlide(*pitch);
    voice.Volume = node.NumberOr("volume", voice.Volume, 0, 10);
    voice.Duty = node.NumberOr("duty", voice.Duty, 0.02, 0.98);
    voice.DetuneCents = node.NumberOr("detune", 0, 0, 1200);
    voice.Drive = node.NumberOr("drive", 0, 0, 50);
    voice.Attack = node.NumberOr("attack", voice.Attack, 0, LongestStage);
    voice.Decay = node.NumberOr("decay", 0, 0, LongestStage);
    // Must follow the decay: a voice with a decay fades to silence unless told otherwise, and one
    // without holds its level.
    voice.Sustain = node.NumberOr("sustain", voice.Decay > 0 ? 0 : 1, 0, 1);
    voice.Release = node.NumberOr("release", voice.Release, 0, LongestStage);
    ReadPair(node.Find("vibrato"), voice.VibratoRate, 200, voice.VibratoSemitones, 48);
    ReadPair(node.Find("fm"), voice.ModulatorRatio, 32, voice.ModulatorDepth, 32);
    // Feedback stays below 1, so that the echoes die out and AddEcho can count them.
    ReadPair(node.Find("echo"), voice.EchoTime, 2, voice.EchoFeedback, 0.9);
    ReadFilter(node, voice);
    return voice;
}

} // namespace

SynthSound ReadSoundDescription(const YamlNode& root, ContentErrors& errors) {
    root.AllowKeys({"voices", "volume", "reverb", "tempo", "loop"}, errors);
    SynthSound sound;
    sound.Peak = root.NumberOr("volume", sound.Peak, 0, 1);
    sound.Reverb = root.NumberOr("reverb", 0, 0, 2);
    const double beatTime = 60 / root.NumberOr("tempo", 120, 10, 1000);
    double length = 0;
    for (const YamlNode& node : root.Require("voices").AsList()) {
        // A voice with an error is left out while the remaining ones are still read.
        errors.Try(node.Where, [&] {
            node.AllowKeys({"wave",      "pitch",   "volume",  "duty",  "detune", "drive",   "attack",   "decay",
                            "sustain",   "release", "vibrato", "fm",    "echo",   "lowpass", "highpass", "bandpass",
                            "resonance", "start",   "length",  "notes", "step",   "gate",    "repeat"},
                           errors);
            SynthVoice voice = ReadInstrument(node);
            length = std::max(length, ReadNotes(node, beatTime, voice));
            sound.Voices.push_back(std::move(voice));
        });
    }
    // The longest voice sets the loop. Releases and echoes are not in this length; Synthesise
    // folds them back onto the start.
    if (const YamlNode* loop = root.Find("loop"); loop && loop->AsBool())
        sound.LoopLength = length;
    return sound;
}

} // namespace corvane
