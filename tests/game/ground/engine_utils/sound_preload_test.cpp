#include "game/ground/engine_utils/sound/sound_preload.h"

#include "engine/assets/asset_library.h"
#include "game/presentation/screens/battle/gameplay_timer.h"
#include "support/driver.h"
#include "support/test_content.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace corvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::string_view ClockPath = "Assets/Bundles/hud/Clock.template";

const TestContent::Sources Hud = {
    {"sounds/Beep.yaml", "type: SoundEventsChain\nEvents: []\n"},
    {"hud/Clock.yaml", "GameplayTimer: {TickSound: Beep}\n"},
    {"resources/Empty.scene.yaml", ""},
};

// One run of the game on the package: its own world and asset library.
struct GameRun {
    explicit GameRun(const TestContent& content) { Library.SetPackage(content.Package()); }

    Ptr<AssetBundle> Open(std::string_view name) { return Library.Open(Library.BundlePath(name)); }

    // The sound ids that a battle's preload meets in the templates written down, and the assets it reads on the way.
    std::vector<uint32_t> Preload(std::vector<std::string>* read = nullptr) {
        const Object listener;
        if (read)
            Library.AssetRead.Add(&listener, [read](const std::string& path) { read->push_back(path); });
        SoundPreload preload;
        std::vector<uint32_t> ids;
        preload.Load = [&](uint32_t id, bool) { ids.push_back(id); };
        preload.VisitReadTemplates();
        Library.AssetRead.RemoveAll(&listener);
        return ids;
    }

    Driver Frames;
    AssetLibrary& Library = AssetLibrary::Current();
};

// The walk covers the templates that are loaded now. One whose bundle was closed is not read back for it, not after
// the bundle is opened again nor in a later run of the game, where only what that run reads counts.
TEST(SoundPreload, WalksTheTemplatesStillLoadedAndNoneOfAClosedBundleOrAnEarlierRun) {
    const TestContent content{Hud};
    ASSERT_THAT(content.Compile().Errors, IsEmpty());
    {
        GameRun run(content);
        SoundPreload::WatchTemplates();
        run.Open("sounds");
        Ptr<AssetBundle> hud = run.Open("hud");
        const Ptr<GameplayTimer> clock = hud->Load<GameplayTimer>(ClockPath);
        ASSERT_TRUE(clock);
        const uint32_t beep = clock->TickSound.Id().Id;
        ASSERT_NE(beep, 0u);
        EXPECT_THAT(run.Preload(), ElementsAre(beep));

        hud->Unload();
        hud = run.Open("hud");
        std::vector<std::string> read;
        EXPECT_THAT(run.Preload(&read), IsEmpty()) << "the closed bundle's clock is gone, and nothing asked for it";
        EXPECT_THAT(read, IsEmpty());
        ASSERT_TRUE(hud->Load<GameplayTimer>(ClockPath));
        EXPECT_THAT(run.Preload(), ElementsAre(beep)) << "read again, it is walked again";
    }
    GameRun later(content);
    SoundPreload::WatchTemplates();
    later.Open("sounds");
    later.Open("hud");
    std::vector<std::string> read;
    EXPECT_THAT(later.Preload(&read), IsEmpty());
    EXPECT_THAT(read, IsEmpty());
}

} // namespace
} // namespace corvane
