#include "base/text.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/data/mission_result_data.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/carrier/battle_log_manager_config.h"
#include "game/model/missions/versus/versus_presenters.h"
#include "game/model/social/user_info.h"
#include "game/presentation/screens/battle/enemy_content.h"
#include "game/presentation/screens/battle/versus_window.h"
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

// The opponent names itself: its name is shown as written, whatever tags it holds, in the card of a raid's result and
// in the versus window at a raid's start, where the pilots beside it are named likewise. A boss's name is the game's
// own, in the label's own style.
TEST(EnemyCard, PlayerNamesAreShownAsWrittenOnTheCardAndInTheVersusWindow) {
    ClientDriver client;
    client.Boot();
    client.Run(1);
    client.Compile({{"test_enemy/test_enemy_named.yaml", R"(
Canvas: {}
EnemyContent: {_user: {NickName: Name}}
children:
  Name: {RectTransform: {Size: [300, 40]}, Label: {Rich: true}}
)"}});
    const std::string enemyName = "<color=red>Ace";
    const Ref<SceneObject> card = Instantiate(Ref<SceneObject>(client.Load<SceneObject>("test_enemy_named")));
    card->GetComponent<EnemyContent>()->SetUser(enemyName, AvatarId(), CountryId());
    client.Step();
    EXPECT_TRUE(client.Sees(enemyName)) << Text::Join(" | ", Hands::Texts());
    card->Destroy();
    client.Step();

    const std::string playerName = "<b>Vega</b>";
    const std::string companionName = "<size=300%>Orion";
    const auto user = [](int32_t id, const std::string& name) {
        return Make<UserInfo>(PlayerId(id), AvatarId(), CountryId(), name, DateTime::UtcNow());
    };
    const Ptr<UserInfo> enemy = user(7, enemyName), player = user(8, playerName), companion = user(9, companionName);
    const PrefabId prefab = UIPrefabConfig::Instance()->VersusWindow.Id();
    const auto window = [&] {
        const Ref<WindowBehaviour> open = AppController::Window()->GetOrphanWindow(prefab);
        return open ? Ref<VersusWindow>(dynamic_cast<VersusWindow*>(open.Get())) : nullptr;
    };
    ASSERT_TRUE(OpenVersusWindow(Make<PVPVersusPresenter>(enemy, player, companion)));
    client.WaitUntil([&] { return window() && window()->State() == WindowState::Open; }, 2);
    ASSERT_TRUE(window());
    const std::pair<const char*, std::string> shown[] = {{"Band/Enemy/Name", enemyName},
                                                         {"Band/Pilots/Player/Name", playerName},
                                                         {"Band/Pilots/Companion/Name", companionName}};
    for (const auto& [path, name] : shown) {
        const Ref<Label> label = window()->Node().Find(path)->GetComponentInChildren<Label>(Inactive::Include);
        ASSERT_TRUE(label) << path;
        EXPECT_EQ(label->Text(), name) << path;
        EXPECT_FALSE(label->Style().Rich) << path << ": read as markup";
    }
    EXPECT_TRUE(client.Sees(enemyName)) << Text::Join(" | ", Hands::Texts());
}

} // namespace
} // namespace corvane
