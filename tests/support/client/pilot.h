#pragma once

#include "base/math/vector.h"
#include "support/hands.h"

namespace corvane {

class Ship;

// Flies the player's ship as a player would: one finger held on the screen and dragged, through the same touch path
// that moves the ship in play. Each frame it weighs the hostile fire about the ship, the enemy it can reach and the
// loot within its grasp, and drags towards the best place among them.
//
//     Pilot pilot(client);
//     pilot.Fly(60);                       // A minute of dodging, aiming and collecting.
//     pilot.FlyUntil([&] { return won; });
class Pilot {
public:
    explicit Pilot(Hands& hands) : _hands(hands) {}

    // Frames of flight; while there is no living ship, the finger is lifted and the frames still pass.
    void Fly(float seconds);
    // Flies until the condition holds or the patience runs out, and returns whether it held.
    bool FlyUntil(const std::function<bool()>& condition, float patience);

    // Lets go of the screen.
    void Lift();

    // Where it wants the ship next, in world units, from the ship's place; public for its own tests.
    Vector2 Goal(const Ship& ship) const;

    // How far the ship may be dragged in one frame, in world units.
    float MaxStep = 0.25f;
    // Keeps the ship out of the enemies' columns instead of under them, so that they fly by unhurt: for a flight that
    // is to be lost by the enemies that escape, whatever the pilot's aim.
    bool LetEnemiesPass = false;
    // Flies into the hostile fire and the enemies' hulls instead of away from them, aim and loot forgotten: a careless
    // player's flight, for a ship that is to be lost to the battle itself.
    bool TakesHits = false;

private:
    void Frame();

    Hands& _hands;
    bool _pressed = false;
    Vector2 _finger;
};

} // namespace corvane
