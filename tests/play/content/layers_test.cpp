/*
 * Pins down the collision layers of a battle: their names and numbers, which pairs meet when a
 * battle starts, which layers are barred as targets, and that templates may name a layer instead
 * of numbering it. The expected matrix is written out by name and turned into number pairs through
 * the live layer table, then compared with that table pair by pair. A layer that is added or
 * renumbered therefore has to be changed here as well as in the content.
 */
#include "engine/physics/physics.h"
#include "game/ground/app/constants.h"
#include "game/model/battle/combat/gameplay_collide_system.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/targeting/target_manager.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

#include <set>
#include <span>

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

// A battle without quests, which would need a player.
class NoQuests final : public Object, public IGameplayQuestSystem {
public:
    void Init(IGameplayContext&) override {}
    void Start() override {}
    void SetResult(IMissionResult&) override {}
};

// Which layers a battle starts with meeting; every pair that is not listed meets nothing.
constexpr std::string_view PlayerCraft[] = {"LocalPlayer", "RemotePlayer", "LocalPlayerDrone", "RemotePlayerDrone",
                                            "PlayerFriendlyShip"};
constexpr std::string_view PlayerShots[] = {"FragileRemotePlayerBullets", "LocalPlayerBullets", "RemotePlayerBullets",
                                            "FragileLocalPlayerBullets"};

// Collects the expected pairs in a set, so a pair that two rules name counts once. The names are
// resolved by the matrix under test, whose numbers the caller has compared with BattleLayers
// beforehand.
std::set<std::pair<int, int>> StartMatrix(const LayerMatrix& layers) {
    std::set<std::pair<int, int>> pairs;
    const auto meet = [&](std::string_view first, std::string_view second) {
        const int a = layers.Named(first);
        const int b = layers.Named(second);
        // The smaller number goes first, as the caller asks with a <= b. EnemyBullets (11) and
        // Wall (20) become {11, 20} whichever is named first; stored as {20, 11} the pair would
        // not be found.
        pairs.insert({std::min(a, b), std::max(a, b)});
    };
    const auto meetAll = [&](std::string_view first, std::span<const std::string_view> others) {
        for (const std::string_view other : others)
            meet(first, other);
    };
    // Lower enemies meet the players' shots but, unlike the normal ones below, not their craft.
    meetAll("LowerEnemy", PlayerShots);
    meetAll("NormalEnemy", PlayerShots);
    meetAll("NormalEnemy", PlayerCraft);
    meetAll("BodyToBodyEnemy", PlayerShots);
    meetAll("BodyToBodyEnemy", PlayerCraft);
    // The layer is in its own list, which gives the pair {25, 25}: these enemies also meet each
    // other.
    for (const std::string_view other : {"NormalEnemy", "Wall", "BodyToBodyEnemy"})
        meet("BodyToBodyEnemy", other);
    meetAll("EnemyBullets", PlayerCraft);
    // Of the players' shots, plain enemy bullets meet the two fragile kinds alone; fragile enemy
    // bullets meet all four kinds.
    for (const std::string_view other : {"FragileRemotePlayerBullets", "FragileLocalPlayerBullets", "Wall"})
        meet("EnemyBullets", other);
    meetAll("FragileEnemyBullets", PlayerShots);
    meetAll("FragileEnemyBullets", PlayerCraft);
    meet("FragileEnemyBullets", "Wall");
    meetAll("Wall", PlayerShots);
    meetAll("Wall", PlayerCraft);
    meet("Collectable", "LocalPlayer");
    meetAll("LocalPlayerAura", PlayerCraft);
    for (const std::string_view other :
         {"LowerEnemy", "NormalEnemy", "EnemyBullets", "FragileEnemyBullets", "Collectable", "BodyToBodyEnemy"})
        meet("LocalPlayerAura", other);
    meet("EnemyRadar", "LocalPlayer");
    return pairs;
}

TEST(Layers, TheClientNamesTheBattleLayersAndStartsEveryBattleFromOneMatrix) {
    ClientDriver client;
    client.Launch();
    // A reference, not a copy: the last check reads through it what the new battle has done to the
    // live matrix.
    const LayerMatrix& layers = Physics::Current().Layers;
    for (const auto& [name, layer] : BattleLayers)
        EXPECT_EQ(layers.Find(name), layer) << name;
    EXPECT_EQ(layers.Named("GameplayBorders"), Constants::GameplayBordersLayer);
    EXPECT_EQ(layers.Named("UI"), Constants::UILayer);

    const std::set<std::pair<int, int>> expected = StartMatrix(layers);
    // Starting b at a covers each unordered pair once, with a layer against itself included. Pairs
    // outside the set are compared too, so a meeting that nobody listed fails as surely as a
    // missing one.
    for (int a = 0; a < SceneObject::LayerCount; ++a)
        for (int b = a; b < SceneObject::LayerCount; ++b)
            EXPECT_EQ(layers.Meet(a, b), expected.contains({a, b})) << layers.NameOf(a) << " and " << layers.NameOf(b);

    // An effect may change the live matrix; the next battle starts from the content's again.
    Physics::Current().Layers.SetMeet(layers.Named("NoCollide"), layers.Named("LocalPlayer"), true);
    // Creating the context is enough to restore the matrix. The collide system is not among the
    // systems passed in, so the next check shows that the context supplies it.
    GameplayContext context(GameplayOptions{}, {Ptr<IGameplaySystem>(Make<NoQuests>())});
    EXPECT_TRUE(context.Collide().As<GameplayCollideSystem>()) << "the default collide system";
    EXPECT_FALSE(layers.Meet(layers.Named("NoCollide"), layers.Named("LocalPlayer")));
    context.Dispose();
}

TEST(Layers, NothingAimsAtTheBulletsThatCannotBeShotDown) {
    ClientDriver client;
    client.Launch();
    // The comparison is exact and depends on order. The fragile bullet layers are absent, so this
    // list does not bar them as targets.
    EXPECT_EQ(TargetManagerConfig::Instance()->NotTargetLayers,
              (std::vector<BodyLayer>{BodyLayer::EnemyBullets, BodyLayer::LocalPlayerBullets,
                                      BodyLayer::RemotePlayerBullets}));
}

TEST(Layers, TemplatesOfTheSampleNameTheirLayers) {
    const SampleVariant game({{"battle/edge.yaml", "layer: GameplayBorders\nchildren: {ship: {layer: LocalPlayer}}"}});
    Driver driver;
    driver.OpenPackage(game.Package());
    const Ref<SceneObject> edge = driver.Spawn("battle/edge");
    // The child keeps the layer it names and does not take over its parent's 31.
    EXPECT_EQ(edge->Layer(), 31);
    EXPECT_EQ(driver.Find("edge/ship")->Layer(), 13);
}

} // namespace
} // namespace corvane
