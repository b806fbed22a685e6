/*
 * Builds item configs in memory and checks the rules that rest on them: which rank a level needs,
 * how far a count may go, which ranks a card covers and which look a ship shows. The later tests
 * share a fixture with a fresh ItemManager and two booster configs, one that stacks and one that
 * does not, and feed it items through Add. They then ask the manager for counts, newness, previews
 * and conditions.
 */
#include "game/model/economy/items/item_manager.h"

#include "game/model/battle/ships/ship_config.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Records made here rather than loaded, with ids of their own so that the manager tells them apart.
template <class T>
Ptr<T> Config(uint32_t id, std::initializer_list<std::pair<Rank, int32_t>> ranks = {}) {
    Ptr<T> config = ConfigBase::Create(ClassOf<T>(), id, Args("Items/Test{0}", id)).template As<T>();
    // Without ranks the list stays absent rather than empty, which is the case the fallback to the
    // default rank is checked with.
    if (ranks.size() > 0)
        config->ItemRankInfo.emplace();
    for (const auto& [rank, maxLevel] : ranks) {
        const auto info = Make<ItemRankInfo>();
        info->Rank = rank;
        info->MaxLevel = maxLevel;
        config->ItemRankInfo->push_back(info);
    }
    return config;
}

TEST(ItemRanks, FollowTheRankInfosAndFallBackToTheDefaultRank) {
    // The ranks are listed out of order, so the lowest, highest and next rank must come from
    // comparing ranks and not from their position.
    const auto ranked = Config<BoosterConfig>(101, {{Rank::B, 20}, {Rank::C, 10}, {Rank::A, 30}});
    EXPECT_EQ(ranked->MinRank(), Rank::C);
    EXPECT_EQ(ranked->MaxRank(), Rank::A);
    // A rank serves levels up to and including its MaxLevel: 10 is still C, while 15 is past C's
    // 10 and needs B, whose limit is 20.
    const std::pair<int32_t, Rank> byLevel[] = {
        {1, Rank::C}, {10, Rank::C}, {15, Rank::B}, {30, Rank::A}, {31, Rank::C}}; // no rank reaches 31: the lowest
    for (const auto& [level, rank] : byLevel)
        EXPECT_EQ(ranked->GetMinRankForLevel(level), rank) << level;
    EXPECT_EQ(ranked->GetNextRankInfo(Rank::C)->Rank, Rank::B);
    EXPECT_EQ(ranked->GetNextRankInfo(Rank::A), nullptr);

    const auto bare = Config<BoosterConfig>(102);
    EXPECT_EQ(bare->MinRank(), Rank::C);
    EXPECT_EQ(bare->MaxRank(), Rank::C);
    EXPECT_EQ(bare->GetMinRankForLevel(5), Rank::C);
    EXPECT_EQ(bare->GetRankInfo(Rank::C), nullptr);
}

TEST(ItemCounts, AreClampedByTheConfigsCap) {
    struct Case {
        int32_t Max;
        bool Single;
        int32_t Written, Kept;
    };
    const Case cases[] = {
        {5, false, 7, 5},    {0, false, 1000000, 1000000}, // below 1 is no cap
        {-3, false, 50, 50}, {99, true, 4, 1},             // single caps at 1 whatever Max says
        {5, false, -2, 0},
    };
    // No manager takes part: SetCount does the clamping itself, reading Max and Single from the
    // item's config. The lower bound is 0, so -2 is kept as 0.
    for (const Case& c : cases) {
        const auto config = Config<BoosterConfig>(110);
        config->Max = c.Max;
        config->Single = c.Single;
        ItemData item(ItemId(1), config, 1);
        item.SetCount(c.Written);
        EXPECT_EQ(item.Count(), c.Kept) << c.Max << " " << c.Single << " " << c.Written;
    }
}

TEST(UniversalCards, CoverTheRanksOfTheirSpanOnly) {
    const auto card = Config<EvolutionCardConfig>(120);
    card->EvoluteFrom = Rank::B;
    card->EvoluteTo = Rank::SS;
    for (const Rank rank : {Rank::C, Rank::B, Rank::A, Rank::S, Rank::SS, Rank::SSS})
        EXPECT_EQ(card->Covers(rank), rank >= Rank::B && rank <= Rank::SS) << static_cast<int>(rank);
}

TEST(ShipLooks, WithoutAnAceSkinAreTheShipsOwn) {
    const auto ship = Config<ShipConfig>(130);
    ship->Icon = SpriteLink(AssetId<Sprite>(7));
    ship->Description = "own";
    EXPECT_EQ(ship->GetIcon(true, true), SpriteLink(AssetId<Sprite>(7)));
    EXPECT_EQ(ship->GetDescription(true, true), "own");
    // Once this text is set it takes the place of Description, which still holds "own".
    ship->ShipUSPDescription = "usp";
    EXPECT_EQ(ship->GetDescription(), "usp");
    EXPECT_EQ(ship->GetShipConfig().Get(), ship.Get());
}

class Items : public testing::Test {
protected:
    ItemManager& Manager() { return *_manager; }

    // Returns the item it made, which is the one the manager holds only if the id was new and the
    // count above 0. For an id already held, a stacking item's count goes into the earlier object.
    Ptr<ItemData> Add(const Ptr<ItemConfig>& config, int64_t id, int32_t count, Rank rank = Rank::C) {
        const auto item = Make<ItemData>(ItemId(id), config, rank, count, 1, 0.0f, 0);
        _manager->AddItem(item, true);
        return item;
    }

    // Declared before _manager, so it is built first and destroyed last, and is there for the
    // manager's whole life.
    LogWatch log;
    Ptr<ItemManager> _manager = Make<ItemManager>();
    const Ptr<BoosterConfig> stacking = [] {
        auto config = Config<BoosterConfig>(201);
        config->Stacking = true;
        return config;
    }();
    const Ptr<BoosterConfig> pieces = Config<BoosterConfig>(202, {{Rank::C, 10}, {Rank::B, 20}, {Rank::A, 30}});
};

TEST_F(Items, DropAnEmptyServerItemAndCutAPieceToOne) {
    // The expected messages are named before the adds that cause them: the count of 0 gives the
    // first, the count of 3 on a piece the second.
    log.Expect("Item count < 1");
    log.Expect("Item count > 1 && Stacking == false");
    Add(stacking, 1, 0);
    EXPECT_TRUE(Manager().Items().empty());
    const Ptr<ItemData> piece = Add(pieces, 2, 3);
    EXPECT_EQ(piece->Count(), 1);
    EXPECT_EQ(Manager().Item(ItemId(2)), piece);
}

TEST_F(Items, StackOnTheirIdAndAnswerCountsRanksAndLevels) {
    int changes = 0;
    Manager().ItemChangeEvent.Add(Owner::None(), [&](const Ptr<ItemData>&) { ++changes; });
    const Ptr<ItemData> stack = Add(stacking, 5, 3);
    Add(stacking, 5, 4);
    EXPECT_EQ(stack->Count(), 7);
    EXPECT_EQ(Manager().Items().size(), 1u);
    // The add that creates the stack and the one that raises it from 3 to 7 each announce one
    // change.
    EXPECT_EQ(changes, 2);

    Add(pieces, 6, 1, Rank::B);
    Add(pieces, 7, 1, Rank::A);
    // Counting by config adds up separate items whatever their rank: one at B and one at A make 2.
    // Looking up a single item by the same config gives the first one added.
    EXPECT_EQ(Manager().Count(ConfigId<ItemConfig>(pieces->ConfigId())), 2);
    EXPECT_EQ(Manager().Item(ConfigId<ItemConfig>(pieces->ConfigId()))->Id, ItemId(6));
    EXPECT_TRUE(Manager().IsNew(ConfigId<ItemConfig>(pieces->ConfigId())));
    // Noting item 6 is enough for the whole config to stop being new, although item 7 was never
    // noted.
    Manager().NoteNewItem(Manager().Item(ItemId(6)));
    EXPECT_FALSE(Manager().IsNew(ConfigId<ItemConfig>(pieces->ConfigId())));
    EXPECT_EQ(Manager().Item(ItemId(99)), nullptr);
}

TEST_F(Items, GiveFakeIdsCountingDownAndTheLowestRankForTheLevel) {
    // With no rank asked for, level 15 is past C's 10 and takes B. The second call names A and
    // keeps it, even though level 5 would fit C.
    const Ptr<ItemData> first = Manager().GetFakeItem(pieces, 1, 15, std::nullopt);
    const Ptr<ItemData> second = Manager().GetFakeItem(pieces, 1, 5, Rank::A);
    EXPECT_EQ(first->Id, ItemId(-1));
    EXPECT_EQ(first->Rank, Rank::B);
    EXPECT_EQ(second->Id, ItemId(-2));
    EXPECT_EQ(second->Rank, Rank::A);
    EXPECT_TRUE(Manager().Items().empty()) << "a preview is not the player's";
}

TEST_F(Items, CheckConditionsOnLevelAndCount) {
    Add(pieces, 8, 1, Rank::A);
    const auto item = [&](int32_t minCount, int32_t minLevel, bool invert, const Ptr<ItemConfig>& config) {
        ItemCondition condition;
        condition.ItemConfig = ItemConfigLink(ConfigId<ItemConfig>(config->ConfigId()));
        condition.MinCount = minCount;
        condition.MinLevel = minLevel;
        condition.Not = invert;
        return condition;
    };
    const auto missing = Config<BoosterConfig>(203);
    EXPECT_TRUE(Manager().Check(item(0, 0, false, missing))) << "not owned and none needed";
    // Not turns the result round: owning at least one fails for a missing item, so the condition
    // holds.
    EXPECT_TRUE(Manager().Check(item(1, 0, true, missing)));
    EXPECT_TRUE(Manager().Check(item(1, 1, false, pieces)));
    EXPECT_FALSE(Manager().Check(item(1, 2, false, pieces))) << "level 1 is below the minimum";
}

} // namespace
} // namespace corvane
