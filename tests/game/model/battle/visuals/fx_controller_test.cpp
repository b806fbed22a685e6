/*
 * Checks how short-lived effects end: one by its set length, one because it has nothing to play,
 * and one by switching off a target while its own object stays. All three run side by side and are
 * looked at early and late.
 */
#include "game/model/battle/visuals/fx_controller.h"

#include "game/model/battle/battle_fixture.h"

#include <gtest/gtest.h>

namespace corvane {

using FxControllerTest = BattleFixture;

TEST_F(FxControllerTest, AnEffectGoesOnceItsLengthIsOverOrItsVisualsAreDoneAndALifetimeSwitchesItsTargetOff) {
    const Ref<SceneObject> timed = SceneObject::Create("timed");
    timed->SetActive(false);
    SetField(*timed->AddComponent<FXController>(), "_fxLength", 0.1f);
    timed->SetActive(true);
    const Ref<SceneObject> plain = SceneObject::Create("plain");
    plain->AddComponent<FXController>();

    const Ref<SceneObject> holder = SceneObject::Create("holder");
    holder->SetActive(false);
    const Ref<SceneObject> glow = SceneObject::Create("glow", holder);
    glow->SetActive(false);
    const Ref<LifetimeController> lifetime = holder->AddComponent<LifetimeController>();
    SetField(*lifetime, "_target", glow);
    SetField(*lifetime, "_lifeTime", 0.1f);
    // Enabling the holder also switches on its glow, which was inactive until now.
    holder->SetActive(true);
    EXPECT_TRUE(glow->IsActiveInHierarchy());

    // Two steps are too short for the 0.1 s of the others; the ten that follow take them past it.
    Steps(2);
    EXPECT_FALSE(plain) << "nothing of its own plays";
    EXPECT_TRUE(timed);
    EXPECT_TRUE(glow->IsActiveInHierarchy());
    Steps(10);
    EXPECT_FALSE(timed);
    EXPECT_FALSE(glow->IsActiveInHierarchy());
}

} // namespace corvane
