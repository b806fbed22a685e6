#include "game/presentation/kit/widgets/panels/prolog_toggler.h"

#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "play/widgets/prologue_tutorial.h"
#include "support/driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

constexpr std::string_view Toggled = R"(
PrologToggler: {Targets: [{Target: During}, {Target: After, Not: true}, {Not: true}]}
children: {During: {}, After: {active: false}}
)";

// Without a tutorial no prologue runs: what waits for its end shows, and what belongs to it stays hidden, also after a
// panel is shown again. A panel without an object is passed over.
TEST(PrologToggler, WithoutAPrologueShowsOnlyWhatWaitsForItsEnd) {
    Driver driver;
    driver.Compile({{"a/toggled.yaml", std::string(Toggled)}});
    driver.Spawn("toggled");
    driver.Step();
    EXPECT_FALSE(driver.Find("During")->IsActive());
    EXPECT_TRUE(driver.Find("After")->IsActive());

    driver.Find("During")->SetActive(true);
    driver.Find("toggled")->SetActive(false);
    driver.Find("toggled")->SetActive(true);
    EXPECT_FALSE(driver.Find("During")->IsActive());
}

TEST(PrologToggler, TheProloguesObjectsGoAndTheirCounterpartsComeWhenItFinishes) {
    Driver driver;
    const auto tutorial = Make<PrologueTutorial>();
    AppController::Set(Service::Of<ITutorialManager>(tutorial));
    driver.Compile({{"a/toggled.yaml", std::string(Toggled)}});
    driver.Spawn("toggled");
    driver.Step();
    EXPECT_TRUE(driver.Find("During")->IsActive());
    EXPECT_FALSE(driver.Find("After")->IsActive());

    tutorial->Prologue = false;
    tutorial->PrologueFinishEvent();
    EXPECT_FALSE(driver.Find("During")->IsActive());
    EXPECT_TRUE(driver.Find("After")->IsActive());

    // Hidden, it no longer listens.
    driver.Find("toggled")->SetActive(false);
    tutorial->Prologue = true;
    tutorial->PrologueFinishEvent();
    EXPECT_TRUE(driver.Find("After")->IsActive());
    AppController::ReleaseInstance();
}

} // namespace
} // namespace corvane
