/*
 * Runs an animator graph of two states that pass control back and forth, and checks how behaviours
 * change parameters on entering and leaving a state. Lists() builds such behaviours, Graph() hangs
 * them on the states, and the test moves the animator by chosen times and reads the parameters
 * after each move.
 */
#include "engine/animation/animator_controller.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/ground/engine_utils/animation/parameter_animator_behaviours.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Fills a behaviour from paired lists: the value at a position belongs to the parameter id at the
// same position, so both must have equal length. Triggers need no value.
template <class T>
Ptr<AnimatorBehaviour> Lists(std::vector<int> floats, std::vector<float> floatValues, std::vector<int> ints,
                             std::vector<int> intValues, std::vector<int> bools, std::vector<bool> boolValues,
                             std::vector<int> triggers) {
    const auto behaviour = Make<T>();
    behaviour->FloatParameters = std::move(floats);
    behaviour->FloatValues = std::move(floatValues);
    behaviour->IntParameters = std::move(ints);
    behaviour->IntValues = std::move(intValues);
    behaviour->BoolParameters = std::move(bools);
    behaviour->BoolValues = std::move(boolValues);
    behaviour->Triggers = std::move(triggers);
    return behaviour;
}

int Id(std::string_view name) {
    return AnimatorId(name).Value;
}

// Two states without clips, a second each, that hand over to each other when their pass ends. Entering Count adds,
// leaving it sets; the other state carries empty lists.
Ptr<AnimatorController> Graph() {
    const auto graph = Make<AnimatorController>();
    using enum AnimatorParameterType;
    // Speed starts at 1, so that adding 0.5 can be told from setting it.
    graph->Parameters = {{"Speed", Float, 1}, {"Loops", Int}, {"Ready", Bool}, {"Go", Trigger}, {"Rest", Float}};
    AnimatorState count{.Name = "Count", .Transitions = {{.To = "Idle"}}};
    count.Behaviours = {
        Lists<AddParameterOnStateEnterAnimatorBehaviour>({Id("Speed")}, {0.5f}, {Id("Loops")}, {1}, {Id("Ready")},
                                                         {true}, {Id("Go")}),
        Lists<SetParameterOnStateExitAnimatorBehaviour>({Id("Rest")}, {7}, {Id("Loops")}, {10}, {Id("Ready")}, {true},
                                                        {Id("Go")}),
    };
    AnimatorState idle{.Name = "Idle", .Transitions = {{.To = "Count"}}};
    // Entering with nothing listed must pass without touching a parameter.
    idle.Behaviours = {Lists<SetParameterOnStateEnterAnimatorBehaviour>({}, {}, {}, {}, {}, {}, {})};
    graph->States = {std::move(count), std::move(idle)};
    return graph;
}

TEST(ParameterBehaviours, EnteringAddsToNumbersAndLeavingSetsEveryKind) {
    World world;
    const Ref<SceneObject> object = SceneObject::Create("Counter");
    const Ref<Animator> animator = object->AddComponent<Animator>();
    animator->SetController(Graph());
    // No time passes, but the first state is entered, and with it the adding behaviour runs.
    animator->Update(0);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.5f);
    EXPECT_EQ(animator->GetInt("Loops"), 1);
    EXPECT_FALSE(animator->GetBool("Ready")); // Adding leaves bools
    EXPECT_FALSE(animator->GetBool("Go"));    // and triggers alone.

    // Count lasts one second, so this ends a quarter of a second into Idle.
    animator->Update(1.25f); // Out of Count.
    EXPECT_TRUE(animator->CurrentState().Is("Idle"));
    // Set, not added: adding 10 to the 1 from before would give 11.
    EXPECT_EQ(animator->GetInt("Loops"), 10);
    EXPECT_FLOAT_EQ(animator->GetFloat("Rest"), 7);
    EXPECT_TRUE(animator->GetBool("Ready"));
    EXPECT_TRUE(animator->GetBool("Go"));
    // Leaving does not list Speed, so it keeps the value from entering.
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.5f);

    // 0.25 + 1 is past Idle's second. The second entry adds to what is there: 1.5 + 0.5 and 10 +
    // 1.
    animator->Update(1); // Into Count again.
    EXPECT_TRUE(animator->CurrentState().Is("Count"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2);
    EXPECT_EQ(animator->GetInt("Loops"), 11);
}

} // namespace
} // namespace corvane
