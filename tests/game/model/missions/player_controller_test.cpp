/*
 * Steers ships with simulated touches and checks where they end up and how they bank. A touch goes
 * through the input manager, which the fixture registers with the loop and the app controller, and
 * reaches the ship's controller as a movement on the camera's plane. Without a speed limit the
 * ship jumps by that distance; with one it flies to its target over several frames and banks
 * meanwhile. The fixture takes its registrations back and restores the time scale when a test
 * ends, because these are shared between tests.
 */
#include "game/model/missions/player_controller.h"

#include "engine/physics/colliders.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/input/input_manager.h"
#include "game/model/coop/network/network_manager_config.h"
#include "game/model/coop/network/network_transform.h"
#include "game/model/coop/network_id.h"
#include "game/model/mechanics/balance_configs.h"
#include "support/hands.h"
#include "support/log_watch.h"
#include "support/stage.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// V must be the field's own type, as the address is cast unchecked. A CircleCollider is therefore
// first turned into a Ref<Collider> by the caller.
template <class T, class V>
void SetField(T& object, std::string_view name, V value) {
    const FieldInfo* field = ClassOf<T>().FindField(name);
    ASSERT_NE(field, nullptr) << name;
    *static_cast<V*>(field->In(ClassOf<T>().AddressOf(object))) = value;
}

// A ship steered through the real touch path. The camera shows the plane from (0, 0) to (100, 100), one unit a
// pixel; the safe area leaves 3 pixels free at the bottom and 5 at the top.
class Steering : public BalanceConfigs, public Stage, public Hands {
protected:
    Steering() {
        Eye->Node().AddComponent<GameCamera>();
        LoopManager::Instance();
        LoopManager::Register(Input.Get());
        AppController::Set(Service::Of<IInputManager>(Input));
    }
    // The time scale is global, and the pause test leaves it at 0. The input is unregistered here
    // while it is still alive, since members are destroyed after this body.
    ~Steering() override {
        Time::SetScale(1);
        LoopManager::Unregister(Input.Get());
        AppController::ReleaseInstance();
    }

    void Step(int frames = 1) override {
        while (frames-- > 0)
            TheWorld.Step(1 / 60.0f);
    }

    // The ship's controller, made with its fields before it runs.
    Ref<PlayerController> Ship(Vector2 at, float speed = -1, float radius = 0, bool partners = false) {
        // The default speed of -1 stands for no limit, and a radius of 0 adds no collider.
        const Ref<SceneObject> ship = SceneObject::Create("ship");
        ship->SetActive(false);
        ship->SetPosition(Vector3(at));
        if (partners) {
            ship->AddComponent<NetworkId>()->SetObjectId(41);
            ship->AddComponent<NetworkTransform>()->SetIsRemote(true);
        }
        const Ref<PlayerController> controller = ship->AddComponent<PlayerController>();
        SetField(*controller, "LimitMoveSpeed", speed);
        if (radius > 0) {
            const Ref<CircleCollider> collider = ship->AddComponent<CircleCollider>();
            collider->SetRadius(radius);
            SetField(*controller, "Collider", Ref<Collider>(collider));
        }
        ship->SetActive(true);
        // Gives the controller one frame to run before a test touches the screen.
        Step();
        return controller;
    }

    // A finger put down away from the ship and moved by this many pixels, a frame a step.
    void Drag(Vector2 by, int frames = 4) {
        const Vector2 from{30, 30};
        PressAt(from);
        // The finger moves in equal parts: a drag by (12, -7) over four frames goes (3, -1.75) a
        // frame. The last part lands exactly on the full distance.
        for (int frame = 1; frame <= frames; ++frame)
            MoveTo(from + by * static_cast<float>(frame) / static_cast<float>(frames));
        ReleaseAt(from + by);
    }

    static Vector2 At(const Ref<PlayerController>& ship) { return ship->Node().Position().XY(); }
    // The bank, from -180 to 180.
    static float Bank(const Ref<PlayerController>& ship) {
        // Euler angles come as 0 to 360, so a bank to the other side reads as 350, which becomes
        // -10.
        const float y = ship->Node().LocalEulerAngles().y;
        return y > 180 ? y - 360 : y;
    }

    LogWatch Logs;
    Ptr<InputManager> Input = Make<InputManager>();
};

TEST_F(Steering, WithoutALimitADragMovesTheShipAtOnceByItsPlaneDistance) {
    const Ref<PlayerController> ship = Ship({50, 50});
    // One pixel is one unit, so the ship goes from (50, 50) to (62, 43), although the finger
    // started at (30, 30): the movement counts, not the place touched.
    Drag({12, -7});
    EXPECT_NEAR(At(ship).x, 62, 1e-3);
    EXPECT_NEAR(At(ship).y, 43, 1e-3);
    EXPECT_FALSE(ship->Rotating()) << "a jump does not bank";
    EXPECT_FLOAT_EQ(Bank(ship), 0);

    // A drag that still worked would take the ship from 62 to 42.
    Time::SetScale(0);
    Drag({-20, 0});
    EXPECT_NEAR(At(ship).x, 62, 1e-3) << "nothing moves during the pause";
}

// The partner's copy of its ship comes from the same template; only the partner steers it.
TEST_F(Steering, ADragMovesTheOwnShipAndLeavesThePartnersWhereItIs) {
    ResourceSystem::CreateSingleton<NetworkManagerConfig>();
    const Ref<PlayerController> own = Ship({50, 50});
    const Ref<PlayerController> partner = Ship({20, 50}, -1, 0, true);
    ASSERT_TRUE(partner->Node().GetComponent<NetworkTransform>()->IsRemote());
    const Vector2 before = At(partner);
    // One finger is seen by both controllers; the remote flag on the partner's ship is what holds
    // it still.
    Drag({12, -7});
    EXPECT_NEAR(At(own).x, 62, 1e-3);
    EXPECT_NEAR(At(partner).x, before.x, 1e-3);
    EXPECT_NEAR(At(partner).y, before.y, 1e-3);
}

TEST_F(Steering, ADragOffTheScreenStopsTheColliderAtTheEdgeOfTheSafeArea) {
    const Ref<PlayerController> ship = Ship({50, 50}, -1, 4);
    // The drag aims at 130, but the collider's radius of 4 keeps the centre at 100 - 4 = 96.
    Drag({80, 0});
    EXPECT_NEAR(At(ship).x, 96, 1e-3);
    Drag({10, 0});
    EXPECT_NEAR(At(ship).x, 96, 1e-3) << "already at the edge";
    // The top limit is 100 - 5 - 4 = 91, and for the next drag the bottom limit is 0 + 3 + 4 = 7.
    Drag({0, 90});
    EXPECT_NEAR(At(ship).y, 91, 1e-3) << "the top keeps 5 pixels free";
    Drag({0, -200});
    EXPECT_NEAR(At(ship).y, 7, 1e-3) << "the bottom keeps 3";
}

TEST_F(Steering, WithALimitTheShipFliesThereAndBanksNoFurtherThanItsMaximum) {
    const Ref<PlayerController> ship = Ship({50, 50}, 10);
    // The argument is an offset, not a place: the target is x = 51.
    ship->MovePosition({1, 0, 0});
    EXPECT_TRUE(ship->Moving());
    EXPECT_TRUE(ship->Rotating()) << "the bank starts with the move";
    EXPECT_LT(ship->TargetRoll(), 0) << "a move to the right banks to negative angles";
    EXPECT_LT(At(ship).x, 51);

    float deepest = 0;
    int frames = 0;
    // At 10 units a second a frame covers a sixth of a unit, so one unit takes about six frames.
    // The cap of 60 ends the loop if the ship never arrives.
    while (At(ship).x < 51 - 1e-4f && frames < 60) {
        Step();
        ++frames;
        deepest = std::min(deepest, Bank(ship));
    }
    EXPECT_GE(frames, 5) << "0.1 s at 10 units a second, less the drag's own step";
    EXPECT_NEAR(At(ship).x, 51, 1e-4);
    // The bank outlasts the flight, so the loop runs on until it is level again, for at most two
    // seconds.
    for (int frame = 0; frame < 120 && ship->Rotating(); ++frame) {
        Step();
        deepest = std::min(deepest, Bank(ship));
    }
    EXPECT_GE(deepest, -45.01f) << "a bank step stops at its target";
    EXPECT_LT(deepest, -1);
    EXPECT_FALSE(ship->Rotating());
    EXPECT_FLOAT_EQ(Bank(ship), 0) << "back to level";
    EXPECT_TRUE(ship->Moving()) << "stays set at the target";
}

TEST_F(Steering, ALeftBankTurnsAtOnceForAMoveToTheRight) {
    const Ref<PlayerController> ship = Ship({50, 50}, 10);
    ship->MovePosition({-2, 0, 0});
    EXPECT_GT(ship->TargetRoll(), 0);
    Step(2);
    // The ship is still on its way left. The new target roll must change sign within this call,
    // before another frame runs.
    ship->MovePosition({4, 0, 0});
    EXPECT_LT(ship->TargetRoll(), 0) << "the direction differs, whatever the size";
}

TEST_F(Steering, SwitchingTheControllerOffAndOnEndsAMove) {
    const Ref<PlayerController> ship = Ship({50, 50}, 10);
    // A few frames at a sixth of a unit cover only a small part of the 20 units, so the move is
    // still under way when the controller is switched off.
    Drag({20, 0});
    ASSERT_TRUE(ship->Moving());
    const float x = At(ship).x;
    ship->SetEnabled(false);
    ship->SetEnabled(true);
    EXPECT_FALSE(ship->Moving());
    // Half a second would carry an unfinished move five units further.
    Step(30);
    EXPECT_FLOAT_EQ(At(ship).x, x);
    Drag({5, 0});
    EXPECT_TRUE(ship->Moving()) << "it listens again";
}

} // namespace
} // namespace corvane
