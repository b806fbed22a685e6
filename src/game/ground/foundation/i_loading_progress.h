#pragma once

#include <string>

namespace corvane {

// What the loading screen shows while it waits for somebody.
class ILoadingProgress {
public:
    virtual ~ILoadingProgress() = default;

    // From 0 to 1.
    virtual float Progress() const { return 0; }
    virtual std::string Message() const { return {}; }
    // The template of the loading screen that this source asks for; empty for the game's own.
    virtual std::string Screen() const { return {}; }
};

} // namespace corvane
