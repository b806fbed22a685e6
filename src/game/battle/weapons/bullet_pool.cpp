/*
 * Reads a bullet's velocity and remembers the bodies it has damaged. The memory works only while
 * _onceBodyDamaged is set; otherwise nothing is stored and the check answers false.
 */
#include "game/battle/weapons/bullet_pool.h"

#include "engine/physics/kinematic_body.h"
#include "game/battle/combat/body.h"

#include <algorithm>

namespace corvane {

Vector3 Bullet::Velocity() const {
    const Ref<KinematicBody> rigidBody = Node().GetComponent<KinematicBody>();
    return rigidBody ? Vector3(rigidBody->Velocity) : Vector3();
}

void Bullet::SaveDamagedBody(const Body& body) {
    // The check keeps the list free of duplicates.
    if (_onceBodyDamaged && !IsDamagedBodySaved(body))
        _damagedBodyIds.push_back(body.GetBodyId());
}

bool Bullet::IsDamagedBodySaved(const Body& body) const {
    return _onceBodyDamaged && std::ranges::find(_damagedBodyIds, body.GetBodyId()) != _damagedBodyIds.end();
}

} // namespace corvane
