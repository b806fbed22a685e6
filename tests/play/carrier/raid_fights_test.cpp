#include "engine/graphics/renderers/renderer.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/events/carrier_events.h"
#include "game/ground/connection/requests/carrier_requests.h"
#include "game/ground/connection/requests/mission_requests.h"
#include "game/ground/connection/serialization/json_view.h"
#include "game/ground/connection/serialization/wire_fields.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/effects/effect_config.h"
#include "game/model/battle/effects/effect_holder.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/carrier/battle/carrier_behaviour.h"
#include "game/model/carrier/battle_log_manager.h"
#include "game/model/carrier/devices/obstacle_config.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/carrier/slots/obstacle_slot.h"
#include "game/model/carrier/slots/platform_slot.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "local_server/carrier/carrier.h"
#include "local_server/carrier/raids.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/social/rivals.h"
#include "local_server/store/account_store.h"
#include "play/carrier/raid_fixture.h"
#include "support/client/client_driver.h"
#include "support/client/pilot.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace corvane {
namespace {

ResourceId IdOf(std::string_view name) {
    return ResourceId(ConfigUtils::IdOf(name));
}

// Raids that the pilot flies to their end: against a rival's full carrier and against the player's own.
class RaidFights : public testing::Test {
protected:
    RaidFights() {
        client.Boot();
        battle = AppController::Gameplay();
    }

    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }

    int32_t CoinsOnServer() {
        int32_t coins = -1;
        client.Server().Change(Uid(), [&](Turn& turn) { coins = Wallet::Count(turn, IdOf("currencies/Coins")); });
        return coins;
    }

    bool Fighting() const { return battle->Data() && battle->Data()->State == GameplayState::Started; }

    Ref<CarrierBehaviour> WaitForTheCarrier() {
        client.WaitUntil([&] { return Fighting() && battle->Carrier(); });
        return battle->Carrier();
    }

    // A practice attack on the player's own platforms as the stages lay them out.
    void Practice(std::vector<std::optional<CarrierStageData>> stages) {
        std::optional<uint64_t> flight;
        AppController::Server()->SelfAttack(std::move(stages), {&owner, [&](uint64_t id) { flight = id; }});
        client.WaitUntil([&] { return flight.has_value(); });
        ASSERT_NE(*flight, 0u);
    }

    // What the client last sent as the end of a battle.
    boost::json::object LastResultSent() const {
        const std::string line = client.Lines.Last("\"request\":\"CompleteMissionRequest\",\"requestId\"");
        const size_t json = line.find('{');
        if (json == std::string::npos)
            return {};
        return boost::json::parse(line.substr(json)).as_object().at("result").as_object();
    }

    // Owns the test's listeners.
    Object owner;
    ClientDriver client;
    Ref<GameplayManager> battle;
};

bool IsReactor(const Ref<ObstacleSlot>& obstacle) {
    return obstacle && obstacle->Config() && obstacle->Config()->ShortName() == "PlatformReactor";
}

size_t LiveTurrets(PlatformSlot& slot) {
    return static_cast<size_t>(std::ranges::count_if(slot.Obstacles(), [](const Ref<ObstacleSlot>& obstacle) {
        return obstacle && obstacle->Config() && obstacle->Config()->ShortName() == "TurretMount" && !obstacle->Dead();
    }));
}

// Vega raids the player, whose core has grown to the level of Vega's full carrier, and who takes revenge on it: the
// pilot destroys every turret and platform, the battle counts each turret it destroys, the server pays the three
// platforms once however often the result comes, and Vega's logs, which its next login sends, hold the raid.
TEST_F(RaidFights, ARevengeOnARivalsFullCarrierIsFoughtToTheEndPaidOnceAndLoggedForTheRival) {
    int32_t vega = 0;
    client.Server().Change(Uid(), [&](Turn& turn) {
        turn.Me().Player().CoreLevel = Rivals::CarrierCoreLevel;
        turn.Me().PushPlayer();
        Raids::Raid(turn, 6);
        vega = Rivals::Find(turn, Rivals::Names[0]);
    });
    client.WaitUntil([&] { return AppController::BattleLogs()->Defences().size() == 1; });
    const Ptr<PVPDefenceLogMission> defence = AppController::BattleLogs()->Defences().front();
    const int32_t coins = CoinsOnServer();

    std::optional<bool> started;
    AppController::Mode()->StartRevengeMission({.Mode = ConfigId<ModeConfig>(IdOf("carrier_modes/Revenge").Id),
                                                .Point = 1,
                                                .Complexity = MissionComplexity::Easy},
                                               static_cast<uint64_t>(defence->FlightId),
                                               {&owner, [&](bool ok, uint64_t) { started = ok; }});
    client.WaitUntil([&] { return started.has_value(); });
    ASSERT_TRUE(*started);
    const Ref<CarrierBehaviour> carrier = WaitForTheCarrier();
    ASSERT_TRUE(carrier->Descriptor());
    const std::vector<PlatformDescriptor> platforms = OrEmpty(carrier->Descriptor()->Platforms);
    ASSERT_EQ(platforms.size(), 3u) << "the rival flies every sample platform";
    std::set<uint32_t> kinds;
    size_t turrets = 0;
    for (const PlatformDescriptor& platform : platforms)
        for (const ResourceId& turret : OrEmpty(platform.Turrets)) {
            kinds.insert(turret.Id);
            ++turrets;
        }
    EXPECT_EQ(turrets, 10u);
    EXPECT_EQ(kinds.size(), 4u) << "four kinds of turret";

    std::set<const Body*> downed;
    int deaths = 0;
    battle->TurretDeadEvent.Add(&owner, [&](Body& turret, DamageReason reason) {
        ++deaths;
        EXPECT_EQ(reason, DamageReason::Damage) << "shot down";
        downed.insert(&turret);
    });
    // The pilot takes on first the platform that it can clear soonest, as a player offered the choice would. Left to
    // the countdown, the first falls at random, and the middle one's four heavier turrets outlast the first minute of
    // a ship that was never upgraded: a lost raid, whatever the pilot does.
    const int32_t first = RaidFixture::TapTheWeakestMarker(client, *carrier);
    ASSERT_EQ(first, 0) << "the nearest platform, with three of the lightest turrets";
    client.WaitUntil([&] { return carrier->CurrentStage() == first + 1; }, 20);
    Pilot pilot(client);
    ASSERT_TRUE(pilot.FlyUntil([&] { return !Fighting(); }, 400)) << "the raid ends";
    ASSERT_EQ(battle->Data()->State, GameplayState::Completed) << "the carrier fell before its time ran out";
    EXPECT_EQ(deaths, 10) << "each turret counted once";
    EXPECT_EQ(downed.size(), 10u);
    for (const PlatformInfo& record : battle->Data()->PlatformData) {
        EXPECT_TRUE(record.Completed) << "stage " << record.PlatformIndex;
        EXPECT_EQ(record.TurretCount, static_cast<int32_t>(OrEmpty(platforms[record.PlatformIndex].Turrets).size()));
    }

    // The result reaches the server and the revenge comes back, with the loot of three platforms.
    client.WaitUntil([&] { return AppController::BattleLogs()->Defences().front()->Revenged; }, 60);
    const int32_t loot = CoinsOnServer() - coins;
    EXPECT_EQ(loot, 150) << "three platforms of three";
    const boost::json::object sent = LastResultSent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.at("isVictory"), true);

    // Sent again, as a client that lost the answer would: refused, and nothing more is paid.
    std::optional<StatusCode> again;
    auto resent = Make<CompleteMissionRequest>(
        FromPlainJson<MissionResultData>(boost::json::serialize(sent)),
        CompleteMissionRequest::Reply(&owner,
                                      [&](const Ptr<CompleteMissionResponse>& answer) { again = answer->Status; }));
    resent->SkipRequestError = true;
    AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(resent);
    client.WaitUntil([&] { return again.has_value(); });
    EXPECT_NE(*again, StatusCode::Ok);
    EXPECT_EQ(CoinsOnServer(), coins + loot) << "a flight pays once";

    // The defender's logs, as its next login has them.
    std::string theirs;
    client.Server().Change(vega, [&](Turn& turn) { theirs = turn.Store().RaidLogs(vega); });
    const auto logs = FromPlainJson<PvpLogsSummoryEventResponse::PvpLogsData>(theirs);
    ASSERT_EQ(OrEmpty(logs.Defences).size(), 1u);
    const Ptr<PVPDefenceLogMission>& logged = OrEmpty(logs.Defences).front();
    ASSERT_TRUE(logged->Enemy);
    EXPECT_EQ(logged->Enemy->Uid.Id, Uid());
    EXPECT_EQ(logged->RobbedGold, loot);
    EXPECT_EQ(static_cast<int32_t>(logged->DestroyedPlatforms), 0b11'11'11) << "every stage taken part and destroyed";
}

// A practice attack on one platform with three turrets, under the carrier's extra-time effect of 5 s a turret: each
// turret that the pilot destroys adds its 5 s to the timer as it falls.
TEST_F(RaidFights, EveryTurretDestroyedAddsTheExtraSecondsToTheRaidTimer) {
    const std::vector<ResourceId> bolts(3, IdOf("turrets/Bolt"));
    Practice({CarrierStageData{.platformId = PlatformId(1), .turrets = bolts}});
    const Ref<CarrierBehaviour> carrier = WaitForTheCarrier();
    const Ptr<EffectConfig> extra = ConfigId<EffectConfig>(IdOf("carrier_effects/TurretExtraTime").Id).Load();
    ASSERT_TRUE(extra && carrier->EffectHolder());

    // Heard before the effect and after it, within the same death: no time passes between the two.
    std::vector<int32_t> before, added;
    battle->TurretDeadEvent.Add(&owner, [&](Body&, DamageReason) { before.push_back(carrier->TimeLeft()); });
    carrier->EffectHolder()->Add(extra, SlotKind::None, false);
    battle->TurretDeadEvent.Add(&owner, [&](Body&, DamageReason) {
        added.push_back(carrier->TimeLeft() - before.back());
        EXPECT_EQ(static_cast<int32_t>(battle->Data()->TimeLimit), carrier->TimeLeft()) << "the display follows";
    });

    Pilot pilot(client);
    ASSERT_TRUE(pilot.FlyUntil([&] { return added.size() == 3 || !Fighting(); }, 120));
    EXPECT_EQ(added, (std::vector<int32_t>{5, 5, 5}));
    ASSERT_TRUE(pilot.FlyUntil([&] { return !Fighting(); }, 60));
    EXPECT_EQ(battle->Data()->State, GameplayState::Completed);
}

// A practice attack on two Bastions with 60 s each and an empty third stage. The reactor takes no shot while turrets
// stand; the first platform falls with 20 s left (the clock is moved on once its turrets are down, so that the pilot
// need not be timed), which gives the second 80 s; the server hears of a victory with the platforms picked 0 and 1 and
// the empty stage locked, and pays nothing for a practice.
TEST_F(RaidFights, APracticeAttackCarriesTheTimeLeftToTheNextPlatformAndReportsThePicks) {
    client.Server().Change(Uid(), [](Turn& turn) {
        Carrier::Add(turn, IdOf("platforms/BastionGeometry"), IdOf("platform_stats/BastionStats"), 1, -1);
    });
    client.WaitUntil([] { return AppController::Platform()->PlatformCount() == 2; });
    const int32_t coins = CoinsOnServer();
    const std::vector<ResourceId> bolts(3, IdOf("turrets/Bolt"));
    Practice({CarrierStageData{.platformId = PlatformId(1), .turrets = bolts},
              CarrierStageData{.platformId = PlatformId(2), .turrets = bolts}, std::nullopt});
    const Ref<CarrierBehaviour> carrier = WaitForTheCarrier();
    Pilot pilot(client);
    ASSERT_TRUE(pilot.FlyUntil([&] { return carrier->CurrentStage() > 0 && carrier->GetCurrentSlot(); }, 40));
    EXPECT_LE(carrier->TimeLeft(), 60);
    EXPECT_GT(carrier->TimeLeft(), 55);
    const Ref<PlatformSlot> first = carrier->GetCurrentSlot();
    client.WaitUntil([&] { return !first->Obstacles().empty(); });
    const auto reactor = std::ranges::find_if(first->Obstacles(), IsReactor);
    ASSERT_NE(reactor, first->Obstacles().end());
    const Ref<Body> core = (*reactor)->Body();
    const float full = core->Hitpoints();

    // The turrets fall first; the shots that pass over the reactor meanwhile leave it whole.
    ASSERT_TRUE(pilot.FlyUntil(
        [&] {
            EXPECT_FALSE(core->IsTargetable && LiveTurrets(*first) > 0) << "out of reach while turrets stand";
            return LiveTurrets(*first) == 0;
        },
        55));
    EXPECT_EQ(core->Hitpoints(), full);
    // The hammer went with the turrets; its death hid only its own look.
    std::vector<Ref<Renderer>> looks = core->Node().GetComponentsInChildren<Renderer>();
    looks.push_back(first->Platform()->GetComponent<Renderer>());
    for (const Ref<Renderer>& look : looks)
        EXPECT_TRUE(look && look->Enabled()) << "the reactor and its platform are seen";
    ASSERT_GT(carrier->TimeLeft(), 20) << "time enough to wait for";
    client.Clock.Advance(TimeSpan::FromSeconds(carrier->TimeLeft() - 20));

    std::optional<int32_t> leftAtFall;
    battle->BattleshipStageChangedEvent.Add(&owner, [&] {
        if (!leftAtFall)
            leftAtFall = carrier->TimeLeft();
    });
    ASSERT_TRUE(pilot.FlyUntil([&] { return first->Dead(); }, 15)) << "the reactor is shot down";
    ASSERT_TRUE(leftAtFall);
    EXPECT_LE(*leftAtFall, 20);
    EXPECT_GE(*leftAtFall, 18);
    ASSERT_TRUE(pilot.FlyUntil([&] { return carrier->CurrentStage() > 0 && carrier->GetCurrentSlot() != first; }, 40));
    EXPECT_EQ(carrier->TimeLeft(), *leftAtFall + 60) << "what was left and the platform's own 60 s";

    ASSERT_TRUE(pilot.FlyUntil([&] { return !Fighting(); }, 90));
    EXPECT_EQ(battle->Data()->State, GameplayState::Completed);
    client.WaitUntil([&] { return !LastResultSent().empty(); });
    const boost::json::object sent = LastResultSent();
    EXPECT_EQ(sent.at("isVictory"), true);
    std::set<int64_t> picks;
    bool emptyLocked = false;
    for (const boost::json::value& record : sent.at("platformData").as_array()) {
        const boost::json::object& platform = record.as_object();
        if (platform.at("platformIndex").to_number<int64_t>() == 2) {
            emptyLocked = platform.at("locked").as_bool();
            continue;
        }
        EXPECT_TRUE(platform.at("completed").as_bool());
        EXPECT_FALSE(platform.at("locked").as_bool());
        picks.insert(platform.at("pickIndex").to_number<int64_t>());
    }
    EXPECT_EQ(picks, (std::set<int64_t>{0, 1}));
    EXPECT_TRUE(emptyLocked);
    client.Run(2);
    EXPECT_EQ(CoinsOnServer(), coins) << "a practice pays nothing";
}

// A practice has no second life: the pilot's death at a platform ends the raid, and the result counts the death on the
// platform that was fought and on no other.
TEST_F(RaidFights, ADeathAtAPlatformIsCountedInItsRecordOfTheResult) {
    const std::vector<ResourceId> bolts(3, IdOf("turrets/Bolt"));
    Practice({CarrierStageData{.platformId = PlatformId(1), .turrets = bolts}, std::nullopt, std::nullopt});
    const Ref<CarrierBehaviour> carrier = WaitForTheCarrier();
    Pilot pilot(client);
    ASSERT_TRUE(pilot.FlyUntil([&] { return carrier->CurrentStage() > 0 && carrier->GetCurrentSlot(); }, 40));
    const PlatformInfo* current = battle->Data()->CurrentPlatformData();
    ASSERT_TRUE(current);
    const int32_t fought = current->PlatformIndex;

    battle->Data()->PlayerShip->Body()->Kill(DamageReason::Damage);
    client.WaitUntil([&] { return !LastResultSent().empty(); }, 30);
    const boost::json::object sent = LastResultSent();
    std::map<int32_t, std::pair<int32_t, int32_t>> counted; // Deaths and revivals by platform.
    for (const boost::json::value& record : sent.at("platformData").as_array()) {
        const boost::json::object& platform = record.as_object();
        counted[platform.at("platformIndex").to_number<int32_t>()] = {platform.at("deathCount").to_number<int32_t>(),
                                                                      platform.at("respawnCount").to_number<int32_t>()};
    }
    ASSERT_TRUE(counted.contains(fought));
    for (const auto& [platform, deaths] : counted)
        EXPECT_EQ(deaths, platform == fought ? std::pair(1, 0) : std::pair(0, 0)) << "platform " << platform;
}

// A raider whose carrier has lost every platform by the time of the revenge: the raid comes up on an empty carrier,
// which is logged, and ends by itself with nothing to fight instead of holding the pilot at the neutral position. The
// raider is a player's account, whose own carrier a revenge flies against, as a rival's stand-in carrier is not.
TEST_F(RaidFights, ARevengeOnAnEmptyCarrierEndsByItself) {
    client.AllowLog("no platform");
    client.Server().Change(Uid(), [&](Turn& turn) {
        const int32_t raider = turn.Store().Create({.Network = SocialNetwork::Facebook, .UserId = "emptied-raider"});
        ServerData& model = turn.AccountOf(raider).Model();
        if (!model.carrier)
            model.carrier.emplace();
        model.carrier->inventory.emplace();
        Raids::Raid(turn, 6, raider);
    });
    client.WaitUntil([&] { return AppController::BattleLogs()->Defences().size() == 1; });
    const Ptr<PVPDefenceLogMission> defence = AppController::BattleLogs()->Defences().front();
    const int32_t coins = CoinsOnServer();
    std::optional<bool> started;
    AppController::Mode()->StartRevengeMission({.Mode = ConfigId<ModeConfig>(IdOf("carrier_modes/Revenge").Id),
                                                .Point = 1,
                                                .Complexity = MissionComplexity::Easy},
                                               static_cast<uint64_t>(defence->FlightId),
                                               {&owner, [&](bool ok, uint64_t) { started = ok; }});
    client.WaitUntil([&] { return started.has_value(); });
    ASSERT_TRUE(*started);
    const Ref<CarrierBehaviour> carrier = WaitForTheCarrier();
    ASSERT_TRUE(carrier->Descriptor());
    EXPECT_TRUE(OrEmpty(carrier->Descriptor()->Platforms).empty());
    client.WaitUntil([&] { return !Fighting(); }, 25);
    EXPECT_EQ(battle->Data()->State, GameplayState::Completed) << "nothing stands: the carrier counts as fallen";
    // The result reaches the server, which pays nothing for no platform.
    client.WaitUntil([&] { return AppController::BattleLogs()->Defences().front()->Revenged; }, 60);
    EXPECT_EQ(CoinsOnServer(), coins);
}

} // namespace
} // namespace corvane
