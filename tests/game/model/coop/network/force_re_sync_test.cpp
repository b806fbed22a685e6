#include "game/model/coop/network/force_re_sync.h"

#include "base/fields/class_info.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Content names the mark on a boss's template, and every copy of the boss carries it.
TEST(ForceReSyncTest, ContentCanNameTheMarkAndEveryCopyCarriesIt) {
    World world;
    ASSERT_NE(Classes::Find("ForceReSync"), nullptr);
    const Ref<SceneObject> boss = SceneObject::Create("Boss");
    boss->AddComponent<ForceReSync>();
    const Ref<SceneObject> copy = Instantiate(boss);
    EXPECT_TRUE(copy->GetComponent<ForceReSync>());
    copy->DestroyNow();
    boss->DestroyNow();
}

} // namespace
} // namespace corvane
