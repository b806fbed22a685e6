/*
 * Checks the components that change an AI in flight: by a timer, by an animated number, by the
 * animator's state and by a state behaviour. Each applies an AIItem to the ship, and the tests
 * read the effect mostly from the speed multiplier in its AIData, which starts at 1. The fixture's
 * Changer builds the ship together with the component and gives the ship its data before the test
 * acts. The mediator in the last test works on an object's position instead.
 */
#include "game/model/battle/ai/ai_changers.h"

#include "engine/animation/animator.h"
#include "game/model/battle/ai/ai_kinds_fixture.h"
#include "game/model/battle/ai/path_config.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_visual_upgrade.h"

namespace corvane {
namespace {

// The other fields stay at their defaults, so such an item changes the multiplier and nothing
// else.
AIItem Speed(float multiplier) {
    AIItem item;
    item.SpeedMultiplier = multiplier;
    return item;
}

class AIChangersTest : public AIKindsFixture {
protected:
    AIChangersTest() {
        // A ship computes its stats from its rank and the stat table of its group.
        StatParam row;
        // The stat row belongs to a group, so it has to carry the same group as the config the
        // ships are made from.
        row.Group = Config->StatGroup;
        row.Base.Hitpoints = 100;
        StatParamRank rankC;
        rankC.StatBonusConfig.MaxLevel = 100;
        row.StatBonuses = std::vector<StatParamRank>{rankC};
        Mechanics->StatParams = {row};
        Config->ItemRankInfo = std::vector<Ptr<ItemRankInfo>>{Make<ItemRankInfo>()};
    }

    // A spawned enemy, with the changer on its object.
    template <class T>
    std::pair<Ref<Ship>, Ref<T>> Changer(const std::function<void(T&)>& configure) {
        Plan plan;
        plan.Radius = 0;
        // The object stays inactive until its components are set up: configure fills the changer's
        // fields before OnPrepare, and activation follows. SetData comes last and brings the
        // multiplier of 1 that the tests start from.
        plan.Inactive = true;
        const Made made = Spawn(plan);
        const Ref<Ship> ship = made.Node->AddComponent<Ship>();
        ship->OnPrepare();
        const Ref<T> changer = made.Node->AddComponent<T>();
        configure(*changer);
        changer->OnPrepare();
        made.Node->SetActive(true);
        ShipSpawnData spawn;
        spawn.Layer = BodyLayer::NormalEnemy;
        spawn.SpeedMultiplier = 1;
        spawn.StageLayer = StageLayer::Player;
        ship->SetData(Make<ShipData>(Config, false), spawn, nullptr, nullptr);
        return {ship, changer};
    }

    Ptr<ShipConfig> Config = Make<ShipConfig>();
};

TEST_F(AIChangersTest, AnItemChangesOnlyWhatItSets) {
    const auto [ship, changer] = Changer<TimerAIChanger>([](TimerAIChanger&) {});
    const Ptr<AIData>& data = ship->AIData();
    const Ptr<PathConfig> path = Make<PathConfig>();
    data->Path = path;
    data->SetSpeedMultiplier(1.5f);

    // -1 keeps the multiplier; without SetPath the path stays; the body layer changes only when asked.
    AIItem keep;
    keep.BodyLayer = BodyLayer::LowerEnemy;
    changer->ChangeAI(keep);
    EXPECT_FLOAT_EQ(data->SpeedMultiplier(), 1.5f);
    EXPECT_EQ(data->Path, path);
    EXPECT_EQ(ship->Body()->CurrentLayer, BodyLayer::NormalEnemy);

    // 0 is a real multiplier, unlike -1, which keeps the old one.
    AIItem change = Speed(0);
    // With SetPath on and no path given, the ship's path is cleared.
    change.SetPath = true;
    change.ChangeBodyLayer = true;
    change.BodyLayer = BodyLayer::LowerEnemy;
    change.ChangeStageLayer = true;
    change.StageLayer = StageLayer::Background;
    changer->ChangeAI(change);
    EXPECT_FLOAT_EQ(data->SpeedMultiplier(), 0);
    EXPECT_FALSE(data->Path);
    EXPECT_EQ(ship->Body()->CurrentLayer, BodyLayer::LowerEnemy);
    EXPECT_EQ(data->StageLayer, StageLayer::Background);
}

TEST_F(AIChangersTest, ATimerAppliesEachItemItsTimeoutAfterTheLastChange) {
    struct Case {
        const char* Name;
        std::vector<TimerAIChanger::ChangerItem> Items;
        bool Repeat;
        // The multiplier at 0.5 s, 1.5 s, 2.5 s, 3.5 s and 5.5 s.
        std::vector<float> Expected;
    };
    // Each timeout counts from the change before it. Once: 2 at 1 s and 3 at 1 + 2 = 3 s, then
    // nothing more. Repeating: a change at each full second, so 2, 3, 2, 3, 2 at 1 to 5 s, and 5.5
    // s still shows 2.
    const Case cases[] = {
        {"once", {{Speed(2), 1}, {Speed(3), 2}}, false, {1, 2, 2, 3, 3}},
        {"repeating", {{Speed(2), 1}, {Speed(3), 1}}, true, {1, 2, 3, 2, 2}},
    };
    for (const Case& c : cases) {
        const auto [ship, changer] = Changer<TimerAIChanger>([&](TimerAIChanger& timer) {
            timer.Items = c.Items;
            timer.Repeat = c.Repeat;
        });
        const float at[] = {0.5f, 1.5f, 2.5f, 3.5f, 5.5f};
        // The time runs on from one sample to the next. The 1e-4 in the loop keeps rounding in the
        // sum from adding a step, and the samples lie half a second from a change, so a small
        // drift does no harm.
        float time = 0;
        for (size_t i = 0; i < 5; ++i) {
            for (; time < at[i] - 1e-4f; time += 0.05f)
                changer->OnFixedUpdate(0.05f);
            EXPECT_FLOAT_EQ(ship->AIData()->SpeedMultiplier(), c.Expected[i]) << c.Name << " at " << at[i];
        }
        ship->Node().Destroy();
    }
}

TEST_F(AIChangersTest, AnAnimatedChangerAppliesTheRoundedIndexOnceUntilAnotherIsPicked) {
    const auto [ship, changer] = Changer<AnimatedAIChanger>(
        [](AnimatedAIChanger& animated) { animated.Items = {Speed(2), Speed(3), Speed(4)}; });
    const Ptr<AIData>& data = ship->AIData();
    struct Step {
        float Key;
        int Index;
        float Multiplier;
    };
    // Halves round to even; beyond the last item picks the last; -1 picks nothing.
    const Step steps[] = {{-1, -1, 1}, {0, 0, 2}, {0.5f, 0, 2}, {1.5f, 2, 4}, {9, 2, 4}, {-1, -1, 4}, {0.4f, 0, 2}};
    // At key 0.5 the multiplier is set back by hand; the key rounds to index 0, which is already
    // applied, so it has to stay 1. After -1 no index is held any more, and 0.4 applies item 0
    // again.
    for (const Step& step : steps) {
        if (step.Key == 0.5f)
            data->SetSpeedMultiplier(1); // Not applied again while the index stays.
        changer->CurrentAI = step.Key;
        changer->OnUpdate(0.02f);
        EXPECT_EQ(changer->CurrentIndex(), step.Index) << step.Key;
        EXPECT_FLOAT_EQ(data->SpeedMultiplier(), step.Key == 0.5f ? 1 : step.Multiplier) << step.Key;
    }

    // Enabled again, as from the pool, it applies its key afresh.
    data->SetSpeedMultiplier(1);
    // Switching off and on resets the index to -1 while the key stays 0.4, so the next update
    // applies item 0 once more.
    changer->SetEnabled(false);
    changer->SetEnabled(true);
    EXPECT_EQ(changer->CurrentIndex(), -1);
    changer->OnUpdate(0.02f);
    EXPECT_FLOAT_EQ(data->SpeedMultiplier(), 2);
}

TEST_F(AIChangersTest, AStateChangerAppliesTheItemOfTheStateByItsNameOrPath) {
    const auto [ship, changer] = Changer<StateAIChanger>(
        [](StateAIChanger& state) { state.Items = {{"Dive", Speed(2), 0}, {"Base Layer.Climb", Speed(3), 0}}; });
    const Ptr<AIData>& data = ship->AIData();
    // Fills both ids of a state, since an item may match either: Dive is listed by its short name
    // and Climb by its full path.
    const auto enter = [&](const char* name, const char* path) {
        AnimatorStateInfo state;
        state.NameId = AnimatorId(name);
        state.FullPathId = AnimatorId(path);
        changer->OnAnimationStateChanged(state);
    };
    enter("Idle", "Base Layer.Idle");
    EXPECT_FLOAT_EQ(data->SpeedMultiplier(), 1);
    enter("Dive", "Base Layer.Dive");
    EXPECT_FLOAT_EQ(data->SpeedMultiplier(), 2);
    enter("Climb", "Base Layer.Climb");
    EXPECT_FLOAT_EQ(data->SpeedMultiplier(), 3);
    // Met once, a state is known by its short name alone.
    enter("Climb", "Other.Climb");
    // Set back to 1 so that the last check passes only if the item is applied again, though
    // Other.Climb is not the path it names.
    data->SetSpeedMultiplier(1);
    enter("Climb", "Other.Climb");
    EXPECT_FLOAT_EQ(data->SpeedMultiplier(), 3);
}

TEST_F(AIChangersTest, TheShipsAnimatorBehaviourTellsItsStateChangerOfEveryStateFirst) {
    const auto [ship, changer] = Changer<StateAIChanger>(
        [](StateAIChanger& state) { state.Items = {{"Dive", Speed(2), 0}, {"kill_ship", Speed(3), 0}}; });
    const Ref<Animator> animator = ship->Node().AddComponent<Animator>();
    ShipAnimatorBehaviour behaviour;
    AnimatorStateInfo dive;
    dive.NameId = AnimatorId("Dive");
    behaviour.OnStateEnter(*animator, dive);
    EXPECT_FLOAT_EQ(ship->AIData()->SpeedMultiplier(), 2);

    // A state that kills the ship still reaches the changer, before the death.
    std::optional<float> atDeath;
    Object listener;
    // The listener notes the multiplier at the moment of death. A 3 shows that the changer ran
    // first, and an empty optional would mean that no death was reported.
    ship->Body()->DeathEvent.Add(&listener,
                                 [&](Body&, DamageReason, bool) { atDeath = ship->AIData()->SpeedMultiplier(); });
    AnimatorStateInfo kill;
    kill.NameId = ShipAnimatorBehaviour::KillStateId;
    behaviour.OnStateEnter(*animator, kill);
    ASSERT_TRUE(atDeath.has_value());
    EXPECT_FLOAT_EQ(*atDeath, 3);
}

TEST_F(AIChangersTest, TheAnimatorBehaviourChangesOnlyAShipsMovement) {
    const auto [ship, changer] = Changer<TimerAIChanger>([](TimerAIChanger&) {});
    const Ref<Animator> shipAnimator = ship->Node().AddComponent<Animator>();
    const Ref<Animator> bare = SceneObject::Create("bare")->AddComponent<Animator>();
    const auto behaviour = Make<ChangeAIAnimatorBehaviour>();
    // One behaviour serves both animators. On the object without a ship, entering the state
    // changes nothing.
    behaviour->SetItem(Speed(4));
    behaviour->OnStateEnter(*bare, AnimatorStateInfo{});
    EXPECT_FLOAT_EQ(ship->AIData()->SpeedMultiplier(), 1);
    behaviour->OnStateEnter(*shipAnimator, AnimatorStateInfo{});
    EXPECT_FLOAT_EQ(ship->AIData()->SpeedMultiplier(), 4);
}

TEST_F(AIChangersTest, TheMediatorMovesByItsSpeedAndBlendsTowardAPlaceOnTheScreen) {
    const Ref<SceneObject> node = SceneObject::Create("moved");
    node->SetPosition({10, 10, 0});
    const Ref<AnimationAIMediator> mediator = node->AddComponent<AnimationAIMediator>();
    mediator->TargetSpeed = {2, 0, 0};
    mediator->OnUpdate(0.5f);
    ExpectNear(node->Position(), {11, 10, 0});

    // Blending from where it stands toward the screen's centre at (50, 50).
    mediator->TargetSpeed = {};
    // The place is a fraction of the screen, so 0.5 of 100 is 50.
    mediator->TargetPosition = {0.5f, 0.5f, 0};
    mediator->TargetPositionBlending = 0;
    mediator->OnUpdate(0.02f);
    ExpectNear(node->Position(), {11, 10, 0});
    // Halfway from (11, 10) to (50, 50) is x = 11 + 39 / 2 = 30.5 and y = 10 + 40 / 2 = 30.
    mediator->TargetPositionBlending = 0.5f;
    mediator->OnUpdate(0.02f);
    ExpectNear(node->Position(), {30.5f, 30, 0});
    mediator->TargetPositionBlending = 1;
    mediator->OnUpdate(0.02f);
    EXPECT_NEAR(node->Position().x, 50, 1e-3f);
    EXPECT_NEAR(node->Position().y, 50, 1e-3f);
    // Reached, it stays free until a new place is keyed.
    node->SetPosition({5, 5, 0});
    mediator->OnUpdate(0.02f);
    ExpectNear(node->Position(), {5, 5, 0});
}

} // namespace
} // namespace corvane
