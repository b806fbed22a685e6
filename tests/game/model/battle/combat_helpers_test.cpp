/*
 * Tests combat helpers that follow something else: walls react to touch, a speed detector to the
 * positions it is fed, look changers to the body's layer, and collider projectors to the camera.
 * The walls and projectors need steps before their effect shows, while the detector and the look
 * changers answer within the call. The changers and projectors take the values they start with as
 * the ones to go back to, so each object is given its authored values first and checked against
 * them at the end.
 */
#include "engine/graphics/material.h"
#include "engine/graphics/renderers/sprite_renderer.h"
#include "engine/particles/particle_emitter.h"
#include "game/model/battle/combat/appearance_changers.h"
#include "game/model/battle/combat/collider_projectors.h"
#include "game/model/battle/combat/wall.h"
#include "weapon_fixture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using CombatHelpersTest = WeaponFixture;

TEST_F(CombatHelpersTest, AWallStopsBulletsAndDestroysAShipThatTouchesIt) {
    // The count is shared by all walls, so the test compares against its starting value and does
    // not assume zero.
    const uint32_t walls = Wall::ActiveWallsCount;
    // No damage is given here. The infinite value checked below comes from the Wall component.
    const Made wall = Spawn({.Name = "wall",
                             .At = {50, 60},
                             .Hitpoints = 10,
                             .Layer = BodyLayer::Wall,
                             .Radius = 3,
                             .Before = [](SceneObject& node, Body&) { node.AddComponent<Wall>(); }});
    EXPECT_EQ(Wall::ActiveWallsCount, walls + 1);
    const Ref<Bullet> prefab = MakeTemplate("shot");
    // The wall's lower edge is at y = 57, so the shot has 7 units to fly before it is stopped.
    const Ref<Bullet> shot = Fire(prefab, {50, 50});
    Steps(10);
    // A spent bullet goes back to its pool and is not destroyed, so the reference can still be
    // read.
    EXPECT_TRUE(shot->InPool) << "stopped";
    EXPECT_FLOAT_EQ(wall.Body->Hitpoints(), 10);
    EXPECT_EQ(wall.Body->Damage(), DamageValue::Infinity);

    Ref<Body> ship = Spawn({.Name = "ship", .At = {50, 70}, .Hitpoints = 200, .Layer = BodyLayer::LocalPlayer}).Body;
    // Spawned well clear of the wall and then moved to one unit above its upper edge at y = 63, so
    // the touch starts here.
    ship->Node().SetPosition({50, 64, 0});
    Steps(2);
    // The ship may already have been removed, so the reference is tested before it is used.
    EXPECT_TRUE(!ship || ship->IsDead()) << "destroyed on touch";
    EXPECT_FALSE(wall.Body->IsDead()) << "a wall never dies";

    const Made second =
        Spawn({.Name = "second", .At = {10, 90}, .Layer = BodyLayer::Wall, .Before = [](SceneObject& node, Body&) {
                   node.AddComponent<Wall>();
               }});
    // Only active walls count, so switching this one off is enough to take it out again without
    // destroying it.
    second.Node->SetActive(false);
    EXPECT_EQ(Wall::ActiveWallsCount, walls + 1);
}

TEST_F(CombatHelpersTest, AVelocityDetectorReportsTheAverageSpeedOncePerWindow) {
    // The window ends between the fourth and the fifth step of 0.1 s, so rounding in the summed
    // time cannot shift a report to a neighbouring step.
    VelocityDetector detector(0.45f);
    std::vector<int> reports;
    float velocity = -1;
    for (int i = 1; i <= 15; ++i) {
        // Two units a step for the first five, then one.
        const float x = i <= 5 ? 2.0f * static_cast<float>(i) : 10 + static_cast<float>(i - 5);
        if (detector.UpdateVelocity(0.1f, {x, 0, 0}, velocity)) {
            reports.push_back(i);
            // Two units in 0.1 s make a speed of 20, and one unit makes 10. The change of pace
            // falls on a window's edge, so no average mixes the two.
            EXPECT_NEAR(velocity, i == 5 ? 20 : 10, 1e-3f);
        } else {
            // Quiet steps write 0 and do not leave the last speed standing, so a caller has to
            // look at the return value.
            EXPECT_EQ(velocity, 0);
        }
    }
    EXPECT_EQ(reports, (std::vector<int>{5, 10, 15}));
}

TEST_F(CombatHelpersTest, TheLayerSetsOpacityMaterialAndVisualsOnlyForOurOwnOrThePartnersSide) {
    const Ptr<Material> remoteMaterial = Make<Material>();
    Ref<SpriteRenderer> sprite;
    Ref<SpriteRenderer> bare;
    Ref<ParticleEmitter> particles;
    Ref<SceneObject> localLook, remoteLook;
    const Made ship =
        Spawn({.Name = "ship", .Layer = BodyLayer::LocalPlayer, .Before = [&](SceneObject& node, Body&) {
                   sprite = SceneObject::Create("sprite", &node)->AddComponent<SpriteRenderer>();
                   sprite->Color.a = 0.8f;
                   bare = SceneObject::Create("bare", &node)->AddComponent<SpriteRenderer>();
                   particles = SceneObject::Create("particles", &node)->AddComponent<ParticleEmitter>();
                   particles->StartColor.Color.a = 0.6f;
                   // Has an alpha of its own, ending at 0.5, to show that the gradient's keys are
                   // changed along with the plain colour.
                   particles->StartColor.Gradient = Gradient::Between({1, 1, 1, 1}, {1, 1, 1, 0.5f});
                   localLook = SceneObject::Create("local", &node);
                   remoteLook = SceneObject::Create("remote", &node);
                   node.AddComponent<AlphaChanger>();
                   const Ref<MaterialChanger> materials = node.AddComponent<MaterialChanger>();
                   // The second entry has no remote material, which is the case where the renderer
                   // must keep its own.
                   SetField(*materials, "Items",
                            std::vector<MaterialChanger::Entry>{{.Renderer = sprite, .RemoteMaterial = remoteMaterial},
                                                                {.Renderer = bare}});
                   const Ref<VisualChanger> visuals = node.AddComponent<VisualChanger>();
                   SetField(*visuals, "Local", std::vector<Ref<SceneObject>>{localLook});
                   SetField(*visuals, "Remote", std::vector<Ref<SceneObject>>{remoteLook});
               }});
    const Ptr<Material> original = sprite->Material;
    const Ptr<Material> bareMaterial = bare->Material;
    EXPECT_FLOAT_EQ(sprite->Color.a, 0.8f);
    EXPECT_FALSE(remoteLook->IsActive());

    // Every alpha is halved for the partner's side: 0.8 to 0.4, 0.6 to 0.3, and the gradient's
    // last key from 0.5 to 0.25.
    ship.Body->SetBodyLayerDefault(BodyLayer::RemotePlayer, true);
    EXPECT_FLOAT_EQ(sprite->Color.a, 0.4f);
    EXPECT_FLOAT_EQ(particles->StartColor.Color.a, 0.3f);
    EXPECT_FLOAT_EQ((*particles->StartColor.Gradient->AlphaKeys).back().Alpha, 0.25f);
    EXPECT_FALSE(particles->ColorOverLife) << "a module that is off stays off";
    EXPECT_EQ(sprite->Material, remoteMaterial);
    EXPECT_EQ(bare->Material, bareMaterial) << "no remote material: left alone";
    EXPECT_TRUE(remoteLook->IsActive());
    EXPECT_FALSE(localLook->IsActive());

    ship.Body->SetBodyLayerDefault(BodyLayer::None, true); // As on death.
    // None belongs to neither side, so the last look stays: not back to 0.8, and not halved again
    // to 0.2.
    EXPECT_FLOAT_EQ(sprite->Color.a, 0.4f);
    EXPECT_EQ(sprite->Material, remoteMaterial);

    ship.Body->SetBodyLayerDefault(BodyLayer::LocalPlayer, true);
    EXPECT_FLOAT_EQ(sprite->Color.a, 0.8f) << "never compounds";
    EXPECT_FLOAT_EQ(particles->StartColor.Color.a, 0.6f);
    EXPECT_EQ(sprite->Material, original);
    EXPECT_TRUE(localLook->IsActive());
    EXPECT_FALSE(remoteLook->IsActive());
}

TEST_F(CombatHelpersTest, AProjectorPutsTheCollidersWhereTheCameraSeesThemAndRestoresThemWhenOff) {
    // Depth has to change where things appear, which an orthographic view would not show.
    Eye->Orthographic = false; // The battle camera at (50, 50, -10).
    const auto make = [](Vector3 at) {
        const Ref<SceneObject> node = SceneObject::Create("deep");
        // The projectors must not wake before the sizes they will later restore are set.
        node->SetActive(false);
        node->SetPosition(at);
        const Ref<BoxCollider> box = node->AddComponent<BoxCollider>();
        box->SetSize({4, 2});
        const Ref<CircleCollider> circle = node->AddComponent<CircleCollider>();
        circle->SetRadius(2);
        node->AddComponent<BoxCollider2DProjector>();
        node->AddComponent<CircleCollider2DProjector>();
        node->SetActive(true);
        return std::pair{box, circle};
    };
    const auto [flatBox, flatCircle] = make({60, 50, 0});
    const auto [deepBox, deepCircle] = make({70, 50, 10}); // Twice as far from the camera as the game plane.
    Steps();
    EXPECT_EQ(flatBox->Offset(), Vector2()) << "on the game plane: never moved";
    EXPECT_EQ(flatBox->Size(), Vector2(4, 2));
    // The node is 20 from the camera and the game plane 10, so everything shrinks by half towards
    // the camera's axis: x goes from 70 to 50 + 20 / 2 = 60, an offset of -10, the box from 4 x 2
    // to 2 x 1, and the radius from 2 to 1.
    EXPECT_NEAR(deepBox->Offset().x, -10, 1e-3f) << "seen at x = 60";
    EXPECT_NEAR(deepBox->Offset().y, 0, 1e-3f);
    EXPECT_NEAR(deepBox->Size().x, 2, 1e-3f);
    EXPECT_NEAR(deepBox->Size().y, 1, 1e-3f);
    EXPECT_NEAR(deepCircle->Radius(), 1, 1e-3f);

    // Jitter below 0.2 leaves them as they are.
    deepBox->Node().SetPosition({70.2f, 50, 10});
    Steps();
    // A fresh projection would give 60.1 - 70.2 = -10.1, well outside the tolerance, so this value
    // shows that the small move was ignored.
    EXPECT_NEAR(deepBox->Offset().x, -10, 1e-3f);

    // Each projector looks after the collider of its own kind, so both have to be switched off to
    // get the box and the circle back.
    deepBox->Node().GetComponent<BoxCollider2DProjector>()->SetEnabled(false);
    deepCircle->Node().GetComponent<CircleCollider2DProjector>()->SetEnabled(false);
    EXPECT_EQ(deepBox->Offset(), Vector2());
    EXPECT_EQ(deepBox->Size(), Vector2(4, 2));
    EXPECT_EQ(deepCircle->Radius(), 2);
}

} // namespace
} // namespace corvane
