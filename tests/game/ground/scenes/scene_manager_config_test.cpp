/*
 * Builds one sample config of mode packs and queries it by mode and point, first for bundles and
 * then for content packs. A lookup needs an entry that fits the mode and, within it, a stretch
 * that covers the point; packs must also match the platform and the density. A lookup that finds
 * nothing gives an empty list, and the bundle lookup also logs which level was missing. The packs
 * test depends on a launch setting, which it sets and clears itself.
 */
#include "game/ground/scenes/scene_manager_config.h"

#include "game/ground/engine_utils/dpi_manager.h"
#include "game/ground/foundation/launch_settings.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using Names = std::vector<std::string>;

const corvane::ConfigId<ModeConfig> Story(11), Patrol(12), Raid(13);

// Both ends belong to the stretch. Without an end it is open upwards, so a start of 4 also covers
// 2'000'000'000.
ModePointPacks Points(int32_t start, std::optional<int32_t> end, Names bundles,
                      std::vector<ModePacksByDpi> packs = {}) {
    ModePointPacks points{.StartPoint = start, .Bundles = std::move(bundles)};
    if (end)
        points.EndPoint = *end;
    std::vector<std::optional<ModePacksByDpi>> byDpi(packs.begin(), packs.end());
    points.RequiredPacks = std::move(byDpi);
    return points;
}

// The story has packs for two stretches of points; a second entry without modes fits every other mode.
SceneManagerConfig Sample() {
    SceneManagerConfig config;
    const ModePacksByDpi ios{.Platform = PackPlatform::iOS, .Dpi = Names{"1.0"}, .Packs = Names{"ios"}};
    const ModePacksByDpi sharp{.Platform = PackPlatform::Android, .Dpi = Names{"2.0"}, .Packs = Names{"sharp"}};
    const ModePacksByDpi any{.Platform = PackPlatform::Any, .Dpi = Names{"1.0", "2.0"}, .Packs = Names{"plain"}};
    ModePacks story{.Modes = std::vector<ModeConfigLink>{Patrol, Story}};
    // An absent entry stands first here and in Packs, so a lookup has to step over it before it
    // can find a match.
    story.PacksAndBundles = std::vector<std::optional<ModePointPacks>>{
        std::nullopt, Points(1, 3, {"early"}, {ios, sharp, any}), Points(4, std::nullopt, {"late"})};
    ModePacks rest;
    rest.PacksAndBundles = std::vector<std::optional<ModePointPacks>>{Points(1, std::nullopt, {"common"})};
    config.Packs = std::vector<std::optional<ModePacks>>{std::nullopt, story, rest};
    return config;
}

TEST(SceneManagerConfig, GivesTheBundlesOfTheFirstEntryThatCoversAModePoint) {
    LogCapture lines;
    const SceneManagerConfig config = Sample();
    const struct {
        corvane::ConfigId<ModeConfig> Mode;
        int32_t Point;
        Names Bundles;
    } cases[] = {
        {Story, 1, {"early"}}, {Story, 3, {"early"}}, {Patrol, 4, {"late"}}, {Story, 2'000'000'000, {"late"}},
        {Raid, 9, {"common"}}, {Story, 0, {}},
    };
    for (const auto& [mode, point, bundles] : cases)
        EXPECT_EQ(config.GetRequiredBundles(mode, point), bundles) << mode.Id << " at " << point;
    // Of the six lookups only Story at 0 lies outside the stretches, which start at 1 and 4, so
    // the message comes once.
    EXPECT_EQ(lines.Count("pointPacks == null || pointPacks.Bundles == null"), 1);

    {
        LogCapture unset;
        EXPECT_EQ(SceneManagerConfig().GetRequiredBundles(Story, 1), Names{});
        EXPECT_EQ(unset.Count("Packs == null"), 1);
    }
    SceneManagerConfig onlyStory = Sample();
    onlyStory.Packs->pop_back();
    EXPECT_EQ(onlyStory.GetRequiredBundles(Raid, 1), Names{});
    EXPECT_EQ(lines.Count("packs == null || packs.PacksAndBundles == null"), 1);
}

TEST(SceneManagerConfig, GivesTheContentPacksOfThisPlatformAndDensityOnlyInABuildWithPacks) {
    const SceneManagerConfig config = Sample();
    const DpiConfig plain{.Path = "1.0"}, sharp{.Path = "2.0"}, other{.Path = "3.0"};
    EXPECT_EQ(config.GetRequiredPacks(Story, 2, sharp), Names{});

    LaunchSettings::Set("Build.HasPacks", "true");
    // Both sharp and any list the density 2.0; sharp stands first in the list and wins.
    EXPECT_EQ(config.GetRequiredPacks(Story, 2, sharp), Names{"sharp"});
    EXPECT_EQ(config.GetRequiredPacks(Story, 2, plain), Names{"plain"});
    EXPECT_EQ(config.GetRequiredPacks(Story, 2, other), Names{});
    // Point 7 falls in the late stretch, which was made without packs.
    EXPECT_EQ(config.GetRequiredPacks(Story, 7, plain), Names{});
    // Here only an entry that names the mode counts.
    EXPECT_EQ(config.GetRequiredPacks(Raid, 2, plain), Names{});
    LaunchSettings::Clear();
}

} // namespace
} // namespace corvane
