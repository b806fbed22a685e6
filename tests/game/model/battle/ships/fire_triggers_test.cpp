/*
 * Checks the components that turn a ship's events into slot fire: its death, the distance it has
 * travelled, and the start and stop of other slots. Each test arms a live ship with one trigger
 * kind, provokes it, and counts either the uses of the ship's slot or the events the listener
 * passes on.
 */
#include "game/model/battle/ships/slot_point.h"
#include "game/model/battle/weapons/weapon_object.h"
#include "ship_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class FireTriggersTest : public ShipFixture {
protected:
    // A live ship with one manual gun, and the trigger of kind T on it.
    template <class T>
    std::pair<Ref<Ship>, Ref<T>> Armed(const std::function<void(T&)>& setup = {}) {
        // The trigger is added and set up through the parts callback, while the ship's node is
        // still inactive, so it has its settings when the ship wakes.
        const Ref<Ship> ship = MakeShip({{SlotPointType::BaseWeapon}}, "ship", {50, 50}, [&](SceneObject& node) {
            const Ref<T> trigger = node.AddComponent<T>();
            if (setup)
                setup(*trigger);
        });
        Live(ship);
        const Ref<T> trigger = ship->Node().template GetComponent<T>();
        // Only triggers derived from FireGunsBase get their slots here. The listener is compiled
        // without this branch, and its test fills in its slot lists itself.
        if constexpr (std::is_base_of_v<FireGunsBase, T>)
            trigger->Slots = {ship->SlotPoints().begin(), ship->SlotPoints().end()};
        ship->SlotPoints()[0]->UsedEvent.Add(&Listener, [this](SlotPoint&) { ++Used; });
        Steps(2);
        return {ship, trigger};
    }

    Object Listener;
    int Used = 0;
};

TEST_F(FireTriggersTest, AShipShotDownFiresItsSlotsAndOneTakenAwayDoesNot) {
    for (const auto [reason, fires] :
         {std::pair{DamageReason::Damage, true}, std::pair{DamageReason::Timeout, true},
          std::pair{DamageReason::OutOfBounds, false}, std::pair{DamageReason::Destroy, false},
          std::pair{DamageReason::ExitGameplay, false}}) {
        SCOPED_TRACE(static_cast<int>(reason));
        // The counter belongs to the fixture and is shared by the ships of all passes, so it
        // starts again for each reason.
        Used = 0;
        const auto [ship, trigger] = Armed<FireOnDeath>();
        ship->Body()->Kill(reason);
        EXPECT_EQ(Used, fires ? 1 : 0);
    }
}

TEST_F(FireTriggersTest, DistanceFiresOnceWhenTravelledWithoutRepeat) {
    const auto [ship, trigger] = Armed<FireAfterDistance>([](FireAfterDistance& t) { t.TargetDistance = 10; });
    // The ship starts at y = 50, so this is 6 units of the 10 needed, and the next move brings the
    // total to 11.
    ship->SetPosition({50, 56, 0});
    Steps();
    EXPECT_EQ(Used, 0);
    ship->SetPosition({50, 61, 0});
    Steps();
    EXPECT_EQ(Used, 1) << "eleven units travelled";
    ship->SetPosition({50, 90, 0});
    Steps(100);
    EXPECT_EQ(Used, 1) << "without repeat, once";
}

TEST_F(FireTriggersTest, AListenerPassesOnTheFirstStartOnlyUnlessItRepeats) {
    for (const bool repeat : {false, true}) {
        const auto [ship, listener] = Armed<WeaponTriggerListener>();
        const Ref<SlotPoint> slot = ship->SlotPoints()[0];
        // The slot lists and the repeat flag are changed while the node is off, and the listener
        // wakes with them.
        listener->Node().SetActive(false);
        listener->FireSlots = {slot};
        listener->StopFireSlots = {slot};
        listener->StartFireRepeat = repeat;
        listener->Node().SetActive(true);
        int starts = 0;
        int stops = 0;
        listener->WeaponStartFireEvent.Add(&Listener, [&] { ++starts; });
        listener->WeaponStopFireEvent.Add(&Listener, [&] { ++stops; });
        // Two starts and two stops in a row: the repeat flag lets the second start through, but
        // the second stop is dropped in both cases.
        slot->FireStartEvent(*slot);
        slot->FireStartEvent(*slot);
        slot->FireStopEvent(*slot);
        slot->FireStopEvent(*slot);
        EXPECT_EQ(starts, repeat ? 2 : 1);
        EXPECT_EQ(stops, 1);
        listener->Node().SetActive(false);
        slot->FireStopEvent(*slot);
        EXPECT_EQ(stops, 1);
        // The handlers refer to this pass's local counters, so they are removed before those go
        // out of scope.
        listener->WeaponStartFireEvent.Clear();
        listener->WeaponStopFireEvent.Clear();
    }
}

} // namespace
} // namespace corvane
