#pragma once

#include "base/math/geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace corvane {

// A program in a window on an X server of its own, seen and worked from outside as a player would. Both end with this
// object. Points are pixels from the window's upper left corner.
class RealWindow {
public:
    struct Rgb {
        int R, G, B;
    };

    // Returns once the window is shown.
    explicit RealWindow(const std::string& command);
    ~RealWindow();

    // An xdotool command, in which "{0}" is the window.
    void Do(const std::string& command) const;
    Vector2Int Size() const;
    std::vector<Rgb> Row(int x, int y, int width) const;
    // As the window's close button does. Gives the program's exit code, or -1 if a signal ended it.
    int Close();

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace corvane
