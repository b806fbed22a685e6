/*
 * Checks that preloading a spawn entry caches the path named by the entry's own link, and that an
 * entry without such a link leaves the path alone. A small asset manager that knows one id is set
 * as the service, so that the static preload call finds the path through it.
 */
#include "game/battle/ai/path_config.h"
#include "game/battle/battle_fixture.h"
#include "game/content/assets/i_asset_manager.h"
#include "game/missions/spawn_configs.h"
#include "game/scenes/game_scene.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// One path asset, by its id.
class OnePath final : public Object, public IAssetManager {
public:
    uint32_t Id = 0;
    Ptr<PathConfig> Path;

    void Init(IContainer&, Action ready) override { ready(); }
    void OnShutdown() override {}
    // The asset class is not looked at: the id alone decides, and an id other than Id gives null.
    Ptr<Object> LoadObject(uint32_t id, AssetClass) override { return id == Id ? Ptr<Object>(Path) : nullptr; }
    Routine LoadObject(uint32_t id, AssetClass type, Callback<void(Ptr<Object>)> callback) override {
        callback(LoadObject(id, type));
        co_return;
    }
    void LoadBundle(std::string, Callback<void(bool)> callback) override { callback(false); }
    // Ends without calling either callback, unlike LoadBundle, which reports false.
    Routine LoadBundles(std::vector<std::string>, Callback<void(bool)>, Callback<void(float)>) override { co_return; }
    void ReleaseBundle(std::string_view) override {}
    void ReleaseExcept(const std::vector<std::string>&) override {}
    void CheckExternalPacks() override {}
    void ClearReplacedId() override {}
    void ReplaceId(uint32_t, uint32_t) override {}
    bool IsReplacedId(uint32_t) const override { return false; }
    uint32_t GetActualId(uint32_t id) const override { return id; }
};

class GameScenePreloadTest : public BattleFixture {};

TEST_F(GameScenePreloadTest, ASpawnsOwnPathIsScaledBeforeTheFight) {
    const Ptr<OnePath> assets = Make<OnePath>();
    assets->Id = 41;
    assets->Path = Make<PathConfig>();
    AppController::Set(Service::Of<IAssetManager>(assets));
    SpawnShipConfig entry;
    GameScene::PreloadShipSpawnConfig(entry);
    // This also shows that a new path starts out uncached, so the true below comes from the second
    // call.
    EXPECT_FALSE(PathConfig::IsCached(*assets->Path)) << "an entry without a path of its own";

    entry.CustomPathConfig = PathConfigLink(AssetId<PathConfig>(41));
    GameScene::PreloadShipSpawnConfig(entry);
    EXPECT_TRUE(PathConfig::IsCached(*assets->Path));
}

} // namespace
} // namespace corvane
