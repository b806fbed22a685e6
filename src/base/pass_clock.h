#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace corvane {

// The passes of a step that visit every moving object, such as each bullet, one after the other.
enum class StepPass : uint8_t {
    // The whole physics step, and in it the bodies' moves and the colliders' refresh.
    Physics,
    Moves,
    Colliders,
    // The fixed steps' calls to components, and in them the visibility checker's pass and the bullets' own steps.
    FixedTicks,
    Checker,
    Bullets,
    // The drawing's visibility of the renderers.
    Renderers,
};

// How long each of those passes took since the last reset, for the figures that compare a step at two sizes pass by
// pass. It is off unless a figure turns it on, and while it is off a pass reads no clock.
class PassClock {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr size_t Count = 7;

    static bool Enabled() { return _enabled; }
    static void SetEnabled(bool enabled) { _enabled = enabled; }
    static void Reset() { _times = {}; }
    static Clock::duration Time(StepPass pass) { return _times[static_cast<size_t>(pass)]; }
    static std::string_view Name(StepPass pass) {
        constexpr std::array<std::string_view, Count> names = {"physics", "moves",   "colliders", "fixed ticks",
                                                               "checker", "bullets", "renderers"};
        return names[static_cast<size_t>(pass)];
    }

    // Adds the time of its own life to its pass, when the clock is on.
    class Scope {
    public:
        explicit Scope(StepPass pass) : _pass(pass) {
            if (_enabled)
                _start = Clock::now();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() {
            if (_start != Clock::time_point{})
                _times[static_cast<size_t>(_pass)] += Clock::now() - _start;
        }

    private:
        StepPass _pass;
        Clock::time_point _start{};
    };

private:
    static inline bool _enabled = false;
    static inline std::array<Clock::duration, Count> _times{};
};

} // namespace corvane
