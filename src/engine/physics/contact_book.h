#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/contact.h"

namespace corvane {

// Remembers which colliders touch from step to step, and tells the listeners what has changed. Their order depends only
// on when things happened and on when the colliders joined, never on an address.
class ContactBook {
public:
    // Records that two colliders touched in this step. `isLeaving`: they did so at its start, and no longer at its end.
    void Note(Collider& first, Collider& second, const Meeting& meeting, bool isLeaving);
    // Ends the step, and calls the listeners.
    void Report();
    // Ends the contacts of a collider that is being destroyed. This may happen within Report.
    void Forget(const Collider& collider);

private:
    enum class Event : uint8_t { Enter, Stay, Exit };

    // Sides are in the order of their serials, and the normal points toward the first.
    struct Pair {
        std::array<uint64_t, 2> Serials;
        std::array<Collider*, 2> Sides; // Null once either is destroyed.
        std::array<int, 2> Layers;
        Meeting Where;
        bool IsTrigger;
        bool IsLeaving;
        bool IsNew = true;
        std::array<bool, 2> HasEntered{};
        // What the listeners of each side hear, as they were when last looked for, and the count of components
        // attached by then; a side seated anew since is looked at again.
        std::array<ContactHook, 2> Hears{ContactHook::All, ContactHook::All};
        uint64_t HearsLearnt = 0;
    };

    void CompareWithLastStep();
    void ReportEnters();
    static bool IsCurrent(const Pair& pair);
    void TellBoth(Pair& pair, Event event);
    void Tell(Pair& pair, size_t side, Event event);
    // Whether a side may have a listener that hears the event, as far as the pair remembers.
    static bool MayHear(const Pair& pair, size_t side, ContactHook hook);
    // Adds what the collider's listeners hear, or may ask to, to `hears`.
    void GatherListeners(const Collider& collider, ContactHook& hears);

    std::vector<Pair> _noted;
    // The noted pairs' serials, sorted in place of the pairs, which are then put in that order.
    struct Key {
        std::array<uint64_t, 2> Serials;
        size_t Index;
    };
    std::vector<Key> _order;
    std::vector<Pair> _sorted;
    std::vector<Pair> _touching; // By serials.
    std::vector<Pair> _parted;
    std::vector<Pair*> _entering;
    // A stack, since a listener that destroys a collider sets off further calls.
    struct Listener {
        Ptr<Component> Held;
        IContactListener* Hooks;
        ContactHook Hears;
    };
    std::vector<Listener> _listeners;
};

} // namespace corvane
