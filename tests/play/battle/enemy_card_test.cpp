/*
 * Checks the opponent's card, its strip of platforms and the versus window with prefabs that are
 * partly compiled from YAML in the test and partly taken from the game's content. Each test boots
 * its own client, fills a widget through its public setters and then reads the sprites, texts and
 * active flags of the scene objects below it. Nodes are found by path, so the names in the YAML
 * and in the lookups must agree. The strip test also needs a content package with extra platform
 * ranks, chosen before the client boots.
 */
#include "base/text.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/data/mission_result_data.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/carrier/battle_log_manager_config.h"
#include "game/model/carrier/platforms/platform_config.h"
#include "game/model/missions/versus/versus_presenters.h"
#include "game/model/social/user_info.h"
#include "game/presentation/screens/battle/enemy_content.h"
#include "game/presentation/screens/battle/versus_window.h"
#include "game/presentation/screens/tournament/tournament_widgets.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The opponent's card with three platform images, as the result of a raid shows it.
TEST(EnemyCard, EachPlatformImageShowsWhatBecameOfItsPlatform) {
    ClientDriver client;
    client.Boot();
    // The panel and its images start inactive, so finding them active later proves that the card
    // switched them on. There are four images for the three platforms given below, which leaves
    // one to show the case of a missing platform.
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
    // All three sprites must resolve first. Otherwise an image without a sprite would equal a
    // missing config sprite, and the comparisons below would pass on nothing.
    ASSERT_TRUE(config.AttackRobbedSpritePath.Config() && config.AttackGainedSpritePath.Config() &&
                config.InactivePlatformPath.Config());
    EXPECT_TRUE(card->Find("Platforms")->IsActive());
    const struct {
        const char* image;
        // A reference into the config, which therefore has to outlive this table.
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

// A raided carrier's platforms, as the league sends them, in the game's platforms strip: each cell at its place shows
// the rank picture and the level. Unknown platforms and places beyond the strip are left out, and nothing breaks.
TEST(EnemyCard, ThePlatformsStripShowsEachPlatformsRankAndLevelAtItsPlace) {
    // The sample's platforms are of ranks C and B only.
    static const SampleVariant ranks({{"configs/test_strip_platforms.yaml", R"(
type: PlatformConfig
records:
  RankA: {Title: platform_bastion_title, Rank: A}
  RankS: {Title: platform_bastion_title, Rank: S}
  RankSS: {Title: platform_bastion_title, Rank: SS}
  RankC: {Title: platform_bastion_title, Rank: C}
)"}});
    ClientDriver client;
    // The client and its local server must both read the package with the added ranks, and both
    // options have to be set before Boot.
    client.Options.Package = client.ServerSetup.Package = ranks.Package();
    client.Boot();
    const auto geometry = [](const char* name) {
        // A record's id is made from its path, the file's name and the record's name, as in
        // test_strip_platforms/RankS.
        return ConfigId<PlatformConfig>(ConfigUtils::IdOf(std::string("test_strip_platforms/") + name));
    };
    // Guards the whole test: without the added records each of these platforms would count as
    // unknown and the strip would merely look empty.
    ASSERT_TRUE(geometry("RankS").Load());
    const Ref<SceneObject> strip = Instantiate(Ref<SceneObject>(client.Load<SceneObject>("tournament_platforms")));
    const Ref<PlatformsInfo> info = strip->GetComponent<PlatformsInfo>();
    ASSERT_TRUE(info);

    const std::vector<UserPlatformInfo> platforms = {
        {.Level = 3, .Position = 0, .Geometry = geometry("RankA")},
        {.Level = 12, .Position = 2, .Geometry = geometry("RankS")},
        {.Level = 1, .Position = 4, .Geometry = geometry("RankC")}, // Any rank but A and S looks like SS.
        {.Level = 0, .Position = 5, .Geometry = geometry("RankSS")},
        {.Level = 7, .Position = 6, .Geometry = geometry("RankA")},                // Beyond the strip.
        {.Level = 7, .Position = -1, .Geometry = geometry("RankA")},               // Before it.
        {.Level = 9, .Position = 3, .Geometry = ConfigId<PlatformConfig>(0x5eed)}, // Unknown to this client.
        {.Level = 4, .Position = 1, .Geometry = geometry("RankS")},
        {.Level = 5, .Position = 1, .Geometry = geometry("RankSS")}, // The later one at a place wins.
    };
    info->SetPlatforms(platforms);
    // Returns nothing, as the ASSERT macros need; a failed one leaves this lambda and the loop
    // goes on with the next cell. The trace names the cell in each failure.
    const auto check = [&](int i, const char* sprite, const char* level) {
        SCOPED_TRACE(i);
        const Ref<SceneObject> cell = strip->Find("P" + std::to_string(i));
        ASSERT_TRUE(cell);
        const Ref<Image> image = cell->Find("Picture")->GetComponent<Image>();
        ASSERT_TRUE(image->Sprite());
        EXPECT_EQ(image->Sprite()->Name(), sprite);
        // The label is searched among inactive objects too, since a cell without a level may have
        // it switched off.
        EXPECT_EQ(cell->Find("Level")->GetComponentInChildren<Label>(Inactive::Include)->Text(), level);
    };
    // Listed by place, not in the order of the input. Place 1 got rank S at level 4 and then SS at
    // level 5, so it shows SS and V. Place 3 got the unknown platform and stays empty. Place 5 has
    // level 0, which keeps its picture but shows no numeral.
    const struct {
        const char* sprite;
        const char* level;
    } expected[] = {{"tournament_platform_rank_a", "III"}, {"tournament_platform_rank_ss", "V"},
                    {"tournament_platform_rank_s", "XII"}, {"tournament_platform_empty", ""},
                    {"tournament_platform_rank_ss", "I"},  {"tournament_platform_rank_ss", ""}};
    for (int i = 0; i < 6; ++i)
        check(i, expected[i].sprite, expected[i].level);
    EXPECT_FALSE(strip->Find("P6")) << "the strip has a cell for each of six places";

    // A carrier with fewer platforms leaves no trace of the one before.
    info->SetPlatforms(std::vector<UserPlatformInfo>{{.Level = 2, .Position = 1, .Geometry = geometry("RankA")}});
    // Place 1 held SS and V before and must now read rank A and II, while the other five must fall
    // back to the empty picture.
    for (int i = 0; i < 6; ++i)
        check(i, i == 1 ? "tournament_platform_rank_a" : "tournament_platform_empty", i == 1 ? "II" : "");
    // An empty list is valid input and clears the whole strip.
    info->SetPlatforms({});
    for (int i = 0; i < 6; ++i)
        check(i, "tournament_platform_empty", "");
    strip->Destroy();
}

// The card hands the raided carrier's platforms to its strip and shows or hides it; a card without one ignores both.
TEST(EnemyCard, TheCardShowsTheRaidedCarriersPlatformLevelsInItsStrip) {
    ClientDriver client;
    client.Boot();
    // The strip starts inactive and has a single cell, so place 0 is the one place it can show.
    // The second prefab is a card with no strip at all.
    client.Compile({{"test_enemy/test_enemy_strip.yaml", R"(
EnemyContent: {_platformsInfo: Strip}
children:
  Strip:
    active: false
    PlatformsInfo: {_platformItems: [Strip/Cell]}
    children:
      Cell:
        TournamentPlatformItem: {_level: Strip/Cell/Level, _image: Strip/Cell/Image}
        children:
          Image: {Image: {}}
          Level: {Label: {}}
)"},
                    {"test_enemy/test_enemy_bare.yaml", "EnemyContent: {}\n"}});
    const Ref<SceneObject> card = Instantiate(Ref<SceneObject>(client.Load<SceneObject>("test_enemy_strip")));
    const Ref<EnemyContent> content = card->GetComponent<EnemyContent>();
    ASSERT_TRUE(content);
    const ConfigId<PlatformConfig> bastion(ConfigUtils::IdOf("platforms/BastionGeometry"));
    // The record comes from the sample content; were it missing, the level below would stay blank
    // for the wrong reason.
    ASSERT_TRUE(bastion.Load());

    // Showing and filling are separate calls: this one switches the strip's object, the next one
    // writes the cells.
    content->SetVisiblePlatformLevels(true);
    EXPECT_TRUE(card->Find("Strip")->IsActive());
    content->SetPlatformLevels(std::vector<UserPlatformInfo>{{.Level = 4, .Position = 0, .Geometry = bastion}});
    EXPECT_EQ(card->Find("Strip/Cell/Level")->GetComponent<Label>()->Text(), "IV");
    content->SetVisiblePlatformLevels(false);
    EXPECT_FALSE(card->Find("Strip")->IsActive());
    card->Destroy();

    const Ref<SceneObject> bare = Instantiate(Ref<SceneObject>(client.Load<SceneObject>("test_enemy_bare")));
    // There is nothing to compare here: the check is that both calls return although the card has
    // no strip to pass them to.
    bare->GetComponent<EnemyContent>()->SetVisiblePlatformLevels(true);
    bare->GetComponent<EnemyContent>()->SetPlatformLevels(
        std::vector<UserPlatformInfo>{{.Level = 4, .Position = 0, .Geometry = bastion}});
    bare->Destroy();
}

// The opponent names itself: its name is shown as written, whatever tags it holds, in the card of a raid's result and
// in the versus window at a raid's start, where the pilots beside it are named likewise. A boss's name is the game's
// own, in the label's own style.
TEST(EnemyCard, PlayerNamesAreShownAsWrittenOnTheCardAndInTheVersusWindow) {
    ClientDriver client;
    client.Boot();
    client.Run(1);
    // The label starts as rich text, so a name put in without further care would have its color
    // tag read as markup and would not be seen as written. The canvas at the root lets the card be
    // drawn without a window around it.
    client.Compile({{"test_enemy/test_enemy_named.yaml", R"(
Canvas: {}
EnemyContent: {_user: {NickName: Name}}
children:
  Name: {RectTransform: {Size: [300, 40]}, Label: {Rich: true}}
)"}});
    const std::string enemyName = "<color=red>Ace";
    const Ref<SceneObject> card = Instantiate(Ref<SceneObject>(client.Load<SceneObject>("test_enemy_named")));
    card->GetComponent<EnemyContent>()->SetUser(enemyName, AvatarId(), CountryId());
    // The text has to be drawn once before the client can look for it on the screen.
    client.Step();
    EXPECT_TRUE(client.Sees(enemyName)) << Text::Join(" | ", Hands::Texts());
    card->Destroy();
    // The versus window shows the same enemy name, so the card must be gone before that or the
    // last check could find the card's label instead.
    client.Step();

    const std::string playerName = "<b>Vega</b>";
    const std::string companionName = "<size=300%>Orion";
    // Each user holds a different kind of tag: one never closed, one closed properly and one that
    // would change the size.
    const auto user = [](int32_t id, const std::string& name) {
        return Make<UserInfo>(PlayerId(id), AvatarId(), CountryId(), name, DateTime::UtcNow());
    };
    const Ptr<UserInfo> enemy = user(7, enemyName), player = user(8, playerName), companion = user(9, companionName);
    const PrefabId prefab = UIPrefabConfig::Instance()->VersusWindow.Id();
    // Looks the window up anew at each call, so it also notices when the window is not there yet.
    // It gives null for a window of another type.
    const auto window = [&] {
        const Ref<WindowBehaviour> open = AppController::Window()->GetOrphanWindow(prefab);
        return open ? Ref<VersusWindow>(dynamic_cast<VersusWindow*>(open.Get())) : nullptr;
    };
    ASSERT_TRUE(OpenVersusWindow(Make<PVPVersusPresenter>(enemy, player, companion)));
    // Existing is not enough: the labels are read only when the opening has finished, with two
    // seconds allowed for it.
    client.WaitUntil([&] { return window() && window()->State() == WindowState::Open; }, 2);
    ASSERT_TRUE(window());
    const std::pair<const char*, std::string> shown[] = {{"Band/Enemy/Name", enemyName},
                                                         {"Band/Pilots/Player/Name", playerName},
                                                         {"Band/Pilots/Companion/Name", companionName}};
    for (const auto& [path, name] : shown) {
        const Ref<Label> label = window()->Node().Find(path)->GetComponentInChildren<Label>(Inactive::Include);
        ASSERT_TRUE(label) << path;
        EXPECT_EQ(label->Text(), name) << path;
        // The text alone would be equal in rich mode too, so the style is checked as well: with it
        // off, the tags are plain characters.
        EXPECT_FALSE(label->Style().Rich) << path << ": read as markup";
    }
    // The fields were right in the loop above; this asks whether the name really reaches the
    // screen.
    EXPECT_TRUE(client.Sees(enemyName)) << Text::Join(" | ", Hands::Texts());
}

} // namespace
} // namespace corvane
