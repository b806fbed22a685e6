#include "game/economy/items/sources/item_sources.h"

#include "game/app/app_controller.h"
#include "game/app/container/app_container_holder.h"
#include "game/app/container/container.h"
#include "game/app/time/i_time_manager.h"
#include "game/content/configs/resource_system.h"
#include "game/economy/chests/chest_item_source.h"
#include "game/economy/items/item_config.h"
#include "game/economy/items/sources/item_source_factory.h"
#include "game/mechanics/tournament/tournament_item_source.h"
#include "game/mechanics/tournament/tournament_manager.h"
#include "support/client/client_driver.h"

#include <gmock/gmock.h>

// Where a lacking item can be had. The sample's Moth is the main item of the current chest and of the tournament,
// the Halcyon of the tournament alone, and the Vanta is sold in the shop from time to time.

namespace corvane {
namespace {

Ptr<ItemConfig> Item(std::string_view path) {
    return ResourceSystem::Load<ItemConfig>(ConfigUtils::IdOf(path));
}

class ItemSources : public testing::Test {
protected:
    void SetUp() override { client.Boot(); }

    static Ptr<IItemSource> SourceOf(std::string_view path, bool isCardCollect = false) {
        return AppContainerHolder::Container()->Get<ItemSourceFactory>()->Create(Item(path), isCardCollect);
    }

    ClientDriver client;
};

TEST_F(ItemSources, TheCurrentChestComesFirstAndTellsItsTime) {
    const Ptr<IItemSource> source = SourceOf("drones/Moth");
    ASSERT_TRUE(source.As<ChestItemSource>()) << "before the tournament that lists it too";
    EXPECT_TRUE(source->Available());
    EXPECT_TRUE(source->IsLimited());
    EXPECT_TRUE(source->ButtonEnabled());
    EXPECT_EQ(source->ButtonTitle(), "Offer");
    EXPECT_EQ(source->Item(), Item("drones/Moth"));
    const TimeSpan left = source->Remaining();
    EXPECT_GT(left, TimeSpan::Zero);
    client.Clock.Advance(TimeSpan::FromHours(1));
    client.Run(1);
    EXPECT_LT(source->Remaining(), left);
}

// The new pilot is in the running tournament; an item listed nowhere comes soon.
TEST_F(ItemSources, TheTournamentFollowsAndAnItemListedNowhereComesSoonUnlessTheShopSellsItAtTimes) {
    const Ptr<IItemSource> cup = SourceOf("ships/Halcyon");
    ASSERT_TRUE(cup.As<TournamentItemSource>());
    EXPECT_TRUE(cup->Available());
    EXPECT_EQ(cup->ButtonTitle(), "League Cup");
    const Ref<TournamentManager> tournament = AppContainerHolder::Container()->Get<TournamentManager>();
    EXPECT_EQ(cup->Remaining(), tournament->FinishTime() - AppController::Time()->SystemTimeUTC());
    EXPECT_EQ(tournament->GetItemSource(Item("drones/Wasp")), nullptr) << "not one of its main items";

    struct Case {
        const char* Item;
        bool IsCardCollect;
        const char* Title;
        bool Limited;
    };
    for (const Case& test : {Case{"drones/Wasp", false, "Coming Soon", true}, Case{"ships/Vanta", false, "Shop", false},
                             Case{"drones/Wasp", true, "Coming Soon", true}}) {
        const Ptr<IItemSource> source = SourceOf(test.Item, test.IsCardCollect);
        ASSERT_TRUE(source.As<SoonItemSource>()) << test.Item;
        EXPECT_FALSE(source->ButtonEnabled()) << test.Item;
        EXPECT_FALSE(source->Available()) << test.Item;
        EXPECT_EQ(source->ButtonTitle(), test.Title) << test.Item;
        EXPECT_EQ(source->IsLimited(), test.Limited) << test.Item;
        EXPECT_THROW(source->Open(), StateError) << "the screens call it only on an available source";
    }
}

} // namespace
} // namespace corvane
