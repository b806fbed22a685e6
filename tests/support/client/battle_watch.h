#pragma once

#include "base/object.h"

#include <set>
#include <string_view>

namespace corvane {

class SceneObject;
class Ship;

// The first object of that name under `root`, at any depth, that is shown.
Ref<SceneObject> Shown(const SceneObject& root, std::string_view name);

// What a player sees of the battle in one frame: the living enemy hulls and the hostile shots on the screen.
struct OnScreen {
    int Enemies = 0;
    int Fire = 0;

    int Total() const { return Enemies + Fire; }
};
OnScreen CountOnScreen();

// The drawn width of the ship's hull as a share of the canvas's width; 0 without a hull on the screen.
float HullWidthShare(const Ship& ship);

// Watches a battle frame by frame, as it is flown, for how full it is: how long it lasts, how many enemies it
// launches, and the longest stretch with neither an enemy nor its fire on the screen.
class BattleWatch {
public:
    // One frame of that many seconds.
    void Frame(float seconds);

    float Seconds() const { return _seconds; }
    int Launched() const { return _launched; }
    int MostAtOnce() const { return _most; }
    float LongestEmpty() const { return _longestEmpty; }
    // When that stretch ended, from the battle's start.
    float LongestEmptyEnd() const { return _longestEmptyEnd; }

private:
    float _seconds = 0;
    float _empty = 0;
    float _longestEmpty = 0;
    float _longestEmptyEnd = 0;
    int _launched = 0;
    int _most = 0;
    std::set<const Ship*> _living;
};

} // namespace corvane
