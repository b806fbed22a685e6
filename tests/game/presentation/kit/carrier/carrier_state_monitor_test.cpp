/*
 * Checks which events the carrier monitor raises for platform changes, object selection and
 * locking. The monitor is a single shared instance, so the fixture subscribes to its events, turns
 * each into a line of text and restores the state afterwards. The tests then compare the whole
 * sequence, which also catches events that should not have come.
 */
#include "game/presentation/kit/carrier/carrier_state_monitor.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

// Records every event of the one monitor as a line, and puts the monitor back as it was found.
class CarrierMonitor : public ::testing::Test, public Object {
protected:
    CarrierMonitor() {
        monitor.ObjectChanged.Add(this, [this](const Ptr<Object>&) { events.push_back("object"); });
        monitor.PlatformChanged.Add(this,
                                    [this](int32_t index) { events.push_back("platform " + std::to_string(index)); });
        monitor.SelectLocked.Add(this, [this](bool locked) { events.push_back(locked ? "locked" : "unlocked"); });
        monitor.TypeChanged.Add(this, [this](CarrierSlotType type) {
            events.push_back(type == CarrierSlotType::Platform ? "type platform" : "type turret");
        });
    }
    ~CarrierMonitor() override {
        // The lock goes first, because a locked selection ignores a new object even when forced,
        // and the next test would start with the old one.
        monitor.LockSelection(false);
        monitor.SetCurrentObject(nullptr, true);
        monitor.SelectPlatform(0);
        // The handlers capture this fixture, so they must be gone before it is destroyed; the
        // shared monitor lives on.
        monitor.ObjectChanged.RemoveAll(this);
        monitor.PlatformChanged.RemoveAll(this);
        monitor.SelectLocked.RemoveAll(this);
        monitor.TypeChanged.RemoveAll(this);
    }

    CarrierStateMonitor& monitor = CarrierStateMonitor::Instance();
    std::vector<std::string> events;
};

TEST_F(CarrierMonitor, RaisesAPlatformChangeOnlyForAnotherIndex) {
    // Selecting the index that is already current must leave no line.
    monitor.SelectPlatform(monitor.CurrentPlatformIndex());
    monitor.SelectPlatform(2);
    monitor.SelectPlatform(2);
    EXPECT_THAT(events, ::testing::ElementsAre("platform 2"));
    EXPECT_EQ(monitor.CurrentPlatformIndex(), 2);
}

TEST_F(CarrierMonitor, TellsAPlatformFromATurretAndRepeatsOnlyWhenForced) {
    const Ptr<Object> platform = Make<SelectedPlatform>(PlatformId(7));
    monitor.SetCurrentObject(platform, false);
    EXPECT_EQ(monitor.Type(), CarrierSlotType::Platform);
    // The same object again, unforced, raises nothing; the forced call after it repeats both the
    // object and the type event.
    monitor.SetCurrentObject(platform, false);
    monitor.SetCurrentObject(platform, true);
    // An object that is not a SelectedPlatform counts as a turret.
    const Ptr<Object> turret = Make<Object>();
    monitor.SetCurrentObject(turret, false);
    EXPECT_THAT(events,
                ::testing::ElementsAre("object", "type platform", "object", "type platform", "object", "type turret"));
    EXPECT_EQ(monitor.CurrentObject(), turret);
}

TEST_F(CarrierMonitor, ALockedSelectionKeepsItsObjectEvenWhenForced) {
    const Ptr<Object> platform = Make<SelectedPlatform>(PlatformId(7));
    monitor.LockSelection(true);
    // Locking twice reports twice: unlike the platform index, the lock event is not held back for
    // an equal value.
    monitor.LockSelection(true);
    monitor.SetCurrentObject(platform, true);
    EXPECT_THAT(events, ::testing::ElementsAre("locked", "locked"));
    EXPECT_EQ(monitor.CurrentObject(), nullptr);
    EXPECT_TRUE(monitor.IsSelectionLocked());
}

} // namespace
} // namespace corvane
