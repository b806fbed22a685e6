#pragma once

#include "base/object.h"
#include "game/ground/connection/data/mission_complexity.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/economy/items/item_config.h"

#include <vector>

namespace corvane {

class ComplexityModifierBaseConfig;
class GameMissionConfig;
class ModePointData;

// Gives the player's ship the bonuses and effects of its mission, mode, point and complexity at every spawn: the
// first-spawn lists at the start, the respawn lists after a resurrection.
class GameplayBooster final : public Object, public IGameplayBoosterSystem {
public:
    void Init(IGameplayContext& context) override;
    void Start() override {}
    void Dispose() override;

    void OnPlayerShipSpawn(const Ref<Ship>& ship, SpawnType spawnType);

private:
    template <class Link>
    static void Gather(std::vector<Link>& into, const std::optional<std::vector<Link>>& links);

    Ptr<GameMissionConfig> _mission;
    Ptr<ModePointData> _point;
    MissionComplexity _complexity = MissionComplexity::None;
    std::vector<Ptr<ComplexityModifierBaseConfig>> _complexityModifiers;
    // Working sets of one spawn, each link once, in the order gathered.
    std::vector<BonusConfigLink> _bonusConfigLinks;
    std::vector<EffectConfigLink> _effectConfigLinks;
    std::vector<ReplaceSlotAbilitiesInfo> _replaceSlotAbilities;
    IGameplayContext* _context = nullptr;
};

// Counts the overdrive charges that the player holds and spends in one battle.
class GameplayOverdrive final : public Object, public IGameplayOverdriveSystem {
public:
    void Init(IGameplayContext&) override {}
    void Start() override {}
    void Dispose() override { ChangeEvent.Clear(); }

    int32_t Count() const override { return _primaryCount + _additionalCount; }
    int32_t AllUsedCount() const override { return _usedPrimaryCount + _usedAdditionalCount + _usedMateAbilityCount; }
    void Add(BoosterType type, int32_t count) override;
    void Add(BoosterType type, int32_t count, int32_t maxCount) override;
    bool Use() override;
    void UseMateAbility() override { ++_usedMateAbilityCount; }
    UsedBoosterItem GetUsedBoosterItem() const override;
    // Also on an intermediate result.
    void Complete(MissionResult& result) override;

private:
    int32_t _usedPrimaryCount = 0;
    int32_t _usedAdditionalCount = 0;
    int32_t _usedMateAbilityCount = 0;
    int32_t _primaryCount = 0;
    int32_t _additionalCount = 0;
};

// Rates the attacked carrier and the player's ship for the result.
class GameplayGearScoreSystem final : public Object, public IGameplayGearScoreSystem {
public:
    void Init(IGameplayContext&) override {}
    void Start() override {}
    int32_t GetCarrierGearScore(const CarrierDescriptor& carrier) override;
    int32_t GetPlayerShipGearScore(const ShipPreset& preset) override;
};

} // namespace corvane
