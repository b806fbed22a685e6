#pragma once

#include "game/ground/connection/data/rank.h"
#include "game/model/battle/combat/body_layer.h"
#include "game/model/battle/effects/effect_base.h"

#include <optional>
#include <vector>

namespace corvane {

class Body;
class Ship;
enum class BoosterType : int32_t;

// The handles that one bonus holder gave back for a grant, so that exactly those can be taken back.
struct BonusItem {
    Ref<corvane::BonusHolder> Holder;
    std::vector<Ref<IBonusData>> Bonuses;
};
using AddBonusToShipEffectItem = BonusItem;

// Takes back every held grant from the holders that still exist, in order, and empties the list.
void TakeBackGrants(std::vector<BonusItem>& grants);

// Grants bonuses and loose effects to the target ship when its rank is allowed. The grants run their own course.
class AddBonusByRankEffectConfig final : public EffectConfig, public IEffectPreload {
public:
    // Absent or empty allows every rank.
    std::optional<std::vector<Rank>> AllowedRanks;
    std::optional<std::vector<BonusConfigLink>> Bonuses;
    std::optional<std::vector<EffectConfigLink>> Effects;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return true; }
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<AddBonusByRankEffectConfig>& f);
};

class AddBonusByRankEffect final : public EffectBase<AddBonusByRankEffectConfig> {
public:
    using EffectBase::EffectBase;

    bool IsValidShip(const Ship& ship) const;

protected:
    void OnStart() override;
};

// Grants bonuses and effects to the target ship's drones, and to every drone spawned while it lasts.
class AddBonusToMatesEffectConfig final : public EffectConfig, public IEffectPreload {
public:
    // Left and Right reach only the drones with the balance config's body tag of that side.
    corvane::SlotKind SlotKind = corvane::SlotKind::None;
    // When set, only drones of this ship config.
    ShipConfigLink ShipConfig;
    std::optional<std::vector<BonusConfigLink>> Bonuses;
    std::optional<std::vector<EffectConfigLink>> Effects;
    bool RemoveBonusesOnDestroy = true;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<AddBonusToMatesEffectConfig>& f);
};

class AddBonusToMatesEffect final : public EffectBase<AddBonusToMatesEffectConfig> {
public:
    using EffectBase::EffectBase;

    // Inactive once its grant reached no drone.
    bool Active() const override { return EffectBase::Active() && !_bonusItems.empty(); }

    void AddBonus(const Ship& mate);
    void OnMateSpawned(const Ref<Ship>& mate, corvane::SlotKind kind);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<Ship> _ship;
    std::vector<BonusItem> _bonusItems;
};

// Grants bonuses to the ship that carries the target ship as a drone.
class AddBonusToOwnerEffectConfig final : public EffectConfig, public IEffectPreload {
public:
    std::optional<std::vector<BonusConfigLink>> Bonuses;
    bool RemoveBonusesOnDestroy = true;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<AddBonusToOwnerEffectConfig>& f);
};

class AddBonusToOwnerEffect final : public EffectBase<AddBonusToOwnerEffectConfig> {
public:
    using EffectBase::EffectBase;

    bool Active() const override { return EffectBase::Active() && !_bonuses.empty(); }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    Ref<corvane::BonusHolder> _ownerHolder;
    std::vector<Ref<IBonusData>> _bonuses;
};

// Grants bonuses to every live ship registered under a body tag or a tag config, read once at the start.
class AddBonusToShipEffectConfig final : public EffectConfig, public IEffectPreload {
public:
    std::optional<std::string> Tag;
    TagConfigLink TagConfig;
    std::optional<std::vector<BonusConfigLink>> Bonuses;
    bool RemoveBonusesOnDestroy = true;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }
    Routine PreloadEnumerator() const override;

    static void Describe(Fields<AddBonusToShipEffectConfig>& f);
};

class AddBonusToShipEffect final : public EffectBase<AddBonusToShipEffectConfig> {
public:
    using EffectBase::EffectBase;

    bool Active() const override { return EffectBase::Active() && !_items.empty(); }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    std::vector<AddBonusToShipEffectItem> _items;
};

// Adds booster charges to the battle's overdrive, more for a premium player, up to a cap on both pools.
class AddBoosterEffectConfig final : public EffectConfig {
public:
    corvane::BoosterType BoosterType = static_cast<corvane::BoosterType>(0);
    int32_t Count = 1;
    int32_t PremiumAdditive = 0;
    // 0 or less: no cap.
    int32_t MaxCount = 0;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }

    static void Describe(Fields<AddBoosterEffectConfig>& f);
};

class AddBoosterEffect final : public EffectBase<AddBoosterEffectConfig> {
public:
    using EffectBase::EffectBase;

protected:
    void OnStart() override;
};

// Puts a drone item into a drone slot of the target ship for the effect's lifetime; the end kills the drone.
class AddMateEffectConfig final : public EffectConfig {
public:
    corvane::SlotKind SlotKind = corvane::SlotKind::Left;
    MateConfigLink MateConfig;
    int32_t Level = 0;
    bool AddStageLevel = false;

    Ptr<IEffect> MakeEffect() const override;
    bool AllowNetwork() const override { return false; }

    static void Describe(Fields<AddMateEffectConfig>& f);
};

class AddMateEffect final : public EffectBase<AddMateEffectConfig> {
public:
    using EffectBase::EffectBase;

    void OnSpawnMate(const Ref<Ship>& mate, corvane::SlotKind kind);
    const Ref<Ship>& Mate() const { return _mate; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    void OnMateDeath(Body& body, DamageReason reason, bool local);
    // Drops the drone and its death handler.
    Ref<Ship> ForgetMate();

    Ref<Ship> _owner;
    Ref<Ship> _mate;
    // The drone's body, whose death ends the hold: the pool hands the object to another ship afterwards.
    Ref<Body> _mateBody;
    bool _subscribed = false;
};

} // namespace corvane
