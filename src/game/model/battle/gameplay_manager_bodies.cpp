/*
 * Follows bodies from spawn to death and turns their events into boss hit points, damage scores,
 * kill counts and result tags. OnObjectSpawned is the entry point: it subscribes the damage, death
 * and maximum hit point handlers, and OnShipBodyDeath takes a ship's handlers off again, so that a
 * pooled body does not report twice in its next life. Ships that leave the screen take a separate
 * path, where they are counted against a limit that fails the mission. The results gather in
 * _data, which can be null while events still arrive, so the handlers test it before writing.
 */
#include "base/log.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/targeting/target_helper.h"
#include "game/model/carrier/battle/carrier_behaviour.h"
#include "game/model/mechanics/mechanic_config.h"

#include <algorithm>

namespace corvane {

namespace {

// An unset tag matches nothing, so while BossTag is not configured no ship counts as a boss.
bool CarriesTag(const Ship& ship, const TagConfigLink& tag) {
    const Ptr<ShipConfig> config = ship.Config();
    return tag.Id().Valid() && config && config->Tags &&
           std::ranges::any_of(*config->Tags, [&](const TagConfigLink& own) { return own.Id() == tag.Id(); });
}

bool IsBoss(const Ship& ship) {
    const Ptr<MechanicConfig>& mechanic = MechanicConfig::Instance();
    return mechanic && CarriesTag(ship, mechanic->BossTag);
}

} // namespace

void GameplayManager::OnShipBecameOffScreen(const Ship& ship) {
    if (!_data || _data->State != GameplayState::Started)
        return;
    const Ptr<ShipConfig> config = ship.Config();
    // The player's own ship and mates never count as escaped.
    if (!config || config->ControlType == ShipType::Player || config->SlotType == ItemSlotType::Mate)
        return;
    _data->AddOffScreenShip(ship);
    if (_data->OffScreenShipsLimit > 0) {
        // Must be set before CheckOffScreenShips, because SendSyncOffscreenShips sends nothing
        // while this flag is down.
        _needShipsPassedSync = true;
        if (const Ptr<MechanicConfig>& mechanic = MechanicConfig::Instance();
            mechanic && mechanic->OnShipBecameOffscreen)
            if (const Ref<ISoundManager> sounds = AppController::Sound())
                sounds->Execute(mechanic->OnShipBecameOffscreen.Config().Get(), Ref<Object>(this));
        CheckOffScreenShips();
    }
    ShipBecameOffscreenEvent(ship);
}

// A limit of 0 or less turns the rule off. With a limit of 3, two escaped ships change nothing and
// the third fails the mission. It also runs when the partner's list arrives, so ships from both
// sides count together.
void GameplayManager::CheckOffScreenShips() {
    if (!_data || _data->OffScreenShipsLimit <= 0 || _data->OffscreenShipsCount() < _data->OffScreenShipsLimit)
        return;
    // The partner hears of the escaped enemies before this side fails.
    SendSyncOffscreenShips();
    MissionFail(false, true, false);
}

void GameplayManager::OnObjectSpawned(Ref<SceneObject> object) {
    const Ref<Body> body = object ? object->GetComponent<Body>() : nullptr;
    if (!body)
        return;
    if (const Ptr<MechanicConfig>& mechanic = MechanicConfig::Instance();
        mechanic->TurretTag.Id().Valid() && body->Tag.Id() == mechanic->TurretTag.Id()) {
        body->DeathEvent.Add(this, &GameplayManager::OnTurretBodyDeath);
        body->AllDamageEvent.Add(this, &GameplayManager::OnBodyDamage);
    }
    // Turrets are subscribed above this return, so one without a ship still reports its damage and
    // death.
    if (!body->Ship())
        return;
    // The first ship found with this behaviour is kept until its death clears the pointer in
    // OnShipBodyDeath.
    if (!_carrierBehaviour)
        _carrierBehaviour = body->Ship()->Node().GetComponent<CarrierBehaviour>();
    body->DeathEvent.Add(this, &GameplayManager::OnShipBodyDeath);
    body->AllDamageEvent.Add(this, &GameplayManager::OnBodyDamage);
    // The bosses' hit points, for the progress bar: the body's own and its parts', as their maxima change.
    if (!_data || !TargetHelper::IsEnemy(BodyLayer::LocalPlayer, body->BodyLayerDefault) || !IsBoss(*body->Ship()))
        return;
    // A pooled boss comes back with its parts: a part that outlived its last life is still heard once.
    const auto listen = [this](Body& part) {
        part.MaxHitpointsChangedEvent.Remove(this, &GameplayManager::BodyOnMaxHitpointsChangedEvent);
        part.MaxHitpointsChangedEvent.Add(this, &GameplayManager::BodyOnMaxHitpointsChangedEvent);
    };
    // The sum covers the body and its direct children: a body of 1000 with two parts of 200 adds
    // 1400 to BossHitPoints.
    float hitPoints = body->HitpointsMax();
    listen(*body);
    for (const Ref<Body>& child : body->Childs()) {
        if (!child)
            continue;
        hitPoints += child->HitpointsMax();
        listen(*child);
        child->DeathEvent.Remove(this, &GameplayManager::OnBossBodyDeath);
        child->DeathEvent.Add(this, &GameplayManager::OnBossBodyDeath);
    }
    _data->BossHitPoints += hitPoints;
}

// Adds only the difference, since the old maximum is already in the total: a change from 500 to
// 650 adds 150, and one from 500 to 400 takes 100 away.
void GameplayManager::BodyOnMaxHitpointsChangedEvent(Body& body, float old) {
    if (_data)
        _data->BossHitPoints += body.HitpointsMax() - old;
}

// Heard from a boss's parts, not from its main body. The dying part's own children are
// unsubscribed as well, so their deaths along with it raise no further events.
void GameplayManager::OnBossBodyDeath(Body& body, DamageReason reason, bool) {
    body.DeathEvent.Remove(this, &GameplayManager::OnBossBodyDeath);
    for (const Ref<Body>& child : body.Childs())
        if (child)
            child->DeathEvent.Remove(this, &GameplayManager::OnBossBodyDeath);
    BossBodyDeadEvent(body, reason);
}

void GameplayManager::OnBodyDamage(Body& damaged, const DamageValue& value, DamageReason reason, bool local) {
    if (!_context) {
        Log::Error("Context == null in GameplayManager.OnBodyDamage body {0} reason {1}", damaged.Node().Name(),
                   ToString(reason));
        return;
    }
    // A part without a ship counts as the body it belongs to.
    Body& body = !damaged.Ship() && damaged.ParentBody() ? *damaged.ParentBody() : damaged;
    if (!IsCommonDamage(reason) || !_data)
        return;
    const Ref<IGameplayScoreSystem> score = _context->Score();
    // Damage to the player's ship raises the event in any case but enters the score only when it
    // is local. The return keeps it out of the enemy totals.
    if (body.Ship() && body.Ship() == _data->PlayerShip) {
        if (score && local)
            score->AddPlayerDamage(value.Value);
        PlayerShipDamageEvent(value, local);
        return;
    }
    if (TargetHelper::IsEnemy(BodyLayer::LocalPlayer, body.BodyLayerDefault)) {
        if (score)
            score->AddDamage(value.Value);
        if (body.Ship() && IsBoss(*body.Ship()))
            _data->BossDamage += value.Value;
        EnemyDamageEvent(value, local);
    }
}

void GameplayManager::OnShipBodyDeath(Body& body, DamageReason reason, bool) {
    body.DeathEvent.RemoveAll(this);
    body.AllDamageEvent.RemoveAll(this);
    body.MaxHitpointsChangedEvent.RemoveAll(this);
    for (const Ref<Body>& child : body.Childs())
        if (child)
            child->MaxHitpointsChangedEvent.RemoveAll(this);
    const Ref<Ship> ship = body.Ship();
    if (!ship)
        return;
    // Cleared before ShipDeathEvent, so listeners no longer find the dead carrier here.
    if (_carrierBehaviour && &_carrierBehaviour->Node() == &ship->Node())
        _carrierBehaviour = nullptr;
    ShipDeathEvent(*ship, reason);
    // Deaths for other reasons, and those of non-enemies, have raised ShipDeathEvent by now but
    // add no kill and no tags.
    if (!IsCommonDamage(reason) || !TargetHelper::IsEnemy(BodyLayer::LocalPlayer, body.BodyLayerDefault))
        return;
    EnemyShipDeadEvent(ship, reason);
    // The kills and custom counts that the battle's goals wait for.
    if (const Ref<IGameplayScoreSystem> score = _context ? _context->Score() : nullptr)
        score->OnEnemyShipDead(*ship);
    // The result's enemy tags.
    if (const Ptr<ShipConfig> config = ship->Config(); config && config->Tags)
        AddEnemyTags(*config->Tags);
}

// Keeps one entry per tag id and counts repeats: tags A, B, A on an empty list give A with 2 and B
// with 1. Empty links are skipped.
void GameplayManager::AddEnemyTags(const std::vector<TagConfigLink>& tags) {
    if (!_data)
        return;
    std::vector<ResultTagItem>& list = _data->EnemyTags();
    for (const TagConfigLink& tag : tags) {
        if (!tag)
            continue;
        if (const auto found =
                std::ranges::find(list, tag.Id(), [](const ResultTagItem& item) { return item.Tag.Id(); });
            found != list.end())
            ++found->Count;
        else
            list.push_back({.Tag = tag, .Count = 1});
    }
}

} // namespace corvane
