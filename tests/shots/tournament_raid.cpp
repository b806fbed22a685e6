/*
 * Takes a new pilot through a tournament raid and pictures its screens, from the enemies on offer
 * to the debriefing, and in a second run the scores shown when a platform falls. Both tests start
 * from the same helper and then drive the real buttons: choose an enemy, roll the bonus ships,
 * press play and pass the booster popup. Each step waits for a screen type or a model state before
 * it touches anything, because the next lookup goes straight into that screen. The first test ends
 * its battle by a debug call, while the second flies it with a pilot until the carrier's stage is
 * reached.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/carrier/battle/carrier_behaviour.h"
#include "game/model/carrier/slots/obstacle_slot.h"
#include "game/model/carrier/slots/platform_slot.h"
#include "game/model/mechanics/tournament/tournament_manager.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/price_button.h"
#include "game/presentation/screens/battle/carrier/carrier_scores.h"
#include "game/presentation/screens/map/booster_buy_presenter.h"
#include "game/presentation/screens/raid_briefing/pvp_stage.h"
#include "game/presentation/screens/tournament/tournament_briefing_window.h"
#include "game/presentation/screens/tournament/tournament_debriefing.h"
#include "game/presentation/screens/tournament/tournament_enemies.h"
#include "shots/shot.h"
#include "support/client/client_driver.h"
#include "support/client/pilot.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The current screen as a T. The waits compare the result with null to learn whether that screen
// is up yet; elsewhere it is used directly, so such a use has to follow a wait for the same type.
template <class T>
Ref<T> TopScreen() {
    return AppController::Window()->CurrentScreen().As<T>();
}

// A new pilot, from the lobby to the tournament's three enemies on offer.
void ToTheTournamentRaidEnemies(ClientDriver& client) {
    client.AllowLog("the lobby camera");
    client.Boot();
    client.Run(1);
    // Windows that the lobby opened by itself are closed first, so that they do not cover the
    // tournament's screen.
    CloseWindowsUntilNoneIsOpen(client);
    ASSERT_TRUE(PresenterConfigExtensions::Open(
        ConfigId<AbstractPresenterConfig>(ConfigUtils::IdOf("tournament_presenters/TournamentEnemies")), true));
    // The screen can be up before its enemies are, so the wait covers both. The type is tested
    // first, which keeps Enemies() from being called on null.
    client.WaitUntil(
        [] { return TopScreen<TournamentEnemiesView>() && TopScreen<TournamentEnemiesView>()->Enemies().size() == 3; });
    client.Run(1);
}

// A new pilot's tournament raid: the enemies on offer with the keys, an enemy's defence, the briefing after the first
// roll of the bonus ships, the booster popup and the raid's debriefing.
TEST(Shots, TournamentRaid) {
    ClientDriver client;
    // A failed ASSERT inside the helper returns from the helper alone. This wrapper stops the test
    // as well, which would otherwise go on to look for enemies on the wrong screen.
    ASSERT_NO_FATAL_FAILURE(ToTheTournamentRaidEnemies(client));
    Shot("tournament-enemies");

    // The button is found by its path inside the screen, which picks the first entry of the list;
    // a change to the prefab's hierarchy has to be followed here.
    client.Tap(Ref<SceneObject>(TopScreen<TournamentEnemiesView>()->Node().Find("Safe/Body/List/First/Top/Defence")));
    client.WaitUntil([] { return TopScreen<PVPBriefingStageWindow>() != nullptr; });
    client.Run(1.5f);
    Shot("tournament-defence");
    client.Back();
    // The enemies' screen has to be back on top before its play button is looked up below.
    client.WaitUntil([] { return TopScreen<TournamentEnemiesView>() != nullptr; });
    client.Run(1);

    client.Tap(Ref<SceneObject>(&TopScreen<TournamentEnemiesView>()->Items()[0]->PlayButton()->Node()));
    client.WaitUntil([] { return TopScreen<TournamentBriefingWindow>() != nullptr; });
    client.Run(1);
    Shot("tournament-briefing-first");
    client.Tap(Ref<SceneObject>(&TopScreen<TournamentBriefingWindow>()->RerollButton()->Node()));
    const Ref<TournamentManager> tournament = AppContainerHolder::Container()->Get<TournamentManager>();
    // Two things must be over: the manager holds the rolled ships, and the briefing has stopped
    // animating them. With the first alone, the picture could catch the roll still turning.
    client.WaitUntil(
        [&] { return !tournament->Rolled().empty() && !TopScreen<TournamentBriefingWindow>()->Animating(); }, 30);
    client.Run(1.5f);
    Shot("tournament-briefing");

    // The enemy's carrier with the raid's play; back returns to the same briefing, the ship still chosen.
    client.Tap(Ref<SceneObject>(TopScreen<TournamentBriefingWindow>()->Node().Find("Safe/Body/Enemy/Top/View")));
    client.WaitUntil([] { return TopScreen<PVPBriefingStageWindow>() != nullptr; });
    client.Run(1.5f);
    Shot("tournament-stage");
    client.Back();
    client.WaitUntil([] { return TopScreen<TournamentBriefingWindow>() != nullptr; });
    client.Run(1.5f);

    client.Tap(Ref<SceneObject>(&TopScreen<TournamentBriefingWindow>()->PlayButton()->Node()));
    // The booster popup is looked for in the world and not as the current screen, since it opens
    // over the briefing.
    client.WaitUntil([&] { return client.GetWorld().FindComponent<BoosterBuyPopup>() != nullptr; });
    client.Run(1);
    Shot("tournament-boosters");
    client.Tap(Ref<SceneObject>(client.GetWorld().FindComponent<BoosterBuyPopup>()->Node().Find("Play")));
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    // Data() is checked before its State is read, as there may be no battle data yet while the
    // battle loads.
    client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; }, 30);
    client.Run(2);
    // Ends the battle by the debug call, so the debriefing is reached without flying the raid to
    // its end.
    gameplay->DebugStopGame(true);
    client.WaitUntil([] { return TopScreen<TournamentDebriefingWindow>() != nullptr; }, 30);
    client.Run(2.5f);
    Shot("tournament-debriefing");
}

// The scores that a tournament raid counts up when a platform of the enemy's carrier goes down, over the battle.
TEST(Shots, TournamentPlatformScores) {
    ClientDriver client;
    ASSERT_NO_FATAL_FAILURE(ToTheTournamentRaidEnemies(client));
    client.Tap(Ref<SceneObject>(&TopScreen<TournamentEnemiesView>()->Items()[0]->PlayButton()->Node()));
    client.WaitUntil([] { return TopScreen<TournamentBriefingWindow>() != nullptr; });
    client.Run(1);
    // The first roll of the bonus ships picks the ship to fly.
    client.Tap(Ref<SceneObject>(&TopScreen<TournamentBriefingWindow>()->RerollButton()->Node()));
    const Ref<TournamentManager> tournament = AppContainerHolder::Container()->Get<TournamentManager>();
    // Play is pressed only after the roll has both reached the manager and finished on screen.
    client.WaitUntil(
        [&] { return !tournament->Rolled().empty() && !TopScreen<TournamentBriefingWindow>()->Animating(); }, 30);
    client.Run(1);
    client.Tap(Ref<SceneObject>(&TopScreen<TournamentBriefingWindow>()->PlayButton()->Node()));
    client.WaitUntil([&] { return client.GetWorld().FindComponent<BoosterBuyPopup>() != nullptr; });
    client.Run(1);
    client.Tap(Ref<SceneObject>(client.GetWorld().FindComponent<BoosterBuyPopup>()->Node().Find("Play")));
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; }, 30);

    // The pilot flies to the carrier and takes the stage that the choice gives; the stage's platform then falls.
    Pilot pilot(client);
    // Flies until there is a carrier and its stage is above 0, with a limit of 60. The index below
    // rests on that stage, so the test stops here if it is not reached.
    ASSERT_TRUE(pilot.FlyUntil([&] { return gameplay->Carrier() && gameplay->Carrier()->CurrentStage() > 0; }, 60));
    pilot.Fly(2);
    const Ref<CarrierBehaviour> carrier = gameplay->Carrier();
    // Stages count from 1 and slots from 0: stage 1 reads slot 0, stage 3 reads slot 2. Stage 0
    // would turn into a huge index through the cast.
    const Ref<PlatformSlot> slot = carrier->Slots()[static_cast<size_t>(carrier->CurrentStage() - 1)];
    // Gives the scores view only while it is active in the hierarchy. One that exists but is
    // switched off counts as not shown, so the wait below does not end too early.
    const auto scores = [&] {
        const Ref<PlatformScoresView> view = client.GetWorld().FindComponent<PlatformScoresView>();
        return view && view->Node().IsActiveInHierarchy() ? view : nullptr;
    };
    ASSERT_TRUE(pilot.FlyUntil(
        [&] {
            // Runs again each time the condition is checked. Obstacles that are empty, dead or not
            // enabled are passed over, so one that becomes enabled later is killed on a later
            // check, until the scores appear.
            for (const Ref<ObstacleSlot>& obstacle : slot->Obstacles())
                if (obstacle && !obstacle->Dead() && obstacle->Enabled())
                    obstacle->Kill();
            return scores() != nullptr;
        },
        30));
    // The flight goes on for a moment so that the scores are well under way, and the pilot then
    // lifts before the shot.
    pilot.Fly(0.8f);
    pilot.Lift();
    Shot("tournament-platform-scores");
    // The battle is still running at this point, so it is ended before the client goes away.
    gameplay->AbortGame();
}

} // namespace
} // namespace corvane
