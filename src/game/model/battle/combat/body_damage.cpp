// A body's hits: the damage it takes and shares with the partner's copy, and the visuals and sounds of a hit.

#include "base/class_cast.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/camera/visibility_checker.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/combat/gameplay_collide_system.h"
#include "game/model/battle/fx/effect_helper.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/visuals/hit_pool.h"
#include "game/model/battle/weapons/bullet_pool.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/object_messages.h"
#include "game/model/coop/network_id.h"

#include <algorithm>

namespace corvane {

namespace {

// Where the reason rules of a body differ from a common hit.
bool SkipsDamageEffect(DamageReason reason, bool effectsOnTimeout) {
    switch (reason) {
    case DamageReason::OwnerDeath:
    case DamageReason::Destroy:
    case DamageReason::CheatRespawn:
    case DamageReason::OutOfBounds:
    case DamageReason::ExitGameplay: return true;
    case DamageReason::Timeout: return !effectsOnTimeout;
    default: return false;
    }
}

} // namespace

bool Body::IsForeignHitOnPlayerShip(bool isLocal) const {
    if (isLocal || !_ship)
        return false;
    const Ptr<ShipConfig> config = _ship->Config();
    return config && config->ControlType == ShipType::Player;
}

bool Body::IsNetworkItem() const {
    return NetworkIdExtension::GetIsNetworkItem(_networkId.Get());
}

void Body::ApplyDamage(const DamageValue& damage, Vector2 position, bool isLocal, DamageReason reason,
                       const Ref<Object>& damageDealer) {
    if (IsDead())
        return;
    // Any listener below may stop, pool or destroy this body.
    const Ptr<Body> held(this);
    const bool foreign = IsForeignHitOnPlayerShip(isLocal);
    const bool applies = damage.Value > 0 && (!IsImmortal() || !IsCommonDamage(reason));

    bool presents = IsCommonDamage(reason);
    bool sendsAfterPresenting = false;
    if (applies && isLocal && !DisallowHitpointsSync && IsNetworkItem()) {
        if (IsCommonDamage(reason))
            sendsAfterPresenting = true;
        else if (reason != DamageReason::ExitGameplay)
            SendHitpoints(damage);
    }
    if (presents) {
        if (!foreign && damage.Value <= 0)
            PlaySound(OnFakeHitSound, _fakeHitChain);
        else if (!foreign)
            PlaySound(OnHitSound, _hitChain);
        if (!_allowOffscreenDamage && !VisibilityChecker::Contains(Node().Position()))
            return;
        if (sendsAfterPresenting)
            SendHitpoints(damage);
    }

    const float applied = foreign ? 0.0f : std::min(_hitpoints + Shield, damage.Value);
    // A player ship's hit points are decided only on the device that flies it.
    if (applies && !foreign) {
        bool changed = true;
        if (Shield > 0) {
            const float rest = Shield - damage.Value;
            Shield = std::clamp(rest, 0.0f, std::max(0.0f, _shieldMax));
            if (rest >= 0)
                changed = false;
            else
                _hitpoints += rest;
        } else {
            _hitpoints -= applied;
        }
        if (changed) {
            _hitpoints = std::clamp(_hitpoints, 0.0f, std::max(0.0f, _hitpointsMax));
            ReportChildHpChange(*this);
            MarkHitpointsChanged(reason);
        }
    }
    if (isLocal) {
        ShowDamageEffect(reason, position);
        if (damageDealer.As<Body>())
            ShowHit(reason, damageDealer);
    }
    const DamageValue dispatched{damage.Type, applied};
    const uint32_t deaths = _deaths;
    DamageEvent(*this, {.Damage = dispatched, .Reason = reason, .Local = isLocal, .Dealer = damageDealer});
    AllDamageEvent(*this, dispatched, reason, isLocal);
    // A listener that killed the body has had it die already.
    if (_hitpoints >= DeadHitpoints || _deaths != deaths)
        return;
    // One that destroyed its object leaves nothing to show or remove: the death is only told.
    if (IsBeingDestroyed())
        DispatchDeath(reason, isLocal);
    else
        DieFromDamage(reason, isLocal);
}

void Body::ApplyFakeDamage(const DamageValue& damage, Vector2 position, const Ref<Object>& damageDealer) {
    ShowDamageEffect(DamageReason::Fake, position);
    ShowHit(DamageReason::Fake, damageDealer);
    PlaySound(OnFakeHitSound, _fakeHitChain);
    FakeDamageEvent(*this, damage.Type);
}

void Body::HitpointsChangedMessage(float value) {
    ApplyDamage({DamageType::Unknown, -value}, Vector2::Zero, false, DamageReason::Damage, Ref<Object>(this));
}

void Body::SendHitpoints(const DamageValue& damage) {
    // The requested amount, not the applied one: the partner's copy may have more left.
    if (const Ref<INetworkManager> network = AppController::Network())
        network->Send(corvane::HitpointsChangedMessage(_networkId, -damage.Value));
}

void Body::ShowDamageEffect(DamageReason reason, Vector2 position) {
    if (SkipsDamageEffect(reason, _showEffectsOnTimeout))
        return;
    const Vector3 at = position == Vector2::Zero ? SpawnSlot().Position() : Vector3(position);
    if (DamageEffect || _damageHit)
        EffectHelper::Spawn(DamageEffect.Config(), _damageHit.Config(), at, Quaternion::Identity, nullptr);
    if (DamageQuakePower > 0)
        if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
            gameplay->Quake(DamageQuakePower);
}

void Body::ShowHit(DamageReason reason, const Ref<Object>& damageDealer) {
    if (!_bullet || !_bullet->Hit() || reason == DamageReason::CheatRespawn || reason == DamageReason::OutOfBounds)
        return;
    const Ref<HitBase> hit = HitPool::Instance().Pop(_bullet->Hit());
    if (!hit)
        return;
    const Ref<Body> struck = damageDealer.As<Body>();
    // A failed dynamic_cast compares class names, and most visuals are no burn: the answer is learnt once a class.
    const bool burns = ClassCast<DamageHit>(hit.Get()) != nullptr;
    // A burn deals local damage: like the contact itself, it may not touch the partner's craft, nor come from the
    // partner's bullet.
    if (struck && burns && !GameplayCollideSystem::IsAllowDamageTo(*struck, *this)) {
        hit->MoveToPool();
        return;
    }
    if (struck && struck->Node().IsActiveInHierarchy()) {
        hit->Init(struck, Ref<Body>(this), Position());
        return;
    }
    // Nothing to stick to: a burn has nothing to burn, and any other visual stays where the bullet was.
    if (burns) {
        hit->MoveToPool();
        return;
    }
    hit->Node().SetPosition(Position());
    EffectHelper::ApplySpawnModifiers(Ref<SceneObject>(&hit->Node()));
}

void Body::PlaySound(const SoundEventsChainLink& sound) const {
    if (!sound)
        return;
    if (const Ref<ISoundManager> sounds = AppController::Sound())
        sounds->Execute(sound.Config().Get(), Ref<Object>(const_cast<Body*>(this)));
}

void Body::PlaySound(const SoundEventsChainLink& sound, RememberedChain& chain) const {
    if (!sound)
        return;
    if (const Ref<ISoundManager> sounds = AppController::Sound())
        sounds->Execute(chain.Get(sound).Get(), Ref<Object>(const_cast<Body*>(this)));
}

} // namespace corvane
