/*
 * Drives a background layer through a carrier's effects and checks which clip its player runs. The
 * fixture flies at a carrier point, builds a carrier with an effect holder, and switches on a
 * layer tied to the Shield record. Showing the carrier's neutral position then links the two, and
 * from there on effects added to or removed from the carrier move the layer between its clips. The
 * kind of point has to be chosen before a layer is switched on, since a layer outside a raid
 * ignores the carrier.
 */
#include "../../battle/effects/effects_fixture.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "game/model/battle/controller/gameplay_context.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/carrier/battle/carrier_behaviour.h"
#include "game/model/missions/background/stage_background_3d_controller.h"
#include "game/model/modes/mode_point_data.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

Ptr<AnimationClip> Clip(uint32_t id, const char* name) {
    const Ptr<AnimationClip> clip = Make<AnimationClip>();
    clip->SetLength(1);
    clip->SetSource(id, Args("Clips/{0}.anim", name));
    return clip;
}

// A layer of a raid that swells while the carrier has a shield on: it plays "open", then "glow" over and over, and
// "close" once the shield is gone. It hears of the carrier when the carrier shows itself at its neutral position.
class CarrierLayerTest : public EffectsFixture {
protected:
    // The node stays inactive until its player is added and BackgroundEffect is set, so that the
    // layer finds both when it is switched on.
    CarrierLayerTest() {
        FlyAt(ModePointType::Carrier);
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

    // Replaces the running context by one whose point has the given type. The old context is
    // disposed first, and the new one is handed to Gameplay before it starts.
    void FlyAt(ModePointType type) {
        auto config = Make<ModePointConfig>();
        config->PointType = type;
        GameplayOptions options;
        options.Point = Make<ModePointData>(nullptr, config);
        Context->Dispose();
        Context = Make<GameplayContext>(options, std::vector<Ptr<IGameplaySystem>>{Ptr<IGameplaySystem>(
                                                     static_cast<IGameplayQuestSystem*>(StandIns.Get()))});
        Gameplay->SetContext(Context);
        Context->Start();
    }

    Ref<Ship> MakeCarrier(std::string name) {
        // The effect holder goes on first, so it is already on the node when the ship's OnPrepare
        // runs.
        const Made made = Spawn({.Name = std::move(name), .Before = [](SceneObject& node, Body&) {
                                     node.AddComponent<EffectHolder>();
                                     node.AddComponent<Ship>()->OnPrepare();
                                     node.AddComponent<CarrierBehaviour>();
                                 }});
        return made.Node->GetComponent<Ship>();
    }

    // Accepts a null ship and passes it on as a null behaviour, which lets a test announce that
    // there is no carrier.
    void ShowNeutralPosition(const Ref<Ship>& carrier) {
        Gameplay->ShowNeutralCarrierPosition(carrier ? carrier->Node().GetComponent<CarrierBehaviour>() : nullptr);
    }

    Ptr<ProbeEffectConfig> Shield;
    Ref<Ship> Carrier;
    Ref<AnimationPlayer> Player;
    Ref<StageBackground3DController> Layer;
};

TEST_F(CarrierLayerTest, TheLayerOpensWithTheCarriersEffectAndClosesWhenItGoes) {
    ShowNeutralPosition(Carrier);
    // The layer has taken over its player: nothing starts by itself, and glow is set to loop so
    // that it lasts as long as the effect.
    EXPECT_FALSE(Player->PlayAutomatically);
    EXPECT_EQ(Player->State("glow")->Wrap, ClipWrap::Loop);

    const Ref<EffectHolder> effects = Carrier->EffectHolder();
    // The returned effect is kept because Remove takes that instance, not the config it was made
    // from.
    const Ptr<IEffect> shield = effects->Add(Shield, SlotKind::None, false);
    EXPECT_TRUE(Player->IsPlaying("open"));
    EXPECT_TRUE(Player->IsPlaying()) << "glow waits in the queue";

    // Closing does not wait for open to finish or for glow to have its turn: the switch happens
    // within this call, with no time stepped.
    effects->Remove(shield);
    EXPECT_TRUE(Player->IsPlaying("close"));
    EXPECT_FALSE(Player->IsPlaying("open"));

    // Back while the layer still closes: nothing starts until a change finds the player idle.
    effects->Add(Shield, SlotKind::None, false);
    EXPECT_TRUE(Player->IsPlaying("close"));
    EXPECT_FALSE(Player->IsPlaying("open"));

    // Stopping leaves the player idle but opens nothing. The unrelated effect added next is only a
    // change that makes the layer look again, and it finds the shield from before still on.
    Player->Stop();
    effects->Add(Record<ProbeEffectConfig>(), SlotKind::None, false);
    EXPECT_TRUE(Player->IsPlaying("open"));
}

TEST_F(CarrierLayerTest, OnlyTheFirstCarrierCountsAndADisabledLayerStopsListening) {
    // A null carrier must be tolerated, also ahead of the real one.
    ShowNeutralPosition(nullptr);
    ShowNeutralPosition(Carrier);
    const Ref<Ship> other = MakeCarrier("other");
    ShowNeutralPosition(other);
    // The same Shield record that would open the layer on the first carrier, so only the choice of
    // carrier can keep it still.
    other->EffectHolder()->Add(Shield, SlotKind::None, false);
    EXPECT_FALSE(Player->IsPlaying()) << "a second carrier is ignored";

    Layer->Node().SetActive(false);
    Carrier->EffectHolder()->Add(Shield, SlotKind::None, false);
    EXPECT_FALSE(Player->IsPlaying());
}

// Outside a raid the layer does not listen for a carrier.
TEST_F(CarrierLayerTest, AStoryLayerIgnoresACarrier) {
    // The fixture's own layer was switched on under the raid's context, so a second one is built
    // after the change.
    FlyAt(ModePointType::Common);
    const Ref<SceneObject> node = SceneObject::Create("story layer");
    node->SetActive(false);
    const Ref<AnimationPlayer> player = node->AddComponent<AnimationPlayer>();
    const Ref<StageBackground3DController> layer = node->AddComponent<StageBackground3DController>();
    BackgroundAnimationEffect effect{Clip(1, "open"), Clip(2, "glow"), Clip(3, "close"), {}};
    effect.EffectChanger = Shield;
    SetField(*layer, "BackgroundEffect", std::optional(effect));
    node->SetActive(true);
    ShowNeutralPosition(Carrier);
    // Still at its initial value, whereas a layer that follows a carrier turns it off; this shows
    // that the player was left alone.
    EXPECT_TRUE(player->PlayAutomatically);
}

} // namespace
} // namespace corvane
