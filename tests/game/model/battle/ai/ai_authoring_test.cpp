/*
 * Compiles YAML templates for the AI components, the AI changers and a rail slot, spawns each by
 * its file name without folder or extension, and compares the components with the text. Values
 * written in the text must arrive unchanged, and a few that were left out are checked for their
 * defaults.
 */
#include "game/model/battle/ai/ai_changers.h"
#include "game/model/battle/ai/chaser_ai.h"
#include "game/model/battle/ai/pilot_ai.h"
#include "game/model/battle/ai/rail_slot.h"
#include "game/model/battle/ai/torpedo_ai.h"
#include "game/model/battle/ai/waypoint_ai.h"
#include "support/driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Every kind is written as content writes it, and keeps what was written.
TEST(AIAuthoring, EveryKindCompilesFromATemplate) {
    Driver driver;
    // One call compiles the templates together. The changer's items refer to dummy, torpedo and
    // chaser, so those have to be among them.
    driver.Compile({
        {"ai/pilot.yaml", "PilotAI: {BaseMoveSpeed: 3, MoveDirection: Left, DirectionAngle: 15, "
                          "AllowOffscreenOnSplines: false}"},
        {"ai/dummy.yaml", "DummyAI: {FlyOutDelay: 4}"},
        {"ai/torpedo.yaml", "TorpedoAI: {MoveDirection: Right, DelayTime: 2, ConditionTime: 0.5, AttackSpeed: 8}"},
        {"ai/chaser.yaml", "ChaserAI: {Type: EnemyShip, WaitInLine: true, IsMoveToPoint: true, TargetDistance: 3, "
                           "CorrectionPeriod: -1, RandomMoveBorders: {Left: 0.2, Top: 0.3}, "
                           "InitialAnimationName: dive}"},
        {"ai/roamer.yaml", "RandomAI: {RowsCount: 4, ColumnsCount: 2, MinMoveSpeed: 3, Borders: {Bottom: 0.25}}"},
        {"ai/follower.yaml", "WaypointAI: {BaseRotationSpeed: 0}"},
        {"ai/changer.yaml", R"(
TimerAIChanger:
  Repeat: true
  Items:
    - {Timeout: 1, AI: {AI: dummy, SpeedMultiplier: 2, ChangeStageLayer: true, StageLayer: Background}}
AnimatedAIChanger: {Items: [{AI: torpedo}, {SetPath: true}]}
StateAIChanger: {Items: [{State: Dive, AI: {AI: chaser}}]}
AnimationAIMediator: {TargetPositionBlending: 0.5}
)"},
        {"ai/rail.yaml", R"(
RailSlot:
  StaticSlot: false
  Recursive: true
  PointRegistry: [a, b]
  PathStateStats:
    - {PathList: [0, 1], Timing: [1, 2], Linear: true, HoldTimer: 0.5}
children:
  a: {position: [0, 0]}
  b: {position: [4, 0]}
)"},
    });

    const Ref<SceneObject> pilotNode = driver.Spawn("pilot");
    const Ref<PilotAI> pilot = pilotNode->GetComponent<PilotAI>();
    // A spawned object that lacks the component ends the test here, before the reference is
    // followed.
    ASSERT_TRUE(pilot);
    EXPECT_EQ(pilot->MoveDirection, PilotAIDirection::Left);
    EXPECT_FLOAT_EQ(pilot->DirectionAngle, 15);
    // The text writes BaseMoveSpeed directly under PilotAI, but it is read from the default
    // settings; BaseRotationSpeed of WaypointAI goes the same way.
    EXPECT_FLOAT_EQ(pilot->DefaultSettings().BaseMoveSpeed, 3);
    EXPECT_FALSE(pilot->AllowOffscrenOnSplines());

    ASSERT_TRUE(driver.Spawn("dummy")->GetComponent<DummyAI>());

    const Ref<TorpedoAI> torpedo = driver.Spawn("torpedo")->GetComponent<TorpedoAI>();
    ASSERT_TRUE(torpedo);
    EXPECT_EQ(torpedo->MoveDirection(), TorpedoAI::Direction::Right);
    EXPECT_FLOAT_EQ(torpedo->DelayTime, 2);
    EXPECT_FLOAT_EQ(torpedo->ConditionTime, 0.5f);
    EXPECT_FLOAT_EQ(torpedo->AttackSpeed, 8);

    const Ref<ChaserAI> chaser = driver.Spawn("chaser")->GetComponent<ChaserAI>();
    ASSERT_TRUE(chaser);
    EXPECT_EQ(chaser->Type, TargetType::EnemyShip);
    EXPECT_TRUE(chaser->WaitInLine);
    EXPECT_TRUE(chaser->IsMoveToPoint);
    EXPECT_FLOAT_EQ(chaser->TargetDistance, 3);
    // A negative period is kept as written, not raised to zero.
    EXPECT_FLOAT_EQ(chaser->CorrectionPeriod, -1);
    EXPECT_FLOAT_EQ(chaser->RandomMoveBorders.Left, 0.2f);
    EXPECT_FLOAT_EQ(chaser->RandomMoveBorders.Top, 0.3f);
    // The text names only Left and Top, which leaves Right at its default of 0.1.
    EXPECT_FLOAT_EQ(chaser->RandomMoveBorders.Right, 0.1f);

    const Ref<RandomAI> roamer = driver.Spawn("roamer")->GetComponent<RandomAI>();
    ASSERT_TRUE(roamer);
    EXPECT_EQ(roamer->RowsCount, 4);
    EXPECT_EQ(roamer->ColumnsCount, 2);
    EXPECT_FLOAT_EQ(roamer->Borders.Bottom, 0.25f);

    const Ref<WaypointAI> follower = driver.Spawn("follower")->GetComponent<WaypointAI>();
    ASSERT_TRUE(follower);
    // A written 0 has to arrive as 0 and not be taken for a missing value.
    EXPECT_FLOAT_EQ(follower->DefaultSettings().BaseRotationSpeed, 0);
    // The text gives no easing; the default one returns 0.5 at the midpoint.
    EXPECT_FLOAT_EQ(follower->OffsetEasing.Evaluate(0.5f), 0.5f);

    const Ref<SceneObject> changer = driver.Spawn("changer");
    const Ref<TimerAIChanger> timer = changer->GetComponent<TimerAIChanger>();
    ASSERT_TRUE(timer);
    ASSERT_EQ(timer->Items.size(), 1);
    EXPECT_TRUE(timer->Repeat);
    // The text names the template as dummy; after compiling, the field holds a reference that
    // tests true.
    EXPECT_TRUE(timer->Items[0].AI.AI);
    EXPECT_EQ(timer->Items[0].AI.StageLayer, StageLayer::Background);
    EXPECT_FLOAT_EQ(timer->Items[0].AI.SpeedMultiplier, 2);
    // Left out in the text, this speed is -1, while the multiplier written for the same item is 2.
    EXPECT_FLOAT_EQ(timer->Items[0].AI.BaseRotationSpeed, -1);
    const Ref<AnimatedAIChanger> animated = changer->GetComponent<AnimatedAIChanger>();
    ASSERT_TRUE(animated);
    ASSERT_EQ(animated->Items.size(), 2);
    // The second item names no AI and only asks for the path to be set.
    EXPECT_TRUE(animated->Items[1].SetPath);
    const Ref<StateAIChanger> state = changer->GetComponent<StateAIChanger>();
    ASSERT_TRUE(state);
    ASSERT_EQ(state->Items.size(), 1);
    // Content gives the state by name; the item carries the id that AnimatorId makes from it.
    EXPECT_EQ(state->Items[0].StateId, AnimatorId("Dive").Value);
    EXPECT_FLOAT_EQ(changer->GetComponent<AnimationAIMediator>()->TargetPositionBlending, 0.5f);

    const Ref<RailSlot> rail = driver.Spawn("rail")->GetComponent<RailSlot>();
    ASSERT_TRUE(rail);
    // The single entry under PathStateStats makes a single stat state.
    ASSERT_EQ(rail->StatStates().size(), 1);
    EXPECT_EQ(rail->StatStates()[0]->Timing(), std::vector<float>({1, 2}));
    EXPECT_FLOAT_EQ(rail->StatStates()[0]->HoldTimer(), 0.5f);
    // PathList [0, 1] picks from PointRegistry [a, b] by index, so entry 1 is the child b, placed
    // at (4, 0).
    ASSERT_EQ(rail->Path().size(), 2);
    EXPECT_EQ(rail->Path()[1]->LocalPosition(), Vector3(4, 0, 0));
}

} // namespace
} // namespace corvane
