/*
 * Keeps clones of templates ready, filed under each template's address. Want adds up the demand,
 * Stock clones until a shelf holds that many, and Take hands them out from the back.
 */
#include "game/model/battle/weapons/weapon_shelf.h"

#include "engine/scene/instantiate.h"

namespace corvane {

void WeaponShelf::Want(const Ref<SceneObject>& prefab, int lives) {
    if (!prefab || lives <= 0)
        return;
    Shelf& shelf = _shelves[prefab.Get()];
    shelf.Prefab = prefab.Get();
    shelf.Wanted += lives;
}

Routine WeaponShelf::Stock() {
    const Ptr<WeaponShelf> held(this);
    int made = 0;
    for (auto& [key, shelf] : _shelves) {
        shelf.Copies.reserve(static_cast<size_t>(shelf.Wanted));
        while (static_cast<int>(shelf.Copies.size()) < shelf.Wanted) {
            shelf.Copies.push_back(CloneTree(*shelf.Prefab));
            // The count runs on across shelves: with two shelves of 5 and 8 copies a frame, the
            // pause comes after the third copy of the second shelf.
            if (++made % CopiesAFrame == 0)
                co_yield NextFrame{};
        }
    }
}

Ptr<SceneObject> WeaponShelf::Take(const SceneObject& prefab) {
    const auto found = _shelves.find(&prefab);
    if (found == _shelves.end() || found->second.Copies.empty())
        return nullptr;
    Ptr<SceneObject> copy = std::move(found->second.Copies.back());
    found->second.Copies.pop_back();
    return copy;
}

int WeaponShelf::Held(const SceneObject& prefab) const {
    const auto found = _shelves.find(&prefab);
    return found == _shelves.end() ? 0 : static_cast<int>(found->second.Copies.size());
}

} // namespace corvane
