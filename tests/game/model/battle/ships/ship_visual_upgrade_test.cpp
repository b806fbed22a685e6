/*
 * Checks that a ship's visuals follow its level and the battle's complexity, and that an animator
 * state can kill the ship. The level case runs whole lives on a pooled object, while the
 * complexity case calls the upgrade directly on a bare one. The kill case hands states to the
 * behaviour itself, so no animation has to play.
 */
#include "game/model/battle/ships/ship_visual_upgrade.h"

#include "engine/animation/animator.h"
#include "ship_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class ShipVisualUpgradeTest : public ShipFixture {};

TEST_F(ShipVisualUpgradeTest, EveryLifeShowsTheVisualsOfItsLevel) {
    Plan plan;
    plan.Radius = 0;
    plan.Inactive = true;
    const Made made = Spawn(plan);
    const Ref<SceneObject> wings = SceneObject::Create("wings", made.Node);
    const Ref<ShipVisualUpgrade> upgrade = made.Node->AddComponent<ShipVisualUpgrade>();
    upgrade->LevelConfigs = {ShipLevelConfig{3, 5, {wings}}};
    const Ref<Ship> ship = made.Node->AddComponent<Ship>();
    ship->OnPrepare();
    upgrade->OnPrepare();
    made.Node->SetActive(true);

    // Shown and hidden lives alternate, so each later life has to undo what the one before left on
    // the object. Both ends of the range count: 3 and 5 show the wings, 2 hides them.
    for (const auto& [level, shown] : {std::pair{4, true}, {7, false}, {3, true}, {2, false}, {5, true}}) {
        ship->Node().SetActive(false); // back to the pool and out again
        ship->Node().SetActive(true);
        Live(ship, BodyLayer::NormalEnemy, level);
        Steps();
        EXPECT_EQ(wings->IsActive(), shown) << level;
    }
}

TEST_F(ShipVisualUpgradeTest, AComplexityConfigShowsItsVisualsInTheBattlesItNames) {
    using enum MissionComplexity;
    const auto both = static_cast<MissionComplexity>(static_cast<int32_t>(Easy) | static_cast<int32_t>(Normal));
    // None names no battle yet shows the decal in Hard; it follows the one hidden case, so the
    // decal must be switched on again.
    const struct {
        MissionComplexity config, battle;
        bool shown;
    } cases[] = {{both, Easy, true}, {both, Normal, true}, {both, Hard, false}, {None, Hard, true}, {Hard, Hard, true}};
    const Ref<SceneObject> node = SceneObject::Create("ship");
    const Ref<SceneObject> decal = SceneObject::Create("decal", node);
    const Ref<ShipVisualUpgrade> upgrade = node->AddComponent<ShipVisualUpgrade>();
    for (const auto& c : cases) {
        // The null after the decal must be passed over.
        upgrade->ComplexityConfigs = {ShipComplexityConfig{c.config, {decal, nullptr}}};
        upgrade->ApplyComplexityConfig(c.battle);
        EXPECT_EQ(decal->IsActive(), c.shown) << static_cast<int>(c.config) << " in " << static_cast<int>(c.battle);
    }
}

TEST_F(ShipVisualUpgradeTest, AKillStateKillsTheShipOnTheAnimatorsObjectOnly) {
    const Ref<Ship> ship = MakeShip({});
    Live(ship);
    const Ref<Animator> animator = ship->Node().AddComponent<Animator>();
    // This object has no ship, so the kill state entered on it must do nothing.
    const Ref<Animator> alone = SceneObject::Create("effect")->AddComponent<Animator>();
    ShipAnimatorBehaviour behaviour;
    AnimatorStateInfo timeout;
    timeout.FullPathId = ShipAnimatorBehaviour::KillTimeoutStateId;
    behaviour.OnStateEnter(*alone, timeout);
    AnimatorStateInfo other;
    other.NameId = AnimatorId("Idle");
    behaviour.OnStateEnter(*animator, other);
    ASSERT_FALSE(ship->Body()->IsDead());

    // Stays empty until a death is told. No step follows the state's entry, so the kill must be
    // reported within that call.
    std::optional<DamageReason> died;
    Object listener;
    ship->Body()->DeathEvent.Add(&listener, [&](Body&, DamageReason reason, bool) { died = reason; });
    behaviour.OnStateEnter(*animator, timeout);
    ASSERT_TRUE(died.has_value());
    EXPECT_EQ(*died, DamageReason::Timeout);
}

} // namespace
} // namespace corvane
