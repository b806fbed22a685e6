#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/contact.h"

namespace corvane {

// Remembers which colliders touch from step to step, and tells the listeners what has changed. Their order depends only
// on when things happened and on when the colliders joined, never on an address.
class ContactBook {
public:
    // With its table of known listeners, so that the first contacts of a battle make none.
    ContactBook();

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
    struct KnownListener;
    // Pushes the collider's listeners that hear of it onto the stack, adds what all of its listeners hear, or may ask
    // to, to `hears`, and appends all of them to `learnt` if it is given.
    void GatherListeners(const Collider& collider, ContactHook& hears, std::vector<KnownListener>* learnt = nullptr);
    // The same, from what was learnt of the collider in its seat, or else learnt now.
    void GatherKnownListeners(const Collider& collider, ContactHook& hears);

    std::vector<Pair> _noted;
    // The noted pairs' serials, sorted in place of the pairs, which are then put in that order. Both serials in one
    // number while they fit, which sorts as the two do.
    struct Key {
        uint64_t Serials;
        size_t Index;
    };
    std::vector<Key> _order;
    std::vector<Key> _spareOrder;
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

    // The listeners found on a seated collider's object and on its body's, by the serial of the seat, which fixes both
    // objects. Components are only attached or destroyed there: while none has been attached anywhere, what was found
    // is what a search would find again, less those destroyed since, which are passed over. A listener of the body's
    // object is asked whether it hears the whole body each time, as a search asks it.
    struct KnownListener {
        Ref<Component> Held;
        IContactListener* Hooks;
        ContactHook Hears;
        bool IsOnOwnObject;
    };
    struct Known {
        uint64_t Serial = 0;   // None yet.
        uint64_t Attached = 0; // The count of components attached anywhere when it was learnt.
        uint32_t First = 0;    // In _knownListeners.
        uint32_t Count = 0;
        ContactHook Hears{};
    };
    // Enough for the colliders of some steps, for a shot crosses several areas and an area meets many shots. Once the
    // list is full, all is learnt anew.
    static constexpr size_t KnownSlots = 1024;
    static constexpr size_t MostKnownListeners = 2 * KnownSlots;
    std::vector<Known> _known; // By serial, one collider a slot.
    std::vector<KnownListener> _knownListeners;
};

} // namespace corvane
