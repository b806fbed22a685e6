#include "coop_pair/coop_flight.h"
#include "effects/kinds_fixture.h"
#include "game/ground/app/container/app_container.h"
#include "game/ground/app/time/tempo.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/controller/gameplay_minor_systems.h"
#include "game/model/battle/controller/gameplay_network.h"
#include "game/model/battle/effects/param_values_effect.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_spawn_data.h"
#include "game/model/coop/network/battle_state_messages.h"
#include "game/model/coop/network/network_manager_config.h"
#include "game/model/coop/network/network_transform.h"
#include "game/model/coop/network_id.h"
#include "game/model/mechanics/mechanic_config.h"
#include "support/coop/peer_link.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// One side of a co-op battle under way, its partner played by the test through the link.
class CoopPartner : public KindsFixture {
protected:
    CoopPartner() {
        AppController::Set(Service::Of<INetworkManager>(Link));
        Gameplay->Init(*Container, Action(&Owner, [] {}));
        Prepare(*Data);
        Gameplay->SetData(Data);
    }
    ~CoopPartner() override {
        Gameplay->OnShutdown();
        Tempo::Reset(false);
    }

    static void Prepare(GameplayData& data) {
        data.Coop = true;
        data.State = GameplayState::Started;
        data.CoopStatus = CoopStatus::NotSet;
        data.FailExitTimeDelay = data.CompleteExitTimeDelay = 100;
        data.ShowDefaultExitMessages = false;
    }

    void ExitDelay(float seconds) { Mechanics->CoopMissionExitDelay = seconds; }

    Ref<Ship> OwnShip() {
        Data->PlayerShip = Crewed({}, "own", {30, 50}, BodyLayer::LocalPlayer);
        return Data->PlayerShip;
    }
    // The partner's ship, as the network system announces it.
    Ref<Ship> PartnerArrives() {
        const Ref<Ship> ship = Crewed({}, "partner", {70, 50}, BodyLayer::RemotePlayer);
        Gameplay->RemotePlayerSpawned(ship, ShipSpawnData());
        return ship;
    }
    bool Sent(const MessageType& kind) const {
        return std::ranges::any_of(Link->Sent, [&](const auto& message) { return message->Type() == kind; });
    }

    Object Owner;
    Ptr<AppContainer> Container = Make<AppContainer>();
    Ptr<PeerLink> Link = Make<PeerLink>();
    Ptr<GameplayData> Data = Make<GameplayData>();
};

TEST_F(CoopPartner, ThePartnersDeathSleepsTheBattleAndItsRespawnWakesItAtFullSpeed) {
    // The local player is dead: the partner's ship alone keeps the battle going.
    Ref<Ship> partner = PartnerArrives();
    ASSERT_FALSE(Gameplay->IsCoopSleeping());
    partner->Body()->Kill(DamageReason::Damage);
    EXPECT_TRUE(Gameplay->IsCoopSleeping());
    EXPECT_FALSE(Data->RemotePlayerShip);
    Run(2.5f);
    EXPECT_NEAR(Time::Scale(), 0.1f, 1e-3f);

    partner = PartnerArrives();
    EXPECT_FALSE(Gameplay->IsCoopSleeping());
    Run(0.5f);
    ASSERT_GT(Time::Scale(), 0.2f);
    ASSERT_LT(Time::Scale(), 0.9f) << "half way through the wake-up";
    // Falling asleep again in the middle of the wake-up keeps the full speed as the one to return to.
    partner->Body()->Kill(DamageReason::Damage);
    Run(2.5f);
    EXPECT_NEAR(Time::Scale(), 0.1f, 1e-3f);
    PartnerArrives();
    Run(1.5f);
    EXPECT_NEAR(Time::Scale(), 1.0f, 1e-3f);
}

TEST_F(CoopPartner, TheLocalShipOrALeaveWarningDecidesAndACarrierRaidNeverSleeps) {
    const Ref<Ship> own = OwnShip();
    PartnerArrives();
    Link->RemoteLeaveWarningEvent();
    EXPECT_EQ(Data->CoopStatus, CoopStatus::RemoteConnectionLost);
    EXPECT_FALSE(Gameplay->IsCoopSleeping()) << "the local ship still flies";
    own->Body()->Kill(DamageReason::Damage);
    Data->PlayerShip = nullptr;
    Gameplay->CheckCoopPause();
    EXPECT_TRUE(Gameplay->IsCoopSleeping()) << "the partner is about to leave and the local ship is gone";
    Link->RemoteRestoreEvent();
    EXPECT_EQ(Data->CoopStatus, CoopStatus::NotSet);
    EXPECT_FALSE(Gameplay->IsCoopSleeping());
}

TEST_F(CoopPartner, APartnerWhoLeavesDuringPlayIsAnnouncedOnceAndThePlayerFliesOnAlone) {
    const Ref<Ship> own = OwnShip();
    own->SetNormalization(0.5f);
    const Ref<Ship> partner = PartnerArrives();
    int leaves = 0;
    Gameplay->RemotePlayerLeaveEvent.Add(&Owner, [&leaves] { ++leaves; });

    Link->LeaveEvent(true);
    EXPECT_EQ(leaves, 0) << "the local player's own leave";
    Link->RemoteConnected = false;
    Link->LeaveEvent(false);
    Link->LeaveEvent(false);
    EXPECT_EQ(leaves, 1);
    EXPECT_TRUE(Data->IsRemoteSpectator);
    EXPECT_TRUE(Data->IsRemotePlayerDead());
    EXPECT_FLOAT_EQ(own->Normalization(), 1);
    EXPECT_EQ(Data->State, GameplayState::Started);
    EXPECT_FALSE(Gameplay->IsCoopSleeping());
    EXPECT_FALSE(Data->IsSpectator);
}

TEST_F(CoopPartner, TheEndReachedOnOneSideEndsTheOtherWithTheSameOutcome) {
    struct Case {
        const char* Name;
        std::function<void(GameplayManager&)> End;
        // The other side still flies, else it watches.
        bool OtherFlies;
        GameplayState Other;
        CoopStatus OtherStatus;
    };
    // A side ended by its partner ends as one that leaves early.
    const std::vector<Case> cases{
        {"the stage's end", [](GameplayManager& g) { g.CompleteMission(false, true, false); }, true,
         GameplayState::Completed, CoopStatus::Quit},
        {"a fail while the other watches", [](GameplayManager& g) { g.MissionFail(false, true, false); }, false,
         GameplayState::Failed, CoopStatus::Quit},
        {"an early exit", [](GameplayManager& g) { g.MissionFail(true, true, false); }, true, GameplayState::Started,
         CoopStatus::RemoteQuit},
        {"a raid's own end", [](GameplayManager& g) { g.CompleteMission(false, true, true); }, true,
         GameplayState::Started, CoopStatus::NotSet},
    };
    for (const Case& c : cases) {
        const Ptr<GameplayData> data = Make<GameplayData>();
        Prepare(*data);
        Gameplay->SetData(data);
        Data = data;
        OwnShip();
        Link->Sent.clear();
        c.End(*Gameplay);
        ASSERT_TRUE(Sent(MessageType::EndMissionMessage)) << c.Name;

        // The partner's side, with its own battle.
        const Ptr<GameplayManager> other = Make<GameplayManager>();
        const Ptr<GameplayData> otherData = Make<GameplayData>();
        Prepare(*otherData);
        other->SetData(otherData);
        if (c.OtherFlies)
            otherData->PlayerShip = Crewed({}, "other", {50, 20}, BodyLayer::LocalPlayer);
        else
            otherData->IsSpectator = true;
        const auto messages = std::move(Link->Sent);
        Link->Sent.clear();
        for (const auto& message : messages)
            other->NetworkOnReceivedEvent(*message);
        EXPECT_EQ(otherData->State, c.Other) << c.Name;
        EXPECT_EQ(otherData->CoopStatus, c.OtherStatus) << c.Name;
        if (c.Other != GameplayState::Started)
            EXPECT_EQ(otherData->State, data->State) << c.Name;
        other->AbortGame();
    }
}

// Each side flies its own copy of every enemy: a copy may leave this screen after the partner has killed the enemy,
// before or after the kill comes over. Only what escaped and was not destroyed after all counts towards the limit.
TEST_F(CoopPartner, AnEscapedEnemyThatWasDestroyedAfterAllDoesNotFailTheBattle) {
    OwnShip();
    Data->OffScreenShipsLimit = 3;
    std::vector<int32_t> told;
    Data->OffscreenShipsChangeEvent.Add(&Owner, [&](int32_t count) { told.push_back(count); });
    const auto escaped = [&](std::vector<uint64_t> ids) {
        Gameplay->NetworkOnReceivedEvent(*PeerLink::Decoded(OffScreenShipsSyncMessage(ids)));
    };
    Link->Destroyed = {12};
    escaped({11, 12, 13});
    EXPECT_EQ(Data->OffscreenShipsCount(), 2);
    EXPECT_EQ(Data->State, GameplayState::Started) << "enemy 12 was killed here before its copy there escaped";
    Link->Destroyed.insert(13);
    EXPECT_EQ(Data->OffscreenShipsCount(), 1) << "enemy 13's kill came after its escape";
    escaped({11, 12, 13, 14});
    EXPECT_EQ(Data->State, GameplayState::Started);
    escaped({15});
    EXPECT_EQ(Data->OffscreenShipsCount(), 3);
    EXPECT_EQ(Data->State, GameplayState::Failed) << "three escaped and lived";
    EXPECT_EQ(told, (std::vector<int32_t>{2, 2, 3})) << "the count told is the one that counts";
}

TEST_F(CoopPartner, TwoDeadSpectatorsEndTheBattleAfterTheExitDelayOfSlowedTime) {
    ExitDelay(1);
    // The local player gave up while the partner flew on; then the partner died and watches too.
    Gameplay->StartSpectator();
    EXPECT_TRUE(Data->IsSpectator);
    EXPECT_TRUE(Sent(MessageType::SpectatorChangeMessage));
    EXPECT_TRUE(Gameplay->IsCoopSleeping());
    Gameplay->NetworkOnReceivedEvent(SpectatorChangeMessage(true));
    EXPECT_TRUE(Data->IsRemoteSpectator);

    // A second of slowed time takes longer than a second.
    Run(1.2f);
    EXPECT_EQ(Data->State, GameplayState::Started);
    Run(1.5f);
    EXPECT_EQ(Data->State, GameplayState::Failed);
    // The exit delay runs awake.
    EXPECT_FALSE(Gameplay->IsCoopSleeping());
    Run(1.5f);
    EXPECT_NEAR(Time::Scale(), 1.0f, 1e-3f);
}

TEST_F(CoopPartner, ASpectatorThatComesBackBeforeTheDelayKeepsTheBattleGoing) {
    ExitDelay(1);
    Gameplay->StartSpectator();
    Gameplay->NetworkOnReceivedEvent(SpectatorChangeMessage(true));
    Data->IsSpectator = false; // A resurrection by the partner.
    Run(4);
    EXPECT_EQ(Data->State, GameplayState::Started);
}

TEST_F(CoopPartner, CountersFromThePartnerOnlyRaiseTheLocalOnes) {
    const Ref<IGameplayScoreSystem> score = Context->Score();
    ASSERT_TRUE(score);
    score->SetPickupItemsCount(5);
    Gameplay->NetworkOnReceivedEvent(PickupItemSyncMessage(3));
    EXPECT_EQ(score->PickupItemsCount(), 5);
    Gameplay->NetworkOnReceivedEvent(PickupItemSyncMessage(8));
    EXPECT_EQ(score->PickupItemsCount(), 8);

    std::vector<int32_t> emojis;
    Gameplay->EmojiEvent.Add(&Owner, [&emojis](int32_t id) { emojis.push_back(id); });
    Gameplay->NetworkOnReceivedEvent(EmojiMessage(4));
    EXPECT_EQ(emojis, std::vector<int32_t>{4});
}

TEST_F(CoopPartner, APartnerAsStrongAsThisSideLeavesTheShipAsItIs) {
    Gameplay->CurrentPower = 3000;
    const SetupMessage weaker(500, 545);
    const SetupMessage stronger(2500, 3000);
    Gameplay->OnPlayerEvent(&stronger);
    EXPECT_FLOAT_EQ(Gameplay->CoopNormalization(), 1);
    Gameplay->OnPlayerEvent(&weaker);
    EXPECT_GT(Gameplay->CoopNormalization(), 0);
    EXPECT_LT(Gameplay->CoopNormalization(), 1);
    // The partner's ship takes the factor to the local one.
    const Ref<Ship> own = OwnShip();
    PartnerArrives();
    EXPECT_FLOAT_EQ(own->Normalization(), Gameplay->CoopNormalization());
}

// A flight whose ship is to outlast the battle, as the bench's co-op pilots fly at Hard: the game works the ship's
// values out again when it takes a power or when the partner comes, and its hit points are then its own again, so that
// a ship raised once dies to what it meets later. Raised again in the next frame it outlasts it.
TEST_F(CoopPartner, AShipThatOutlastsTheBattleIsRaisedAgainAfterEachChangeOfItsValues) {
    const Ptr<ParamValuesEffectConfig> damageUp = Record<ParamValuesEffectConfig>(EffectType::TimeLimited, 4);
    damageUp->Mult.DamageMultiplier = 0.2f;
    const Ptr<BonusConfig> power = Bonus({damageUp});
    const struct {
        const char* Name;
        std::function<void(Ship&)> Change;
    } changes[] = {
        {"a power taken", [&](Ship& ship) { ship.BonusHolder()->Add(power, SlotKind::None); }},
        {"the partner's arrival", [&](Ship&) { PartnerArrives(); }},
    };
    for (const auto& change : changes) {
        const Ref<Ship> own = OwnShip();
        Data->OffScreenShipsLimit = 6;
        const float ownHitpoints = own->Body()->HitpointsMax();
        CoopFlight::Outlast(*Data);
        ASSERT_GE(own->Body()->HitpointsMax(), 1e9f) << change.Name;
        change.Change(*own);
        EXPECT_FLOAT_EQ(own->Body()->HitpointsMax(), ownHitpoints) << change.Name << ": the ship's own again";

        CoopFlight::Outlast(*Data);
        own->Body()->ApplyDamage({DamageType::Base, 100 * ownHitpoints}, Vector2::Zero, false, DamageReason::Damage,
                                 nullptr);
        EXPECT_FALSE(own->Body()->IsDead()) << change.Name;
        EXPECT_EQ(Data->OffScreenShipsLimit, 0) << change.Name;
    }
}

// The side that gets ready last can hear its partner's ship come in before the battle's systems start, and the
// starter knows no preset of its partner's: the debriefing still shows the ship that the partner flew.
TEST_F(CoopPartner, APartnerWhoArrivesBeforeTheSystemsStartIsStillTheRemoteShip) {
    const Ref<Ship> early = PartnerArrives();
    ASSERT_TRUE(early->Data());
    GameplaySocial social;
    social.Init(*Context);
    ASSERT_FALSE(social.RemoteShip()) << "no preset of the partner's";
    social.Start();
    EXPECT_EQ(social.RemoteShip(), early->Data());

    // One that arrives after the start is taken as before, and only the first.
    GameplaySocial later;
    Data->RemotePlayerShip = nullptr;
    later.Init(*Context);
    later.Start();
    const Ref<Ship> partner = PartnerArrives();
    ASSERT_NE(partner->Data(), early->Data());
    EXPECT_EQ(later.RemoteShip(), partner->Data());
    PartnerArrives();
    EXPECT_EQ(later.RemoteShip(), partner->Data());
    later.Dispose();
}

// The network system turns what the partner spawned into this side's view of it.
class RemoteShips : public CoopPartner {
protected:
    RemoteShips() {
        ResourceSystem::CreateSingleton<NetworkManagerConfig>();
        ShipConfig = ResourceSystem::Create<corvane::ShipConfig>("Ships/Partner", 77);
        ShipConfig->StatGroup = Config->StatGroup;
        ShipConfig->ItemRankInfo = Config->ItemRankInfo;
        Network->Init(*Context);
    }
    ~RemoteShips() override { Network->Dispose(); }

    Ref<Ship> Arrives(BodyLayer layer, std::optional<std::vector<uint8_t>> bytes = {}) {
        const Ref<Ship> ship = MakeShip({}, "from the partner", {50, 50}, [](SceneObject& node) {
            node.AddComponent<EffectHolder>();
            node.AddComponent<BonusHolder>();
            node.AddComponent<NetworkId>()->SetObjectId(41);
            node.AddComponent<NetworkTransform>();
        });
        ShipConfigLink link;
        link = ShipConfig;
        SetField(*ship, "Config", link);
        if (!bytes) {
            ShipSpawnData data = Spawned(layer);
            data.PlayerType = PlayerType::Local;
            data.ShipConfigId = ConfigId<corvane::ShipConfig>(77);
            const Bytes encoded = data.ToArray();
            bytes = std::vector<uint8_t>(encoded.begin(), encoded.end());
        }
        Link->RemoteObjectPreSpawnEvent(&ship->Node(), bytes);
        return ship;
    }

    Ptr<corvane::ShipConfig> ShipConfig;
    Ptr<GameplayNetwork> Network = Make<GameplayNetwork>();
};

TEST_F(RemoteShips, ThePartnersOwnShipBecomesItsRemoteShipHereOnce) {
    int spawns = 0;
    Gameplay->RemotePlayerSpawnEvent.Add(&Owner, [&spawns](const Ref<Ship>&) { ++spawns; });
    const Ref<Ship> ship = Arrives(BodyLayer::LocalPlayer);
    EXPECT_EQ(spawns, 1);
    EXPECT_EQ(Data->RemotePlayerShip, ship);
    EXPECT_EQ(ship->PlayerType, PlayerType::Remote);
    EXPECT_EQ(Bonuses(ship)->WorkType(), BonusHolder::Type::Receiver);
    EXPECT_TRUE(ship->Node().GetComponent<NetworkTransform>()->IsRemote());
    ASSERT_TRUE(ship->Preset());
    EXPECT_EQ(Context->Social()->RemoteShipConfigIds(),
              std::vector<ConfigId<corvane::ShipConfig>>{ConfigId<corvane::ShipConfig>(77)});
    EXPECT_EQ(Gameplay->GetResult()->RemoteShip(), ship->Data()) << "the debriefing shows the partner's ship";

    // A drone of the partner's is a remote ship too, but not the partner's own.
    const Ref<Ship> drone = Arrives(BodyLayer::LocalPlayerDrone);
    EXPECT_EQ(spawns, 1);
    EXPECT_EQ(Data->RemotePlayerShip, ship);
    EXPECT_EQ(Bonuses(drone)->WorkType(), BonusHolder::Type::Normal);
    EXPECT_EQ(drone->Body()->BodyLayerDefault, BodyLayer::RemotePlayerDrone);
}

TEST_F(RemoteShips, SpawnBytesThatDoNotReadLeaveTheShipAlone) {
    Logs.Allow("does not read");
    int spawns = 0;
    Gameplay->RemotePlayerSpawnEvent.Add(&Owner, [&spawns](const Ref<Ship>&) { ++spawns; });
    const Ref<Ship> ship = Arrives(BodyLayer::LocalPlayer, std::vector<uint8_t>{0xff, 0x01});
    EXPECT_EQ(spawns, 0);
    EXPECT_FALSE(Data->RemotePlayerShip);
}

} // namespace
} // namespace corvane
