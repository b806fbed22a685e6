#include "engine/canvas/graphics/image.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/connection/data/mission_result_data.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/model/carrier/battle_log_manager_config.h"
#include "game/presentation/screens/battle/enemy_content.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The opponent's card with three platform images, as the result of a raid shows it.
TEST(EnemyCard, EachPlatformImageShowsWhatBecameOfItsPlatform) {
    ClientDriver client;
    client.Boot();
    client.Compile({{"test_enemy/test_enemy_card.yaml", R"(
EnemyContent: {_platform: {Panel: Platforms, Content: [Platforms/P0, Platforms/P1, Platforms/P2, Platforms/P3]}}
children:
  Platforms:
    active: false
    children:
      P0: {Image: {}, active: false}
      P1: {Image: {}, active: false}
      P2: {Image: {}, active: false}
      P3: {Image: {}, active: false}
)"}});
    const Ref<SceneObject> card = Instantiate(Ref<SceneObject>(client.Load<SceneObject>("test_enemy_card")));
    const Ref<EnemyContent> content = card->GetComponent<EnemyContent>();
    ASSERT_TRUE(content);

    std::vector<PlatformInfo> platforms(3);
    platforms[0].Completed = true;
    platforms[1].Completed = false;
    platforms[2].Completed = true;
    platforms[2].Locked = true; // Lost before the raid: inactive although completed.
    content->ShowCompletedStages(platforms);

    const BattleLogManagerConfig& config = *BattleLogManagerConfig::Instance();
    ASSERT_TRUE(config.AttackRobbedSpritePath.Config() && config.AttackGainedSpritePath.Config() &&
                config.InactivePlatformPath.Config());
    EXPECT_TRUE(card->Find("Platforms")->IsActive());
    const struct {
        const char* image;
        const SpriteLink& sprite;
    } expected[] = {{"Platforms/P0", config.AttackRobbedSpritePath},
                    {"Platforms/P1", config.AttackGainedSpritePath},
                    {"Platforms/P2", config.InactivePlatformPath},
                    {"Platforms/P3", config.InactivePlatformPath}}; // Beyond the platforms given.
    for (const auto& [path, sprite] : expected) {
        SCOPED_TRACE(path);
        const Ref<SceneObject> image = card->Find(path);
        EXPECT_TRUE(image->IsActive());
        EXPECT_EQ(image->GetComponent<Image>()->Sprite(), sprite.Config());
    }

    content->HideCompletedStages();
    EXPECT_FALSE(card->Find("Platforms")->IsActive());
    card->Destroy();
}

} // namespace
} // namespace corvane
