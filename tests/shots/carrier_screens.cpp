/*
 * Pictures the screens for platforms, turrets and the core on the carrier. Each test boots its own
 * new account, clears the greeting windows where they would be in the way, and opens a screen
 * through the click router or the window manager, then waits until its component is in the world.
 * Where a picture needs more than a new account has, the test changes the server's model, either
 * before boot or in a running session. Popups that need nothing but their data go through one
 * shared helper that is given the prefab, the data and the picture's name.
 */
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/economy/rewards/reward_carrier.h"
#include "game/presentation/kit/carrier/platform_stat.h"
#include "game/presentation/kit/carrier/popup_stat_info.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/screens/core/core_window.h"
#include "game/presentation/screens/debriefing/abilities_popup.h"
#include "game/presentation/screens/defence_turret/defence_turret_window.h"
#include "game/presentation/screens/defence_turret/popup_turret_info.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "game/presentation/screens/platform_editor/platform_editor_window.h"
#include "game/presentation/screens/platform_editor/platform_item.h"
#include "game/presentation/screens/platform_info/platform_popup_info.h"
#include "game/presentation/screens/platform_recycle/platforms_recycle_view.h"
#include "game/presentation/screens/platform_upgrade/platform_upgrade_popup.h"
#include "game/presentation/screens/unlock_platform/random_platform_popup.h"
#include "game/presentation/screens/unlock_platform/unlock_platform_offer.h"
#include "local_server/carrier/carrier.h"
#include "local_server/core/turn.h"
#include "shots/shot.h"
#include "shots/shot_steps.h"
#include "support/client/client_driver.h"
#include "support/client/story_progress.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The new account's Bastion in its info popup, the same in recycling, and the explanations of its class bonus and its
// energy.
TEST(Shots, PlatformInfo) {
    ClientDriver client;
    client.Boot();
    client.Run(2);
    const Ptr<UIPrefabConfig>& prefabs = UIPrefabConfig::Instance();
    auto owned = Make<PlatformPopupInfo::Data>();
    // Platform 1 is the one that a new account already owns; the other tests here rely on the same
    // id.
    owned->PlatformId = PlatformId(1);
    ShootPopup<PlatformPopupInfo>(client, prefabs->PlatformPopupInfo, owned, "platform-info");
    // Fresh data for the second popup, so that the sell flag does not touch the object given to
    // the first.
    auto selling = Make<PlatformPopupInfo::Data>();
    selling->PlatformId = PlatformId(1);
    selling->SellMode = true;
    ShootPopup<PlatformPopupInfo>(client, prefabs->PlatformPopupInfo, selling, "platform-info-recycle");
    // Pairs each kind of statistic with the name of its picture, so both go through the same steps
    // for the same platform.
    for (const auto& [type, name] : {std::pair{PopupStatInfo::StatType::Bonuses, "platform-stat-bonus"},
                                     std::pair{PopupStatInfo::StatType::Energy, "platform-stat-energy"}}) {
        auto data = Make<PopupStatInfo::Data>();
        data->PlatformData = AppController::Platform()->GetPlatform(PlatformId(1));
        data->StatType = type;
        ShootPopup<PopupStatInfo>(client, prefabs->PopupStatInfo, data, name);
    }
}

// The editor on the centre stage of a new account, with a spare platform in store, and the energy upgrade popup of the
// stage's platform.
TEST(Shots, PlatformEditor) {
    ClientDriver client;
    client.Boot();
    client.Run(2);
    // Greeting windows are closed first, since they would lie over the editor in the picture.
    CloseOpenWindows(client);
    BattleshipClickRouter::OpenPlatformWindow(0);
    // Waits for exactly one instance: an empty result means that the editor is not there yet. The
    // run that follows lets its opening animation finish.
    client.WaitUntil([] { return World::Current().FindComponents<PlatformEditorWindow>().size() == 1; });
    client.Run(1.5f);
    Shot("platform-editor");
    auto data = Make<PlatformUpgradePopup::Data>();
    data->PlatformId = PlatformId(1);
    // The upgrade view is content for the general popup frame: the outer data carries its prefab
    // id and its own data, which names the platform.
    AppController::Window()->OpenWindow(Popup::Prefab().Id(),
                                        Make<Popup::Data>(UIPrefabConfig::Instance()->PlatformUpgradePopup.Id(), data),
                                        false, false);
    client.WaitUntil([] { return World::Current().FindComponents<PlatformUpgradePopup>().size() == 1; });
    // The component exists before the popup has settled, hence another second before the picture.
    client.Run(1);
    Shot("platform-upgrade");
}

// The turret window over the centre stage, with slot 0 selected and Bolt chosen for it.
TEST(Shots, TurretWindow) {
    ClientDriver client;
    client.Boot();
    client.Run(2);
    CloseOpenWindows(client);
    auto data = Make<DefenceTurretWindow::Data>();
    // The window is told both the platform's id and its index; they are separate values, 1 and 0
    // here.
    data->PlatformId = PlatformId(1);
    data->PlatformIndex = 0;
    AppController::Window()->OpenScreen(DefenceTurretWindow::Prefab().Id(), data, false, false);
    client.WaitUntil([] { return World::Current().FindComponents<DefenceTurretWindow>().size() == 1; });
    client.Run(1.5f);
    Shot("turret-window");
    // Indexing is valid because the wait above ended with one instance in the world.
    const Ref<DefenceTurretWindow> window = World::Current().FindComponents<DefenceTurretWindow>()[0];
    // Selecting the slot comes first, as the choice below is made for the selected slot.
    window->ActionTurretSlot(0);
    client.Run(0.5f);
    // Passes the config held by the first entry of the turret list, as if the player had picked
    // that entry.
    window->TurretSelected(window->TurretSlots()[0]->Data().As<TurretConfig>());
    client.Run(1);
    Shot("turret-window-choice");

    // What the Bolt does, at the core's level and on the first position of the edited platform.
    auto bolt = Make<PopupTurretInfoData>();
    // Taken from the same first entry that was chosen above, so the popup explains the turret on
    // the picture before it.
    bolt->Config = window->TurretSlots()[0]->Data().As<TurretConfig>();
    bolt->Level = 1;
    bolt->PlatformdData = AppController::Platform()->GetPlatform(PlatformId(1));
    bolt->TurretIndex = 0;
    ShootPopup<PopupTurretInfo>(client, UIPrefabConfig::Instance()->PopupTurretInfo, bolt, "turret-info");
}

// The recycling screen past the limit, with two spare Bastions ticked.
TEST(Shots, PlatformRecycle) {
    ClientDriver client;
    client.Boot();
    client.Run(2);
    // The server's model is changed by account, so the id is asked from the client's own
    // connection.
    const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
    client.Server().Change(uid, [](Turn& turn) {
        // Adds 21 platforms in one change, enough to pass the limit; the recycling view is then
        // expected to come up without a tap.
        for (int i = 0; i < 21; ++i)
            Carrier::Add(turn, ResourceId(ConfigUtils::IdOf("platforms/BastionGeometry")),
                         ResourceId(ConfigUtils::IdOf("platform_stats/BastionStats")), 1, -1);
    });
    client.WaitUntil([] { return World::Current().FindComponents<PlatformsRecycleView>().size() == 1; });
    client.Run(1);
    // Taken before the windows are closed, so it still shows what came up with the limit.
    Shot("platform-recycle-limit");
    CloseOpenWindows(client);
    // Fetched after the closing, so the view that is used is the one still in the world.
    const Ref<PlatformsRecycleView> view = World::Current().FindComponents<PlatformsRecycleView>()[0];
    // The rows are gathered from the view's own children, so items of other screens are not picked
    // up.
    const std::vector<Ref<PlatformItem>> rows = view->Node().GetComponentsInChildren<PlatformItem>();
    // Ticks at most two rows; the second test keeps the index in range, so a list with one row
    // gives one tick and an empty list none.
    for (size_t i = 0; i < 2 && i < rows.size(); ++i)
        rows[i]->ActionSlotPressed();
    client.Run(1);
    Shot("platform-recycle");
}

// A locked stage's offer on a new account, and the popup of the random platform that it sells.
TEST(Shots, UnlockPlatformOffer) {
    ClientDriver client;
    client.Boot();
    client.Run(2);
    CloseOpenWindows(client);
    // Index 1 is a stage that is locked on a new account, unlike stage 0, which the editor test
    // opens.
    BattleshipClickRouter::OpenPlatformOffer(1);
    client.WaitUntil([] { return World::Current().FindComponents<UnlockPlatformOffer>().size() == 1; });
    client.Run(1.5f);
    Shot("unlock-platform-offer");
    const Ptr<RewardPlatform> reward =
        ResourceSystem::Load<RewardPlatform>(ConfigUtils::IdOf("rewards/StageTwoPlatform"));
    // Stops here if the reward config could not be loaded, since the next line reads through it.
    ASSERT_TRUE(reward);
    // The popup's content is not built by hand: it comes from the reward's slot data, so the
    // picture shows what that reward itself provides.
    const Ptr<UnislotData> slot = reward->GetSlotData(0, 1, nullptr);
    ShootPopup<RandomPlatformPopup>(client, UIPrefabConfig::Instance()->RandomPlatformPopupInfo,
                                    slot->InfoData.As<PopupContentData>(), "random-platform-popup");
}

// The core screen of a new account on level 2, with the rewards of that level, the generator's popup, and once the
// core is on level 2 its abilities.
TEST(Shots, CoreWindow) {
    ClientDriver client;
    client.Boot();
    client.Run(2);
    CloseOpenWindows(client);
    BattleshipClickRouter::OpenCoreWindow();
    client.WaitUntil([] { return World::Current().FindComponents<CoreWindow>().size() == 1; });
    client.Run(1.5f);
    Shot("core-window");
    // Opened over the core window, which stays in the world beneath it and is used again after
    // Back.
    BattleshipClickRouter::OpenGeneratorInfoPopup();
    client.WaitUntil([] { return World::Current().FindComponents<GeneratorDescriptionPopup>().size() == 1; });
    client.Run(1);
    Shot("generator-info");
    // Raises the level on the server while the generator's popup is still open, so the client has
    // time to take the change in before the abilities are asked for.
    client.Server().Change(AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id, [](Turn& turn) {
        turn.Me().Player().CoreLevel = 2;
        // Setting the level alters the server's model alone; the push is what carries it to the
        // client.
        turn.Me().PushPlayer();
    });
    client.Back();
    // Waits until the generator's popup is gone, so that it does not lie over the abilities in the
    // picture.
    client.WaitUntil([] { return World::Current().FindComponents<GeneratorDescriptionPopup>().empty(); });
    client.Run(1);
    // The core window is the one opened at the start; this calls its action directly instead of
    // tapping a button.
    World::Current().FindComponents<CoreWindow>()[0]->OnAbilitiesAction();
    client.WaitUntil([] { return World::Current().FindComponents<AbilitiesPopup>().size() == 1; });
    client.Run(1);
    Shot("core-abilities");
}

// The core evolved to level 2 once the story's twelfth point is won: the popup of what the level brings.
TEST(Shots, CoreEvolution) {
    ClientDriver client;
    // Runs on the server's model of the new account, so it must be set before Boot. It marks the
    // story as won up to point 12, which the evolution below needs.
    client.ServerSetup.ShapeNewAccount = [](ServerData& model) { CompletedUpTo(model, 12, ClientDriver::Epoch); };
    client.Boot();
    // Past the prologue the day's supplies greet the launch a little later.
    for (int round = 0; round < 4; ++round) {
        // Each round runs a second and then closes what has opened, so a greeting that comes
        // within the first four seconds is cleared, whichever second it comes in.
        client.Run(1);
        CloseOpenWindows();
    }
    client.Run(0.5f);
    BattleshipClickRouter::OpenCoreWindow();
    client.WaitUntil([] { return World::Current().FindComponents<CoreWindow>().size() == 1; });
    client.Run(1.5f);
    // Evolves through the window's own action, so the level and its rewards come from the game's
    // normal path and not from a change to the model.
    World::Current().FindComponents<CoreWindow>()[0]->EvoluteAction();
    // The rewards popup appears once the evolution has gone through, so this wait also stands for
    // its success.
    client.WaitUntil([] { return World::Current().FindComponents<CommonRewardsPopup>().size() == 1; });
    client.Run(2);
    Shot("core-evolution");
}

} // namespace
} // namespace corvane
