/*
 * Buffers the contacts reported during a physics step and resolves them together in the late fixed
 * update. Each contact is routed by what its colliders belong to: two bodies go through the damage
 * exchange, while a collectable that meets a ship's body goes to the gameplay manager. The
 * exchange first settles who may be hurt, then computes both amounts, and only then strikes. The
 * buffer is the shared state: AddContact fills it, even during the pass, and the end of the pass
 * or Dispose empties it.
 */
#include "game/model/battle/combat/gameplay_collide_system.h"

#include "base/error.h"
#include "engine/physics/physics.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/model/battle/collectables/collectable.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/combat/collide_item.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/battle/weapons/bullet_pool.h"

#include <algorithm>
#include <cmath>

namespace corvane {

const GameplayDefaultSystem<GameplayCollideSystem, IGameplayCollideSystem> registered(GameplaySystemKind::Collide);

namespace {

bool IsBulletLayer(BodyLayer layer) {
    switch (layer) {
    case BodyLayer::FragileRemotePlayerBullets:
    case BodyLayer::EnemyBullets:
    case BodyLayer::FragileEnemyBullets:
    case BodyLayer::LocalPlayerBullets:
    case BodyLayer::RemotePlayerBullets:
    case BodyLayer::FragileLocalPlayerBullets: return true;
    default: return false;
    }
}

// The partner's hits reach this device as messages, never as contacts.
bool IsPartnersLayer(BodyLayer layer) {
    return layer == BodyLayer::RemotePlayer || layer == BodyLayer::RemotePlayerBullets ||
           layer == BodyLayer::RemotePlayerDrone || layer == BodyLayer::FragileRemotePlayerBullets;
}

} // namespace

GameplayCollideSystem::GameplayCollideSystem() {
    _contacts.reserve(InitialCapacity);
}

// The live matrix may still hold changes from an earlier battle, so the start matrix is copied
// over it. If none was set, the live layers stay as they are.
void GameplayCollideSystem::Init(IGameplayContext&) {
    if (_startMatrix)
        Physics::Current().Layers = *_startMatrix;
}

void GameplayCollideSystem::Start() {
    LoopManager::Register(this);
}

void GameplayCollideSystem::Dispose() {
    _disposed = true;
    LoopManager::Unregister(this);
    // If this happens during a pass, the emptied buffer also ends that pass, because its loop
    // rereads the size.
    _contacts.clear();
}

void GameplayCollideSystem::AddContact(const CollisionContact& contact) {
    // Contacts stay in the buffer until the whole pass is over, so one that was already processed
    // is refused too when it is reported again during the pass.
    if (_disposed || std::ranges::find(_contacts, contact) != _contacts.end())
        return;
    _contacts.push_back(contact);
}

void GameplayCollideSystem::OnLateFixedUpdate() {
    const Ptr<GameplayCollideSystem> held(this);
    // By index, reading the count anew: contacts that the processing adds are processed in the same pass.
    for (size_t index = 0; index < _contacts.size(); ++index) {
        // A copy, because AddContact may grow the vector during the processing and a reference
        // into it would then dangle.
        const CollisionContact contact = _contacts[index];
        Guarded([&] { ProcessContact(contact); });
    }
    _contacts.clear();
}

void GameplayCollideSystem::ProcessContact(const CollisionContact& contact) {
    if (!contact.Collider || !contact.OtherCollider)
        return;
    const Ref<Body> b0 = contact.Collider->OwnerBody();
    const Ref<Body> b1 = contact.OtherCollider->OwnerBody();
    if (b0 && b1) {
        ProcessBodyCollisions(*b0, *b1, contact.Point);
        return;
    }
    const Ref<Collectable> first = contact.Collider->OwnerCollectable();
    const Ref<Collectable> second = contact.OtherCollider->OwnerCollectable();
    // Loot needs a ship on the other side: a body without one, such as a plain bullet's, collects
    // nothing.
    const bool firstCollects = first && b1 && b1->Ship();
    const bool secondCollects = second && b0 && b0->Ship();
    if (!firstCollects && !secondCollects)
        return;
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    if (!gameplay)
        return;
    if (firstCollects)
        gameplay->ApplyCollectable(*first, b1);
    if (secondCollects)
        gameplay->ApplyCollectable(*second, b0);
}

void GameplayCollideSystem::ProcessBodyCollisions(Body& first, Body& second, Vector2 point) {
    const Ptr<Body> b0(&first);
    const Ptr<Body> b1(&second);
    const Ref<Bullet> bullet0 = b0->Bullet();
    const Ref<Bullet> bullet1 = b1->Bullet();
    // A bullet strikes a body only while that body is not among its saved ones, so a lasting
    // overlap does not hurt anew each step. Saving comes before the permission checks below, so a
    // blocked hit is remembered as well. Two bullets that meet skip this memory.
    if (bullet0 && !bullet1) {
        if (bullet0->IsDamagedBodySaved(*b1))
            return;
        bullet0->SaveDamagedBody(*b1);
    } else if (bullet1 && !bullet0) {
        if (bullet1->IsDamagedBodySaved(*b0))
            return;
        bullet1->SaveDamagedBody(*b0);
    }

    const auto allowed = [](const Body& to, const Body& from) {
        return to.Active() && !to.IsDead() && !to.IsImmortal() && IsAllowDamageTo(to, from);
    };
    const bool allow0 = allowed(*b0, *b1);
    const bool allow1 = allowed(*b1, *b0);
    // A blow passes the receiver's filter first and the striker's scaling second. Both blows are
    // worked out before either body is struck, so the first strike cannot change the amount of the
    // second.
    const DamageValue damage0 = b1->ScaleOutgoingDamage(b0->FilterDamage(b1->Damage()), *b0);
    const DamageValue damage1 = b0->ScaleOutgoingDamage(b1->FilterDamage(b0->Damage()), *b1);
    const float hitpoints0 = b0->Hitpoints() + b0->Shield;
    const float hitpoints1 = b1->Hitpoints() + b1->Shield;
    Amounts amounts = CalcDamage(hitpoints0, hitpoints1, b0->DamageOnce, b1->DamageOnce, allow0, allow1, damage0.Value,
                                 damage1.Value);
    // A solid bullet is used up by any contact.
    if (bullet0 && !bullet0->IsEthereal())
        amounts.ToFirst = hitpoints0;
    if (bullet1 && !bullet1->IsEthereal())
        amounts.ToSecond = hitpoints1;

    const auto strike = [&](Body& to, Body& from, float amount) {
        const DamageValue hit{from.Damage().Type, amount};
        // Bonuses follow real damage only, and are granted after it, so a body that this hit kills
        // receives none.
        if (amount > 0) {
            to.ApplyDamage(hit, point, true, DamageReason::Damage, Ref<Object>(&from));
            AddBonusFromBullet(from.Bullet().Get(), &to);
        } else {
            to.ApplyFakeDamage(hit, point, Ref<Object>(&from));
        }
    };
    strike(*b0, *b1, amounts.ToFirst);
    strike(*b1, *b0, amounts.ToSecond);
}

bool GameplayCollideSystem::IsAllowDamageTo(const Body& to, const Body& from) {
    // This test has to come first: an enemy bullet can be hit even by the partner's bullets, which
    // the last line would refuse.
    if (IsBulletLayer(to.BodyLayerDefault))
        return true;
    if (to.BodyLayerDefault == BodyLayer::RemotePlayer || to.BodyLayerDefault == BodyLayer::RemotePlayerDrone)
        return false;
    return !IsPartnersLayer(from.BodyLayerDefault);
}

GameplayCollideSystem::Amounts GameplayCollideSystem::CalcDamage(float hitpoints0, float hitpoints1, bool once0,
                                                                 bool once1, bool allow0, bool allow1, float damage0,
                                                                 float damage1) {
    constexpr float LeastDamage = 0.01f;
    // A side with nothing left neither takes nor deals damage, and infinite hit points are never
    // reduced. The lower bound on damage also keeps the division below away from zero.
    const bool hurt0 =
        allow0 && hitpoints0 > 0 && damage0 >= LeastDamage && std::isfinite(hitpoints0) && hitpoints1 > 0;
    const bool hurt1 =
        allow1 && hitpoints1 > 0 && damage1 >= LeastDamage && std::isfinite(hitpoints1) && hitpoints0 > 0;
    if (!hurt0 && !hurt1)
        return {};
    const auto hitsToKill = [](bool hurt, float hitpoints, float damage, bool once) {
        // Infinite damage needs one hit, and so does a side that trades only once.
        return hurt && std::isfinite(damage) && !once ? std::ceil(hitpoints / damage) : 1.0f;
    };
    const float c = hitsToKill(hurt0, hitpoints0, damage0, once0);
    const float d = hitsToKill(hurt1, hitpoints1, damage1, once1);
    // If only one side can be hurt, its own count is used, which is enough to destroy it. With
    // both hurt the smaller count wins: 100 points taking 10 a hit last 10 hits, 30 points taking
    // 20 last 2, so 2 hits are traded and the sides take 20 and 40. The amount may exceed what is
    // left.
    const float exchanged = once0 || once1 ? 1.0f : std::min(hurt0 ? c : d, hurt1 ? d : c);
    const auto taken = [&](bool hurt, float hitpoints, float damage) {
        if (!hurt)
            return 0.0f;
        // Infinite damage is cut to the points that are left, so the amount handed on stays
        // finite.
        return std::isinf(damage) ? hitpoints : exchanged * damage;
    };
    return {taken(hurt0, hitpoints0, damage0), taken(hurt1, hitpoints1, damage1)};
}

void GameplayCollideSystem::AddBonusFromBullet(const Bullet* bullet, Body* body) {
    if (!bullet || bullet->OnHitBonuses().empty() || !body || body->IsDead() || !body->BonusHolder())
        return;
    body->BonusHolder()->Grant(bullet->OnHitBonuses(), SlotKind::None);
}

} // namespace corvane
