#pragma once

namespace corvane {

// Whatever the back key can belong to: a window, or a system window registered from outside.
class IHotkeyHandler {
public:
    virtual ~IHotkeyHandler() = default;
};

} // namespace corvane
