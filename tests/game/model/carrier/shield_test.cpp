/*
 * Drives a shield that protects bodies by moving them between collision layers. The slot gathers
 * the bodies of whatever its spawner creates and links itself to the controller on the generator.
 * Resuming puts the bodies on NoCollide, and pausing returns them to the slot's own layer. The
 * tests therefore call Spawn before they read layers, then toggle the pause or kill a body and
 * compare. The death of the generator, or of one protected body, ends the protection.
 */
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "game/ground/engine_utils/animation/common_spawner.h"
#include "game/model/battle/battle_fixture.h"
#include "game/model/carrier/devices/shield_slot.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A shield slot whose spawner makes an object with two bodies only when told to, and its generator with a body of its
// own.
class ShieldTest : public BattleFixture {
protected:
    ShieldTest() {
        const Ref<SceneObject> root = SceneObject::Create("shield");
        // The root stays inactive until the slot has its Target and Layer, so the slot does not
        // start up with unset fields. The generator is likewise activated after its controller is
        // added.
        root->SetActive(false);
        const Ref<SceneObject> guarded = SceneObject::Create("guarded");
        for (const char* name : {"a", "b"})
            SetField(*SceneObject::Create(name, guarded)->AddComponent<Body>(), "HitpointsMax", 10.0f);
        spawner = SceneObject::Create("spawner", root)->AddComponent<CommonSpawner>();
        spawner->SetSlot(guarded);
        guarded->SetActive(false);
        generator = Spawn({.Name = "generator", .Hitpoints = 5, .Parent = root, .Radius = 0, .Inactive = true});
        controller = generator.Node->AddComponent<ShieldController>();
        generator.Node->SetActive(true);
        slot = root->AddComponent<ShieldSlot>();
        SetField(*slot, "Target", spawner);
        SetField(*slot, "Layer", BodyLayer::NormalEnemy);
        root->SetActive(true);
        Steps();
    }

    std::vector<BodyLayer> Layers() const {
        std::vector<BodyLayer> layers;
        // Inactive bodies are included because the guarded object was switched off, and a plain
        // search could miss the bodies of its copy.
        for (const Ref<Body>& body : spawner->Created()->GetComponentsInChildren<Body>(Inactive::Include))
            layers.push_back(body->CurrentLayer);
        return layers;
    }

    Ref<CommonSpawner> spawner;
    Made generator;
    Ref<ShieldController> controller;
    Ref<ShieldSlot> slot;
};

// The clip that the player is playing; null for none.
Ptr<AnimationClip> Playing(const Ref<AnimationPlayer>& player) {
    for (const Ptr<ClipState>& state : player->States())
        if (state->IsPlaying())
            return state->Clip();
    return nullptr;
}

// One entry for each of the two bodies, so comparing with Layers() checks their number as well.
// Exposed matches the Layer that the fixture gives the slot.
const std::vector<BodyLayer> Protected{BodyLayer::NoCollide, BodyLayer::NoCollide};
const std::vector<BodyLayer> Exposed{BodyLayer::NormalEnemy, BodyLayer::NormalEnemy};

TEST_F(ShieldTest, BodiesMadeLaterAreGatheredAndTheShieldFollowsThePause) {
    EXPECT_TRUE(slot->Bodies().empty());
    spawner->Spawn();
    EXPECT_EQ(slot->Bodies().size(), 2u) << "gathered when the spawner made its object";
    EXPECT_EQ(controller->Owner(), slot);
    slot->SetPause(false);
    EXPECT_EQ(Layers(), Protected);
    slot->SetPause(true);
    EXPECT_EQ(Layers(), Exposed);
    // The slot is still paused here, so the shield goes up through the controller alone, without a
    // resume.
    controller->ActionShieldEnable(true);
    EXPECT_EQ(Layers(), Protected) << "a clip raises the shield";
}

TEST_F(ShieldTest, TheGeneratorsDeathBringsTheShieldDownForGood) {
    spawner->Spawn();
    slot->SetPause(false);
    generator.Body->Kill(DamageReason::Damage);
    // The layers change within the kill itself. The generator object goes later, which is why a
    // step comes before the next check.
    EXPECT_EQ(Layers(), Exposed);
    Steps();
    EXPECT_FALSE(slot->Shield()) << "the generator is destroyed";
    // A full pause and resume would normally raise the shield again, but with the generator gone
    // the bodies stay exposed.
    slot->SetPause(true);
    slot->SetPause(false);
    EXPECT_EQ(Layers(), Exposed);
}

// A pool puts each new copy away as it is made, and a living body that goes out of the scene so dies: the generator
// has not fallen, and its shield stands when the copy is taken out again.
TEST_F(ShieldTest, AGeneratorPutAwayAndTakenOutAgainKeepsItsShield) {
    slot->Node().SetActive(false);
    slot->Node().SetActive(true);
    Steps();
    EXPECT_TRUE(controller) << "the generator still stands";
    spawner->Spawn();
    EXPECT_EQ(slot->Shield(), controller);
    slot->SetPause(false);
    EXPECT_EQ(Layers(), Protected);
}

TEST_F(ShieldTest, AProtectedBodysDeathExposesTheOthers) {
    spawner->Spawn();
    // The created object is switched on first so that its bodies are live in the scene when one is
    // killed.
    spawner->Created()->SetActive(true);
    Steps();
    slot->SetPause(false);
    slot->Bodies().front()->Kill(DamageReason::Damage);
    // The dead body leaves the list at once, so front() now refers to the survivor.
    ASSERT_EQ(slot->Bodies().size(), 1u);
    EXPECT_EQ(slot->Bodies().front()->CurrentLayer, BodyLayer::NormalEnemy);
    Steps();
    EXPECT_FALSE(slot->Shield());
}

TEST_F(ShieldTest, AResumePlaysTheStartClipOnceThenWhatWasPlaying) {
    const Ref<AnimationPlayer> player = generator.Node->AddComponent<AnimationPlayer>();
    // Without this the player could start a clip by itself, and the test could not tell which clip
    // the resume started.
    player->PlayAutomatically = false;
    const auto loop = Make<AnimationClip>();
    loop->SetLength(2);
    const auto start = Make<AnimationClip>();
    start->SetLength(0.5f);
    SetField(*controller, "Animation", player);
    SetField(*controller, "StartClip", start);
    player->SetClip(loop);
    player->Play(loop);
    spawner->Spawn();
    slot->SetPause(true);
    EXPECT_FALSE(player->Enabled());
    slot->SetPause(false);
    EXPECT_EQ(Playing(player), start);
    // The steps must outlast the half second of the start clip, after which the clip interrupted
    // by the pause takes over again.
    Steps(30);
    EXPECT_EQ(Playing(player), loop) << "back to the clip of the pause";
}

} // namespace
} // namespace corvane
