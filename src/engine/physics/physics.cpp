#include "engine/physics/physics.h"

#include "base/prefetch.h"
#include "engine/physics/kinematic_body.h"
#include "engine/scene/world.h"

namespace corvane {
namespace {

constexpr size_t FirstBodies = 1024;

} // namespace

Physics& Physics::Current() {
    return World::Current().Get<Physics>();
}

void Physics::Add(KinematicBody& body) {
    body._rides = body.FindsCarrier();
    if (body._rides) {
        body._index = _riders.size();
        _riders.push_back(&body);
    } else {
        // Room for a battle's bodies from the first one, so that its waves do not grow the list as they come.
        _bodies.Reserve(FirstBodies);
        _bodies.Add(body);
    }
    if (body.CarriesBodies())
        _carriersChanged = true;
}

void Physics::Remove(KinematicBody& body) {
    if (body._rides) {
        // The last rider takes the place, perhaps ahead of its carrier.
        _ridersMixed = _ridersMixed || _riders.back() != &body;
        _riders.back()->_index = body._index;
        _riders[body._index] = _riders.back();
        _riders.pop_back();
        body._index = KinematicBody::Unlisted;
    } else {
        _bodies.Remove(body);
    }
    if (body.CarriesBodies())
        _carriersChanged = true;
}

void Physics::Sort(KinematicBody& body) {
    if (body.FindsCarrier() == body._rides)
        return;
    Remove(body);
    Add(body);
}

void Physics::OrderRiders() {
    // By the number of bodies above each, and otherwise as they were: a carrier has fewer than those that it carries.
    size_t most = 0;
    for (KinematicBody* rider : _riders)
        most = std::max(most, rider->_carriers = rider->CarriersAbove());
    _sorting.clear();
    for (size_t carriers = 0; carriers <= most; ++carriers) {
        for (KinematicBody* rider : _riders) {
            if (rider->_carriers == carriers)
                _sorting.push_back(rider);
        }
    }
    for (size_t i = 0; i < _riders.size(); ++i) {
        _riders[i] = _sorting[i];
        _riders[i]->_index = i;
    }
}

void Physics::Add(Collider& collider, KinematicBody* body) {
    const int layer = collider.Node().Layer();
    collider._seat = {.Serial = ++_lastSerial, .Body = body, .Layer = layer, .IsTrigger = collider.IsTrigger()};
    _colliders[layer].Add(collider);
}

void Physics::Remove(Collider& collider) {
    _colliders[collider._seat.Layer].Remove(collider);
    collider._seat = {};
}

void Physics::Run() {
    Move();
    FindNeighbours();
    for (const auto& [first, second] : _neighbours)
        Examine(*first, *second);
    _contacts.Report();
}

void Physics::Move() {
    if (std::exchange(_carriersChanged, false)) {
        // Sorting may move a body from one list to the other, so each list is walked from a copy.
        for (const std::span<KinematicBody* const> list : {_bodies.Items(), std::span<KinematicBody* const>(_riders)}) {
            _sorting.assign(list.begin(), list.end());
            for (KinematicBody* body : _sorting) {
                if (body && body->IsListed())
                    Sort(*body);
            }
        }
        // Sorting lists and unlists nothing, so what each body finds above it stays; the riders that it moved, which
        // may carry others that came before them, are put in order below.
        _carriersChanged = false;
        _ridersMixed = true;
    }
    if (std::exchange(_ridersMixed, false))
        OrderRiders();
    _bodies.TidyWhenWorth();

    // A body is fetched two turns of the look-ahead before it moves, its object one, and the first of that object's
    // children, such as a bullet's picture, which a move marks too, half a turn. The bodies' list may hold gaps.
    constexpr size_t ahead = 8;
    for (const std::span<KinematicBody* const> bodies : {_bodies.Items(), std::span<KinematicBody* const>(_riders)}) {
        for (size_t i = 0; i < bodies.size(); ++i) {
            if (i + 2 * ahead < bodies.size())
                Prefetch(bodies[i + 2 * ahead]);
            if (i + ahead < bodies.size() && bodies[i + ahead])
                PrefetchWhole(bodies[i + ahead]->Node());
            if (i + ahead / 2 < bodies.size() && bodies[i + ahead / 2]) {
                const std::vector<Ptr<SceneObject>>& children = bodies[i + ahead / 2]->Node().Children();
                if (!children.empty())
                    PrefetchWhole(*children.front());
            }
            if (bodies[i])
                bodies[i]->Advance();
        }
    }
}

void Physics::FindNeighbours() {
    uint32_t inUse = 0;
    for (int layer = 0; layer < SceneObject::LayerCount; ++layer) {
        if (!_colliders[layer].Entries().empty())
            inUse |= LayerMatrix::MaskOf(layer);
    }

    const Extent arena = Arena ? Extent{Arena->Min(), Arena->Max()} : Extent::Everywhere();
    _neighbours.clear();
    if (_neighbours.capacity() < FirstBodies)
        _neighbours.reserve(FirstBodies);
    for (int layer = 0; layer < SceneObject::LayerCount; ++layer) {
        const uint32_t met = Layers.MaskMetBy(layer) & inUse;
        if (met == 0 || _colliders[layer].Entries().empty())
            continue;
        _colliders[layer].Refresh(arena);
        for (int other = 0; other <= layer; ++other) {
            if (met & LayerMatrix::MaskOf(other))
                ColliderLayer::FindNeighbours(_colliders[layer], _colliders[other], _neighbours);
        }
    }
}

void Physics::Examine(Collider& first, Collider& second) {
    const auto isSwept = [](const Collider& side) { return side._seat.Body && side._seat.Body->IsSwept; };
    const auto motionOf = [](const Collider& side) { return side._seat.Body ? side._seat.Body->_motion : Vector2(); };
    const Shape& visitor = first.WorldShape();
    const Shape& host = second.WorldShape();
    const Vector2 motion = motionOf(first) - motionOf(second);

    if ((!isSwept(first) && !isSwept(second)) || motion == Vector2::Zero) {
        if (const std::optional<Meeting> atEnd = host.OverlapWith(visitor))
            _contacts.Note(first, second, {atEnd->Point, atEnd->Normal, 1}, false);
        return;
    }

    std::optional<Meeting> onTheWay = host.PassedBy(visitor, motion);
    if (!onTheWay)
        return;
    // The sweep saw the host at rest where it ends; at the time of the meeting it had yet to get there.
    onTheWay->Point -= motionOf(second) * (1 - onTheWay->Time);
    if (onTheWay->Time > 0)
        return _contacts.Note(first, second, *onTheWay, false);
    const std::optional<Meeting> atEnd = host.OverlapWith(visitor);
    _contacts.Note(first, second, atEnd.value_or(*onTheWay), !atEnd);
}

} // namespace corvane
