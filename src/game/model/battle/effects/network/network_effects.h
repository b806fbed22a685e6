#pragma once

#include "game/model/battle/effects/effect_base.h"

namespace corvane {

class Body;
class Ship;
enum class DamageReason : int32_t;
enum class SpawnType : int32_t;

// Gives one bonus to the ship of the player who owns the effect and another to the partner's ship. On the owner's
// device it runs on the owner's ship, on the partner's device on its mirrored copy, so each side adds to its own ship.
class NetworkEffectConfig final : public EffectConfig, public IEffectPreload {
public:
    BonusConfigLink LocalBonus;
    BonusConfigLink RemoteBonus;
    // The partner's death takes the bonuses away for good.
    bool RemoveOnSecondPlayerDeath = false;
    // The partner's death takes the bonuses away until the watched ship spawns again.
    bool PauseOnSecondPlayerDeath = false;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return true; }
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<NetworkEffectConfig>& f);
};

class NetworkEffect final : public EffectBase<NetworkEffectConfig> {
public:
    using EffectBase::EffectBase;

    void AddLocalBonus();
    void AddRemoteBonus();
    void RemoveLocalBonus();
    void RemoveRemoteBonus();
    void SubscribeLocal();
    void SubscribeRemote();
    void UnSubscribeLocal();
    void UnSubscribeRemote();

    void LocalOnRemoteDeath(Body& body, DamageReason reason, bool local);
    void LocalOnRemoteSpawn(const Ref<Ship>& remoteShip);
    void RemoteOnLocalDeath(Body& body, DamageReason reason, bool local);
    void RemoteOnLocalSpawn(const Ref<Ship>& ship, SpawnType type);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    // Each new ship of the partner is watched in place of the one before, so that every death counts.
    void Watch(const Ref<Ship>& ship, bool local);
    void StopWatching();

    Ref<BonusHolder> _firstBonusHolder;
    Ref<BonusHolder> _secondBonusHolder;
    Ref<IBonusData> _firstBonus;
    Ref<IBonusData> _secondBonus;
    Ref<Ship> _watchShip;
    Ref<Body> _watchBody;
};

// Adds one effect to its own object: one for the local player's own ship, another for the partner's mirrored ship.
class NetworkSwitchEffectConfig final : public EffectConfig, public IEffectPreload {
public:
    EffectConfigLink LocalEffect;
    EffectConfigLink RemoteEffect;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return true; }
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<NetworkSwitchEffectConfig>& f);
};

class NetworkSwitchEffect final : public EffectBase<NetworkSwitchEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
};

// Adds one effect to its own object: one in a battle alone, another in a co-op battle.
class CoopSwitchEffectConfig final : public EffectConfig, public IEffectPreload {
public:
    EffectConfigLink SoloEffect;
    EffectConfigLink CoopEffect;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return true; }
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<CoopSwitchEffectConfig>& f);
};

class CoopSwitchEffect final : public EffectBase<CoopSwitchEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
};

} // namespace corvane
