#include "engine/assets/asset_library.h"
#include "play/carrier/raid_fixture.h"

#include <set>

namespace corvane {
namespace {

using RaidLoads = RaidFixture;

// The whole Hard carrier, each platform fought for a while before it is brought down: its turrets fire, the hammer
// strikes, the bay launches its drifters, the deck gun opens and the platforms fall with their effects. Nothing of the
// battle's own bundle, nor a sound, is read once play has begun: the carrier's preload brought them all. The stage
// holds on its one carrier throughout, however long the platforms take.
TEST_F(RaidLoads, ARaidOnTheFullCarrierLoadsNothingOncePlayHasBegun) {
    Start();
    Immortal();
    std::vector<std::string> read;
    AssetLibrary::Current().AssetRead.Add(&owner, [&read](const std::string& path) { read.push_back(path); });
    TapMarker(0);
    const std::optional<std::vector<int32_t>> order = FindAny<GameplayCarrierUI>()->Stages();
    ASSERT_TRUE(order && order->size() == 3u);
    for (const int32_t stage : *order) {
        SCOPED_TRACE(testing::Message() << "stage " << stage);
        client.WaitUntil([&] { return carrier->CurrentStage() == stage + 1; }, 20);
        client.Run(8);
        Destroy(stage);
        // The stage holds on the one carrier for the whole raid and never sends another.
        EXPECT_EQ(CountActive<CarrierBehaviour>(), 1u);
        EXPECT_EQ(battle->Data()->PlatformData.size(), 3u);
    }
    client.WaitUntil([&] { return battle->Data()->State != GameplayState::Started; }, 10);
    AssetLibrary::Current().AssetRead.RemoveAll(&owner);
    EXPECT_EQ(battle->Data()->State, GameplayState::Completed);

    std::set<std::string> missed;
    for (const std::string& path : read)
        if (path.starts_with("Assets/Bundles/common/") || path.starts_with("Assets/Bundles/sounds/"))
            missed.insert(path);
    EXPECT_TRUE(missed.empty()) << "the preload left out " << testing::PrintToString(missed);
}

} // namespace
} // namespace corvane
