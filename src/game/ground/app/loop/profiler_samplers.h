#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The time that one area of work spends in the loop's calls, and how many calls that took. Listeners name one; the
// loop adds to it while profiling is on, and nothing ever reads it to decide anything.
class ProfilerSampler {
public:
    using Clock = std::chrono::steady_clock;

    explicit ProfilerSampler(std::string_view name) : _name(name) {}
    ProfilerSampler(const ProfilerSampler&) = delete;
    ProfilerSampler& operator=(const ProfilerSampler&) = delete;

    std::string_view Name() const { return _name; }
    int64_t Calls() const { return _calls; }
    Clock::duration Time() const { return _time; }
    double Milliseconds() const { return std::chrono::duration<double, std::milli>(_time).count(); }

    void Add(Clock::duration time) {
        ++_calls;
        _time += time;
    }
    void Reset() {
        _calls = 0;
        _time = {};
    }

private:
    std::string_view _name;
    int64_t _calls = 0;
    Clock::duration _time{};
};

// Times one call into its sampler, also when the call throws.
class SamplerScope {
public:
    explicit SamplerScope(ProfilerSampler& sampler) : _sampler(sampler), _start(ProfilerSampler::Clock::now()) {}
    SamplerScope(const SamplerScope&) = delete;
    SamplerScope& operator=(const SamplerScope&) = delete;
    ~SamplerScope() { _sampler.Add(ProfilerSampler::Clock::now() - _start); }

private:
    ProfilerSampler& _sampler;
    ProfilerSampler::Clock::time_point _start;
};

// The sixteen profiling samplers, one per area of work, made once, and those enlisted beside them. Profiling is off
// unless the launch setting "Debug.Profile" or the bench's --profile turns it on; while it is off the loop reads no
// clock and counts nothing.
class ProfilerSamplers {
public:
    static constexpr size_t Count = 16;

    static ProfilerSampler Network;
    static ProfilerSampler Tutorial;
    static ProfilerSampler Time;
    static ProfilerSampler Collision;
    static ProfilerSampler Gameplay;
    static ProfilerSampler GameplayWeapon;
    static ProfilerSampler GameplaySlotPoint;
    static ProfilerSampler GameplayEffect;
    static ProfilerSampler FX;
    static ProfilerSampler ScriptableAnimation;
    static ProfilerSampler InverseKinematics;
    static ProfilerSampler UI;
    static ProfilerSampler Project;
    static ProfilerSampler Device;
    static ProfilerSampler Debug;
    static ProfilerSampler Input;

    // In the order above.
    static const std::array<ProfilerSampler*, Count>& All();
    // A sampler of one part of the loop's work beyond the sixteen, made and timed by that part, is enlisted once and
    // from then on reset and reported with them.
    static void Enlist(ProfilerSampler& sampler);

    static bool Enabled() { return _enabled; }
    static void SetEnabled(bool enabled) { _enabled = enabled; }
    static void Reset();
    // A line for each sampler that counted anything, the busiest first: name, calls, milliseconds, microseconds a
    // call. Empty if none did.
    static std::string Report();

private:
    static std::vector<ProfilerSampler*>& EnlistedList();

    static inline bool _enabled = false;
};

} // namespace corvane
