#include "base/token.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/data/model/progress_records.h"
#include "game/ground/connection/events/economy_events.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/model/battle/collectables/collectable.h"
#include "game/model/battle/collectables/collectable_maker.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/effects/bonus_config.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/objects_manager.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/stats/param_values.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/presentation/screens/system/server_error_window.h"
#include "local_server/modes/mode_progress.h"
#include "support/client/battle_flight.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

uint32_t IdOf(std::string_view path) {
    return ConfigUtils::IdOf(path);
}

int32_t Count(std::string_view currency) {
    return AppController::Currency()->Count(ConfigId<CurrencyConfig>(IdOf(Args("currencies/{0}", currency))));
}

// Story point 2 at Easy, whose stage sends lancers, drifters and divers that drop coins, flown alone against the
// local server on an account that has cleared point 1. The server's story pays 30 coins for the point.
class BattleLoot : public testing::Test, public Object {
protected:
    static constexpr int32_t PointCoins = 30;

    BattleLoot() {
        Client.ServerSetup.ShapeNewAccount = [](ServerData& model) {
            ServerData::Mode& story = ModeProgress::Record(
                model, ResourceId(MechanicConfig::Instance()->StoryModeConfig.Id().Id), ClientDriver::Epoch);
            auto cleared = Make<ServerData::MapModePoint>();
            cleared->number = 1;
            cleared->complexity = static_cast<int32_t>(MissionComplexity::Easy);
            cleared->count = 1;
            story.points->push_back(cleared);
        };
        Client.Boot();
        // What the battle's other pieces do not do yet.
        Gameplay = AppController::Gameplay();
    }

    // The client's teardown still steps the battle, whose spawns must not reach the list once it has gone.
    ~BattleLoot() override { EnemySpawns.Dispose(); }

    void Fly() {
        if (!FlyStory(Client, *this, 2))
            return;
        // The registry of the battle's objects is made afresh for each battle.
        EnemySpawns =
            AppController::Network()->Objects().ObjectSpawnEvent.Subscribe(this, [this](Ref<SceneObject> object) {
                const Ref<Ship> ship = object ? object->GetComponent<Ship>() : nullptr;
                if (ship && ship != Gameplay->Data()->PlayerShip)
                    Enemies.push_back(ship);
            });
    }

    Ref<Ship> Player() const { return Gameplay->Data()->PlayerShip; }
    Ref<IGameplayScoreSystem> Score() const { return Gameplay->Context()->Score(); }

    // An enemy of the stage that lives and carries a loot table, brought onto the player's ship.
    Ref<Ship> EnemyWithLootOnThePlayer() {
        Ref<Ship> enemy;
        Client.WaitUntil([&] {
            for (const Ref<Ship>& ship : Enemies)
                if (ship && ship->Body() && !ship->Body()->IsDead() && ship->Node().IsActiveInHierarchy() &&
                    ship->Body()->Collectables())
                    enemy = ship;
            return static_cast<bool>(enemy);
        });
        if (enemy)
            enemy->Node().SetPosition(Player()->Node().Position());
        return enemy;
    }

    void EndAndWaitForTheLobby() {
        Gameplay->CompleteMission(false, true, false);
        Client.WaitUntil([&] {
            return AppController::Scene()->SceneId() == SceneManagerConfig::Instance()->LobbyScene.Id() &&
                   !AppController::Loading()->Active();
        });
        Client.Run(2);
    }

    // As they go out on the socket, repeats included.
    int Requests() { return Client.Lines.Count(R"("request":"CompleteMissionRequest","requestId")"); }

    ClientDriver Client;
    Ref<GameplayManager> Gameplay;
    std::vector<Ref<Ship>> Enemies;
    Token EnemySpawns;
};

TEST_F(BattleLoot, KilledEnemiesDropCoinsThatTheShipTakesAndTheServerIsPaidThemWithTheMultiplier) {
    const int32_t coins = Count("Coins");
    Fly();
    const Ref<Ship> enemy = EnemyWithLootOnThePlayer();
    ASSERT_TRUE(enemy);
    const int active = Collectable::ActiveCollectableCount();
    enemy->Body()->Kill(DamageReason::Damage);
    const int dropped = Collectable::ActiveCollectableCount() - active;
    ASSERT_GE(dropped, 1) << "the sample's small enemies drop a coin or more";
    ASSERT_LE(dropped, 3);
    // Thrown up from where the ship is, they touch it at the next step.
    Client.WaitUntil([&] { return Score()->Coins() == dropped; }, 2);
    EXPECT_EQ(Score()->Coins(), dropped);
    EXPECT_EQ(Collectable::ActiveCollectableCount(), active) << "taken coins go back to their pool";

    // As many more as make 7, from a table of the sample's coin.
    const Ptr<CollectableMaker> sample = ConfigId<CollectableMaker>(IdOf("loot/EnemyCoins")).Load();
    ASSERT_TRUE(sample && sample->Items && sample->Items->at(0));
    CollectableMaker rest;
    CollectableMakerItem line = *sample->Items->at(0);
    line.MinCount = line.MaxCount = 7 - dropped;
    line.ChanceOrWeight = 1;
    rest.Items = std::vector<std::optional<CollectableMakerItem>>{line};
    Gameplay->Context()->Collectable()->GenerateAndSpawn(Player()->Node().Position(), rest, CollectableReason::Death);
    Client.WaitUntil([&] { return Score()->Coins() == 7; }, 2);
    ASSERT_EQ(Score()->Coins(), 7);

    SecureParamValues values;
    values.CoinsMultiplier = 1.5f;
    values.PointsMultiplier = 1;
    Score()->OnPlayerShipParamValuesChanged(values);
    EndAndWaitForTheLobby();
    ASSERT_EQ(Requests(), 1);
    const std::string request = Client.Lines.Last("(CompleteMissionRequest){");
    EXPECT_NE(request.find("coins=10,"), std::string::npos) << "7 at 1.5, whole coins only: " << request;
    EXPECT_EQ(Count("Coins"), coins + 10 + PointCoins);
}

// With the sample's magnet bonus on the ship, coins that land out of its reach are drawn in; without it they are not.
TEST_F(BattleLoot, TheShipsMagnetDrawsInCoinsThatFellBesideIt) {
    Fly();
    const Ptr<CollectableMaker> sample = ConfigId<CollectableMaker>(IdOf("loot/EnemyCoins")).Load();
    ASSERT_TRUE(sample && sample->Items && sample->Items->at(0));
    CollectableMaker one;
    CollectableMakerItem line = *sample->Items->at(0);
    line.MinCount = line.MaxCount = 1;
    line.ChanceOrWeight = 1;
    one.Items = std::vector<std::optional<CollectableMakerItem>>{line};
    const auto dropBeside = [&] {
        Gameplay->Context()->Collectable()->GenerateAndSpawn(Player()->Node().Position() + Vector3(2.5f, 0, 0), one,
                                                             CollectableReason::Death);
    };
    dropBeside();
    Client.Run(1.5f);
    EXPECT_EQ(Score()->Coins(), 0) << "out of the ship's own reach";

    ASSERT_TRUE(Player()->BonusHolder());
    const Ptr<BonusConfig> magnet = ConfigId<BonusConfig>(IdOf("bonuses/Magnet")).Load();
    ASSERT_TRUE(magnet);
    Player()->BonusHolder()->Add(std::vector{BonusConfigLink(magnet)}, SlotKind::None);
    ASSERT_TRUE(Gameplay->Data()->PlayerMagnet) << "the ship's magnet area";
    const int before = Score()->Coins();
    dropBeside();
    Client.WaitUntil([&] { return Score()->Coins() > before; }, 3);
    EXPECT_GT(Score()->Coins(), before);
}

// The socket goes during the battle, and again at its end after the server has taken the result but before its
// answer: the client signs in again, repeats the result under its old id, and the server answers it from its store.
TEST_F(BattleLoot, AConnectionCutDuringTheBattleOrAtItsEndCostsNeitherTheResultNorASecondCharge) {
    const int32_t coins = Count("Coins");
    Fly();
    const int32_t energy = Count("Energy");
    std::vector<int32_t> coinChanges;
    const Token listening = AppController::Server()->AddEventListener<CurrencyChangedEventResponse>(
        {Owner::None(), [&](const CurrencyChangedEventResponse& event) {
             if (event.Data && event.Data->Config.Id == IdOf("currencies/Coins"))
                 coinChanges.push_back(event.Data->Delta);
         }});

    Client.Server().ResetConnections();
    Client.Run(6);
    EXPECT_EQ(Gameplay->Data()->State, GameplayState::Started) << "the battle flies on without the server";
    Score()->AddCoins(4);

    Client.Server().Plan("CompleteMissionRequest", Fault::DropAnswer);
    EndAndWaitForTheLobby();
    EXPECT_EQ(Requests(), 2) << "sent, and repeated after the new login";
    EXPECT_FALSE(ServerErrorWindow::Top());
    EXPECT_EQ(Count("Coins"), coins + 4 + PointCoins);
    EXPECT_EQ(coinChanges.size(), 2u) << "the point's coins and the battle's, each once";
    EXPECT_EQ(Count("Energy"), energy) << "the start is not paid again";
    EXPECT_FALSE(Gameplay->IsRunning());
}

} // namespace
} // namespace corvane
