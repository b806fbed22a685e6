#pragma once

#include "battle_fixture.h"

#include <functional>
#include <string>

namespace corvane {

// A battle with bullet templates, and bullets fired from them as a gun fires them.
class WeaponFixture : public BattleFixture {
protected:
    WeaponFixture() { Templates->SetActive(false); }

    // A template under an inactive holder, as the content keeps them: one hit point, a small collider.
    template <class T = Bullet>
    Ref<T> MakeTemplate(const std::string& name, const std::type_identity_t<std::function<void(T&)>>& setup = {}) {
        const Ref<SceneObject> node = SceneObject::Create(name, Templates);
        node->AddComponent<KinematicBody>();
        node->AddComponent<CircleCollider>()->SetRadius(0.5f);
        node->AddComponent<CollideItem>();
        SetField(*node->AddComponent<Body>(), "HitpointsMax", 1.0f);
        node->AddComponent<BodyOwner>();
        const Ref<T> bullet = node->AddComponent<T>();
        SetField(*bullet, "Lifetime", 100.0f);
        if (setup)
            setup(*bullet);
        return bullet;
    }

    // Taken from the pool, placed and armed as a gun does. `heading` in degrees, 90 being up.
    template <class T>
    Ref<T> Fire(const Ref<T>& prefab, Vector2 at, float heading = 90, const Ref<Body>& owner = nullptr,
                DamageValue damage = {DamageType::Base, 10}, WeaponData data = WeaponData::Default) {
        const Ref<Bullet> bullet = BulletPool::Instance().ForcePop(prefab);
        bullet->RigidBody2D()->SetPosition(at);
        bullet->RigidBody2D()->SetRotation(heading - 90);
        bullet->Init(owner, BodyLayer::LocalPlayerBullets, nullptr, damage, data, {}, 0, false);
        return bullet.As<T>();
    }

    Ref<SceneObject> Templates = SceneObject::Create("templates");
};

} // namespace corvane
