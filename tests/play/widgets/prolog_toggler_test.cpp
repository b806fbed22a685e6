#include "game/ui/widgets/panels/prolog_toggler.h"

#include "engine/scene/scene_object.h"
#include "support/driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Without a tutorial no prologue runs: what waits for its end shows, and what belongs to it stays hidden, also after a
// panel is shown again. A panel without an object is passed over.
TEST(PrologToggler, WithoutAPrologueShowsOnlyWhatWaitsForItsEnd) {
    Driver driver;
    driver.Compile({{"a/toggled.yaml", R"(
PrologToggler: {Targets: [{Target: During}, {Target: After, Not: true}, {Not: true}]}
children: {During: {}, After: {active: false}}
)"}});
    driver.Spawn("toggled");
    driver.Step();
    EXPECT_FALSE(driver.Find("During")->IsActive());
    EXPECT_TRUE(driver.Find("After")->IsActive());

    driver.Find("During")->SetActive(true);
    driver.Find("toggled")->SetActive(false);
    driver.Find("toggled")->SetActive(true);
    EXPECT_FALSE(driver.Find("During")->IsActive());
}

} // namespace
} // namespace corvane
