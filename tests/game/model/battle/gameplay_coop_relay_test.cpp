#include "base/manual_wall_clock.h"
#include "effects/kinds_fixture.h"
#include "game/ground/app/container/app_container.h"
#include "game/ground/foundation/dispatcher/main_thread.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/coop/network/battle_state_messages.h"
#include "game/model/coop/network/network_manager.h"
#include "game/model/coop/network/network_manager_config.h"
#include "game/model/coop/network/network_transform.h"
#include "game/model/coop/network/object_messages.h"
#include "game/model/coop/network_id.h"
#include "support/coop/fake_relay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>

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
        BothPlay();
    }
    ~CoopOverRelay() override {
        Gameplay->OnShutdown();
        host->OnShutdown();
        guest->OnShutdown();
        MainThread::Release();
    }

    void Run(double seconds, float step = 0.05f) {
        for (double spent = 0; spent < seconds - 1e-6; spent += step) {
            clock.Advance(TimeSpan::FromMilliseconds(step * 1000));
            TheWorld.Step(step);
        }
    }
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
    Run(0.5);
    EXPECT_EQ(Data->State, GameplayState::Completed);
    EXPECT_EQ(leaves, 1);
}

// The local side of a battle whose partner's link stalls for seconds and is then cut. Each frame the local ship is put
// where the finger is, and the partner keeps sending its ship's place; the frames are timed on the real clock.
class StalledLink : public CoopOverRelay {
protected:
    static constexpr uint64_t OwnId = 1001;
    static constexpr uint64_t PartnerId = 2001;

    StalledLink() {
        own = Networked(Data->PlayerShip, OwnId, false);
        partner = Networked(Crewed({}, "partner", {50, 30}, BodyLayer::RemotePlayer), PartnerId, true);
    }

    static Ref<NetworkTransform> Networked(const Ref<Ship>& ship, uint64_t id, bool remote) {
        ship->Node().AddComponent<NetworkId>()->SetObjectId(id);
        const Ref<NetworkTransform> transform = ship->Node().AddComponent<NetworkTransform>();
        transform->SetIsRemote(remote);
        return transform;
    }

    // Seconds of frames, each one's real time added to `times`; fails on the first frame whose end does not find the
    // local ship at the finger or that made no position message of it.
    void Fly(double seconds, std::vector<double>& times) {
        for (double spent = 0; spent < seconds - 1e-6; spent += Frame) {
            angle += 0.2f;
            const Vector3 finger(50 + 20 * std::cos(angle), 50 + 20 * std::sin(angle), own->Node().Position().z);
            own->Node().SetPosition(finger);
            host->Send(FastUpdatePositionMessage(PartnerId, {static_cast<int32_t>(spent * 10) % 256, 40}, false));
            clock.Advance(TimeSpan::FromMilliseconds(Frame * 1000));
            const auto start = std::chrono::steady_clock::now();
            TheWorld.Step(Frame);
            times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            ASSERT_EQ(own->Node().Position(), finger) << "at " << spent << " s";
            ASSERT_TRUE(own->Updated) << "no position message of the local ship at " << spent << " s";
        }
    }

    static double Median(std::vector<double> values) {
        std::ranges::sort(values);
        return values[values.size() / 2];
    }

    static constexpr float Frame = 0.05f;
    Ref<NetworkTransform> own, partner;
    float angle = 0;
};

TEST_F(StalledLink, TheLocalShipFollowsTheFingerOnEveryFrameAndNoFrameSlowsWhileTheLinkStallsAndIsCut) {
    std::vector<double> linked, stalled, cut;
    Fly(2, linked);
    if (HasFatalFailure())
        return;
    ASSERT_NE(partner->Node().Position().XY(), Vector2(50, 30)) << "the partner's ship followed its messages";

    relay.Holds = true;
    const size_t sentBefore = relay.Clients()[1]->Sent.size();
    Fly(4, stalled);
    if (HasFatalFailure())
        return;
    EXPECT_GT(relay.HeldCount(), 0);
    EXPECT_GT(relay.Clients()[1]->Sent.size(), sentBefore + 40) << "the local side keeps sending without answers";
    EXPECT_NE(Data->CoopStatus, CoopStatus::RemoteConnectionLost) << "a stall within the silence limit is no loss";

    Logs.Allow("[NM] Disconnect DisconnectedCause Timeout"); // The partner's own side, which the cut ends.
    relay.Clients()[0]->Drop(RelayDisconnectCause::Timeout);
    Fly(4, cut);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(Data->CoopStatus, CoopStatus::RemoteConnectionLost);
    EXPECT_EQ(Data->State, GameplayState::Started);

    // Generous against a loaded machine, and far below any wait for the network.
    const double usual = Median(linked);
    for (const std::vector<double>* times : {&stalled, &cut}) {
        EXPECT_LT(Median(*times), 3 * usual + 0.002);
        EXPECT_LT(*std::ranges::max_element(*times), 0.25);
    }
}

} // namespace
} // namespace corvane
