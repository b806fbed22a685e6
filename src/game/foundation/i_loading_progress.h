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
};

} // namespace corvane
