/*
 * Works out how loud and how filtered each mixer group is. A group's own levels come from its
 * fields or from a transition between snapshots, an override replaces either of them, and the
 * totals then combine the group with its parents. Transitions are not advanced by an update: each
 * question computes the levels from the unscaled time.
 */
#include "engine/audio/audio_mixer.h"

#include "base/fields/fields.h"
#include "base/math/scalar.h"
#include "base/text.h"
#include "engine/scene/time.h"

namespace corvane {

void AudioMixerGroup::Describe(Fields<AudioMixerGroup>& f) {
    f("Parent", &AudioMixerGroup::Parent);
    f("Volume", &AudioMixerGroup::Volume);
    f("LowPass", &AudioMixerGroup::LowPass);
    f("VolumeParameter", &AudioMixerGroup::VolumeParameter);
    f("LowPassParameter", &AudioMixerGroup::LowPassParameter);
}

void AudioMixerSnapshot::Setting::Describe(Fields<Setting>& f) {
    f("Group", &Setting::Group).Required();
    f("Volume", &Setting::Volume);
    f("LowPass", &Setting::LowPass);
}

void AudioMixerSnapshot::Describe(Fields<AudioMixerSnapshot>& f) {
    f("Groups", &AudioMixerSnapshot::Groups);
}

void AudioMixer::Describe(Fields<AudioMixer>& f) {
    f("Groups", &AudioMixer::Groups);
}

namespace {

const Registered<AudioMixer, AudioMixerGroup, AudioMixerSnapshot> registered;

// Content can make parents run in a circle.
constexpr int MaxDepth = 16;

// Every 20 decibels are a factor of 10, so -20 gives 0.1 and 0 gives 1. At Silent and below the
// gain is exactly 0.
float ToGain(float decibels) {
    return decibels <= MixerLevels::Silent ? 0 : Math::Pow(10, decibels / 20);
}

// Pitch is heard in ratios, so a cut-off glides by them.
float BlendFrequency(float from, float to, float t) {
    // Halfway from 200 to 20000 this gives 2000, ten times the one and a tenth of the other. A
    // ratio needs both ends above 0, so other values are blended linearly.
    return from > 0 && to > 0 ? from * Math::Pow(to / from, t) : Math::Lerp(from, to, t);
}

} // namespace

MixerLevels AudioMixerGroup::FromSnapshots() const {
    if (!_transition)
        return {Volume, LowPass};
    const auto& [from, to, startsAt, seconds] = *_transition;
    const double elapsed = Time::Unscaled() - startsAt;
    // A transition of 0 seconds ends here at once, before the division below. A finished one stays
    // in place and goes on giving its target.
    if (elapsed < 0 || elapsed >= seconds)
        return to;
    const auto t = static_cast<float>(elapsed / seconds);
    return {Math::Lerp(from.Volume, to.Volume, t), BlendFrequency(from.LowPass, to.LowPass, t)};
}

MixerLevels AudioMixerGroup::Current() const {
    const MixerLevels levels = FromSnapshots();
    return {_volumeOverride.value_or(levels.Volume), _lowPassOverride.value_or(levels.LowPass)};
}

float AudioMixerGroup::TotalGain() const {
    // Decibels become factors before they are combined, so one silent parent silences the group
    // whatever the others say.
    float gain = 1;
    const AudioMixerGroup* group = this;
    for (int depth = 0; group && depth < MaxDepth; ++depth, group = group->Parent.Get())
        gain *= ToGain(group->Current().Volume);
    return gain;
}

float AudioMixerGroup::TotalLowPass() const {
    // The lowest cut-off on the way up wins, as the tightest filter does.
    float cutoff = Unfiltered;
    const AudioMixerGroup* group = this;
    for (int depth = 0; group && depth < MaxDepth; ++depth, group = group->Parent.Get())
        cutoff = std::min(cutoff, group->Current().LowPass);
    return cutoff;
}

Ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
    for (const Ptr<AudioMixerGroup>& group : Groups) {
        if (Text::EqualsIgnoreCase(group->Name(), name))
            return group;
    }
    return nullptr;
}

bool AudioMixer::Override(std::string_view parameter, std::optional<float> value) {
    // GetFloat serves as the test that some group has the parameter, and it also refuses an empty
    // name, which would otherwise match the groups that name no parameter. A value of nullopt
    // removes the override. Every group with the parameter is set, while GetFloat reports the
    // first.
    if (!GetFloat(parameter))
        return false;
    for (const Ptr<AudioMixerGroup>& group : Groups) {
        if (group->VolumeParameter == parameter)
            group->_volumeOverride = value;
        if (group->LowPassParameter == parameter)
            group->_lowPassOverride = value;
    }
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    if (parameter.empty())
        return std::nullopt;
    for (const Ptr<AudioMixerGroup>& group : Groups) {
        if (group->VolumeParameter == parameter)
            return group->Current().Volume;
        if (group->LowPassParameter == parameter)
            return group->Current().LowPass;
    }
    return std::nullopt;
}

void AudioMixer::TransitionTo(const AudioMixerSnapshot& snapshot, float seconds) {
    for (const Ptr<AudioMixerGroup>& group : Groups) {
        // A group that the snapshot does not mention goes back to its own fields.
        MixerLevels target{group->Volume, group->LowPass};
        for (const AudioMixerSnapshot::Setting& setting : snapshot.Groups) {
            if (setting.Group == group)
                target = {setting.Volume, setting.LowPass};
        }
        // The start is taken from FromSnapshots before _transition is replaced, so a transition
        // that interrupts another continues from the levels reached so far. Overrides are left out
        // of it, as they are laid over the result in Current.
        group->_transition = {group->FromSnapshots(), target, Time::Unscaled(), seconds};
    }
}

} // namespace corvane
