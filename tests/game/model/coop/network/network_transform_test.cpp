#include "game/model/coop/network/network_transform.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container.h"
#include "game/ground/app/loop/loop_manager.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/foundation/dispatcher/main_thread.h"
#include "game/model/coop/network/network_manager.h"
#include "game/model/coop/network_id.h"
#include "support/coop/network_configs.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The partner's ship under a perspective battle camera that looks along z from z = -10.
class PartnerShip : public testing::Test {
protected:
    // First, so that it outlives the managers.
    NetworkConfigs configs;

    PartnerShip() {
        Screen::Set({200, 100});
        const Ref<SceneObject> eye = SceneObject::Create("Eye");
        eye->SetPosition({0, 0, -10});
        eye->AddComponent<Camera>();
        eye->AddComponent<GameCamera>();
        LoopManager::Instance();
        network->Init(*container, {});
        AppController::Set(Service::Of<INetworkManager>(network));
        network->StartGame({.SinglePlayer = true});

        ship = SceneObject::Create("Partner");
        ship->SetPosition({2, 1, 0});
        ship->AddComponent<NetworkId>()->SetObjectId(7);
        transform = ship->AddComponent<NetworkTransform>();
        transform->SetIsRemote(true);
    }

    ~PartnerShip() override {
        ship->DestroyNow();
        network->OnShutdown();
        AppController::ReleaseInstance();
        MainThread::Release();
    }

    // Where the place of the message lies on this screen, pushed along the camera's ray onto z = 1.
    static Vector3 Expected(ScreenPoint point) {
        const Vector3 onScreen = FastUpdatePositionMessage(7, point, false).GetPosition(GameCamera::ScreenRect());
        const Vector3 eye(0, 0, -10);
        return eye + (onScreen - eye) * (11.0f / 10.0f);
    }

    World world;
    LogWatch watch;
    Ptr<AppContainer> container = Make<AppContainer>();
    Ptr<NetworkManager> network = Make<NetworkManager>();
    Ref<SceneObject> ship;
    Ref<NetworkTransform> transform;
};

TEST_F(PartnerShip, ItLiesBehindTheGamePlaneWhereTheCameraSawIt) {
    ASSERT_TRUE(transform->IsRemote());
    const Vector3 at = ship->Position();
    EXPECT_NEAR(at.z, 1, 1e-4);
    // On the same ray from the eye as before.
    EXPECT_NEAR(at.x, 2.2f, 1e-4);
    EXPECT_NEAR(at.y, 1.1f, 1e-4);
}

TEST_F(PartnerShip, ItGlidesASeventhOfTheWayEachFrameToThePlaceOfItsOwnMessages) {
    const Vector3 start = ship->Position();
    const Vector3 target = Expected({255, 64});
    network->ReceivedEvent(FastUpdatePositionMessage(8, {0, 0}, false));
    world.Step(0.02f);
    EXPECT_FALSE(transform->Updated);
    EXPECT_EQ(ship->Position(), start);

    network->ReceivedEvent(FastUpdatePositionMessage(7, {255, 64}, false));
    world.Step(0.02f);
    EXPECT_TRUE(transform->Updated);
    const Vector3 step = ship->Position() - start;
    const Vector3 way = target - start;
    EXPECT_NEAR(step.x, way.x / 7, 1e-4);
    EXPECT_NEAR(step.y, way.y / 7, 1e-4);

    for (int frame = 0; frame < 200; ++frame)
        world.Step(0.02f);
    EXPECT_FALSE(transform->Updated);
    EXPECT_LE(Vector3::DistanceSquared(ship->Position(), target), 0.0001f);
    EXPECT_NEAR(ship->Position().z, 1, 0.01f);
}

// The owner's copy of a ship that stands still: the handshake's end forces five messages after an enable, and each
// wake-up after that forces one more.
TEST_F(PartnerShip, AStillShipSendsFiveForcedMessagesAfterReadyAndOneForEachWakeUp) {
    transform->SetIsRemote(false);
    const auto made = [&] {
        int count = 0;
        for (int frame = 0; frame < 20; ++frame) {
            world.Step(0.02f);
            count += transform->Updated ? 1 : 0;
        }
        return count;
    };
    made();
    EXPECT_EQ(made(), 0);
    network->ReadyEvent();
    EXPECT_EQ(made(), 5);
    transform->WakeUp();
    EXPECT_EQ(made(), 1);
    transform->WakeUp();
    EXPECT_EQ(made(), 1);
    // The ready handler was for the first handshake only.
    network->ReadyEvent();
    EXPECT_EQ(made(), 0);
}

// A divisor below one would overshoot the target every frame, and zero would make the place no number at all.
TEST_F(PartnerShip, ASmoothingDivisorBelowOneStillBringsTheCopyToItsPlace) {
    for (const float steps : {0.0f, 0.5f, -3.0f}) {
        configs.Config->PositionInterpolateSteps = steps;
        const Ref<SceneObject> other = SceneObject::Create("Other");
        other->AddComponent<NetworkId>()->SetObjectId(7);
        other->AddComponent<NetworkTransform>()->SetIsRemote(true);
        network->ReceivedEvent(FastUpdatePositionMessage(7, {255, 64}, false));
        for (int frame = 0; frame < 20; ++frame)
            world.Step(0.02f);
        const Vector3 at = other->Position();
        EXPECT_LE(Vector3::DistanceSquared(at, Expected({255, 64})), 0.0001f) << "steps " << steps;
        other->DestroyNow();
    }
}

TEST_F(PartnerShip, ItNeitherSendsNorMovesOnceItIsTheOwnersCopy) {
    transform->SendForceUpdate();
    EXPECT_FALSE(transform->Updated);
    transform->SetIsRemote(false);
    EXPECT_NEAR(ship->Position().z, 0, 1e-4);
    const Vector3 at = ship->Position();
    network->ReceivedEvent(FastUpdatePositionMessage(7, {255, 255}, false));
    world.Step(0.02f);
    EXPECT_EQ(ship->Position(), at);
}

} // namespace
} // namespace corvane
