#pragma once

#include "engine/scene/scene_object.h"

namespace corvane {

class Collider;

// Moves its object by a velocity in each fixed step, and binds the colliders on and below the object into one. Nothing
// else acts on it: there is no mass, no gravity and no response to a contact.
//
// Its place is its object's, so placing either places both. Placing is a jump, which touches nothing on the way.
class KinematicBody final : public Component {
public:
    static void Describe(Fields<KinematicBody>& f);

    // World units a second.
    Vector2 Velocity;
    // Degrees a second, counter-clockwise.
    float AngularVelocity = 0;
    // Finds contacts along the whole line of a step and not only at its end, so that it cannot skip a thin collider.
    bool IsSwept = false;
    // Is drawn passing smoothly from one step's place to the next.
    bool IsInterpolated = false;
    // Ignores the angular velocity.
    bool FreezesRotation = false;

    // A body that is not simulated, like a disabled one, stands still and takes its colliders out with it.
    bool IsSimulated() const { return _isSimulated; }
    void SetSimulated(bool isSimulated);

    Vector2 Position() const { return Node().Position().XY(); }
    // Keeps the depth.
    void SetPosition(Vector2 position);
    // Degrees about z, from -180 to 180.
    float Rotation() const;
    void SetRotation(float degrees);

    // Those that belong to it, enabled and active or not.
    std::vector<Ref<Collider>> Colliders() const;

    void OnCreate() override { Reseat(); }
    void OnEnable() override { Reseat(); }
    void OnDisable() override { Reseat(); }
    void OnDestroy() override;
    void OnFieldsChanged() override { Reseat(); }
    void OnParentChanged() override;

private:
    friend class Collider;
    friend class ColliderLayer;
    friend class Physics;

    static constexpr size_t Unlisted = SIZE_MAX;

    bool TakesPart() const { return _isSimulated && Enabled() && !_isGone; }
    bool IsListed() const { return _index != Unlisted; }
    // Whether an object above its own has a body that moves.
    bool FindsCarrier() const { return CarriersAbove() != 0; }
    // How many objects above its own have a body that moves.
    size_t CarriersAbove() const;
    // Whether an object below its own has a body, listed or not.
    bool CarriesBodies() const;
    void Reseat();
    void Advance();

    bool _isSimulated = true;
    bool _isGone = false;
    Vector2 _motion;          // In the last step.
    size_t _index = Unlisted; // In the list of riders if it rides, and in the bodies' otherwise.
    bool _rides = false;
    size_t _carriers = 0; // Counted as the riders are put in order.
};

} // namespace corvane
