/*
 * Checks how a damaged ship's sprite flashes: damage applied to the body reaches the flash
 * controller, which writes a gradient colour to the renderer's HitColor override on the following
 * steps. The tests read that override through Seen and compare it with the time since the flash
 * began, in steps of 0.02 s. The first step after a hit shows the gradient's start, so n steps
 * after a hit the flash is (n - 1) * 0.02 s old. When no flash runs, the override is fully
 * transparent.
 */
#include "game/model/battle/visuals/sprite_flash.h"

#include "engine/graphics/renderers/mesh_renderer.h"
#include "engine/graphics/renderers/sprite_renderer.h"
#include "game/model/battle/battle_fixture.h"
#include "game/model/battle/combat/body.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A ship whose sprite flashes from red to blue over 0.3 s, ignoring hits within 0.1 s of a flash's start.
class SpriteFlashTest : public BattleFixture {
protected:
    SpriteFlashTest() {
        // Before configures the components while the body is being spawned. Ship is assigned only
        // after Spawn returns, so the callback must not use it.
        const Made made = Spawn({.Hitpoints = 100, .Before = [this](SceneObject& node, Body&) {
                                     Sprite = node.AddComponent<SpriteRenderer>();
                                     Flash = node.AddComponent<SpriteFlashController>();
                                     SetField(*Flash, "_gradient", Gradient::Between(Color::Red, Color::Blue));
                                     SetField(*Flash, "_duration", 0.3f);
                                     SetField(*Flash, "_resetOnHitDelay", 0.1f);
                                     SetField(*Flash, "_hitMesh", Ref<Renderer>(Sprite.Get()));
                                 }});
        Ship = made.Body;
    }

    void Hit(float damage = 10) {
        Ship->ApplyDamage({DamageType::Base, damage}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    }
    Color Seen() const { return Sprite->Overrides.GetColor(SpriteFlashController::HitColor); }

    Ref<SpriteRenderer> Sprite;
    Ref<SpriteFlashController> Flash;
    Ref<Body> Ship;
};

TEST_F(SpriteFlashTest, AHitFlashesOnceThroughTheGradientAndEndsTransparent) {
    EXPECT_EQ(Seen(), Color(0, 0, 0, 0));
    Hit();
    Steps(1);
    EXPECT_EQ(Seen(), Color::Red);
    // Eight steps past the red start are 0.16 s of 0.3 s, so blue is about 0.53 and red about
    // 0.47. Ten more reach 0.36 s, past the end.
    Steps(8);
    EXPECT_TRUE(Flash->IsFlashing());
    EXPECT_GT(Seen().b, 0.4f);
    EXPECT_LT(Seen().r, 0.6f);
    Steps(10);
    EXPECT_FALSE(Flash->IsFlashing());
    EXPECT_EQ(Seen(), Color(0, 0, 0, 0));
}

TEST_F(SpriteFlashTest, HitsSoonAfterAFlashStartsAreIgnoredAndLaterOnesRestartIt) {
    Hit();
    Steps(3); // 0.04 s into the flash
    Hit();
    Steps(7);
    // At 0.18 s blue is 0.18 / 0.3 = 0.6. Had the second hit restarted the flash, it would be 0.12
    // s old and blue no more than 0.4.
    const float without = Seen().b;
    EXPECT_GT(without, 0.4f) << "the second hit did not start the flash again";

    Hit(); // 0.18 s in
    Steps(1);
    EXPECT_EQ(Seen(), Color::Red) << "a hit after the delay starts it afresh";

    Ship->ApplyDamage({DamageType::Base, 0}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    Ship->ApplyDamage({DamageType::Base, 10}, Vector2::Zero, false, DamageReason::Damage, nullptr);
    Steps(8);
    EXPECT_GT(Seen().b, 0.4f) << "nothing dealt, or dealt elsewhere, does not flash";
}

TEST_F(SpriteFlashTest, ARepeatingFlashCyclesUntilStoppedAndTheRemoteShipNeverFlashes) {
    Flash->StartFlashing(true);
    // 0.8 s is more than two full passes of the 0.3 s gradient, so a flash that did not repeat
    // would be over.
    Steps(40);
    EXPECT_TRUE(Flash->IsFlashing());
    EXPECT_NE(Seen().a, 0);
    // Stopping clears the colour at once, with no step needed.
    Flash->StopFlashing();
    EXPECT_FALSE(Flash->IsFlashing());
    EXPECT_EQ(Seen(), Color(0, 0, 0, 0));

    Flash->StartFlashing(true);
    Steps(2);
    Ship->SetBodyLayer(BodyLayer::RemotePlayer, true);
    EXPECT_FALSE(Flash->IsFlashing()) << "the body's new layer reaches the controller";
    EXPECT_EQ(Seen(), Color(0, 0, 0, 0));
    // Neither damage nor a direct call may start a flash while the body is on the remote layer.
    Hit();
    Flash->StartFlashing(true);
    EXPECT_FALSE(Flash->IsFlashing());
}

TEST_F(SpriteFlashTest, AFlashCutShortByDisablingDoesNotCarryIntoTheNextLife) {
    Hit();
    Steps(3);
    ASSERT_TRUE(Flash->IsFlashing());
    // A pooled ship goes back to the pool mid-flash and comes out again.
    Ship->Node().SetActive(false);
    Ship->Node().SetActive(true);
    EXPECT_FALSE(Flash->IsFlashing());
    Steps(1);
    EXPECT_EQ(Seen(), Color(0, 0, 0, 0));
    // This comes less than 0.1 s after the earlier flash began, so a start time left over from the
    // previous life would make the controller ignore it.
    Hit();
    Steps(1);
    EXPECT_EQ(Seen(), Color::Red) << "the first hit of the new life starts a flash of its own";
}

TEST_F(SpriteFlashTest, OnlyMeshRenderersJoinAndAFlashWithoutAHitMeshNeverStarts) {
    const Ref<SceneObject> part = SceneObject::Create("part", &Ship->Node());
    const Ref<MeshRenderer> mesh = part->AddComponent<MeshRenderer>();
    // Of the three calls only the first adds anything: a sprite renderer and null are both turned
    // away. The hit mesh set in the fixture is not counted in AllMeshes either.
    Flash->AddSprite(mesh.Get());
    Flash->AddSprite(part->AddComponent<SpriteRenderer>().Get());
    Flash->AddSprite(nullptr);
    ASSERT_EQ(Flash->AllMeshes().size(), 1u);
    Hit();
    Steps(1);
    EXPECT_EQ(mesh->Overrides.GetColor(SpriteFlashController::HitColor), Color::Red);

    // This controller has no fields set, its hit mesh included, so even a direct start is refused.
    const Made bare =
        Spawn({.Name = "bare", .Before = [](SceneObject& node, Body&) { node.AddComponent<SpriteFlashController>(); }});
    const Ref<SpriteFlashController> flash = bare.Node->GetComponent<SpriteFlashController>();
    flash->StartFlashing(false);
    EXPECT_FALSE(flash->IsFlashing());
}

} // namespace
} // namespace corvane
