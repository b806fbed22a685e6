#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_spawn_data.h"
#include "game/model/battle/ships/slot_point.h"
#include "support/client/battle_flight.h"
#include "support/client/battle_watch.h"
#include "support/client/client_driver.h"
#include "support/client/story_progress.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace corvane {
namespace {

// The prologue's boss flight at Easy, by a ship that never moves and is hit from the first seconds; on a new account
// as it is, with its shield boosters in the booster slot, or with that slot emptied.
class ShieldBoosterFlight : public testing::Test, public Object {
protected:
    struct Hit {
        float Damage;
        float Shield;
        float Hitpoints;
        bool Bubble;
    };

    void Fly(bool boosterInItsSlot, int32_t point = 3) {
        client.ServerSetup.ShapeNewAccount = [boosterInItsSlot, point](ServerData& model) {
            CompletedUpTo(model, point - 1, ClientDriver::Epoch);
            if (!boosterInItsSlot)
                WithoutBoosters(model);
        };
        client.Boot();
        ship = FlyStory(client, *this, point);
        ASSERT_TRUE(ship && ship->Body());
        body = ship->Body();
        shieldAtStart = body->Shield;
        hullAtStart = body->Hitpoints();
        bubbleAtStart = Shown(ship->Node(), "shield_bubble") != nullptr;
        body->DamageEvent.Add(this, [this](Body& hit, const BodyDamageInfo& info) {
            if (info.Damage.Value > 0)
                hits.push_back({info.Damage.Value, hit.Shield, hit.Hitpoints(), false});
        });
    }

    // Steps until the condition holds, noting after each frame whether the bubble showed at the hits of that frame.
    bool Await(const std::function<bool()>& condition, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (condition())
                return true;
            const size_t before = hits.size();
            client.Run(1 / 60.0f);
            const bool bubble = Shown(ship->Node(), "shield_bubble") != nullptr;
            for (size_t i = before; i < hits.size(); ++i)
                hits[i].Bubble = bubble;
        }
        return condition();
    }

    // The shown bubbles on the ship, at any depth.
    static size_t Bubbles(const SceneObject& root) {
        size_t count = 0;
        for (const Ptr<SceneObject>& child : root.Children())
            count += (child->Name() == "shield_bubble" && child->IsActiveInHierarchy()) + Bubbles(*child);
        return count;
    }

    void TearDown() override {
        if (body)
            body->DamageEvent.RemoveAll(this);
    }

    ClientDriver client;
    Ref<Ship> ship;
    Ref<Body> body;
    float shieldAtStart = 0;
    float hullAtStart = 0;
    bool bubbleAtStart = false;
    std::vector<Hit> hits;
};

// The booster in its slot brings the flight a shield in a bubble: the first hits lower the shield and leave the hull
// whole, until the shield is spent; then the bubble pops and the hits fall on the hull.
TEST_F(ShieldBoosterFlight, TakesTheFirstHitsOnItsShieldAndThenPops) {
    Fly(true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FLOAT_EQ(shieldAtStart, 300) << "the flight starts with the booster's shield";
    EXPECT_FLOAT_EQ(body->ShieldMax(), 300);
    EXPECT_TRUE(bubbleAtStart) << "shown on the ship as a bubble";

    ASSERT_TRUE(Await([&] { return ship->Body() && ship->Body()->Shield <= 0; }, 60)) << "the shield is worn down";
    ASSERT_GE(hits.size(), 2u) << "by more than one hit";
    float taken = 0;
    for (size_t i = 0; i + 1 < hits.size(); ++i) {
        taken += hits[i].Damage;
        EXPECT_FLOAT_EQ(hits[i].Hitpoints, hullAtStart) << "hit " << i << " fell on the shield alone";
        EXPECT_NEAR(hits[i].Shield, 300 - taken, 0.01f) << "hit " << i;
        EXPECT_TRUE(hits[i].Bubble) << "with the bubble up at hit " << i;
    }
    // The hit that breaks through gives the hull what the shield could not take.
    EXPECT_NEAR(hits.back().Hitpoints, hullAtStart - (taken + hits.back().Damage - 300), 0.01f);

    EXPECT_TRUE(Await([&] { return !Shown(ship->Node(), "shield_bubble"); }, 2)) << "the spent shield's bubble pops";
    const size_t spentAt = hits.size();
    ASSERT_TRUE(Await([&] { return hits.size() > spentAt; }, 60)) << "and the ship is hit again";
    EXPECT_LT(hits.back().Hitpoints, hits[spentAt - 1].Hitpoints) << "on its hull";
    EXPECT_FLOAT_EQ(hits.back().Shield, 0) << "with no shield come back";
    EXPECT_FALSE(hits.back().Bubble);
}

// Without a booster in the slot the flight has no shield, and the very first hit falls on the hull.
TEST_F(ShieldBoosterFlight, WithoutOneInItsSlotTheFirstHitFallsOnTheHull) {
    Fly(false);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FLOAT_EQ(shieldAtStart, 0);
    EXPECT_FALSE(bubbleAtStart);
    ASSERT_TRUE(Await([&] { return !hits.empty(); }, 60)) << "the still ship is hit";
    EXPECT_FLOAT_EQ(hits.front().Hitpoints, hullAtStart - hits.front().Damage);
    EXPECT_FALSE(hits.front().Bubble);
}

// A paid resurrection is a spawn of its own: the ship comes back behind the booster's shield and one bubble, the
// shield neither lost with the death nor doubled by the second grant.
TEST_F(ShieldBoosterFlight, AResurrectionStartsBehindOneFreshShield) {
    Fly(true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FLOAT_EQ(shieldAtStart, 300);
    body->DamageEvent.RemoveAll(this);
    ship->Body()->Kill(DamageReason::Damage);
    client.Run(0.5f);
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    gameplay->Context()->Resurrect()->Resurrect(SpawnType::PaidResurrect, false);
    const auto alive = [&] {
        const Ref<Ship> now = gameplay->Data() ? gameplay->Data()->PlayerShip : nullptr;
        return now && now->Body() && !now->Body()->IsDead() ? now : nullptr;
    };
    client.WaitUntil([&] { return alive() != nullptr; }, 5);
    client.Run(0.5f);
    const Ref<Ship> again = alive();
    ASSERT_TRUE(again);
    body = again->Body();
    EXPECT_FLOAT_EQ(body->ShieldMax(), 300);
    EXPECT_FLOAT_EQ(body->Shield, 300);
    EXPECT_EQ(Bubbles(again->Node()), 1u);
}

// The chapter's first flight lends the Wasp, whose arrival applies the slots' items again: it brings its Sting Burst
// to the right ability mount, and the booster's shield is still granted once.
TEST_F(ShieldBoosterFlight, ALentWaspBringsItsStingAndLeavesOneShield) {
    Fly(true, 4);
    ASSERT_FALSE(HasFatalFailure());
    client.Run(2);
    const std::vector<Ref<SlotPoint>> right = ship->FindSlots(SlotPointType::MateAbility, SlotKind::Right);
    ASSERT_FALSE(right.empty());
    EXPECT_TRUE(right.front()->Weapon()) << "the Sting Burst's gun";
    EXPECT_FLOAT_EQ(body->ShieldMax(), 300);
    EXPECT_LE(body->Shield, 300);
    EXPECT_EQ(Bubbles(ship->Node()), 1u);
}

} // namespace
} // namespace corvane
