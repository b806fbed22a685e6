/*
 * Mounts the sample gun arm on a bare boss body, without starting a mission, and follows it
 * through aiming, firing, loss and return. The fixture builds the boss and its arm. The test first
 * checks how head, arm and boss are linked, then sets up a player for the head to turn to, and
 * last switches the arm off and waits for it to come back. The later steps rely on the earlier
 * ones, since the muzzle that must fire is the one found in the head's own slot list.
 */
#include "base/fields/fields.h"
#include "engine/physics/kinematic_body.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/i_asset_manager.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/combat/body_auto_restore.h"
#include "game/model/battle/combat/rotate_to_target.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/slot_point.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The asset id is made from the full path, so "gun_arm" stands for
// "Assets/Bundles/common/battle/turning/gun_arm.template". The caller checks the result before
// using it.
Ref<SceneObject> TurningSample(std::string_view name) {
    const uint32_t id =
        AssetResolver::MakeId(std::string("Assets/Bundles/common/battle/turning/") + std::string(name) + ".template");
    return AppController::Assets()->LoadObject(id, AssetClass::Of<SceneObject>()).As<SceneObject>();
}

// The sample gun arm mounted on a bare root body, as a boss carries it.
class TurningParts : public testing::Test {
protected:
    TurningParts() {
        Client.Boot();
        Root = SceneObject::Create("boss");
        // Kept inactive until the body has its hit points and the arm is attached, so that
        // activation meets the complete boss.
        Root->SetActive(false);
        Root->AddComponent<KinematicBody>();
        const Ref<Body> body = Root->AddComponent<Body>();
        // Written through the field's reflection data. The cast is unchecked, so the field must
        // remain a float.
        const FieldInfo* hitpoints = ClassOf<Body>().FindField("HitpointsMax");
        *static_cast<float*>(hitpoints->In(ClassOf<Body>().AddressOf(*body))) = 500;
        const Ref<SceneObject> prefab = TurningSample("gun_arm");
        EXPECT_TRUE(prefab);
        if (prefab)
            Arm = Instantiate(prefab, Root);
        Root->SetActive(true);
        body->SetBodyLayerDefault(BodyLayer::NormalEnemy, true);
    }

    // Declared first and so destroyed last, after the references to the scene objects are
    // released.
    ClientDriver Client;
    Ref<SceneObject> Root;
    Ref<SceneObject> Arm;
};

TEST_F(TurningParts, TheArmsHeadBelongsToTheArmFiresItsMuzzleAndTheArmComesBackWholeAtRest) {
    ASSERT_TRUE(Arm);
    const Ref<RotateToTarget> head = Arm->GetComponentInChildren<RotateToTarget>(Inactive::Include);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->Body(), Arm->GetComponent<Body>()) << "the arm's own body, not the boss's";
    EXPECT_EQ(Arm->GetComponent<Body>()->ParentBody(), Root->GetComponent<Body>());
    const FieldInfo* slots = ClassOf<RotateToTarget>().FindField("StartFireOnRotationTriggerSlots");
    const auto& fired =
        *static_cast<const std::vector<Ref<SlotPoint>>*>(slots->In(ClassOf<RotateToTarget>().AddressOf(*head)));
    // Fatal, because fired[0] is read from here on.
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], head->Node().GetComponentInChildren<SlotPoint>(Inactive::Include));

    // Facing down from a boss that faces down, it swings toward the player below and to the right, fires its muzzle
    // once it is on target, and holds there.
    Root->SetRotation(Quaternion::Euler(0, 0, 180));
    const Ref<SlotPoint> muzzle = fired[0];
    muzzle->SpawnWeapon(muzzle->GetPrefabLink(Rank::C, 1), Arm->GetComponent<Body>(), WeaponData::Default);
    ASSERT_TRUE(muzzle->Weapon());
    const Ref<SceneObject> player = SceneObject::Create("player");
    player->SetActive(false);
    // With the boss at the origin this lies along (1, -1), 45 degrees away from straight down.
    player->SetPosition({4, -4, 0});
    const Ref<Body> playerBody = player->AddComponent<Body>();
    *static_cast<float*>(ClassOf<Body>().FindField("HitpointsMax")->In(ClassOf<Body>().AddressOf(*playerBody))) = 100;
    const Ref<Ship> playerShip = player->AddComponent<Ship>();
    playerShip->OnPrepare();
    player->SetActive(true);
    playerBody->SetBodyLayerDefault(BodyLayer::LocalPlayer, true);
    // The battle data holds nothing but the player's ship, which is enough for the head to find
    // its target.
    const Ptr<GameplayData> data = Make<GameplayData>();
    data->PlayerShip = playerShip;
    AppController::Gameplay()->SetData(data);
    Object listener;
    int used = 0;
    muzzle->UsedEvent.Add(&listener, [&](SlotPoint&) { ++used; });
    // The head's up axis in world space. With the boss turned by 180 degrees it points to (0, -1)
    // at rest, 45 degrees from the player, hence the check for more than 40.
    const auto facing = [&] { return (head->Node().Rotation() * Vector3::Up).XY(); };
    EXPECT_GT(Vector2::Angle(facing(), {1, -1}), 40) << "at rest, straight down";
    Client.WaitUntil([&] { return used > 0; }, 2);
    EXPECT_EQ(head->Target(), playerBody);
    // Measured as soon as the wait sees the first shot, so it shows that the muzzle held its fire
    // until the head was on target.
    EXPECT_LT(Vector2::Angle(facing(), {1, -1}), 2.5f);
    // The player is taken away before the arm returns, so that the head has nothing to turn to and
    // its rest pose can be checked.
    AppController::Gameplay()->SetData(nullptr);
    playerBody->Node().SetActive(false);

    // Shot off with its head turned, it returns after six seconds with the head at rest.
    head->Node().SetLocalEulerAngles({0, 0, 30});
    Arm->SetActive(false);
    // The two runs stand on either side of the six seconds: still gone at 5.5, back by 6.5.
    Client.Run(5.5f);
    EXPECT_FALSE(Arm->IsActiveInHierarchy());
    Client.Run(1);
    EXPECT_TRUE(Arm->IsActiveInHierarchy());
    EXPECT_TRUE(Quaternion::Angle(head->Node().LocalRotation(), Quaternion()) < 1e-3f);
    // Exactly one: the arm was restored once for its one loss.
    EXPECT_EQ(Arm->GetComponent<BodyAutoRestore>()->RestoredCount(), 1);
}

} // namespace
} // namespace corvane
