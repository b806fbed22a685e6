/*
 * Boots a client whose package carries the YAML table of effect configs and starts Story point 1
 * at Easy in the fixture's constructor, so that each test begins with a running battle and a
 * player ship. One test adds, pauses, resumes and removes the table's effects one after another on
 * that ship, comparing a snapshot of the battle taken before each with one taken after it. The
 * other takes pictures of the battle to check that the gray and wiggle effects reach the screen
 * and go away again. The rows of the first test share one flight, so whatever a row leaves behind
 * is the next row's starting point.
 */
#include "engine/graphics/camera.h"
#include "engine/graphics/effects/picture_effects.h"
#include "game/app/app_controller.h"
#include "game/battle/combat/body.h"
#include "game/battle/controller/gameplay_data.h"
#include "game/battle/effects/bonus_holder.h"
#include "game/battle/effects/effect_config.h"
#include "game/battle/effects/effect_holder.h"
#include "game/battle/gameplay_manager.h"
#include "game/battle/ships/ship.h"
#include "game/battle/visuals/sprite_flash.h"
#include "game/content/configs/resource_system.h"
#include "game/engine_utils/camera/game_camera.h"
#include "game/engine_utils/sound/i_sound_manager.h"
#include "game/engine_utils/sound/sound_background_manager.h"
#include "game/mechanics/mechanic_config.h"
#include "game/modes/i_mode_manager.h"
#include "game/modes/mode_config.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"
#include "support/client/pictures.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A config of each kind, as a ship's items and pickups would carry them. What they grant lasts half a second.
const char* const Kinds = R"(type: BonusConfig
records:
  FxBurst: {Title: Burst, EffectConfigs: [FxBurstEffect]}
  FxBurstEffect: {type: ParamValuesEffectConfig, Mult: {FireRateMultiplier: 0.3}, Params: {Type: TimeLimited, Limit: 0.5}}
  FxMark: {type: MarkEffectConfig, Params: {Type: Persistent}}
  FxDamage: {type: DamageTriggerEffectConfig, MinDamage: 1, Bonuses: [FxBurst], Params: {Type: Persistent}}
  FxHit: {type: HitTriggerEffectConfig, Effects: [FxBurstEffect], Params: {Type: Persistent}}
  FxLastHit: {type: LastHitTriggerEffectConfig, Bonuses: [FxBurst], Params: {Type: Persistent}}
  FxHitpoints: {type: HitpointsTriggerEffectConfig, HitpointsOffset: 5, Bonuses: [FxBurst], Params: {Type: Persistent}}
  FxRange: {type: HitpointsRangeTriggerEffectConfig, MaxHitpointsPercent: 1, InRangeBonuses: [FxBurst], Params: {Type: Persistent}}
  FxDeath: {type: DeathTriggerEffectConfig, Bonuses: [FxBurst], Params: {Type: Persistent}}
  FxSelfDeath: {type: SelfDeathTriggerEffectConfig, Bonuses: [FxBurst], Params: {Type: Persistent}}
  FxKill: {type: KillTriggerEffectConfig, KillMax: 1, Bonuses: [FxBurst], StartEffects: [FxBurstEffect], Params: {Type: Persistent}}
  FxEnemyDeath: {type: EnemyDeathTriggerConfig, Triggers: [{EnemyPrefab: scout, Bonuses: [FxBurst]}], Params: {Type: Persistent}}
  FxChain: {type: DeathChainTriggerConfig, Tag: wave, Count: 2, Bonuses: [FxBurst], Params: {Type: Persistent}}
  FxTime: {type: TimeTriggerEffectConfig, TriggerTime: 0.2, Bonuses: [FxBurst], Params: {Type: Persistent}}
  FxVelocity: {type: VelocityTriggerEffectConfig, Items: [{Bonuses: [FxBurst], VelocityMax: 100}], Params: {Type: Persistent}}
  FxMount: {type: WeaponSlotTriggerConfig, TriggerOnEnd: true, Bonuses: [FxBurst], Params: {Type: Persistent}}
  FxOffscreen: {type: ShipInvisibleTriggerConfig, Tags: [scout], Bonuses: [FxBurst], Params: {Type: Persistent}}
  FxStack: {type: StackableTriggerConfig, TriggerThreshold: 2, Bonuses: [FxBurst], Params: {Type: Persistent}}
  FxCount: {type: CountableTriggerConfig, Items: [{TargetCount: 2, Bonuses: [FxBurst]}], Params: {Type: TimeLimited, Limit: 30}}
  FxMarkTrigger: {type: MarkTriggerEffectConfig, Mark: FxMark, InBonuses: [FxBurst], ControlIn: true, Params: {Type: Persistent}}
  FxHitCounter: {type: HitTimeCounterEffectConfig, StartBonuses: [FxBurst], StartCount: 50, DecrementDelay: 1, Params: {Type: Persistent}}
  FxTimeStack: {type: TimeStackEffectConfig, Period: 0.1, PeriodicBonuses: [FxBurst], StayEffects: [FxBurstEffect], TriggerCount: 2, Params: {Type: Persistent}}
  FxProxy: {type: configs::StackDieAfterApplyProxyEffectConfig, Effect: FxDamage, Stack: 1, Params: {Type: Instant}}
  FxRandom: {type: RandomEffectConfig, RandomItems: [{Weight: 1, Bonuses: [FxBurst], Sound: Pickup}], Params: {Type: Instant}}
  FxMode: {type: ModeEffectConfig, ModeEffects: [{Mode: Story, Bonuses: [FxBurst]}], Params: {Type: Instant}}
  FxBool: {type: BoolParameterAnimatorEffectConfig, Id: 991, Params: {Type: Persistent}}
  FxFloat: {type: FloatParameterAnimatorEffectConfig, Id: 992, Params: {Type: Persistent}}
  FxInt: {type: IntParameterAnimatorEffectConfig, Id: 993, Params: {Type: Persistent}}
  FxTrigger: {type: TriggerAnimatorEffectConfig, Id: 994, Params: {Type: Persistent}}
  FxGray: {type: GrayScalePostEffectConfig, TurnOn: true, Params: {Type: Instant}}
  FxColour: {type: GrayScalePostEffectConfig, TurnOn: false, Params: {Type: Instant}}
  FxWiggle: {type: WigglePostEffectConfig, Params: {Type: TimeLimited, Limit: 2}}
  FxQuake: {type: QuakeEffectConfig, Power: 0.3, Params: {Type: Instant}}
  FxFlash: {type: SpriteFlashEffectConfig, Params: {Type: Persistent}}
  FxSound: {type: SoundEffectConfig, Sound: {Container: pickup_fx}, DestroySound: {Container: hit_fx}, BackgroundMusic: BossMusic, RemoveBackgroundMusicOnDestroy: true, Params: {Type: Persistent}}
  FxBubble: {type: ShowMessageBubbleConfig, MessagePrefab: mission_complete_bubble, Params: {Type: Instant}}
  FxScores: {type: ShowTournamentScoresEffectConfig, WindowPrefab: mission_complete_bubble, TurretScorePrefab: mission_failed_bubble, Params: {Type: Persistent}}
  FxDebug: {type: DebugEffectConfig, Message: effect kinds, Params: {Type: Instant}}
  FxLoot: {type: AddGlobalCollectableSettingsEffectConfig, GlobalCollectables: [{Reason: Death, CollectableMaker: EnemyCoins}], Params: {Type: Persistent}}
)";

// What the kinds may change on the player's ship and around it.
struct Look {
    // Bonuses and effects are kept as counts, so a snapshot shows that something was added or left
    // behind, but not which one it was.
    size_t Bonuses = 0;
    size_t Effects = 0;
    float HitpointsMax = 0;
    bool Gray = false;
    bool Wiggling = false;
    // Length of the background sound's history: a piece of music that an effect puts on and fails
    // to take off shows up as one entry too many.
    size_t Music = 0;
    bool Flashing = false;

    // Compares every field, floats exactly. A field added to the struct joins the comparison by
    // itself, but it must also be written in PrintTo to be seen in a failure.
    bool operator==(const Look&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Look.
// A failed EXPECT_EQ then prints both snapshots by field name.
void PrintTo(const Look& look, std::ostream* out) {
    *out << "{bonuses " << look.Bonuses << ", effects " << look.Effects << ", max " << look.HitpointsMax << ", gray "
         << look.Gray << ", wiggle " << look.Wiggling << ", music " << look.Music << ", flash " << look.Flashing << "}";
}

// The fixture is an Object too, so that it can be the owner given with the callback of
// StartMission.
class TriggerKinds : public testing::Test, public Object {
protected:
    // Leaves the fixture with a battle in the Started state and Player set. The order matters:
    // package, boot, allowed log messages, mission, then the wait for the battle.
    TriggerKinds() : _game({{"configs/probe_fx_kinds.yaml", Kinds}}) {
        // Client and server get the same package, and get it before Boot, so that both know the
        // added configs.
        Client.Options.Package = Client.ServerSetup.Package = _game.Package();
        Client.Boot();
        // Allowed before the mission starts, so that the battle can log these messages from its
        // first frame.
        for (const char* missing :
             {"sending a body's hit points to the co-op partner",
              "telling the co-op partner that a body is about to be destroyed",
              "destroying a networked object through the co-op objects registry",
              "the battle controller's collecting of loot", "the items of a stage ship",
              "the wave end of the battle's score", "the preload of a spawn's path", "carrier in battle"})
            Client.AllowLog(missing);
        Gameplay = AppController::Gameplay();
        // Empty until the callback answers, then true or false. This lets the wait below end on a
        // refusal as well as on a success.
        std::optional<bool> started;
        AppController::Mode()->StartMission(
            {.Mode = ConfigId<ModeConfig>(MechanicConfig::Instance()->StoryModeConfig.Id().Id),
             .Point = 1,
             .Complexity = MissionComplexity::Easy},
            std::nullopt, {this, [&](bool ok, uint64_t) { started = ok; }});
        Client.WaitUntil([&] { return started.has_value(); });
        // No answer counts as a failure. It is an EXPECT because GoogleTest's ASSERT macros return
        // from the function and cannot be used in a constructor.
        EXPECT_TRUE(started.value_or(false));
        // A successful answer is not yet a running battle: Data() is tested for null first, and
        // the player's ship is read only once the state is Started.
        Client.WaitUntil([&] { return Gameplay->Data() && Gameplay->Data()->State == GameplayState::Started; });
        Player = Gameplay->Data()->PlayerShip;
    }

    // Nothing of the stage may end the flight while the kinds come and go.
    void Mend() const { Player->Body()->SetHitpoints(Player->Body()->HitpointsMax(), DamageReason::Heal); }

    // Reads everything anew from the live ship, camera and sound, so two calls with Client.Run
    // between them can be compared.
    Look Now() const {
        Look look;
        look.Bonuses = Player->BonusHolder()->Bonuses().size();
        look.Effects = Player->Node().GetComponent<EffectHolder>()->Effects().size();
        look.HitpointsMax = Player->Body()->HitpointsMax();
        const Ref<Camera> camera = GameCamera::GameplayCamera();
        look.Gray = camera->Node().GetComponent<GrayscaleLayers>()->Enabled();
        look.Wiggling = camera->Node().GetComponent<Wiggle>()->Enabled();
        look.Music = AppController::Sound()->Background()->History().size();
        // A ship with no flash controller reads as not flashing, and so does a flash that does not
        // repeat; only a flash that goes on by itself counts.
        const Ref<SpriteFlashController> flash = Player->Node().GetComponentInChildren<SpriteFlashController>();
        look.Flashing = flash && flash->IsFlashing() && flash->Repeating();
        return look;
    }

    // The id is the name of the added YAML file and the record's name: Kind("FxGray") loads
    // "probe_fx_kinds/FxGray". Renaming the file in the constructor means changing the prefix
    // here.
    static Ptr<EffectConfig> Kind(std::string_view name) {
        return ResourceSystem::Load<EffectConfig>(ConfigUtils::IdOf(Args("probe_fx_kinds/{0}", name)));
    }

    // Declared before Client, so it is built first and destroyed last: the package outlives the
    // client that was booted from it.
    SampleVariant _game;
    ClientDriver Client;
    Ref<GameplayManager> Gameplay;
    Ref<Ship> Player;
};

TEST_F(TriggerKinds, EachKindComesPausesResumesAndGoesLeavingOnlyWhatItIsMeantTo) {
    // Both functions may be empty. An empty Leaves demands that the look return exactly to what it
    // was, and an empty During skips the check in mid-run.
    struct Row {
        const char* Name;
        // What the row leaves, from the look before it.
        std::function<void(Look&)> Leaves;
        // While it runs, with what it changed then.
        std::function<void(const Look& before, const Look& during)> During;
    };
    // Builds a During check that the ship holds more bonuses than before the row. The text is
    // captured as a pointer, which is sound for the string literals passed here, since they live
    // as long as the program.
    const auto more = [](const char* what) {
        return [what](const Look& before, const Look& during) { EXPECT_GT(during.Bonuses, before.Bonuses) << what; };
    };
    // The order carries meaning for FxGray and FxColour: the first leaves the picture gray, so the
    // second starts from gray and has something to undo. Swapped, FxColour would pass without
    // changing anything, and the rows after FxGray would run in gray.
    const std::vector<Row> rows{
        {"FxDamage"},
        {"FxHit"},
        {"FxLastHit"},
        {"FxHitpoints"},
        {"FxRange", {}, more("the band holds the whole hull")},
        {"FxDeath"},
        {"FxSelfDeath"},
        {"FxKill", {}, more("its start effects")},
        {"FxEnemyDeath"},
        {"FxChain"},
        {"FxTime", {}, more("it fires at once")},
        {"FxVelocity", {}, more("the ship is in the band")},
        {"FxMount"},
        {"FxOffscreen"},
        {"FxStack"},
        {"FxCount"},
        {"FxMarkTrigger"},
        {"FxMark"},
        {"FxHitCounter", {}, more("its start bonuses")},
        {"FxTimeStack", {}, more("standing still, or stacking")},
        {"FxProxy", [](Look& look) { ++look.Effects; }},
        {"FxRandom"},
        {"FxMode"},
        {"FxBool"},
        {"FxFloat"},
        {"FxInt"},
        {"FxTrigger"},
        {"FxGray", [](Look& look) { look.Gray = true; }},
        {"FxColour", [](Look& look) { look.Gray = false; }},
        {"FxWiggle", {}, [](const Look&, const Look& during) { EXPECT_TRUE(during.Wiggling); }},
        {"FxQuake"},
        {"FxFlash"},
        {"FxSound", {}, [](const Look& before, const Look& during) { EXPECT_EQ(during.Music, before.Music + 1); }},
        {"FxBubble"},
        {"FxScores"},
        {"FxDebug"},
        {"FxLoot"},
    };
    const Ref<EffectHolder> holder = Player->Node().GetComponent<EffectHolder>();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // A row lasts 1.6 seconds of battle (0.3 + 0.3 + 0.3 + 0.7), so the hull has to last only
        // that long between two heals.
        Mend();
        const Ptr<EffectConfig> config = Kind(row.Name);
        ASSERT_TRUE(config);
        // Two copies of one snapshot: Leaves edits "expected" at the end of the row, while
        // "before" stays as it was for During.
        Look expected = Now();
        const Look before = expected;
        // The returned effect is the handle for Pause, Resume and Remove, so even the Instant
        // kinds must give one.
        const Ptr<IEffect> effect = holder->Add(config, SlotKind::None, false);
        ASSERT_TRUE(effect);
        // Shorter than the half second that FxBurstEffect lasts, so a bonus granted as soon as the
        // effect is added is still there when During looks.
        Client.Run(0.3f);
        if (row.During)
            row.During(before, Now());
        // Nothing is checked while the effect is paused; a pause that upsets its state shows only
        // in the comparison at the end of the row.
        holder->Pause({effect});
        Client.Run(0.3f);
        holder->Resume({effect});
        Client.Run(0.3f);
        // The Persistent kinds have no time limit, and FxWiggle's 2 seconds cannot have passed
        // after 0.9, so it is this call that has to undo what they changed.
        holder->Remove(effect);
        // What a firing granted has its own half second.
        Client.Run(0.7f);
        if (row.Leaves)
            row.Leaves(expected);
        // Compared before the loop below removes the proxy's trigger, which is why FxProxy expects
        // one effect more. That loop walks a copy of the list, because Remove changes the holder's
        // own.
        EXPECT_EQ(Now(), expected);
        // The trigger that the proxy gave stays in the holder; it is not the next row's.
        for (const Ptr<IEffect>& left : std::vector<Ptr<IEffect>>(holder->Effects()))
            if (left->Config() == *Kind("FxDamage"))
                holder->Remove(left);
    }
    // The 37 rows take about a minute of battle; had the flight ended on the way, the later rows
    // would have proved little.
    EXPECT_TRUE(Gameplay->IsRunning());
}

// The share of a picture's pixels, over a grid of them, whose channels differ: 0 for a gray picture. The battle's deep
// blue sky is coloured.
float Coloured(const Texture& picture) {
    int coloured = 0;
    int all = 0;
    for (int y = 0; y < picture.Height(); y += 16)
        for (int x = 0; x < picture.Width(); x += 16) {
            const Color32 pixel = picture.GetPixel(x, y);
            // A pixel counts when its two most distant channels are more than 6 apart: (10, 12,
            // 15) has a spread of 5 and passes for gray, (10, 20, 60) has 50 and is coloured. The
            // margin forgives small differences between channels.
            coloured +=
                std::max({std::abs(pixel.r - pixel.g), std::abs(pixel.g - pixel.b), std::abs(pixel.r - pixel.b)}) > 6;
            ++all;
        }
    // Divided as floats, since whole numbers would round every share below 1 down to 0.
    return static_cast<float>(coloured) / static_cast<float>(all);
}

TEST_F(TriggerKinds, TheBattlePictureTurnsGrayAndWiggles) {
    const Ref<EffectHolder> holder = Player->Node().GetComponent<EffectHolder>();
    const Ptr<Texture> plain = TakePicture();
    // The starting point is checked first: in a scene without colour the gray check below would
    // pass with no effect at work.
    EXPECT_GT(Coloured(*plain), 0.5f) << "the battle has colour";
    holder->Add(Kind("FxGray"), SlotKind::None, true);
    Client.Run(0.1f);
    const Ptr<Texture> gray = TakePicture();
    EXPECT_LT(Coloured(*gray), 0.03f) << "only the interface, drawn over the battle, keeps its colours";
    holder->Add(Kind("FxColour"), SlotKind::None, true);
    Client.Run(0.1f);
    EXPECT_GT(Coloured(*TakePicture()), 0.5f);

    // Halfway through its swell the picture is bent: the same moment drawn without the wiggle differs. At the end of
    // the swell the wiggle is off again.
    Mend();
    holder->Add(Kind("FxWiggle"), SlotKind::None, true);
    // Half of FxWiggle's limit of 2 seconds, where the swell is at its highest.
    Client.Run(1);
    Wiggle& wiggle = *GameCamera::GameplayCamera()->Node().GetComponent<Wiggle>();
    EXPECT_NEAR(wiggle.AmplitudeX, 6, 0.5f);
    const Ptr<Texture> bent = TakePicture();
    // Only the component is switched, and the client does not run between the two pictures, so the
    // wiggle is the one thing that can make them differ.
    wiggle.SetEnabled(false);
    const Ptr<Texture> still = TakePicture();
    // Switched on again before time goes on, so that the last check sees the effect turn it off
    // and not this test.
    wiggle.SetEnabled(true);
    int changed = 0;
    for (int y = 0; y < bent->Height(); y += 8)
        for (int x = 0; x < bent->Width(); x += 8)
            changed += bent->GetPixel(x, y) != still->GetPixel(x, y);
    EXPECT_GT(changed, 20);
    // Brings the total to 2.2 seconds, just past the limit of 2.
    Client.Run(1.2f);
    EXPECT_FALSE(wiggle.Enabled());
}

} // namespace
} // namespace corvane
