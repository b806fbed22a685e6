/*
 * Compiles the assets with a few broken and sound unlock tutorials added and expects exactly the
 * errors of the broken ones.
 */
#include "support/paths.h"
#include "support/test_content.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(TutorialContent, AnUnlockTutorialNeedsAPlaceInTheSequenceAndStepsForItsTargets) {
    TestContent content;
    content.Copy(SourceRoot() / "assets");
    content.Write("configs/tutorial_test.yaml", R"(
records:
  Unplaced: {type: UnlockTutorial, UnlockIndex: 0}
  Unset: {type: UnlockTutorial}
  Short:
    type: UnlockTutorial
    UnlockIndex: 2
    UnlockSteps: [{StepType: Click}, {StepType: Tutorial}]
    Steps: [{}]
  Enough:
    type: UnlockTutorial
    UnlockIndex: 3
    UnlockSteps: [{StepType: Click}, {StepType: Tutorial}]
    Steps: [{}, {StepType: Button}]
  Untargeted: {type: UnlockTutorial, UnlockIndex: 4, UnlockSteps: [{StepType: Click}]}
)");
    EXPECT_EQ(content.Compile().Errors,
              (std::vector<std::string>{
                  "configs/tutorial_test.yaml:3: the unlock tutorial 'Unplaced' needs an UnlockIndex of 1 or more",
                  "configs/tutorial_test.yaml:4: the unlock tutorial 'Unset' needs an UnlockIndex of 1 or more",
                  "configs/tutorial_test.yaml:8: the unlock tutorial 'Short' has a Tutorial step but fewer Steps "
                  "than UnlockSteps"}));
}

} // namespace
} // namespace corvane
