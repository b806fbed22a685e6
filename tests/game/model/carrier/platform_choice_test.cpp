/*
 * Plays out the choice of which of a carrier's three platforms is attacked first.
 * ShowNeutralCarrierPosition either opens the panel or sends the carrier straight on. A tap, the
 * timeout or a partner's message then fixes an order, which the UI holds in Stages(). The carrier
 * is sent on some steps after that, so the tests let time pass before they read Attacked(). The
 * order outlives the first attack, and later calls follow it.
 */
#include "game/ground/engine_utils/input/clickable_object.h"
#include "game/model/battle/battle_fixture.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/carrier/battle/carrier_behaviour.h"
#include "game/model/carrier/choice_board.h"
#include "game/model/carrier/slots/platform_slot.h"
#include "game/presentation/screens/battle/carrier/gameplay_carrier_ui.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A raid on three platforms, with a marker each and two seconds to choose. The carrier itself stands still: only the
// platform it is sent to is read, from the battle's current platform record.
class PlatformChoice : public BattleFixture {
protected:
    PlatformChoice() {
        Context->Dispose();
        Context = Make<GameplayContext>(RaidOnThreePlatforms(),
                                        std::vector<Ptr<IGameplaySystem>>{
                                            Ptr<IGameplaySystem>(static_cast<IGameplayQuestSystem*>(StandIns.Get()))});
        Gameplay->SetContext(Context);
        Context->Start();
        const Ptr<GameplayData> data = Make<GameplayData>();
        // Each index equals its position, so the platform that Attacked() returns can be compared
        // directly with a marker, a slot or an entry of Stages().
        data->PlatformData = {{.PlatformIndex = 0}, {.PlatformIndex = 1}, {.PlatformIndex = 2}};
        Gameplay->SetData(data);

        const ChoiceBoard board;
        carrier = board.carrier;
        panel = board.panel;
        ui = board.ui;
    }

    // The platform the carrier was last sent to; -1 for none.
    int32_t Attacked() const {
        const PlatformInfo* current = Gameplay->Data()->CurrentPlatformData();
        return current ? current->PlatformIndex : -1;
    }

    // A slot with no platform to build counts as destroyed.
    void Destroy(int32_t stage) const { carrier->Slots()[stage]->Init(nullptr, carrier); }

    // The marker's number is used twice: to find the marker and as the argument of its click.
    void Tap(int32_t marker) { carrier->PlatformComplexityInfos()[marker]->ClickableObject()->OnClickEvent(marker); }

    void Seconds(float seconds) { Steps(static_cast<int>(std::lround(seconds / Time::FixedDelta))); }

    Ref<CarrierBehaviour> carrier;
    Ref<SceneObject> panel;
    Ref<GameplayCarrierUI> ui;
};

TEST_F(PlatformChoice, ATapAttacksThatPlatformFirstAndTheOthersFollowWithoutThePanel) {
    Gameplay->ShowNeutralCarrierPosition(carrier);
    EXPECT_TRUE(ui->Showed());
    EXPECT_TRUE(panel->IsActive());
    Tap(2);
    ASSERT_TRUE(ui->Stages());
    EXPECT_EQ(ui->Stages()->front(), 2);
    EXPECT_EQ(ui->Stages()->size(), 3u);
    Tap(0);
    EXPECT_EQ(ui->Stages()->front(), 2) << "a second tap changes nothing";
    // The second leaves time for the chosen marker to blink before the carrier is sent.
    Seconds(1);
    EXPECT_EQ(Attacked(), 2);
    EXPECT_FALSE(panel->IsActive());

    // With platform 2 gone, the next call moves on to the second entry of the same order.
    Destroy(2);
    Gameplay->ShowNeutralCarrierPosition(carrier);
    EXPECT_FALSE(ui->Showed()) << "the order is fixed: no panel";
    Seconds(0.1f);
    EXPECT_EQ(Attacked(), (*ui->Stages())[1]);
}

TEST_F(PlatformChoice, WithoutATapTheChoiceIsMadeWhenTheTimeRunsOut) {
    Gameplay->ShowNeutralCarrierPosition(carrier);
    // 1.5 seconds fall short of the two allowed, and one more passes them.
    Seconds(1.5f);
    EXPECT_FALSE(ui->Stages());
    Seconds(1);
    ASSERT_TRUE(ui->Stages()) << "after ChoosingTime";
    // Once the chosen marker has blinked.
    Seconds(1);
    EXPECT_EQ(Attacked(), ui->Stages()->front());
    EXPECT_FALSE(ui->Showed());
}

TEST_F(PlatformChoice, OneLivingPlatformIsAttackedAtOnce) {
    Destroy(0);
    Destroy(2);
    Gameplay->ShowNeutralCarrierPosition(carrier);
    EXPECT_FALSE(ui->Showed());
    // No time is stepped here: with one candidate the carrier is sent within the call itself.
    EXPECT_EQ(Attacked(), 1);
}

TEST_F(PlatformChoice, APartnersOrderOfNoLivingPlatformGoesToTheLowestLivingOne) {
    Destroy(0);
    Gameplay->ShowNeutralCarrierPosition(carrier);
    // Platform 0 is destroyed, so the order names no target. Of the living 1 and 2, the lower is
    // taken.
    ui->OnCoopChangedPlatform({0});
    Seconds(0.1f);
    EXPECT_EQ(Attacked(), 1);
    EXPECT_EQ(*ui->Stages(), std::vector<int32_t>{0}) << "the order is kept as it came";
}

} // namespace
} // namespace corvane
