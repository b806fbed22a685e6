#pragma once

#include "base/address_order.h"
#include "engine/physics/collider_layer.h"
#include "engine/physics/contact_book.h"
#include "engine/physics/kinematic_body.h"
#include "engine/physics/layer_matrix.h"
#include "engine/scene/system.h"

namespace corvane {

// Where a ray or a moving probe first touches a collider.
struct CastHit {
    Ref<corvane::Collider> Collider;
    Vector2 Point;
    // Out of the collider. For a cast that starts inside it, against the cast.
    Vector2 Normal;
    // How far the cast had gone; 0 if it starts inside.
    float Distance = 0;
};

// Moves the bodies in each fixed step, finds the colliders that touch and tells their listeners, and answers queries.
// Once its lists have grown to what a scene needs, it allocates nothing.
//
// Queries find simulated colliders, triggers too, where their objects are at that moment, and look at every collider on
// the layers of their mask. Those that take a buffer give the part of it that they have filled.
class Physics final : public System {
public:
    static constexpr Phase RunsIn = Phase::Physics;

    static Physics& Current();

    // Content sets it with `Layers = LayerMatrix(*table)`.
    LayerMatrix Layers;
    // If set, colliders wholly outside it have no contacts, though queries find them. Without it, pooled objects parked
    // on one spot are silent only as long as their layers do not meet.
    std::optional<Rect> Arena;

    // The direction may have any length, and the distance may be infinite. Of a buffer's worth, the nearest hits are
    // kept, nearest first, one for each collider.
    std::optional<CastHit> Raycast(Vector2 origin, Vector2 direction, float distance,
                                   uint32_t mask = LayerMatrix::All) const;
    std::span<CastHit> Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t mask,
                               std::span<CastHit> buffer) const;
    std::optional<CastHit> Cast(const Probe& probe, Vector2 direction, float distance,
                                uint32_t mask = LayerMatrix::All) const;
    std::span<CastHit> Cast(const Probe& probe, Vector2 direction, float distance, uint32_t mask,
                            std::span<CastHit> buffer) const;

    // One collider that the probe touches, or as many as the buffer holds.
    Ref<Collider> Overlap(const Probe& probe, uint32_t mask = LayerMatrix::All) const;
    std::span<Ref<Collider>> Overlap(const Probe& probe, uint32_t mask, std::span<Ref<Collider>> buffer) const;

    void Run() override;

private:
    friend class Collider;
    friend class KinematicBody;

    void Add(KinematicBody& body);
    void Remove(KinematicBody& body);
    void Add(Collider& collider, KinematicBody* body);
    void Remove(Collider& collider);

    void Move();
    void Sort(KinematicBody& body);
    void OrderRiders();
    void FindNeighbours();
    void Examine(Collider& first, Collider& second);
    template <class Visit>
    void ForEachNear(const Extent& extent, uint32_t mask, Visit visit) const;

    // The bodies that ride on no moving body move first, in the order of memory, where the bodies of a pool lie
    // together. Those that ride on one move after, each after every body that carries it, so that a rider ends in the
    // same place wherever it lies in memory and whenever it came.
    AddressOrdered<KinematicBody, &KinematicBody::_index> _bodies;
    std::vector<KinematicBody*> _riders;
    // A listed body with bodies below it came or went, so that those may have begun or ceased to ride.
    bool _carriersChanged = false;
    // A rider may have come before a body that carries it.
    bool _ridersMixed = false;
    std::vector<KinematicBody*> _sorting;
    std::array<ColliderLayer, SceneObject::LayerCount> _colliders;
    std::vector<ColliderLayer::Pair> _neighbours;
    ContactBook _contacts;
    uint64_t _lastSerial = 0;
};

} // namespace corvane
