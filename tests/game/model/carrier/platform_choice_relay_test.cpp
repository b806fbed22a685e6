#include "base/manual_wall_clock.h"
#include "game/ground/app/container/app_container.h"
#include "game/ground/foundation/dispatcher/main_thread.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/effects/kinds_fixture.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/carrier/battle/carrier_behaviour.h"
#include "game/model/carrier/choice_board.h"
#include "game/model/carrier/slots/platform_slot.h"
#include "game/model/coop/network/battle_state_messages.h"
#include "game/model/coop/network/network_manager.h"
#include "game/model/coop/network/network_manager_config.h"
#include "game/presentation/kit/widgets/buttons/check_slider.h"
#include "game/presentation/screens/battle/carrier/gameplay_carrier_ui.h"
#include "support/coop/fake_relay.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The partner's side of a co-operative raid on three platforms, with its network manager joined to the host's through
// the relay double. The host's side is its network manager alone, which sends the order that the host's choice fixed,
// as the host's battle does.
class PartnersChoice : public KindsFixture {
protected:
    PartnersChoice() {
        ResourceSystem::CreateSingleton<NetworkManagerConfig>();
        relay.Install();
        for (Ptr<NetworkManager>* manager : {&host, &partner}) {
            *manager = Make<NetworkManager>();
            (*manager)->Init(*container, {});
        }
        AppController::Set(Service::Of<INetworkManager>(partner));
        Gameplay->Init(*container, Action(&owner, [] {}));
        partner->ReceivedEvent.Add(Gameplay.Get(), &GameplayManager::NetworkOnReceivedEvent);

        Context->Dispose();
        Context = Make<GameplayContext>(RaidOnThreePlatforms(),
                                        std::vector<Ptr<IGameplaySystem>>{
                                            Ptr<IGameplaySystem>(static_cast<IGameplayQuestSystem*>(StandIns.Get()))});
        Gameplay->SetContext(Context);
        Context->Start();
        Data->Coop = true;
        Data->State = GameplayState::Started;
        Data->ShowDefaultExitMessages = false;
        Data->PlayerShip = Crewed({}, "own", {50, 50}, BodyLayer::LocalPlayer);
        Data->PlatformData = {{.PlatformIndex = 0}, {.PlatformIndex = 1}, {.PlatformIndex = 2}};
        Gameplay->SetData(Data);
        BothPlay();

        const ChoiceBoard board;
        carrier = board.carrier;
        panel = board.panel;
        ui = board.ui;
    }
    ~PartnersChoice() override {
        Gameplay->OnShutdown();
        host->OnShutdown();
        partner->OnShutdown();
        MainThread::Release();
    }

    void Wait(double seconds, float step = 0.05f) {
        for (double spent = 0; spent < seconds - 1e-6; spent += step) {
            clock.Advance(TimeSpan::FromMilliseconds(step * 1000));
            TheWorld.Step(step);
        }
    }
    void BothPlay() {
        host->StartGame({.RoomName = "R", .IsMaster = true, .MaxPower = 10, .CurrentPower = 8});
        Wait(0.2);
        partner->StartGame({.RoomName = "R", .IsMaster = false, .MaxPower = 10, .CurrentPower = 8});
        Wait(0.2);
        host->SetReady();
        partner->SetReady();
        Wait(0.2);
        host->Play();
        partner->Play();
        Wait(0.2);
        ASSERT_TRUE(partner->IsPlaying());
    }
    int32_t Attacked() const {
        const PlatformInfo* current = Gameplay->Data()->CurrentPlatformData();
        return current ? current->PlatformIndex : -1;
    }

    ManualWallClock clock{DateTime(2030, 1, 1)};
    FakeRelay relay;
    Ptr<AppContainer> container = Make<AppContainer>();
    Ptr<NetworkManager> host, partner;
    Ptr<GameplayData> Data = Make<GameplayData>();
    Object owner;
    Ref<CarrierBehaviour> carrier;
    Ref<SceneObject> panel;
    Ref<GameplayCarrierUI> ui;
};

// The partner waits with the panel shown while the host chooses, even past the choosing time, and takes the host's
// order as it comes through the relay: the same order, with its first platform attacked.
TEST_F(PartnersChoice, ThePartnerWaitsForTheHostsOrderAndTakesTheSameOne) {
    ASSERT_FALSE(ui->IsHost());
    Gameplay->ShowNeutralCarrierPosition(carrier);
    EXPECT_TRUE(ui->Showed());
    Wait(3);
    EXPECT_FALSE(ui->Stages()) << "the partner does not choose when the time runs out";
    EXPECT_TRUE(panel->IsActive());

    host->Send(CarrierPlatformChoosedMessage({1, 2, 0}));
    EXPECT_FALSE(ui->Stages()) << "not before the relay delivers it";
    Wait(0.3);
    ASSERT_TRUE(ui->Stages());
    EXPECT_EQ(*ui->Stages(), (std::vector<int32_t>{1, 2, 0}));
    // Once the chosen marker has blinked.
    Wait(1.5);
    EXPECT_EQ(Attacked(), 1);
    EXPECT_FALSE(panel->IsActive());
}

// The host's own choice panel fixes the order, as its countdown does when the time runs out, and its battle sends it:
// the partner attacks in that very order.
TEST_F(PartnersChoice, TheOrderThatTheHostsChoiceFixedIsTheOneThePartnerTakes) {
    Gameplay->ShowNeutralCarrierPosition(carrier);
    ASSERT_FALSE(ui->IsHost());

    // The host's side, on the host's network manager for the length of its choice.
    AppController::Set(Service::Of<INetworkManager>(host));
    const Ref<SceneObject> hostHud = SceneObject::Create("host hud");
    hostHud->SetActive(false);
    const Ref<GameplayCarrierUI> hostUi = hostHud->AddComponent<GameplayCarrierUI>();
    hostHud->SetActive(true);
    ASSERT_TRUE(hostUi->IsHost());
    hostUi->OnStageSelect(-1);
    AppController::Set(Service::Of<INetworkManager>(partner));
    ASSERT_TRUE(hostUi->Stages());
    ASSERT_EQ(hostUi->Stages()->size(), 3u);

    Wait(0.3);
    ASSERT_TRUE(ui->Stages()) << "the host's order came through the relay";
    EXPECT_EQ(*ui->Stages(), *hostUi->Stages());
    Wait(1.5);
    EXPECT_EQ(Attacked(), hostUi->Stages()->front());
}

} // namespace
} // namespace corvane
