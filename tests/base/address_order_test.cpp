#include "base/address_order.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>

namespace corvane {
namespace {

struct Item {
    size_t Slot = SIZE_MAX;
};

using List = AddressOrdered<Item, &Item::Slot>;

// After a tidy the list holds exactly what is in it, once each and in the order of memory, and each knows its slot.
void ExpectTidy(const List& list, const std::set<Item*>& members) {
    ASSERT_EQ(list.Size(), members.size());
    ASSERT_EQ(list.Items().size(), members.size());
    size_t slot = 0;
    for (Item* member : members) {
        EXPECT_EQ(list.Items()[slot], member);
        EXPECT_EQ(member->Slot, slot);
        ++slot;
    }
}

TEST(AddressOrdered, TidyingMergesNewcomersAndClosesGapsInAnyMix) {
    std::array<Item, 300> items;
    List list;
    std::set<Item*> members;
    std::mt19937 random(7);
    // Rounds of a few changes, as a step fires and returns bullets, of many, and of none.
    for (const int changes : {0, 250, 5, 1, 40, 0, 300, 17, 3, 120}) {
        for (int i = 0; i < changes; ++i) {
            Item& item = items[random() % items.size()];
            if (members.erase(&item))
                list.Remove(item);
            else
                list.Add(item), members.insert(&item);
            // A member always knows its slot, tidy or not.
            for (Item* member : members)
                ASSERT_EQ(list.Items()[member->Slot], member);
        }
        list.Tidy();
        ExpectTidy(list, members);
    }
    for (Item& item : items)
        EXPECT_EQ(item.Slot != SIZE_MAX, members.contains(&item));
}

// The members among the gaps of a list that is not tidy, each where its slot says.
std::set<Item*> Held(const List& list) {
    std::set<Item*> held;
    for (size_t slot = 0; slot < list.Items().size(); ++slot)
        if (Item* item = list.Items()[slot]) {
            EXPECT_EQ(item->Slot, slot);
            EXPECT_TRUE(held.insert(item).second);
        }
    return held;
}

TEST(AddressOrdered, TidyingWhenWorthWaitsUntilTheChangesAreAnEighthOfTheList) {
    std::array<Item, 100> items;
    List list;
    std::set<Item*> members;
    for (size_t i = 0; i < 80; ++i)
        list.Add(items[i]), members.insert(&items[i]);
    list.Tidy();
    // Five gone and four come: 9 changes in a list of 84 slots.
    for (size_t i = 0; i < 5; ++i)
        list.Remove(items[i * 10]), members.erase(&items[i * 10]);
    for (size_t i = 80; i < 84; ++i)
        list.Add(items[i]), members.insert(&items[i]);
    list.TidyWhenWorth();
    EXPECT_EQ(list.Items().size(), 84u);
    EXPECT_EQ(list.Size(), members.size());
    EXPECT_EQ(Held(list), members);
    // A gap left open is still a place that a removal may meet, and a newcomer waiting at the end may go too.
    list.Remove(items[83]), members.erase(&items[83]);
    EXPECT_EQ(Held(list), members);
    // Two more make 12 changes in 86 slots, over an eighth.
    for (size_t i = 84; i < 86; ++i)
        list.Add(items[i]), members.insert(&items[i]);
    list.TidyWhenWorth();
    ExpectTidy(list, members);
}

TEST(AddressOrdered, AListNobodyTidiesStaysBounded) {
    std::array<Item, 10> items;
    List list;
    for (int round = 0; round < 10'000; ++round) {
        Item& item = items[round % items.size()];
        if (item.Slot == SIZE_MAX)
            list.Add(item);
        else
            list.Remove(item);
        // However many changes, a list of ten holds at most twice as many, gaps and all.
        ASSERT_LE(list.Items().size(), 2 * items.size() + 1);
    }
    std::set<Item*> members;
    for (Item& item : items)
        if (item.Slot != SIZE_MAX)
            members.insert(&item);
    list.Tidy();
    ExpectTidy(list, members);
}

} // namespace
} // namespace corvane
