/*
 * Runs the joining side's battle against a partner's network manager and checks how the end of the
 * mission and the loss of the partner reach it. What the host sends goes through the relay double
 * to the guest, whose ReceivedEvent passes it on to the GameplayManager. Time stands still until
 * Run moves the manual clock and the world together, so a test acts, runs for a while and then
 * looks at Data and at the count of leaves.
 */
#include "base/manual_wall_clock.h"
#include "effects/kinds_fixture.h"
#include "game/app/container/app_container.h"
#include "game/battle/controller/gameplay_data.h"
#include "game/battle/gameplay_manager.h"
#include "game/battle/ships/ship.h"
#include "game/coop/network/battle_state_messages.h"
#include "game/coop/network/network_manager.h"
#include "game/coop/network/network_manager_config.h"
#include "game/foundation/dispatcher/main_thread.h"
#include "support/coop/fake_relay.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The battle of the joining side, with its network manager joined to the creator's through the relay double; the
// creator's side is its network manager alone, which sends what its battle would.
class CoopOverRelay : public KindsFixture {
protected:
    CoopOverRelay() {
        ResourceSystem::CreateSingleton<NetworkManagerConfig>();
        relay.Install();
        for (Ptr<NetworkManager>* manager : {&host, &guest}) {
            *manager = Make<NetworkManager>();
            (*manager)->Init(*container, {});
        }
        // The guest, not the host, becomes the service, because the battle under test is the
        // joining side's.
        AppController::Set(Service::Of<INetworkManager>(guest));
        Gameplay->Init(*container, Action(&owner, [] {}));
        guest->ReceivedEvent.Add(Gameplay.Get(), &GameplayManager::NetworkOnReceivedEvent);
        Gameplay->RemotePlayerLeaveEvent.Add(&owner, [this] { ++leaves; });
        Data->Coop = true;
        Data->State = GameplayState::Started;
        Data->FailExitTimeDelay = Data->CompleteExitTimeDelay = 100;
        Data->ShowDefaultExitMessages = false;
        Data->PlayerShip = Crewed({}, "own", {50, 50}, BodyLayer::LocalPlayer);
        Gameplay->SetData(Data);
        // Comes last, so that whatever arrives while the two sides connect finds the battle
        // subscribed and its data set.
        BothPlay();
    }
    ~CoopOverRelay() override {
        // The battle shuts down before the network managers that feed it.
        Gameplay->OnShutdown();
        host->OnShutdown();
        guest->OnShutdown();
        MainThread::Release();
    }

    // Wall clock and world advance by the same amount in each step, so waits measured on either
    // one agree. The margin of 1e-6 keeps a sum that falls short by rounding from costing an extra
    // step: 0.2 seconds at 0.05 are four steps of 50 milliseconds.
    void Run(double seconds, float step = 0.05f) {
        for (double spent = 0; spent < seconds - 1e-6; spent += step) {
            clock.Advance(TimeSpan::FromMilliseconds(step * 1000));
            TheWorld.Step(step);
        }
    }
    // Takes both sides through the same stages, with a run after each so that the messages can
    // cross the relay. The master opens room "R" before the guest enters it by the same name, and
    // both are ready before either plays.
    void BothPlay() {
        host->StartGame({.RoomName = "R", .IsMaster = true, .MaxPower = 10, .CurrentPower = 8});
        Run(0.2);
        guest->StartGame({.RoomName = "R", .IsMaster = false, .MaxPower = 10, .CurrentPower = 8});
        Run(0.2);
        host->SetReady();
        guest->SetReady();
        Run(0.2);
        host->Play();
        guest->Play();
        Run(0.2);
        // A fatal assertion needs a void function, so it stands here and not in the constructor.
        // If it fails, googletest skips the test's body.
        ASSERT_TRUE(guest->IsPlaying());
    }

    ManualWallClock clock{DateTime(2030, 1, 1)};
    FakeRelay relay;
    Ptr<AppContainer> container = Make<AppContainer>();
    Ptr<NetworkManager> host, guest;
    Ptr<GameplayData> Data = Make<GameplayData>();
    Object owner;
    int leaves = 0;
};

TEST_F(CoopOverRelay, TheEndOfTheMissionOnTheOtherSideEndsThisOneWithTheSameOutcome) {
    host->Send(EndMissionMessage(true, false, false));
    EXPECT_EQ(Data->State, GameplayState::Started) << "not before the relay delivers it";
    Run(0.2);
    EXPECT_EQ(Data->State, GameplayState::Completed);
    EXPECT_EQ(leaves, 0);
}

// The loss comes in two stages. Within half a second the status turns to RemoteConnectionLost with
// nothing announced; during the next 30 seconds the leave event fires once and the partner becomes
// a spectator, while the mission stays Started.
TEST_F(CoopOverRelay, APartnerWhoGoesIsAnnouncedOnceAndThePlayerFliesOnAlone) {
    host->Exit();
    Run(0.5);
    EXPECT_EQ(Data->CoopStatus, CoopStatus::RemoteConnectionLost) << "the partner may still come back";
    EXPECT_EQ(leaves, 0);
    Run(30);
    EXPECT_EQ(leaves, 1);
    EXPECT_TRUE(Data->IsRemoteSpectator);
    EXPECT_EQ(Data->State, GameplayState::Started);
    // The stand-in ship flies off this bare stage within the wait; the player's ship of the moment flies on.
    Data->PlayerShip = Crewed({}, "own again", {50, 50}, BodyLayer::LocalPlayer);
    Gameplay->CheckCoopPause();
    EXPECT_FALSE(Gameplay->IsCoopSleeping());
    // Alone, what the battle sends goes nowhere and nothing is announced again.
    Gameplay->CompleteMission(false, true, false);
    // Gives a second announcement time to show up before the leaves are counted again.
    Run(0.5);
    EXPECT_EQ(Data->State, GameplayState::Completed);
    EXPECT_EQ(leaves, 1);
}

} // namespace
} // namespace corvane
