#include "../../battle/effects/effects_fixture.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/missions/background/stage_background_3d_controller.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

Ptr<AnimationClip> Clip(uint32_t id, const char* name) {
    const Ptr<AnimationClip> clip = Make<AnimationClip>();
    clip->SetLength(1);
    clip->SetSource(id, Args("Clips/{0}.anim", name));
    return clip;
}

// A layer that swells while the carrier has a shield on: it plays "open", then "glow" over and over, and "close" once
// the shield is gone.
class CarrierLayerTest : public EffectsFixture {
protected:
    CarrierLayerTest() {
        Shield = Record<ProbeEffectConfig>();
        Carrier = MakeCarrier("carrier");
        const Ref<SceneObject> node = SceneObject::Create("layer");
        node->SetActive(false);
        Player = node->AddComponent<AnimationPlayer>();
        Layer = node->AddComponent<StageBackground3DController>();
        BackgroundAnimationEffect effect{Clip(1, "open"), Clip(2, "glow"), Clip(3, "close"), {}};
        effect.EffectChanger = Shield;
        SetField(*Layer, "BackgroundEffect", std::optional(effect));
        node->SetActive(true);
    }

    Ref<Ship> MakeCarrier(std::string name) {
        const Made made = Spawn({.Name = std::move(name), .Before = [](SceneObject& node, Body&) {
                                     node.AddComponent<EffectHolder>();
                                     node.AddComponent<Ship>()->OnPrepare();
                                 }});
        return made.Node->GetComponent<Ship>();
    }

    Ptr<ProbeEffectConfig> Shield;
    Ref<Ship> Carrier;
    Ref<AnimationPlayer> Player;
    Ref<StageBackground3DController> Layer;
};

TEST_F(CarrierLayerTest, TheLayerOpensWithTheCarriersEffectAndClosesWhenItGoes) {
    Layer->GameplayOnShowNeutralPosition(Carrier);
    EXPECT_FALSE(Player->PlayAutomatically);
    EXPECT_EQ(Player->State("glow")->Wrap, ClipWrap::Loop);

    const Ref<EffectHolder> effects = Carrier->EffectHolder();
    const Ptr<IEffect> shield = effects->Add(Shield, SlotKind::None, false);
    EXPECT_TRUE(Player->IsPlaying("open"));
    EXPECT_TRUE(Player->IsPlaying()) << "glow waits in the queue";

    effects->Remove(shield);
    EXPECT_TRUE(Player->IsPlaying("close"));
    EXPECT_FALSE(Player->IsPlaying("open"));

    // Back while the layer still closes: nothing starts until a change finds the player idle.
    effects->Add(Shield, SlotKind::None, false);
    EXPECT_TRUE(Player->IsPlaying("close"));
    EXPECT_FALSE(Player->IsPlaying("open"));

    Player->Stop();
    effects->Add(Record<ProbeEffectConfig>(), SlotKind::None, false);
    EXPECT_TRUE(Player->IsPlaying("open"));
}

TEST_F(CarrierLayerTest, OnlyTheFirstCarrierCountsAndADisabledLayerStopsListening) {
    Layer->GameplayOnShowNeutralPosition(nullptr);
    Layer->GameplayOnShowNeutralPosition(Carrier);
    const Ref<Ship> other = MakeCarrier("other");
    Layer->GameplayOnShowNeutralPosition(other);
    other->EffectHolder()->Add(Shield, SlotKind::None, false);
    EXPECT_FALSE(Player->IsPlaying()) << "a second carrier is ignored";

    Layer->Node().SetActive(false);
    Carrier->EffectHolder()->Add(Shield, SlotKind::None, false);
    EXPECT_FALSE(Player->IsPlaying());
}

} // namespace
} // namespace corvane
