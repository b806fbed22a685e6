#include "engine/physics/physics.h"
#include "game/app/constants.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The numbers are those that ships, bullets and their messages to the partner carry.
constexpr std::pair<std::string_view, int> BattleLayers[] = {
    {"None", 0},
    {"LowerEnemy", 8},
    {"NormalEnemy", 9},
    {"FragileRemotePlayerBullets", 10},
    {"EnemyBullets", 11},
    {"FragileEnemyBullets", 12},
    {"LocalPlayer", 13},
    {"RemotePlayer", 14},
    {"LocalPlayerBullets", 15},
    {"RemotePlayerBullets", 16},
    {"FragileLocalPlayerBullets", 17},
    {"LocalPlayerDrone", 18},
    {"RemotePlayerDrone", 19},
    {"Wall", 20},
    {"Collectable", 21},
    {"LocalPlayerAura", 22},
    {"NoCollide", 24},
    {"BodyToBodyEnemy", 25},
    {"PlayerFriendlyShip", 26},
    {"EnemyRadar", 29},
    {"GameplayBorders", 31},
};

TEST(Layers, TheClientNamesTheBattleLayersAndLetsOnlyOpposingSidesMeet) {
    ClientDriver client;
    client.Launch();
    const LayerMatrix& layers = Physics::Current().Layers;
    for (const auto& [name, layer] : BattleLayers)
        EXPECT_EQ(layers.Find(name), layer) << name;
    EXPECT_EQ(layers.Named("GameplayBorders"), Constants::GameplayBordersLayer);
    EXPECT_EQ(layers.Named("UI"), Constants::UILayer);

    const auto meet = [&](std::string_view first, std::string_view second) {
        return layers.Meet(layers.Named(first), layers.Named(second));
    };
    struct Pair {
        std::string_view First, Second;
        bool Meet;
    };
    for (const Pair& pair : {Pair{"EnemyBullets", "LocalPlayer", true},
                             {"LocalPlayerBullets", "NormalEnemy", true},
                             {"LocalPlayerBullets", "FragileEnemyBullets", true},
                             {"Collectable", "LocalPlayerAura", true},
                             {"GameplayBorders", "EnemyBullets", true},
                             {"EnemyBullets", "NormalEnemy", false},
                             {"LocalPlayerBullets", "LocalPlayer", false},
                             {"LocalPlayerBullets", "EnemyBullets", false},
                             {"NoCollide", "EnemyBullets", false},
                             {"None", "LocalPlayer", false}})
        EXPECT_EQ(meet(pair.First, pair.Second), pair.Meet) << pair.First << " and " << pair.Second;
}

TEST(Layers, TemplatesOfTheSampleNameTheirLayers) {
    const SampleVariant game({{"battle/edge.yaml", "layer: GameplayBorders\nchildren: {ship: {layer: LocalPlayer}}"}});
    Driver driver;
    driver.OpenPackage(game.Package());
    const Ref<SceneObject> edge = driver.Spawn("battle/edge");
    EXPECT_EQ(edge->Layer(), 31);
    EXPECT_EQ(driver.Find("edge/ship")->Layer(), 13);
}

} // namespace
} // namespace corvane
