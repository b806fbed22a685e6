/*
 * Drives a booted client through two views of a loot's drop rates, the box list and the pack
 * popup's grid, and compares the percentages and words that they show. Each test builds its loot
 * from weighted entries whose conditions are forced, so the outcome does not hang on the player's
 * progress. It then opens the view, waits until a search of the world finds it active, and reads
 * its rows as text. A view is closed and seen to be gone before the next of its kind opens,
 * because the search takes the first active one.
 */
#include "game/presentation/screens/offers/drop_rate_popups.h"

#include "engine/canvas/graphics/label.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/presentation/screens/shop/drop_rates_item.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Inactive views are passed over and null means that none is showing, so the same call serves to
// wait for an opening and for a closing.
template <class T>
Ref<T> OpenedRates() {
    for (const Ref<T>& view : World::Current().FindComponents<T>())
        if (view->Node().IsActiveInHierarchy())
            return view;
    return nullptr;
}

// Each row's rate as it reads, an empty cell as "-".
std::vector<std::string> Rates(const std::vector<Ref<DropRatesItem>>& rows) {
    // Empty cells keep their place in the result, so a comparison also checks how many cells pad
    // the grid and where they stand.
    std::vector<std::string> rates;
    for (const Ref<DropRatesItem>& row : rows)
        rates.push_back(row->IsEmpty() ? "-" : row->RateText()->Text());
    return rates;
}

Ptr<Condition> Fixed(bool value) {
    auto condition = Make<Condition>();
    condition->ForceResult = true;
    condition->ForceResultValue = value;
    return condition;
}

// The chance is a weight relative to the other entries, so a loot's entries need not add up to 1
// or 100. With holds false the entry's condition is forced to fail.
LootItem Entry(std::string_view reward, float chance, bool holds = true) {
    LootItem entry;
    entry.RewardObject = IRewardObjectLinkSafe(
        ConfigId<IRewardObject>(ConfigUtils::IdOf(std::string("rewards/") + std::string(reward))));
    entry.ChanceOrWeight = chance;
    entry.Condition = Fixed(holds);
    return entry;
}

class DropRates : public testing::Test {
protected:
    void SetUp() override {
        client.Boot();
        client.Run(2);
        CloseOpenWindows(client);
    }

    // The id must differ between the loots of one test, as each is registered as a config of its
    // own. The title and description are text keys, and the tests look for their words on the
    // screen.
    Ptr<RewardLoot> Loot(std::string name, uint32_t id, std::vector<LootItem> items) {
        const auto loot = ResourceSystem::Create<RewardLoot>("Test/" + name, id);
        loot->Items = std::move(items);
        loot->Title = "reward_salvage_loot_title";
        loot->Description = "reward_salvage_loot_desc";
        return loot;
    }

    // The test framework builds a new fixture for each test, so no window or loot view is carried
    // over in this member.
    ClientDriver client;
};

// Every entry shows, held or not, the rarest first and equal ranks in their order, each with two decimals of the
// weights' total; a reward that is no loot shows only its word.
TEST_F(DropRates, TheBoxListsEveryEntryRarestFirstWithTwoDecimals) {
    // The weights total 4, so 2 reads 50.00%, each 1 reads 25.00% and 0 still gets a row. The
    // crystal handful counts in that total although its condition fails.
    const Ptr<RewardLoot> loot = Loot(
        "Box", 9171,
        {Entry("CoinPouch", 1), Entry("CrystalHandful", 1, false), Entry("CrystalHundred", 2), Entry("CoinPouch", 0)});
    loot->Presenter = RewardPresenterConfigLink(
        ConfigId<AbstractRewardPresenterConfig>(ConfigUtils::IdOf("box_drop_rates_presenters/BoxDropRates")));
    loot->OpenPopup();
    client.WaitUntil([] { return OpenedRates<BoxDropRatesView>() != nullptr; });
    client.Run(0.5f);
    const Ref<BoxDropRatesView> view = OpenedRates<BoxDropRatesView>();
    EXPECT_EQ(Rates(view->Items()), (std::vector<std::string>{"50.00%", "25.00%", "25.00%", "0.00%"}))
        << "the S rank, the A rank, then the two C ranks in their order";
    EXPECT_TRUE(client.Sees("Two finds from the wreck, each drawn by its chance."));
    view->ActionClose();
    // Without this wait the next one could be met by the closing view, and the coins would be
    // checked against the old rows.
    client.WaitUntil([] { return OpenedRates<BoxDropRatesView>() == nullptr; });

    const Ptr<IRewardObject> pouch = ResourceSystem::Load<IRewardObject>(ConfigUtils::IdOf("rewards/CoinPouch"));
    const auto box = Make<BoxDropRatesPresenterParameters>();
    box->Reward = ConfigId<IRewardObject>(pouch->ConfigId());
    ASSERT_TRUE(RewardPresenterConfigExtensions::Open(
        ConfigId<AbstractRewardPresenterConfig>(ConfigUtils::IdOf("box_drop_rates_presenters/BoxDropRates")),
        box->Reward, box));
    client.WaitUntil([] { return OpenedRates<BoxDropRatesView>() != nullptr; });
    EXPECT_TRUE(OpenedRates<BoxDropRatesView>()->Items().empty()) << "coins are no loot";
}

// A detailed loot's slot opens its rates: the entries that hold, rescaled to their own total and floored, the grid's
// last line filled up; with none that holds, the default reward at 100 with the default word.
TEST_F(DropRates, ThePackPopupShowsTheEntriesThatHoldFlooredAndPaddedToTheGrid) {
    struct Case {
        const char* Name;
        std::vector<LootItem> Items;
        std::vector<std::string> Rates;
        const char* Description;
    };
    // In the first case only 0.125 and 0.875 hold, a total of 1, so 12.5 and 87.5 are floored to
    // 12 and 87 and one cell pads the line of three. Counting the failed weight of 5 would give 2%
    // for the coins instead. The rows keep the order of the entries here, coins before the rarer
    // crystals.
    const std::vector<Case> cases{
        {"Held",
         {Entry("CoinPouch", 0.125f), Entry("CrystalHundred", 5, false), Entry("CrystalHandful", 0.875f)},
         {"12%", "87%", "-"},
         "Two finds from the wreck, each drawn by its chance."},
        {"NoneHeld",
         {Entry("CrystalHundred", 1, false)},
         {"100%", "-", "-"},
         "Only coins are left in the wreck today."},
        {"FullLine",
         {Entry("CoinPouch", 1), Entry("CrystalHandful", 1), Entry("CrystalHundred", 2)},
         {"25%", "25%", "50%"},
         "Two finds from the wreck, each drawn by its chance."},
    };
    // Raised before each use, so the three cases take 9181 to 9183, clear of the box's 9171.
    uint32_t id = 9180;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Ptr<RewardLoot> loot = Loot(c.Name, ++id, c.Items);
        loot->DetailedInfo = true;
        // The fallback reward and words are set in every case, but only the one where no entry
        // holds expects to see them.
        loot->DefaultReward = IRewardObjectLink(ConfigId<IRewardObject>(ConfigUtils::IdOf("rewards/CoinPouch")));
        loot->DefaultDescription = "reward_salvage_loot_default_desc";
        const Ptr<UnislotData> slot = loot->GetSlotData();
        slot->OpenWindow(loot);
        client.WaitUntil([] { return OpenedRates<PlanePackRatesPopup>() != nullptr; });
        client.Run(0.5f);
        const Ref<PlanePackRatesPopup> popup = OpenedRates<PlanePackRatesPopup>();
        EXPECT_EQ(Rates(popup->Items()), c.Rates);
        EXPECT_TRUE(client.Sees(c.Description));
        EXPECT_TRUE(client.Sees("Salvage")) << "the loot's title heads the shell";
        popup->ActionClose();
        client.WaitUntil([] { return OpenedRates<PlanePackRatesPopup>() == nullptr; });
        client.Run(0.5f);
    }
}

} // namespace
} // namespace corvane
