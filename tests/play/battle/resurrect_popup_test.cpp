/*
 * Checks when the resurrection offer opens after the player's ship dies and what the battle
 * reports when nobody answers it. The fixture boots a client and starts the first story flight;
 * the tests kill the ship, run the client's time and watch the offer, the battle's state and the
 * logged completion request. The request is read once the client is back in the lobby.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "support/client/battle_flight.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The first story flight of a new account, whose Easy complexity offers resurrections.
class ResurrectPopup : public testing::Test, public Object {
protected:
    ResurrectPopup() {
        Client.Boot();
        Gameplay = AppController::Gameplay();
        FlyStory(Client, *this);
    }

    // The offer is recognised by its node's name among the opened windows. That list belongs to
    // the concrete WindowManager, hence the cast, and empty entries are skipped.
    static bool PopupOpen() {
        for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
            if (window && window->Node().Name().find("resurrect_window") != std::string::npos)
                return true;
        return false;
    }
    void KillTheShip() {
        const Ref<Ship> ship = Gameplay->Data()->PlayerShip;
        ASSERT_TRUE(ship && ship->Body());
        ship->Body()->Kill(DamageReason::Damage);
    }
    // Gives None when the battle has no data, so a wait can go on reading it while the battle is
    // taken down.
    GameplayState State() const { return Gameplay->Data() ? Gameplay->Data()->State : GameplayState::None; }
    void WaitForTheLobby() {
        Client.WaitUntil([&] {
            // The lobby may be the current scene while the loading screen still covers it, so both
            // are waited for.
            return AppController::Scene()->SceneId() == SceneManagerConfig::Instance()->LobbyScene.Id() &&
                   !AppController::Loading()->Active();
        });
        Client.Run(1);
    }

    ClientDriver Client;
    Ref<GameplayManager> Gameplay;
};

TEST_F(ResurrectPopup, OpensASecondAfterADeathAndItsCountdownRunningOutSendsADefeatWithoutRewards) {
    KillTheShip();
    // The two runs end at 0.9 and 1.1 seconds after the death, on either side of the one-second
    // delay.
    Client.Run(0.9f);
    EXPECT_FALSE(PopupOpen());
    Client.Run(0.2f);
    EXPECT_TRUE(PopupOpen());
    EXPECT_EQ(State(), GameplayState::Started);

    // Nothing is pressed, so the state can change only by the countdown running out. Until then
    // the battle counts as started.
    Client.WaitUntil([&] { return State() != GameplayState::Started; }, 30);
    EXPECT_EQ(State(), GameplayState::Failed);
    WaitForTheLobby();
    const std::string request = Client.Lines.Last("(CompleteMissionRequest){");
    EXPECT_NE(request.find("isVictory=False"), std::string::npos) << request;
    EXPECT_NE(request.find("rewards=[]"), std::string::npos) << request;
}

TEST_F(ResurrectPopup, ADeathDuringTheExitDelayOpensNothing) {
    // The battle is already won but not yet left, which is the time in which the death must have
    // no effect.
    Gameplay->CompleteMission(false, true, false);
    ASSERT_EQ(State(), GameplayState::Completed);
    KillTheShip();
    // Twice the usual delay, so an offer that was merely late would show up too.
    Client.Run(2);
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(State(), GameplayState::Completed);
    WaitForTheLobby();
    // The later death does not turn the reported victory into a defeat.
    EXPECT_NE(Client.Lines.Last("(CompleteMissionRequest){").find("isVictory=True"), std::string::npos);
}

} // namespace
} // namespace corvane
