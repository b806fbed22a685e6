/*
 * Four tests drive widgets of the tournament and patrol screens in a booted client. They spawn
 * templates directly or open a popup from its config, then read the result from the scene: label
 * texts, active flags and child counts. Spawn and TextOf carry the first of these, and a bare
 * ClientDriver, booted at the start of a test, supplies the assets, frames and taps. Spawned roots
 * belong to the test, which destroys them at its end, after a page that came from the pool has
 * gone back through OnClose.
 */
#include "base/text.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/ui_root.h"
#include "game/ground/windows/window_manager.h"
#include "game/presentation/screens/patrol/patrol_update_info_presenter.h"
#include "game/presentation/screens/tournament/tournament_widgets.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// With no parent given the object is a root that the caller has to destroy. With one, it goes away
// with the parent, as the status panel does with its canvas.
Ref<SceneObject> Spawn(ClientDriver& client, std::string_view name, const Ref<SceneObject>& parent = nullptr) {
    return Instantiate(Ref<SceneObject>(client.Load<SceneObject>(name)), parent);
}

std::string TextOf(const Ref<SceneObject>& root, std::string_view path) {
    const Ref<SceneObject> object = root->Find(path);
    const Ref<Label> label = object ? object->GetComponentInChildren<Label>(Inactive::Include) : nullptr;
    return label ? std::string(label->Text()) : "<none>";
}

// A page of the league strip spawns the game's league page once, refills it for each league, shows the player's own
// league in its own look, and gives the page back to the pool when the strip closes.
TEST(LeagueWidgets, ALeaguePageIsSpawnedOnceRefilledForEachLeagueAndReturnedOnClose) {
    ClientDriver client;
    client.Boot();
    const Ref<SceneObject> item = Spawn(client, "tournament_core_reward_scroll_item");
    const Ref<TournamentCoreRewardScrollItem> scroll = item->GetComponent<TournamentCoreRewardScrollItem>();
    const Ref<SceneObject> content = item->Find("Content");

    // A bare Object stands for data of a foreign type. The widget has to tell it from league data
    // before it spawns, so both the view and the content stay empty.
    scroll->SetData(Make<Object>());
    EXPECT_FALSE(scroll->View()) << "data that is no league spawns nothing";
    EXPECT_EQ(content->ChildCount(), 0);

    // The three numbers come in the order turret score, platform score, seconds. The first call's
    // 120, 450 and 45 are read back below as "+120", "+450" and "45 s".
    const auto league = [](bool current, const char* name, int32_t turrets, int32_t platforms, int32_t seconds) {
        const auto data = Make<TournamentLeagueRewardData>();
        data->IsCurrentLeague = current;
        data->LeagueName = name;
        data->TurretScore = turrets;
        data->PlatformScore = platforms;
        data->PlatformSeconds = seconds;
        return data;
    };
    scroll->SetData(league(true, "Bronze League", 120, 450, 45));
    const Ref<TournamentCoreRewardItem> page = scroll->View();
    ASSERT_TRUE(page);
    // This reference is kept apart from the view, because OnClose clears the view and the test
    // still has to look at the node after that.
    const Ref<SceneObject> shown = Ref<SceneObject>(&page->Node());
    EXPECT_EQ(shown->Parent(), content);
    EXPECT_EQ(TextOf(shown, "Body/Name"), "Bronze League");
    EXPECT_EQ(TextOf(shown, "Body/Turrets/Value"), "+120");
    EXPECT_EQ(TextOf(shown, "Body/Platforms/Value"), "+450");
    EXPECT_EQ(TextOf(shown, "Body/Time"), "Platform time: 45 s");
    EXPECT_TRUE(shown->Find("Current")->IsActive());
    EXPECT_TRUE(shown->Find("Body/Yours")->IsActive());
    EXPECT_FALSE(shown->Find("Default")->IsActive());

    scroll->SetData(league(false, "Silver League", 200, 800, 40));
    // The references are compared, not the texts: a second page with the right words would fail
    // here, and the child count of 1 rules out a leftover beside it.
    EXPECT_EQ(scroll->View(), page) << "the same page is refilled";
    EXPECT_EQ(content->ChildCount(), 1);
    EXPECT_EQ(TextOf(shown, "Body/Name"), "Silver League");
    EXPECT_EQ(TextOf(shown, "Body/Platforms/Value"), "+800");
    EXPECT_EQ(TextOf(shown, "Body/Time"), "Platform time: 40 s");
    EXPECT_FALSE(shown->Find("Current")->IsActive());
    EXPECT_FALSE(shown->Find("Body/Yours")->IsActive());
    EXPECT_TRUE(shown->Find("Default")->IsActive());

    scroll->OnClose();
    EXPECT_FALSE(scroll->View());
    // Going back may mean a new parent, being switched off, or both. The check fails only if the
    // node is still active under this content.
    EXPECT_FALSE(shown->Parent() == content && shown->IsActive()) << "the page went back to its pool";
    // The item has to work again after a close. The page it gets now need not be the earlier one,
    // so the text is read through the new view and not through `shown`.
    scroll->SetData(league(false, "Gold League", 1, 2, 3));
    ASSERT_TRUE(scroll->View());
    EXPECT_EQ(TextOf(Ref<SceneObject>(&scroll->View()->Node()), "Body/Name"), "Gold League");
    scroll->OnClose();
    item->Destroy();
}

// A page whose template has no league page in it spawns nothing to keep, and takes the next data without breaking.
TEST(LeagueWidgets, APageTemplateWithoutALeaguePageIsGivenBack) {
    ClientDriver client;
    client.Boot();
    // The first template is a scroll item whose _prefab names the second, and the second holds a
    // label but no TournamentCoreRewardItem. The spawn itself can therefore succeed while the
    // search for the page component finds nothing.
    client.Compile({{"ui/league_test/test_league_wrong.yaml", R"(
TournamentCoreRewardScrollItem: {_prefab: test_league_not_a_page, _content: Content}
children:
  Content: {}
)"},
                    {"ui/league_test/test_league_not_a_page.yaml", "children:\n  Text: {Label: {}}\n"}});
    const Ref<SceneObject> item = Spawn(client, "test_league_wrong");
    const Ref<TournamentCoreRewardScrollItem> scroll = item->GetComponent<TournamentCoreRewardScrollItem>();
    // The second round shows that the first failure left nothing behind that would stop the next
    // SetData.
    for (int i = 0; i < 2; ++i) {
        scroll->SetData(Make<TournamentLeagueRewardData>());
        EXPECT_FALSE(scroll->View());
        const Ref<SceneObject> content = item->Find("Content");
        // Children may remain under the content as long as they are inactive, so the loop looks at
        // their state and does not ask for a count of zero.
        for (int child = 0; child < content->ChildCount(); ++child)
            EXPECT_FALSE(content->Child(child)->IsActive()) << "nothing stays on the page";
    }
    scroll->OnClose();
    item->Destroy();
}

// The status panel's button tells whoever listens, its badge follows SetNotifier, and its plate shows only where the
// canvas is not scaled to the device.
TEST(LeagueWidgets, TheStatusPanelsButtonBadgeAndPlate) {
    ClientDriver client;
    client.Boot();
    client.Compile({{"ui/league_test/test_league_canvas.yaml", "Canvas: {}\nRectTransform: {Size: [800, 600]}\n"}});
    const Ref<SceneObject> canvas = Spawn(client, "test_league_canvas");
    const Ref<SceneObject> panel = Spawn(client, "tournament_status_panel", canvas);
    const Ref<TournamentStatusPanel> status = panel->GetComponent<TournamentStatusPanel>();
    ASSERT_TRUE(status && status->TournamentTimer());
    // The updater may be null, which counts as not scaled. With no updater or an unscaled canvas
    // the plate has to be active; with a scaled one it has to be hidden.
    const Ref<CanvasAspectUpdater>& aspect = UIRoot::CanvasAspectUpdater();
    EXPECT_EQ(panel->Find("Plate")->IsActive(), !(aspect && aspect->CanvasScaled()));

    status->TournamentTimer()->SetText("2d 04:00");
    int clicks = 0;
    // The panel's pointer is the key of this listener, and RemoveAll below uses the same key to
    // take it off again.
    status->ClickEvent.Add(panel.Get(), [&] { ++clicks; });
    client.Step();
    client.Tap(panel->Find("Open"));
    client.Run(0.3f);
    EXPECT_EQ(clicks, 1);

    EXPECT_FALSE(panel->Find("Open/Badge")->IsActive());
    status->SetNotifier(true);
    EXPECT_TRUE(panel->Find("Open/Badge")->IsActive());
    status->SetNotifier(false);
    EXPECT_FALSE(panel->Find("Open/Badge")->IsActive());
    status->ClickEvent.RemoveAll(panel.Get());
    // The handler is called directly, so a count that stays at 1 is due to the missing listener
    // and not to a tap that went astray.
    status->OnButtonClick();
    EXPECT_EQ(clicks, 1) << "with no one listening the click goes nowhere";
    canvas->Destroy();
}

// The patrol's news opens from its config as a popup in the shared shell, shows its template's words, and closes.
TEST(LeagueWidgets, ThePatrolNewsPopupOpensFromItsConfigAndCloses) {
    ClientDriver client;
    client.Boot();
    // Windows that open by themselves after the boot get two seconds to appear. The orphans among
    // them are then closed, since one left open could cover the popup or its close button.
    client.Run(2);
    const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
    for (const Ref<WindowBehaviour>& opened : windows->OpenedWindows())
        if (opened->IsOrphanWindow())
            windows->CloseWindow(*opened, true);
    client.Run(0.5f);
    const Ptr<PatrolUpdateInfoPresenterConfig> config = ResourceSystem::Load<PatrolUpdateInfoPresenterConfig>(
        ConfigUtils::IdOf("patrol_update_info_presenters/PatrolUpdateInfo"));
    ASSERT_TRUE(config && config->CanOpen());
    const std::string title = "What's new in the patrol";
    const std::string text = "Every flight now takes a patrol key. Three free keys come back each day.";
    // The words must be absent first, or seeing them later would not prove that the popup brought
    // them.
    EXPECT_FALSE(client.Sees(text));
    ASSERT_TRUE(config->Open(false));
    // Visible words alone are not enough, because the popup may still be on its way in. The tap
    // below needs the close button to be reachable as well.
    client.WaitUntil([&] { return client.Sees(text) && client.CanTap("popup_shell.template/Frame/Top/Close"); }, 3);
    EXPECT_TRUE(client.Sees(title)) << Text::Join(" | ", Hands::Texts());
    client.Tap("popup_shell.template/Frame/Top/Close");
    client.WaitUntil([&] { return !client.Sees(text); }, 3);
    EXPECT_FALSE(client.Sees(text));
}

} // namespace
} // namespace corvane
