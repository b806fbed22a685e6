#include "engine/assets/asset_library.h"
#include "engine/assets/asset_paths.h"
#include "engine/graphics/renderers/sprite_renderer.h"
#include "game/model/missions/background/stage_background_3d_controller.h"
#include "support/driver.h"
#include "support/paths.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace corvane {
namespace {

// A spawner of a stage's background places its pictures in turn, at random, side by side in one layer. The clouds and
// rocks are large, and a draw call reads several textures only while what it covers stays small: pictures of one
// spawner on two pages would cost a draw call at every change from one to the other, where one page draws the whole
// layer in one.
TEST(BackgroundPages, EachSpawnerOfAStagesBackgroundPicksFromOnePage) {
    Driver driver;
    AssetLibrary& library = AssetLibrary::Current();
    library.SetPackage(BuildFolder() / "content");
    library.Open(library.BundlePath("common"));

    int spawners = 0;
    for (const Ptr<AssetBundle>& bundle : library.Bundles()) {
        for (const std::string& path : bundle->AssetNames()) {
            if (path.find("/backgrounds/") == std::string::npos || !path.ends_with(".template"))
                continue;
            const Ptr<SceneObject> layer = bundle->Load<SceneObject>(path);
            const Ref<StageBackground3DController> controller =
                layer ? layer->GetComponent<StageBackground3DController>() : nullptr;
            if (!controller)
                continue;
            for (BackgroundSpawner& spawner : controller->Spawners()) {
                ++spawners;
                std::map<std::string, std::set<std::string>> pictures; // By page.
                for (const SceneObjectLinkSafe& link : spawner.Prefabs) {
                    const Ref<SceneObject> prefab = library.Load<SceneObject>(link.Id().Id);
                    ASSERT_TRUE(prefab) << path;
                    prefab->Walk(Inactive::Include, [&](const SceneObject& part) {
                        const Ref<SpriteRenderer> renderer = part.GetComponent<SpriteRenderer>();
                        if (renderer && renderer->Sprite && renderer->Sprite->Atlas)
                            pictures[renderer->Sprite->Atlas->Path()].insert(prefab->Name());
                        return true;
                    });
                }
                EXPECT_EQ(pictures.size(), 1u)
                    << AssetPaths::WithoutExtension(path) << " picks from " << testing::PrintToString(pictures);
            }
        }
    }
    // The sample's stages have a dozen and more; none found means that the test read nothing.
    EXPECT_GE(spawners, 10);
}

} // namespace
} // namespace corvane
