/*
 * Pictures the patrol's news popup and a set of league widgets. The widgets are shown without a
 * tournament: a board compiled during the run gives them their places, and made-up data fills them
 * in. Both scenarios first close the orphan windows that the lobby has opened by itself, since
 * these would lie over the picture.
 */
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/carrier/platforms/platform_config.h"
#include "game/model/mechanics/tournament/tournament_league_config.h"
#include "game/presentation/screens/patrol/patrol_update_info_presenter.h"
#include "game/presentation/screens/tournament/tournament_widgets.h"
#include "shots/shot.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Closes only the windows that call themselves orphans and leaves the others open. The cast to
// WindowManager is needed to get at the list of opened windows, and the half second lets the
// closing finish.
void CloseOrphanWindows(ClientDriver& client) {
    const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
    for (const Ref<WindowBehaviour>& opened : windows->OpenedWindows())
        if (opened->IsOrphanWindow())
            windows->CloseWindow(*opened, true);
    client.Run(0.5f);
}

// The patrol's news popup.
TEST(Shots, PatrolUpdateInfo) {
    ClientDriver client;
    client.Boot();
    client.Run(2);
    CloseOrphanWindows(client);
    const Ptr<PatrolUpdateInfoPresenterConfig> config = ResourceSystem::Load<PatrolUpdateInfoPresenterConfig>(
        ConfigUtils::IdOf("patrol_update_info_presenters/PatrolUpdateInfo"));
    // The config is tested first, so Open is called only on one that was loaded. Open must also
    // report success, or the scenario stops before taking a picture of the bare lobby.
    ASSERT_TRUE(config && config->Open(false));
    client.Run(1);
    Shot("patrol-update-info");
}

// The league widgets on a plain canvas: a platforms strip, two league pages (the player's own first) and the status
// panel with its badge.
TEST(Shots, LeagueWidgets) {
    ClientDriver client;
    client.Boot();
    client.Run(2);
    CloseOrphanWindows(client);
    // The board exists only for this scenario and is compiled here, so it must come before the
    // load by its file name below. Its sorting order is meant to lift it above the lobby. Strip,
    // Pages and Panel are empty places at the top, centre and bottom, and the Find calls below
    // rely on these very names.
    client.Compile({{"ui/shots_leagues/shots_league_board.yaml", R"(
Canvas: {SortingOrder: 50}
RectTransform: {Size: [1280, 720]}
Image: {Color: "#070B1AF0"}
children:
  Strip: {RectTransform: {Anchor: Top, Size: [372, 56], Position: [0, -120]}}
  Pages: {RectTransform: {Anchor: Center, Size: [420, 300], Position: [0, 0]}}
  Panel: {RectTransform: {Anchor: Bottom, Size: [320, 72], Position: [0, 140]}}
)"}});
    const Ref<SceneObject> board = Instantiate(Ref<SceneObject>(client.Load<SceneObject>("shots_league_board")));
    // Each widget is created as a child of its place on the board, which decides where it appears.
    const Ref<SceneObject> strip =
        Instantiate(Ref<SceneObject>(client.Load<SceneObject>("tournament_platforms")), board->Find("Strip"));
    const ConfigId<PlatformConfig> bastion(ConfigUtils::IdOf("platforms/BastionGeometry"));
    const ConfigId<PlatformConfig> citadel(ConfigUtils::IdOf("platforms/CitadelGeometry"));
    // The positions are 0, 1 and 3, so the strip is also shown with a gap at 2. Bastion's geometry
    // appears twice at different levels, 3 and 12.
    strip->GetComponent<PlatformsInfo>()->SetPlatforms(
        std::vector<UserPlatformInfo>{{.Level = 3, .Position = 0, .Geometry = bastion},
                                      {.Level = 7, .Position = 1, .Geometry = citadel},
                                      {.Level = 12, .Position = 3, .Geometry = bastion}});
    // Makes one league page from the given values and places it x units from the middle of Pages.
    // Score and name come from the caller, while the 45 seconds are the same for each page.
    const auto page = [&](float x, bool current, const char* name, int32_t turrets, int32_t platforms,
                          AssetId<Sprite> icon) {
        const Ref<SceneObject> item = Instantiate(
            Ref<SceneObject>(client.Load<SceneObject>("tournament_core_reward_scroll_item")), board->Find("Pages"));
        RectTransform::Of(*item).SetAnchoredPosition({x, 0});
        const auto data = Make<TournamentLeagueRewardData>();
        data->IsCurrentLeague = current;
        data->LeagueName = name;
        data->TurretScore = turrets;
        data->PlatformScore = platforms;
        data->PlatformSeconds = 45;
        data->LeagueIcon = icon;
        // The data goes in last, once it is complete, so the item is filled in a single call.
        item->GetComponent<TournamentCoreRewardScrollItem>()->SetData(data);
    };
    const Ptr<TournamentLeagueConfig> bronze =
        ConfigId<TournamentLeagueConfig>(ConfigUtils::IdOf("tournament_leagues/BronzeLeague")).Load();
    // The icon is read from this config next, so a missing league has to end the scenario here.
    ASSERT_TRUE(bronze);
    // The player's own league sits at x 0, the middle of Pages, with 120 for turrets and 450 for
    // platforms.
    page(0, true, "Bronze League", 120, 450, bronze->Icon.Id());
    const Ref<SceneObject> panel =
        Instantiate(Ref<SceneObject>(client.Load<SceneObject>("tournament_status_panel")), board->Find("Panel"));
    const Ref<TournamentStatusPanel> status = panel->GetComponent<TournamentStatusPanel>();
    // The remaining time and the badge are set by hand, so the panel needs no running tournament
    // and the text is the same on each run.
    status->TournamentTimer()->SetText("2d 04:12");
    status->SetNotifier(true);
    client.Run(1);
    Shot("league-widgets");
    // Strip, page and panel all hang under the board, so removing it clears the whole set after
    // the picture.
    board->Destroy();
}

} // namespace
} // namespace corvane
