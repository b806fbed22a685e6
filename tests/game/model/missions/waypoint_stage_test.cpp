/*
 * Checks that a waypoint ship's AI takes its stage position from the controller behind its Stage,
 * and reads 0 while it has none. The test gives the AI a small stage system holding the fixture's
 * controller, then moves the interpreter.
 */
#include "game/model/battle/ai/waypoint_ai.h"
#include "game/model/missions/stage_fixture.h"
#include "game/model/missions/stage_interpreter.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The using line makes StagePosition public here, so the test can call it directly.
class ReadingWaypointAI final : public WaypointAI {
public:
    using WaypointAI::StagePosition;
};

// The battle's stage as the AI reaches it.
class HeldStage final : public Object, public IGameplayStageSystem {
public:
    Ref<StageController> Held;

    void Init(IGameplayContext&) override {}
    void Start() override {}
    Ref<StageController> Controller() const override { return Held; }
};

class WaypointStageTest : public StageFixture {};

TEST_F(WaypointStageTest, AWaypointShipReadsThePositionOfTheRunningStage) {
    const Ref<ReadingWaypointAI> ai = SceneObject::Create("ai")->AddComponent<ReadingWaypointAI>();
    EXPECT_FLOAT_EQ(ai->StagePosition(), 0) << "without a stage";

    const Ptr<HeldStage> stage = Make<HeldStage>();
    stage->Held = Controller;
    ai->Stage = Ref<IGameplayStageSystem>(stage.Get());
    Begin();
    Controller->Interpreter()->SetPosition(37.5f);
    EXPECT_FLOAT_EQ(ai->StagePosition(), 37.5f);
}

} // namespace
} // namespace corvane
