#pragma once

#include "engine/assets/asset.h"

#include <optional>
#include <string_view>
#include <vector>

namespace corvane {

// What a mixer group does to the sounds that pass through it.
struct MixerLevels {
    static constexpr float Silent = -80;
    static constexpr float Unfiltered = 22000;

    float Volume = 0;           // Decibels.
    float LowPass = Unfiltered; // The cut-off, in hertz.
};

// A bus that sounds play through, and that itself plays through its parent. Its name is the asset's.
//
//     Parent: master
//     Volume: -3
//     VolumeParameter: SfxVolume
class AudioMixerGroup : public Asset, public MixerLevels {
public:
    Ptr<AudioMixerGroup> Parent;
    // The names under which AudioMixer::SetFloat reaches the two levels; empty for none.
    std::string VolumeParameter;
    std::string LowPassParameter;

    static void Describe(Fields<AudioMixerGroup>& f);

    // The group's own levels at this moment: a parameter's value, else the snapshot's, else the authored one.
    MixerLevels Current() const;
    // The factor on a sound's amplitude and the lowest cut-off, over this group and all above it.
    float TotalGain() const;
    float TotalLowPass() const;

private:
    friend class AudioMixer;

    struct Transition {
        MixerLevels From;
        MixerLevels To;
        double StartsAt = 0;
        float Seconds = 0;
    };

    MixerLevels FromSnapshots() const;

    std::optional<Transition> _transition;
    std::optional<float> _volumeOverride;
    std::optional<float> _lowPassOverride;
};

// One setting of a whole mixer, such as "paused". A group that it leaves out has its authored levels.
//
//     Groups: [{Group: game_sounds, Volume: -80}, {Group: music, Volume: -6, LowPass: 900}]
class AudioMixerSnapshot : public Asset {
public:
    struct Setting : MixerLevels {
        Ptr<AudioMixerGroup> Group;

        static void Describe(Fields<Setting>& f);
    };

    std::vector<Setting> Groups;

    static void Describe(Fields<AudioMixerSnapshot>& f);
};

// The groups of a game's sound, and the one place from which their levels are changed.
class AudioMixer : public Asset {
public:
    std::vector<Ptr<AudioMixerGroup>> Groups;

    static void Describe(Fields<AudioMixer>& f);

    // By its name in any case; null if there is none.
    Ptr<AudioMixerGroup> FindGroup(std::string_view name) const;

    // A parameter that has been set no longer follows snapshots. False if there is no such name.
    bool SetFloat(std::string_view parameter, float value) { return Override(parameter, value); }
    std::optional<float> GetFloat(std::string_view parameter) const;

    // Glides there from the present levels, in unscaled seconds.
    void TransitionTo(const AudioMixerSnapshot& snapshot, float seconds);

private:
    bool Override(std::string_view parameter, std::optional<float> value);
};

} // namespace corvane
