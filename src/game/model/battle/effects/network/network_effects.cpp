/*
 * Gives bonuses and effects that depend on who owns a ship and whether the battle is co-op. The
 * paired-bonus effect has two mirrored halves: the local half runs on the player's own ship and
 * watches the remote ship, and the remote half runs on the remote ship and watches the player's
 * own. In either half a death may take the bonus away and a spawn may bring it back, with the held
 * bonus data telling whether one is in place. The two switch effects choose once, at their start,
 * and keep no state.
 */
#include "game/model/battle/effects/network/network_effects.h"

#include "base/fields/fields.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/model/battle/collectables/preload_helper.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/effects/bonus_config.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/effects/effect_holder.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_spawn_data.h"

namespace corvane {
namespace {

Ptr<GameplayData> BattleData() {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    return gameplay ? gameplay->Data() : nullptr;
}

// False without battle data, so the co-op switch then falls to its solo effect.
bool IsCoop() {
    const Ptr<GameplayData> data = BattleData();
    return data && data->Coop;
}

void AddTo(const Ref<SceneObject>& target, const EffectConfigLink& link) {
    if (!target || !link)
        return;
    const Ref<EffectHolder> effects = target->GetComponent<EffectHolder>();
    if (!effects)
        return;
    if (const Ptr<EffectConfig> config = link.Config())
        effects->Add(config, SlotKind::None, true);
}

// The returned data is the handle that the holder's Remove needs later. It is null when nothing
// could be added, which the spawn handlers read as a bonus still owed.
Ref<IBonusData> AddBonus(const Ref<BonusHolder>& holder, const BonusConfigLink& link) {
    if (!holder || !link)
        return nullptr;
    const Ptr<BonusConfig> config = link.Config();
    return config ? holder->Add(config, SlotKind::None) : nullptr;
}

// The links are taken by value so that they live in the coroutine's frame and do not depend on the
// config while loading goes on.
Routine PreloadTwoBonuses(BonusConfigLink first, BonusConfigLink second) {
    co_yield PreloadHelper::PreloadBonus(first);
    co_yield PreloadHelper::PreloadBonus(second);
}

Routine PreloadTwoEffects(EffectConfigLink first, EffectConfigLink second) {
    co_yield PreloadHelper::PreloadEffect(first);
    co_yield PreloadHelper::PreloadEffect(second);
}

Routine PreloadOneEffect(EffectConfigLink effect) {
    co_yield PreloadHelper::PreloadEffect(effect);
}

} // namespace

void NetworkEffectConfig::Describe(Fields<NetworkEffectConfig>& f) {
    f.With(ConfigTypeId{219});
    f.Base<EffectConfig>();
    f("LocalBonus", &NetworkEffectConfig::LocalBonus);
    f("RemoteBonus", &NetworkEffectConfig::RemoteBonus);
    f("RemoveOnSecondPlayerDeath", &NetworkEffectConfig::RemoveOnSecondPlayerDeath);
    f("PauseOnSecondPlayerDeath", &NetworkEffectConfig::PauseOnSecondPlayerDeath);
}

Ptr<IEffect> NetworkEffectConfig::MakeEffect() const {
    return MakeEffectOf<NetworkEffect>(*this);
}

Routine NetworkEffectConfig::PreloadEnumerator() const {
    return PreloadTwoBonuses(LocalBonus, RemoteBonus);
}

// The bonus is given whether or not the other player's ship exists yet. A ship that is neither
// local nor remote gets nothing and subscribes to nothing.
void NetworkEffect::OnStart() {
    const Ref<Ship> ship = Target ? Target->GetComponent<Ship>() : nullptr;
    if (!ship)
        return;
    if (ship->PlayerType == PlayerType::Local) {
        AddLocalBonus();
        SubscribeLocal();
    } else if (ship->PlayerType == PlayerType::Remote) {
        AddRemoteBonus();
        SubscribeRemote();
    }
}

// Both halves are undone without asking which one ran. The subscriptions go first, so that no
// spawn can add a bonus again after it has been removed.
void NetworkEffect::OnDestroy() {
    UnSubscribeLocal();
    UnSubscribeRemote();
    RemoveLocalBonus();
    RemoveRemoteBonus();
}

// Overwrites the handle in _firstBonus, so call it only while none is held, or the earlier bonus
// can no longer be removed. The holder is looked up once and kept for the matching removal.
void NetworkEffect::AddLocalBonus() {
    if (!_firstBonusHolder && Target)
        _firstBonusHolder = Target->GetComponent<BonusHolder>();
    _firstBonus = AddBonus(_firstBonusHolder, KindConfig().LocalBonus);
}

// The player's ship is read afresh on each call, because a respawn may have replaced it. Without a
// ship the handle stays null, and the next spawn tries again.
void NetworkEffect::AddRemoteBonus() {
    const Ptr<GameplayData> data = BattleData();
    const Ref<Ship> own = data ? data->PlayerShip : nullptr;
    if (!own)
        return;
    _secondBonusHolder = own->BonusHolder();
    _secondBonus = AddBonus(_secondBonusHolder, KindConfig().RemoteBonus);
}

// The handle is cleared before the holder is called, so a repeated call finds nothing and does no
// harm.
void NetworkEffect::RemoveLocalBonus() {
    if (const Ref<IBonusData> bonus = std::exchange(_firstBonus, nullptr))
        if (_firstBonusHolder)
            _firstBonusHolder->Remove(*bonus);
}

void NetworkEffect::RemoveRemoteBonus() {
    if (const Ref<IBonusData> bonus = std::exchange(_secondBonus, nullptr))
        if (_secondBonusHolder)
            _secondBonusHolder->Remove(*bonus);
}

// Drops the previous body first, so at most one is watched at a time. A null ship, or one without
// a body, leaves nothing watched until the next spawn event.
void NetworkEffect::Watch(const Ref<Ship>& ship, bool local) {
    StopWatching();
    _watchShip = ship;
    _watchBody = ship ? ship->Body() : nullptr;
    if (!_watchBody)
        return;
    if (local)
        _watchBody->DeathEvent.Add(this, &NetworkEffect::LocalOnRemoteDeath);
    else
        _watchBody->DeathEvent.Add(this, &NetworkEffect::RemoteOnLocalDeath);
}

void NetworkEffect::StopWatching() {
    if (const Ref<Body> body = std::exchange(_watchBody, nullptr)) {
        // Which of the two handlers was added is not recorded, so both are taken off.
        body->DeathEvent.Remove(this, &NetworkEffect::LocalOnRemoteDeath);
        body->DeathEvent.Remove(this, &NetworkEffect::RemoteOnLocalDeath);
    }
    _watchShip = nullptr;
}

// The spawn event covers a partner who arrives or returns later, and the Watch call covers one who
// is already there.
void NetworkEffect::SubscribeLocal() {
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->RemotePlayerSpawnEvent.Add(this, &NetworkEffect::LocalOnRemoteSpawn);
    const Ptr<GameplayData> data = BattleData();
    Watch(data ? data->RemotePlayerShip : nullptr, true);
}

void NetworkEffect::SubscribeRemote() {
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->PlayerShipSpawnEvent.Add(this, &NetworkEffect::RemoteOnLocalSpawn);
    const Ptr<GameplayData> data = BattleData();
    Watch(data ? data->PlayerShip : nullptr, false);
}

// Leaves the watched body in place and only takes this half's handlers off, so the other half's
// call can still reach that body in OnDestroy.
void NetworkEffect::UnSubscribeLocal() {
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->RemotePlayerSpawnEvent.Remove(this, &NetworkEffect::LocalOnRemoteSpawn);
    if (_watchBody)
        _watchBody->DeathEvent.Remove(this, &NetworkEffect::LocalOnRemoteDeath);
}

void NetworkEffect::UnSubscribeRemote() {
    if (const Ref<GameplayManager> gameplay = AppController::Gameplay())
        gameplay->PlayerShipSpawnEvent.Remove(this, &NetworkEffect::RemoteOnLocalSpawn);
    if (_watchBody)
        _watchBody->DeathEvent.Remove(this, &NetworkEffect::RemoteOnLocalDeath);
}

// With neither flag set the bonus stays. With only the pause flag it goes, but the spawn
// subscription remains and LocalOnRemoteSpawn gives it back. The remove flag also ends that
// subscription, so it wins when both are set.
void NetworkEffect::LocalOnRemoteDeath(Body& body, DamageReason, bool) {
    // The handler comes off after one death, and only a new Watch puts it back.
    body.DeathEvent.Remove(this, &NetworkEffect::LocalOnRemoteDeath);
    const NetworkEffectConfig& config = KindConfig();
    if (config.PauseOnSecondPlayerDeath || config.RemoveOnSecondPlayerDeath)
        RemoveLocalBonus();
    if (config.RemoveOnSecondPlayerDeath)
        UnSubscribeLocal();
}

void NetworkEffect::LocalOnRemoteSpawn(const Ref<Ship>& remoteShip) {
    Watch(remoteShip, true);
    // When neither flag took the bonus away it is still held, and adding again would give it
    // twice.
    if (!_firstBonus)
        AddLocalBonus();
}

// Mirror of LocalOnRemoteDeath: here the body that died belongs to this device's own player, and
// the bonus leaves that player's holder.
void NetworkEffect::RemoteOnLocalDeath(Body& body, DamageReason, bool) {
    body.DeathEvent.Remove(this, &NetworkEffect::RemoteOnLocalDeath);
    const NetworkEffectConfig& config = KindConfig();
    if (config.PauseOnSecondPlayerDeath || config.RemoveOnSecondPlayerDeath)
        RemoveRemoteBonus();
    if (config.RemoveOnSecondPlayerDeath)
        UnSubscribeRemote();
}

void NetworkEffect::RemoteOnLocalSpawn(const Ref<Ship>& ship, SpawnType) {
    Watch(ship, false);
    if (!_secondBonus)
        AddRemoteBonus();
}

void NetworkSwitchEffectConfig::Describe(Fields<NetworkSwitchEffectConfig>& f) {
    f.With(ConfigTypeId{220});
    f.Base<EffectConfig>();
    f("LocalEffect", &NetworkSwitchEffectConfig::LocalEffect);
    f("RemoteEffect", &NetworkSwitchEffectConfig::RemoteEffect);
}

Ptr<IEffect> NetworkSwitchEffectConfig::MakeEffect() const {
    return MakeEffectOf<NetworkSwitchEffect>(*this);
}

// Loads both effects, because the config has no target here from which to tell the role.
Routine NetworkSwitchEffectConfig::PreloadEnumerator() const {
    return PreloadTwoEffects(LocalEffect, RemoteEffect);
}

void NetworkSwitchEffect::OnStart() {
    if (!Target)
        return;
    const Ref<BonusHolder> bonuses = Target->GetComponent<BonusHolder>();
    if (!bonuses || !Target->GetComponent<EffectHolder>())
        return;
    // The role of the bonus holder decides, not the ship's PlayerType. A holder of the Normal type
    // gets neither effect.
    switch (bonuses->WorkType()) {
    case BonusHolder::Type::Sender: AddTo(Target, KindConfig().LocalEffect); break;
    case BonusHolder::Type::Receiver: AddTo(Target, KindConfig().RemoteEffect); break;
    case BonusHolder::Type::Normal: break;
    }
}

void CoopSwitchEffectConfig::Describe(Fields<CoopSwitchEffectConfig>& f) {
    f.With(ConfigTypeId{175});
    f.Base<EffectConfig>();
    f("SoloEffect", &CoopSwitchEffectConfig::SoloEffect);
    f("CoopEffect", &CoopSwitchEffectConfig::CoopEffect);
}

Ptr<IEffect> CoopSwitchEffectConfig::MakeEffect() const {
    return MakeEffectOf<CoopSwitchEffect>(*this);
}

// Loads only the effect for the battle as it stands at this call. OnStart asks again, so the
// battle data should already be in place when preloading begins.
Routine CoopSwitchEffectConfig::PreloadEnumerator() const {
    return PreloadOneEffect(IsCoop() ? CoopEffect : SoloEffect);
}

void CoopSwitchEffect::OnStart() {
    AddTo(Target, IsCoop() ? KindConfig().CoopEffect : KindConfig().SoloEffect);
}

const Registered<NetworkEffectConfig, NetworkSwitchEffectConfig, CoopSwitchEffectConfig> registered;

} // namespace corvane
