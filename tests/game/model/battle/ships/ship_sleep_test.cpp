/*
 * Drives a co-op ship through still and moving steps and checks when it falls asleep, when it
 * wakes and what the partner is told. The fixture puts a recording network behind INetworkManager,
 * so the sleep messages that go out end up in Partner->Heard. The ship decides for itself only
 * while a partner is present and it is not the partner's copy; a copy just follows
 * OnShipSleepMessage.
 */
#include "../effects/kinds_fixture.h"
#include "game/model/battle/effects/param_values_effect.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/coop/network/network_manager_config.h"
#include "game/model/coop/network/network_transform.h"
#include "support/coop/recording_network.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The ship flown on this device in a co-op battle: it falls asleep when it stays still, with the mechanics' bonus.
class ShipSleepTest : public KindsFixture {
protected:
    // Partner and SleepBonus can be used here because default member initialisers run before the
    // constructor body.
    ShipSleepTest() {
        ResourceSystem::CreateSingleton<NetworkManagerConfig>();
        AppController::Set(Service::Of<INetworkManager>(Partner));
        Mechanics->SleepTime = 1;
        Mechanics->SleepBonus = SleepBonus;
        Flown = Crewed({}, "flown", {50, 50}, BodyLayer::LocalPlayer, [](SceneObject& node) {
            node.AddComponent<NetworkId>()->SetObjectId(4);
            node.AddComponent<NetworkTransform>();
        });
        SetField(*Flown, "AllowSleeping", true);
        Transform = Flown->Node().GetComponent<NetworkTransform>();
    }

    // Looks for the held bonus and not for the ship's flag, so that the tests can check both.
    // Empty entries in the list are skipped.
    bool Asleep() const {
        for (const Ref<IBonusData>& held : Bonuses(Flown)->Bonuses())
            if (held && held->Config() == SleepBonus)
                return true;
        return false;
    }

    Ptr<RecordingNetwork> Partner = Make<RecordingNetwork>();
    Ptr<BonusConfig> SleepBonus = Bonus({Record<ParamValuesEffectConfig>()});
    Ref<Ship> Flown;
    Ref<NetworkTransform> Transform;
};

TEST_F(ShipSleepTest, AStillShipSleepsWithTheBonusAndWakesWhenItMoves) {
    Logs.Allow("[SHIP]");
    // 40 steps of 0.02 s are 0.8 s, still under the SleepTime of 1; the 15 steps after the check
    // bring it to 1.1 s.
    for (int i = 0; i < 40; ++i)
        Flown->OnFixedUpdate(0.02f);
    EXPECT_FALSE(Flown->Sleep());
    for (int i = 0; i < 15; ++i)
        Flown->OnFixedUpdate(0.02f);
    EXPECT_TRUE(Flown->Sleep());
    EXPECT_TRUE(Asleep());
    // Updated counts as movement, and a single step is enough to wake the ship and take the bonus
    // away.
    Transform->Updated = true;
    Flown->OnFixedUpdate(0.02f);
    EXPECT_FALSE(Flown->Sleep());
    EXPECT_FALSE(Asleep());
    EXPECT_EQ(Partner->Heard, (std::vector<std::string>{"sleep True", "sleep False"}));
}

TEST_F(ShipSleepTest, AloneOrAsThePartnersCopyTheShipNeverSleepsButTakesThePartnersState) {
    Logs.Allow("[SHIP]");
    Partner->Alone = true;
    // 100 steps are 2 s, twice the SleepTime, so a ship that was able to sleep would have done so.
    for (int i = 0; i < 100; ++i)
        Flown->OnFixedUpdate(0.02f);
    EXPECT_FALSE(Flown->Sleep());

    Partner->Alone = false;
    Transform->SetIsRemote(true);
    for (int i = 0; i < 100; ++i)
        Flown->OnFixedUpdate(0.02f);
    EXPECT_FALSE(Flown->Sleep());
    // The partner's word puts its copy to sleep here, without telling it back.
    Flown->OnShipSleepMessage(ShipSleepMessage(4, true));
    EXPECT_TRUE(Flown->Sleep());
    // Heard has been collecting since the start, so this also shows that neither of the long waits
    // sent a message.
    EXPECT_TRUE(Partner->Heard.empty());
}

} // namespace
} // namespace corvane
