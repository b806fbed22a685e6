/*
 * Checks that turret deaths grant a set of effects and bonuses to the player's ship, and that a
 * stage change takes them back only when the config asks for it. The fixture prepares the config
 * and Start puts the effect on the player, so a test changes the config before calling Start.
 * Deaths are then passed to the effect directly and the grants are counted both by the effect and
 * in the ship's own holders.
 */
#include "../kinds_fixture.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/effects/carrier/turret_effects.h"
#include "game/model/battle/effects/param_values_effect.h"
#include "game/model/carrier/battle/carrier_behaviour.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/slots/platform_slot.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Turret deaths reward the player's ship; with CleanAfterDestroyingPlatform the rewards go at the next stage.
class TurretRewards : public KindsFixture {
protected:
    TurretRewards() {
        ResourceSystem::CreateSingleton<CarrierMechanicsConfig>();
        const Ptr<GameplayData> data = Make<GameplayData>();
        Gameplay->SetData(data);
        player = Crewed({}, "player", {50, 20}, BodyLayer::LocalPlayer);
        // The rewards go to the ship named here, not to the owner of the holder the effect sits
        // on; here both are the same ship.
        data->PlayerShip = player;
        const Ref<SceneObject> node = SceneObject::Create("carrier");
        // Switched off before the carrier component is added, and left off while its platform list
        // is filled in by hand.
        node->SetActive(false);
        carrier = node->AddComponent<CarrierBehaviour>();
        const Ref<PlatformSlot> bare = SceneObject::Create("stage", node)->AddComponent<PlatformSlot>();
        SetField(*carrier, "_slots", std::vector{bare});
        burst = Record<ParamValuesEffectConfig>(EffectType::Persistent);
        config = Record<TurretDeathDelegateEffectConfig>();
        // The same burst is listed twice, once bare and once inside a bonus, so a single death
        // grants one effect and one bonus.
        config->EffectsArray = std::vector{EffectConfigLinkSafe(burst)};
        config->BonusArray = std::vector{BonusConfigLinkSafe(Bonus({burst}))};
    }

    // Keeps the effect in a member, so the returned reference stays valid for the whole test. A
    // wrong type would throw at the cast.
    TurretDeathDelegateEffect& Start() {
        effect = Effects(player)->Add(config, SlotKind::None, false);
        return dynamic_cast<TurretDeathDelegateEffect&>(*effect);
    }

    Ref<Ship> player;
    Ref<CarrierBehaviour> carrier;
    Ptr<ParamValuesEffectConfig> burst;
    Ptr<TurretDeathDelegateEffectConfig> config;
    Ptr<IEffect> effect;
};

TEST_F(TurretRewards, EveryTurretDeathGrantsTheWholeSetAndAStageChangeTakesItBack) {
    config->CleanAfterDestroyingPlatform = true;
    TurretDeathDelegateEffect& rewards = Start();
    // Counted after Start, so the rewarding effect itself is part of the baseline and must still
    // be there at the end.
    const size_t effectsBefore = Effects(player)->Effects().size();
    const size_t bonusesBefore = Bonuses(player)->Bonuses().size();
    // The carrier's only platform has nothing under it, and showing the carrier logs that.
    Logs.Expect("Empty platform");
    Gameplay->ShowNeutralCarrierPosition(carrier);
    const Ref<Body> turret = SceneObject::Create("turret")->AddComponent<Body>();
    for (int i = 0; i < 3; ++i)
        rewards.TurretDeath(*turret, DamageReason::Damage, true);
    EXPECT_EQ(rewards.GrantedEffects(), 3u);
    EXPECT_EQ(rewards.GrantedBonuses(), 3u);
    EXPECT_EQ(Bonuses(player)->Bonuses().size(), bonusesBefore + 3);
    Gameplay->BattleshipStageChangedEvent();
    EXPECT_EQ(rewards.GrantedEffects(), 0u);
    // Back at the baseline, which covers the effects granted directly as well as those the bonuses
    // brought.
    EXPECT_EQ(Effects(player)->Effects().size(), effectsBefore);
    EXPECT_EQ(Bonuses(player)->Bonuses().size(), bonusesBefore);
    // The effect outlives the stage change, and its count starts again from nothing.
    rewards.TurretDeath(*turret, DamageReason::Damage, true);
    EXPECT_EQ(rewards.GrantedEffects(), 1u);
    Gameplay->ShowNeutralCarrierPosition(carrier);
}

TEST_F(TurretRewards, WithoutAPlayersShipNothingIsGrantedAndWithoutCleaningTheGrantsStay) {
    TurretDeathDelegateEffect& rewards = Start();
    const Ref<Body> turret = SceneObject::Create("turret")->AddComponent<Body>();
    rewards.TurretDeath(*turret, DamageReason::Damage, true);
    Gameplay->BattleshipStageChangedEvent();
    EXPECT_EQ(rewards.GrantedEffects(), 1u) << "no cleaning asked for";

    // Cleared before the second effect is made. That effect still sits on a live ship's holder, so
    // only the missing player ship can keep it from granting.
    Gameplay->Data()->PlayerShip = nullptr;
    TurretDeathDelegateEffect& alone =
        dynamic_cast<TurretDeathDelegateEffect&>(*Effects(player)->Add(config, SlotKind::None, false));
    alone.TurretDeath(*turret, DamageReason::Damage, true);
    EXPECT_EQ(alone.GrantedEffects(), 0u);
}

} // namespace
} // namespace corvane
