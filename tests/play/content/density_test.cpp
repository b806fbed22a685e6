/*
 * Checks which density of sprite art a client settles on. Two tests boot a client, one on a
 * replaced density table and one on devices of different memory, and compare the chosen scale, the
 * rewritten paths and the sprite that really loads. The last test needs no client and puts single
 * requirements to the selection rule itself.
 */
#include "engine/graphics/screen.h"
#include "engine/graphics/sprite.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/content/assets/i_asset_manager.h"
#include "game/ground/engine_utils/dpi_manager.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"

namespace corvane {
namespace {

TEST(Density, TheHighestThatSuitsIsChosenAndSpritePathsFollowIt) {
    // Scale 2 asks for a height of 100000 and is refused, so 1.5 is the highest left. Two entries
    // share it, and the expected "1_5" shows that the first one listed wins over "twin".
    const SampleVariant game({{"configs/DpiManagerConfig.yaml", R"(
Items:
  - {Scale: 1, Path: "1.0"}
  - {Scale: 2, Path: "2.0", RequireParameters: {Height: 100000}}
  - {Scale: 1.5, Path: "1.5", RequireParameters: {Width: 100, Height: 100}}
  - {Scale: 1.5, Path: twin}
  - {Scale: 0.5, Path: "0.5"}
)"}});
    ClientDriver client;
    client.Options.Package = client.ServerSetup.Package = game.Package();
    client.Boot();

    const Ref<IDpiManager> density = AppContainerHolder::Container()->Get<IDpiManager>();
    EXPECT_EQ(density->Scale(), 1.5f);
    EXPECT_EQ(density->Variant(), "1_5");
    // The density folder is swapped below Sprites, while the same folder name below common stays.
    EXPECT_EQ(density->ReplaceDpi("Assets/Bundles/Sprites/2.0/ship.png"), "Assets/Bundles/Sprites/1.5/ship.png");
    EXPECT_EQ(density->ReplaceDpi("Assets/Bundles/common/2.0/ship.png"), "Assets/Bundles/common/2.0/ship.png");
    // This entry names no width and still reports it as passed: a requirement left out refuses
    // nobody.
    EXPECT_TRUE(client.Lines.Has("check x2:\n\theight: not passed\n\twidth: passed\n"));
}

TEST(Density, ALargeDeviceGetsTheSharperArtWhereverItIsAskedFor) {
    for (const bool large : {true, false}) {
        ClientDriver client;
        // The texture size is equal in both passes, so memory alone decides between 2.0 and 1.0.
        client.Options.Graphics.MaxTextureSize = 4096;
        client.Options.Settings["Device.Memory"] = large ? "4000" : "2000";
        Screen::Set({1080, 2340});
        client.Boot();

        std::optional<bool> loaded;
        AppController::Assets()->LoadBundle("Sprites", {Owner::None(), [&](bool success) { loaded = success; }});
        client.WaitUntil([&] { return loaded.has_value(); });
        const Ptr<Sprite> badge = AppController::Assets()->Load<Sprite>("Assets/Bundles/Sprites/1.0/density_badge.svg");
        ASSERT_TRUE(badge);
        const std::string_view chosen = large ? "2.0" : "1.0";
        EXPECT_EQ(badge->Path(), Args("Assets/Bundles/Sprites/{0}/density_badge.svg", chosen));
        EXPECT_EQ(AppContainerHolder::Container()->Get<IDpiManager>()->Variant(), large ? "2_0" : "1_0");
    }
}

TEST(Density, EveryRequirementCanRefuseADeviceByItself) {
    using Require = DpiConfig::Require;
    const Require device{540, 960, 4096, 2500, {}, 35, GraphicsTier::Tier2};
    const auto suits = [&](Require needed) {
        std::string report;
        return DpiConfig{.Scale = 2, .RequireParameters = needed}.IsCanSelect(report, device, "Slate");
    };

    // Needs equal to the device's own values pass, so the limits are inclusive; 541 against a
    // width of 540 fails.
    EXPECT_TRUE(suits(device));
    // Model names are compared with their case: "slate" does not skip "Slate".
    EXPECT_TRUE(suits({.SkipModels = {"slate"}}));
    const Require tooMuch[] = {{.Width = 541},
                               {.Height = 961},
                               {.TextureSize = 4097},
                               {.MemorySize = 2501},
                               {.SkipModels = {"Slate"}},
                               {.ShaderModel = 45},
                               {.Tier = GraphicsTier::Tier3}};
    // The index printed on failure tells which requirement let the device through.
    for (const Require& needed : tooMuch)
        EXPECT_FALSE(suits(needed)) << &needed - tooMuch;
}

} // namespace
} // namespace corvane
