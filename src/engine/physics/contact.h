#pragma once

#include "base/math/vector.h"

#include <cstdint>

namespace corvane {

class Collider;

// Two colliders that touch, as one of them sees it. Both exist when a listener is called, though in an exit either may
// be disabled or inactive.
struct Contact {
    Collider& Own;
    Collider& Other;
    // The layers that the two entered on, whatever they are on by now.
    int OwnLayer;
    int OtherLayer;
    // In the world. A swept body gives the place where it first touched, and an exit repeats the last one.
    Vector2 Point;
    // Out of Other, toward Own.
    Vector2 Normal;
};

// The hooks of a listener, as bits.
enum class ContactHook : uint8_t {
    ContactEnter = 1 << 0,
    ContactStay = 1 << 1,
    ContactExit = 1 << 2,
    TriggerEnter = 1 << 3,
    TriggerStay = 1 << 4,
    TriggerExit = 1 << 5,
    All = (1 << 6) - 1,
};

constexpr ContactHook operator|(ContactHook a, ContactHook b) {
    return static_cast<ContactHook>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool Has(ContactHook hooks, ContactHook hook) {
    return (static_cast<uint8_t>(hooks) & static_cast<uint8_t>(hook)) != 0;
}

// A component with this interface hears of the colliders on its own object, whether it is enabled or not. A pair in
// which either side is a trigger calls the trigger hooks on both sides, and a solid pair the contact hooks. Nothing is
// ever pushed back.
//
// After the bodies of a step have moved come all exits, then the enters in the order in which they happened, then the
// stays. A hook may move, disable or destroy anything. Whoever heard an enter hears an exit:
// - in the next step, if the two moved apart or their layers no longer meet;
// - in the next step too if either left the simulation, changed its layer or body, or turned trigger or solid, and then
//   a new enter follows if they still touch;
// - at once if the other collider is destroyed, while its object can still be read.
class IContactListener {
public:
    virtual ~IContactListener() = default;

    virtual void OnContactEnter(const Contact& contact) {}
    // In every step between the enter and the exit.
    virtual void OnContactStay(const Contact& contact) {}
    virtual void OnContactExit(const Contact& contact) {}

    virtual void OnTriggerEnter(const Contact& contact) {}
    virtual void OnTriggerStay(const Contact& contact) {}
    virtual void OnTriggerExit(const Contact& contact) {}

    // A listener on the object of a body can ask to hear of that body's colliders on descendants as well.
    virtual bool HearsWholeBody() const { return false; }
    // The hooks that it overrides, the same for every object of its class. The physics calls no other, and does not
    // look for listeners on a side of a pair where none hears what that pair has to tell.
    virtual ContactHook Hears() const { return ContactHook::All; }
};

} // namespace corvane
