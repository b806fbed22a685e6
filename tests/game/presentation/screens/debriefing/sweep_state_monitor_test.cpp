/*
 * Checks that SweepStateMonitor follows one sweep mode: it selects the mode's ship, passes
 * selections back to the mode and forwards its change events until it is stopped. The monitor is a
 * single shared instance, so the fixture subscribes to it, records what it reports, and detaches
 * again at the end.
 */
#include "game/presentation/screens/debriefing/sweep_state_monitor.h"

#include "game/model/battle/ships/ship_config.h"
#include "game/model/mechanics/balance_configs.h"
#include "game/model/modes/sweep_mode.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

Ptr<ShipData> Ship(uint32_t id) {
    return Make<ShipData>(ConfigBase::Create(ClassOf<ShipConfig>(), id, "").As<ShipConfig>(), false);
}

class SweepMonitor : public BalanceConfigs, public Object {
protected:
    SweepMonitor() {
        monitor.ObjectChangeEvent.Add(
            this, [this](const Ptr<Object>& object, bool animate) { selections.emplace_back(object, animate); });
        monitor.ChangeEvent.Add(this, [this] { ++changes; });
    }
    // The handlers capture this fixture, so they must be gone before it is. Start(nullptr) comes
    // first and makes the monitor let go of the test's mode data.
    ~SweepMonitor() override {
        monitor.Start(nullptr);
        monitor.ObjectChangeEvent.RemoveAll(this);
        monitor.ChangeEvent.RemoveAll(this);
    }

    SweepStateMonitor& monitor = SweepStateMonitor::Instance();
    std::vector<std::pair<Ptr<Object>, bool>> selections;
    int changes = 0;
};

TEST_F(SweepMonitor, AnswersFalseUntilItFollowsASweep) {
    // Puts the shared instance into a known state, whatever it followed before.
    monitor.Start(nullptr);
    EXPECT_FALSE(monitor.IsPromo(*Ship(3)));
    EXPECT_FALSE(monitor.IsInactive(*Ship(3)));
}

TEST_F(SweepMonitor, SelectsTheModesShipAndTellsOfChangesOnlyWhileItListens) {
    const auto sweep = Make<SweepModeData>(Make<SweepModeConfig>());
    const Ptr<ShipData> first = Ship(3);
    sweep->SelectShip(first);

    monitor.Start(Ref<IModeData>(sweep.Get()));
    ASSERT_EQ(selections.size(), 1u) << "the start selects the mode's ship even when it is already the selection";
    EXPECT_EQ(selections[0].first, Ptr<Object>(first));
    EXPECT_FALSE(selections[0].second);
    EXPECT_EQ(monitor.CurrentObject(), Ptr<Object>(first));

    // The arguments after the object are animate and force. Without force a repeated object raises
    // no event; with it the event comes again and carries the animate flag.
    monitor.SetCurrentObject(first, true, false);
    EXPECT_EQ(selections.size(), 1u) << "the same object again without force changes nothing";
    monitor.SetCurrentObject(first, true, true);
    ASSERT_EQ(selections.size(), 2u);
    EXPECT_TRUE(selections[1].second);

    const Ptr<ShipData> second = Ship(4);
    monitor.SetCurrentObject(second, false, false);
    EXPECT_EQ(sweep->SelectedShipData(), second) << "the mode is told of the selection";

    sweep->StartGameplay();
    // The ship asked about is a new object with id 4, not `second` itself.
    EXPECT_TRUE(monitor.IsInactive(*Ship(4))) << "asks the followed mode";

    sweep->ChangeEvent(*sweep);
    EXPECT_EQ(changes, 1);
    const auto other = Make<SweepModeData>(Make<SweepModeConfig>());
    other->ChangeEvent(*other);
    EXPECT_EQ(changes, 1) << "another mode's change is not the followed one";
    // Stop ends only the forwarding of changes: the count stays at 1, while questions still go to
    // the sweep followed last.
    monitor.Stop();
    sweep->ChangeEvent(*sweep);
    EXPECT_EQ(changes, 1) << "stopped";
    EXPECT_TRUE(monitor.IsInactive(*Ship(4))) << "the followed data stays after a stop";
}

} // namespace
} // namespace corvane
