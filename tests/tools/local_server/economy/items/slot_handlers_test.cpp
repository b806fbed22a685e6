/*
 * Exercises the request that puts an item into a slot, as a signed-in client sees it. Each request
 * is judged from up to three sides: the status of its answer, the slot changes pushed to the
 * client, and the slots that a fresh login reports. The event list is emptied before each request,
 * so the pushes read afterwards belong to that request alone. Item ids are looked up by config in
 * a login first, as the account's own ids are not known beforehand.
 */
#include "game/ground/content/configs/config_base.h"
#include "tools/local_server/server_fixture.h"

namespace corvane {
namespace {

// A new account holds Kestrel in the ship slot 0, its shield boosters in the booster slot 3 and the Wasp drone in no
// slot; the fleet has drone slots 1 (left) and 2 (right).
class SlotHandlers : public ServerFixture {
protected:
    std::string Fill(int64_t slot, int64_t item) {
        Ann.Events.clear();
        return std::string(Ann.Ask("SetupSlotRequest", {{"slot", slot}, {"item", item}}).at("status").as_string());
    }
    // Slot id and item id of each pushed slot change, in order.
    std::vector<std::pair<int64_t, int64_t>> Pushed() const {
        std::vector<std::pair<int64_t, int64_t>> pushed;
        for (const Json& event : Ann.Events)
            if (event.at("event") == "SlotChanged")
                pushed.emplace_back(event.at_pointer("/data/slot/id").to_number<int64_t>(),
                                    event.at_pointer("/data/slot/item").to_number<int64_t>());
        return pushed;
    }
    // The first item of the config wins; -1 means that the login lists none, which no real item id
    // is expected to equal.
    int64_t ItemOf(const Json& login, std::string_view config) const {
        for (const Json& item : login.at("items").as_array())
            if (item.at("config").to_number<int64_t>() == ConfigUtils::IdOf(config))
                return item.at("id").to_number<int64_t>();
        return -1;
    }
    // Slot id to item id of the non-empty slots of a fresh login.
    std::map<int64_t, int64_t> Slots() {
        // Empty slots are left out, so a slot that was emptied compares equal to one never filled.
        std::map<int64_t, int64_t> slots;
        const Json login = Ann.Restart();
        for (const Json& slot : login.at("slots").as_array())
            if (const int64_t item = slot.at("item").to_number<int64_t>(); item != 0)
                slots[slot.at("id").to_number<int64_t>()] = item;
        return slots;
    }
};

TEST_F(SlotHandlers, RefuseWhatIsNotThePlayersOrDoesNotFitAndChangeNothing) {
    const Json login = Ann.Restart();
    const int64_t kestrel = ItemOf(login, "ships/Kestrel");
    const int64_t wasp = ItemOf(login, "drones/Wasp");
    const int64_t boosters = ItemOf(login, "boosters/ShieldBooster");
    // Stops here if an item is missing: with -1 for an id the refusals below would come from the
    // unknown item and not from the rule under test.
    ASSERT_GT(kestrel, 0);
    ASSERT_GT(wasp, 0);
    ASSERT_GT(boosters, 0);
    const std::map<int64_t, int64_t> before = Slots();
    EXPECT_EQ(before, (std::map<int64_t, int64_t>{{0, kestrel}, {3, boosters}})) << "a new player flies an owned ship";

    // Each case breaks one rule and keeps the others: the Wasp is owned but slot 9 does not exist,
    // slot 1 exists but item 999 is not owned.
    const struct {
        const char* What;
        int64_t Slot;
        int64_t Item;
    } refused[] = {
        {"a slot that the fleet lacks", 9, wasp},
        {"an item that the player lacks", 1, 999},
        {"a ship in a drone slot", 1, kestrel},
        {"a drone in the ship slot", 0, wasp},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(Fill(c.Slot, c.Item), "error") << c.What;
        EXPECT_TRUE(Pushed().empty()) << c.What;
    }
    // One comparison after the loop is enough, since a change by any of the refused requests would
    // still show here.
    EXPECT_EQ(Slots(), before);
}

TEST_F(SlotHandlers, AMoveEmptiesTheOldSlotAndPushesEverySlotThatChanged) {
    const Json login = Ann.Restart();
    const int64_t kestrel = ItemOf(login, "ships/Kestrel");
    const int64_t wasp = ItemOf(login, "drones/Wasp");
    const int64_t boosters = ItemOf(login, "boosters/ShieldBooster");

    EXPECT_EQ(Fill(1, wasp), "ok");
    // The drone was in no slot before, so there is no old slot to report.
    EXPECT_EQ(Pushed(), (std::vector<std::pair<int64_t, int64_t>>{{1, wasp}}));
    EXPECT_EQ(Fill(2, wasp), "ok") << "the client sends only the target of a move";
    // The order counts in this comparison: slot 1 is reported empty, as item 0, before slot 2 is
    // reported filled.
    EXPECT_EQ(Pushed(), (std::vector<std::pair<int64_t, int64_t>>{{1, 0}, {2, wasp}}));
    // Filling a slot with what it already holds is a success and not an error.
    EXPECT_EQ(Fill(2, wasp), "ok");
    EXPECT_TRUE(Pushed().empty()) << "nothing changed";
    EXPECT_EQ(Slots(), (std::map<int64_t, int64_t>{{0, kestrel}, {2, wasp}, {3, boosters}}));

    EXPECT_EQ(Fill(2, 0), "ok") << "item 0 empties the slot";
    EXPECT_EQ(Pushed(), (std::vector<std::pair<int64_t, int64_t>>{{2, 0}}));
    EXPECT_EQ(Slots(), (std::map<int64_t, int64_t>{{0, kestrel}, {3, boosters}}));
}

} // namespace
} // namespace corvane
