/*
 * Flies a battle with a simulated partner and follows the barrier of the player's ship in both
 * directions. Hits on the barrier must reach the partner as state messages, and state messages
 * from the partner must change the barrier, provided they carry the ship's object id. Each step
 * runs the client for a moment, as messages need that time to travel.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/combat/damage_blocker.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/effects/combat/damage_blocker_effects.h"
#include "game/model/battle/effects/effect_holder.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/coop/network/network_manager.h"
#include "game/model/coop/network/object_messages.h"
#include "game/model/coop/network_id.h"
#include "support/client/client_driver.h"
#include "support/client/partner_flight.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The barrier of the player's ship in a battle together: the partner hears each look that a counted hit gives it, and
// a look that the partner reports for the ship's object is shown, one for another object is not.
TEST(CoopBarrier, ItsLookGoesToThePartnerAndThePartnersReportForItsShipIsShown) {
    ClientDriver client;
    // Has to be set before Boot, where the account is made.
    client.ServerSetup.ShapeNewAccount = PartnerFlight::ShapeAccount;
    client.Boot();
    PartnerFlight flight(client);
    ASSERT_TRUE(flight.Fly());
    const Ref<Ship> player = AppController::Gameplay()->Data()->PlayerShip;
    ASSERT_TRUE(player);
    const Ref<NetworkId> id = player->Node().GetComponent<NetworkId>();
    ASSERT_TRUE(id && id->HasObjectId());

    const Object listener;
    std::vector<std::pair<uint64_t, int32_t>> heard;
    // The type is checked before the static cast, and other traffic of the battle is passed over.
    flight.Mate().ReceivedEvent.Add(&listener, [&heard](const MessageBase& message) {
        if (message.Type() == MessageType::DamageBlockerStateMessage) {
            const auto& state = static_cast<const DamageBlockerStateMessage&>(message);
            heard.emplace_back(state.ObjectId, state.State);
        }
    });
    const Ptr<EffectConfig> config =
        ResourceSystem::Load<EffectConfig>(ConfigUtils::IdOf("battle_effects/BarrierControlEffect"));
    ASSERT_TRUE(config);
    const Ptr<IEffect> effect = player->EffectHolder()->Add(config, SlotKind::None, false);
    client.Run(3.4f);
    // The cast is to a reference, so an effect of another kind throws here instead of giving null.
    const Ref<DamageBlocker> blocker = dynamic_cast<DamageBlockerControllerEffect&>(*effect).Blocker();
    ASSERT_TRUE(blocker);
    // The hits follow one another without a frame between them. They should report the looks 1, 2
    // and 2: the third is sent although the look no longer changes.
    for (int hit = 0; hit < 3; ++hit)
        blocker->Body()->ApplyDamage({DamageType::Base, 1}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    client.Run(0.5f);
    using Heard = std::vector<std::pair<uint64_t, int32_t>>;
    EXPECT_EQ(heard, (Heard{{id->ObjectId(), 1}, {id->ObjectId(), 2}, {id->ObjectId(), 2}}))
        << "each counted hit, held at the last look";

    // State 0 differs from the current 2, so a report wrongly taken for this ship would show.
    flight.Mate().Send(DamageBlockerStateMessage(id->ObjectId() + 1000, 0));
    client.Run(0.5f);
    EXPECT_EQ(blocker->StateIndex(), 2) << "a report for another object";
    // The partner's report is taken even though it moves the look back, from 2 to 1.
    flight.Mate().Send(DamageBlockerStateMessage(id->ObjectId(), 1));
    client.Run(0.5f);
    EXPECT_EQ(blocker->StateIndex(), 1);
    player->EffectHolder()->Remove(effect);
    client.Run(0.2f);
}

} // namespace
} // namespace corvane
