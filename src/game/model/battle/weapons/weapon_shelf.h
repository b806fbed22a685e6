#pragma once

#include "base/routine.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/singleton.h"

#include <map>
#include <vector>

namespace corvane {

// Copies of the ships' weapon templates made while the mission loads, one for each life that the stage's ships give
// such a weapon, so that a spawn takes its weapons instead of copying them in play. A copy taken is the weapon that a
// copy made then would be: the templates do not change in play, and nothing of a copy runs before it is taken. A
// weapon that dies goes with its ship's life as before; a template whose copies are used up is copied in play.
class WeaponShelf final : public BehaviourSingleton<WeaponShelf> {
public:
    // Asks for `lives` more copies of the template than its users asked for before.
    void Want(const Ref<SceneObject>& prefab, int lives);
    // Makes what is wanted and not yet made, a few copies a frame.
    Routine Stock();
    // A copy that has never lived, as its template is, or null.
    Ptr<SceneObject> Take(const SceneObject& prefab);
    int Held(const SceneObject& prefab) const;

    // Copies made a frame while stocking, so that the loading screen keeps moving.
    static constexpr int CopiesAFrame = 8;

private:
    struct Shelf {
        Ptr<SceneObject> Prefab; // Keeps the key's template alive.
        int Wanted = 0;
        std::vector<Ptr<SceneObject>> Copies;
    };
    std::map<const SceneObject*, Shelf> _shelves;
};

} // namespace corvane
