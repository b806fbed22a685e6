/*
 * Puts ability effects on the player's ship in a running story battle and checks what they change
 * while they run and what is left once they are removed. The effect records are YAML texts that
 * the fixture adds to the sample game's content before the client boots, so a name used in a test
 * row must match a record in Kinds. Two sweeps share one cycle of Add, Pause, Resume and Remove
 * with a stretch of battle after each call, and compare a snapshot taken before it with one taken
 * after: Looks in the first sweep, Seen in the second. The other tests follow single kinds more
 * closely, such as barriers, decoys, hung visuals, stacked music and the drawn picture. The battle
 * is moved on by client.Run, Step and WaitUntil, so checks written between two such calls look at
 * the same moment.
 */
#include "engine/graphics/camera.h"
#include "engine/graphics/effects/picture_effects.h"
#include "engine/physics/kinematic_body.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/engine_utils/animation/animation_helpers.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/engine_utils/sound/sound_background_manager.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/combat/damage_blocker.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/effects/combat/collision_effects.h"
#include "game/model/battle/effects/combat/damage_blocker_effects.h"
#include "game/model/battle/effects/effect_config.h"
#include "game/model/battle/effects/effect_holder.h"
#include "game/model/battle/effects/presentation/message_effects.h"
#include "game/model/battle/effects/visuals/add_fx_effect.h"
#include "game/model/battle/effects/visuals/fx_point.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_spawn_data.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/battle/visuals/sprite_flash.h"
#include "game/model/battle/weapons/bullet_pool.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/objects_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/player_controller.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "play/content/sample_variant.h"
#include "support/client/battle_flight.h"
#include "support/client/client_driver.h"
#include "support/client/pictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace corvane {

namespace {

// One record of every kind of ability effect, short enough for a scenario, on the sample's bonuses and templates.
const char* const Kinds = R"(type: BonusConfig
records:
  ProbeByRank: {type: AddBonusByRankEffectConfig, Bonuses: [Plating], Params: {Type: Instant}}
  ProbeToMates: {type: AddBonusToMatesEffectConfig, Bonuses: [DamageUp], Params: {Type: Persistent}}
  ProbeToOwner: {type: AddBonusToOwnerEffectConfig, Bonuses: [ShieldUp], Params: {Type: Persistent}}
  ProbeToShips: {type: AddBonusToShipEffectConfig, Tag: escort, Bonuses: [Plating], Params: {Type: Persistent}}
  ProbeBooster: {type: AddBoosterEffectConfig, Count: 1, Params: {Type: Instant}}
  ProbeMate: {type: AddMateEffectConfig, SlotKind: Left, MateConfig: Wasp, Params: {Type: Persistent}}
  ProbeKillAura: {type: KillAuraEffectConfig, Radius: 2, Damage: {Value: 5}, Params: {Type: Persistent}}
  ProbeCustomAura: {type: AddCustomAuraEffectConfig, Radius: 3, Bonuses: [ShieldUp], Params: {Type: Persistent}}
  ProbeClearSkies: {type: KillAllBulletsEffectConfig, Period: 0.25, Params: {Type: Persistent}}
  ProbeBlocker: {type: AddDamageBlockerEffectConfig, Prefab: barrier, Params: {Type: Persistent}}
  ProbeBlockerControl:
    type: DamageBlockerControllerEffectConfig
    HitCount: 4
    Period: 0.3
    Bonus: Barrier
    Params: {Type: Persistent}
  ProbeDecoys:
    type: HoloShieldEffectConfig
    ShieldObject: moth_drone
    Splines: [weave]
    HitpointsMultiplier: 0.2
    Params: {Type: Instant}
  ProbeNoCollide: {type: NoCollideEffectConfig, Params: {Type: Persistent}}
  ProbeLayers:
    type: ChangeCollisionMatrixEffectConfig
    Items: [{Layer1: LocalPlayer, Layer2: EnemyBullets, IgnoreCollision: true}]
    Params: {Type: Persistent}
  ProbeEnableSlot: {type: EnableSlotEffectConfig, Tag: ExtraGuns, Value: false, Params: {Type: Persistent}}
  ProbeFireGun: {type: FireGunEffectConfig, Slots: [{PointType: MegaBoost}], Params: {Type: Instant}}
  ProbePauseGun: {type: PauseGunEffectConfig, SlotTypes: [BaseWeapon], ShowAbilityOffVisual: true,
                  Params: {Type: Persistent}}
  ProbeResetGun: {type: ResetGunEffectConfig, Kind: None, Params: {Type: Instant}}
  ProbeResetSlot: {type: ResetSlotPointEffectConfig, Mask: 1, Params: {Type: Instant}}
  ProbeSetupGun: {type: SetupGunEffectConfig, Guns: [{Tag: ExtraGuns, Prefab: enemy_gun}], Params: {Type: Persistent}}
  ProbeTriggerBlock: {type: TriggerBlockGunEffectConfig, SlotTypes: [MegaBoost], Params: {Type: Persistent}}
  ProbeWeaponParams:
    type: WeaponParamsEffectConfig
    SlotKind: None
    BonusWeaponParams: {DamageMultiplier: 0.5}
    Params: {Type: Persistent}
  ProbePower: {type: VisualPowerWeaponsEffectConfig, PowerLevel: 2, Params: {Type: Persistent}}
  ProbeSpawnShip: {type: SpawnShipEffectConfig, Ships: [{ShipConfig: Scout}], Params: {Type: Instant}}
  ProbeSpawnObject: {type: SpawnPrefabEffectConfig, Items: [{Prefab: debris}], Params: {Type: Instant}}
  ProbeDeathWeapon:
    type: SpawnWeaponOnEnemyDeathEffectConfig
    WeaponTable: [{Rank: None, WeaponPrefab: enemy_gun, Probability: 1}]
    Params: {Type: Persistent}
  ProbeAltState: {type: ShipAltStateEffectConfig, BeginAltState: 2, Params: {Type: Persistent}}
  ProbeMove: {type: MoveToPositionEffectConfig, Position: [0.5, 0.3], MoveTime: 0.2, Params: {Type: Persistent}}
  ProbeInput: {type: DisablePlayerInputEffectConfig, Params: {Type: Persistent}}
  ProbeFx: {type: AddFxToEffectConfig, FxPrefab: power_glow, RemoveAfterDestroy: true, RemoveOnPause: true,
            Params: {Type: Persistent}}
  ProbePointFx: {type: AddFxToEffectConfig, FxPrefab: power_glow, FxPointIndex: 1, RemoveAfterDestroy: true,
                 Params: {Type: Persistent}}
  ProbeHitFx: {type: AddFxToEffectConfig, FxPrefab: power_glow, Hit: hit, FxPointIndex: 1, RemoveAfterDestroy: true,
               Params: {Type: Persistent}}
  ProbeBubble: {type: AddFxToEffectConfig, FxPrefab: shield_bubble, AnimatedFx: true, RemoveAfterDestroy: true,
                RemoveOnPause: true, Params: {Type: Persistent}}
  ProbeTwoDecoys:
    type: HoloShieldEffectConfig
    PoolName: ProbeDecoyPool
    ShieldObject: moth_drone
    Splines: [weave, entry_arc]
    HitpointsMultiplier: 0.5
    Params: {Type: Instant}
  ProbeBreakable: {type: AddDamageBlockerEffectConfig, Prefab: barrier, DestroyEffects: [PlatingEffect],
                   Params: {Type: Persistent}}
  ProbeLooseFx: {type: AddFxToEffectConfig, FxPrefab: power_glow, ToFxPoint: false, Params: {Type: Persistent}}
  # The trigger, counter, stack, random, mode, screen, sound, message and loot kinds. What they grant lasts half a
  # second.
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
  # The carrier kinds, which find no carrier, platform or turret on a ship of the story and leave it as it was.
  FxStageTrigger: {type: BattleshipStageChangeEffectConfig, Bonuses: [FxBurst], Params: {Type: Persistent}}
  FxCarrierDown: {type: CarrierStateDownEffectConfig, DebuffState: 1, Params: {Type: Persistent}}
  FxCarrierTime: {type: CarrierTimeLimitEffectConfig, ExtraSeconds: 5, Params: {Type: Persistent}}
  FxClassIndex: {type: CarrierTurretClassIndexEffectConfig, ClassIndices: [{ClassLink: Cannons, TargetIndex: 1}], Params: {Type: Persistent}}
  FxAwake: {type: PlatformAwakeEffectConfig, MovingTimers: [0.1], HoldTimers: [0.1], Params: {Type: Persistent}}
  FxPlatformDelegate: {type: PlatformDelegateEffectConfig, OnStartEffects: [FxBurstEffect], Params: {Type: Persistent}}
  FxShutdown: {type: PlatformShutdownEffectConfig, Params: {Type: Persistent}}
  FxPlatformDown: {type: PlatformStateDownEffectConfig, DebuffState: 1, Params: {Type: Persistent}}
  FxTurretDeaths: {type: TurretDeathDelegateEffectConfig, CleanAfterDestroyingPlatform: true, EffectsArray: [FxBurstEffect], BonusArray: [FxBurst], Params: {Type: Persistent}}
  FxTurretsDelegate: {type: TurretsDelegateEffectConfig, OnStartEffects: [FxBurstEffect], OnStopEffects: [FxBurstEffect], Params: {Type: Persistent}}
  FxTurretShutdown: {type: TurretShutdownEffectConfig, Params: {Type: Persistent}}
  FxTurretState: {type: TurretStateOffsetEffectConfig, StateDelta: 1, Params: {Type: Persistent}}
  FxTurretStats: {type: TurretStatsEffectConfig, TurretStats: {DamageAdd: 2}, TurretClasses: [Cannons], Params: {Type: Persistent}}
  FxTurretStatsByDeath: {type: TurretStatsByDeathEffectConfig, TurretStats: {DamageAdd: 2}, Params: {Type: Persistent}}
  FxLoot: {type: AddGlobalCollectableSettingsEffectConfig, GlobalCollectables: [{Reason: Death, CollectableMaker: EnemyCoins}], Params: {Type: Persistent}}
  FxBossMusic: {type: SoundEffectConfig, BackgroundMusic: BossMusic, RemoveBackgroundMusicOnDestroy: true, Params: {Type: Persistent}}
  FxMiniBossMusic: {type: SoundEffectConfig, BackgroundMusic: MiniBossMusic, RemoveBackgroundMusicOnDestroy: true, Params: {Type: Persistent}}
)";

// A still enemy that can hold effects, and a shot whose hit grants a killing blow.
const char* const Holding = R"(
SpriteRenderer: {Sprite: scout}
NetworkId: {}
KinematicBody: {}
CircleCollider: {Radius: 0.5}
CollideItem: {}
Body: {HitpointsMax: 50}
EffectHolder: {}
BonusHolder: {}
Ship: {Config: ProbeHolding, Damage: {Value: 1}}
)";

// The hit leads to the kill in three steps: the bolt grants ProbeKillBonus, that bonus holds the
// effect ProbeKill, and ProbeKill deals 100000 damage to a body of 50 hit points.
const char* const Killing = R"(
extends: player_bolt
Bullet: {OnHitBonuses: [ProbeKillBonus]}
)";

// The type at the top is the default for the records, so ProbeHolding is a ShipConfig while the
// two kill records name types of their own. ProbeHolding names probe_still as its AI and
// probe_holding as its prefab, both of which the fixture adds under common/probes; renaming one
// means changing it in both places.
const char* const Probes = R"(type: ShipConfig
records:
  ProbeHolding: {DefaultAI: probe_still, StatGroup: ShipEnemy, ControlType: Enemy, ShipPrefab: probe_holding,
                 ItemRankInfo: [{Rank: C, MaxLevel: 100}]}
  ProbeKill: {type: DamageEffectConfig, Value: {Value: 100000}, Params: {Type: Instant}}
  ProbeKillBonus: {type: BonusConfig, EffectConfigs: [ProbeKill]}
)";

// What a ship is made of that an effect may change and must give back.
struct Looks {
    // The maximum and not the current hit points: stray fire may lower the current value during a
    // row, which would say nothing about the effect.
    float HitpointsMax = 0;
    // The layer the body is on now, kept apart from its default below, since an effect could
    // restore one and leave the other changed.
    BodyLayer Layer = BodyLayer::None;
    BodyLayer DefaultLayer = BodyLayer::None;
    // Bonuses and effects are kept as counts, so one swapped for another between two snapshots
    // would not show here.
    size_t Bonuses = 0;
    size_t Effects = 0;
    int Power = 0;
    // True only for a PlayerController that exists and is enabled; a missing one and a disabled
    // one look the same.
    bool Steering = false;
    int Children = 0;
    // One line of text for each slot point, in the ship's own order. Text lets a whole mount be
    // compared in one go, and a failing comparison prints the values that differ.
    std::vector<std::string> Mounts;
    // Indexed by layer number; each entry is the mask of the layers that this layer meets. This is
    // state of the physics world, not of the ship.
    std::vector<uint32_t> Layers;

    // The ship must have a body, a bonus holder and an effect holder, as these are used without a
    // check. The steering component may be missing. The result holds plain values and no
    // references to the ship, so a later change to the ship does not alter a snapshot already
    // taken.
    static Looks Of(const Ship& ship) {
        Looks looks;
        const Body& body = *ship.Body();
        looks.HitpointsMax = body.HitpointsMax();
        looks.Layer = body.CurrentLayer;
        looks.DefaultLayer = body.BodyLayerDefault;
        looks.Bonuses = ship.BonusHolder()->Bonuses().size();
        looks.Effects = ship.EffectHolder()->Effects().size();
        looks.Power = ship.VisualPower();
        const Ref<PlayerController> steering = ship.Node().GetComponent<PlayerController>();
        looks.Steering = steering && steering->Enabled();
        // Counts active children only, so an object that is switched off but still parented to the
        // ship does not count as left behind.
        for (const Ptr<SceneObject>& child : ship.Node().Children())
            looks.Children += child->IsActive();
        for (const Ref<SlotPoint>& slot : ship.SlotPoints()) {
            // The double negation turns the weapon reference into a plain yes or no: a mount that
            // lost or gained a gun differs, one whose gun was replaced by another does not.
            std::string mount = Args("{0} {1} {2}", slot->Node().Name(), slot->Node().IsActive(), !!slot->Weapon());
            // Pausing, blocking and hiding a weapon are counted per slot type. An effect that
            // raises a counter twice and lowers it once leaves 1 where 0 stood, and the text
            // differs even though the weapon is still there.
            for (const SlotPointType type : SlotPoint::SlotPointTypes)
                mount += Args(" {0}/{1}/{2}", slot->PauseCounter(type), slot->TriggerCounter(type),
                              slot->OffVisualCounter(type));
            // The multipliers catch an effect such as ProbeWeaponParams, whose DamageMultiplier of
            // 0.5 has to be taken off the mount again when it ends.
            const BonusWeaponParams& params = slot->BonusParams();
            mount += Args(" {0} {1} {2} {3}", params.DamageMultiplier, params.FireRateMultiplier,
                          params.BulletSpeedMultiplier, params.SpecialFireIntervalMultiplier);
            looks.Mounts.push_back(mount);
        }
        // Reads the mask of each layer from 0 up to LayerCount. ProbeLayers makes LocalPlayer and
        // EnemyBullets ignore each other, and this is where a pair that was not given back would
        // show.
        for (int layer = 0; layer < SceneObject::LayerCount; ++layer)
            looks.Layers.push_back(Physics::Current().Layers.MaskMetBy(layer));
        return looks;
    }
};

// What the trigger and presentation kinds may change on the player's ship and around it.
struct Seen {
    // As in Looks these are counts. A trigger that fires grants FxBurst, and the firing is seen as
    // a larger number of bonuses.
    size_t Bonuses = 0;
    size_t Effects = 0;
    float HitpointsMax = 0;
    bool Gray = false;
    bool Wiggling = false;
    // The length of the background music's history, not which music is on top. A sound effect that
    // adds its music raises it by one.
    size_t Music = 0;
    // Set only for a flash that is both running and repeating, so a single flash from a hit on the
    // ship does not count.
    bool Flashing = false;

    // Compares member by member, so a field added here takes part in the second sweep's check at
    // once. It should then be read in Now and printed in PrintTo as well.
    bool operator==(const Seen&) const = default;
};

// GoogleTest finds this function by argument lookup in the namespace of Seen and uses it when
// EXPECT_EQ fails. Without it the failure would show the raw bytes of the struct.
void PrintTo(const Seen& look, std::ostream* out) {
    *out << "{bonuses " << look.Bonuses << ", effects " << look.Effects << ", max " << look.HitpointsMax << ", gray "
         << look.Gray << ", wiggle " << look.Wiggling << ", music " << look.Music << ", flash " << look.Flashing << "}";
}

// Derives from Object as well, because the fixture itself is handed to FlyStory and LaunchEnemy
// and is the owner of the death listener.
class EffectKinds : public testing::Test, public Object {
protected:
    // The pairs are a path inside the game's content and the text to put there. Kind depends on
    // the first path, since the file name probe_effect_kinds is the front half of each record's
    // id. FlyStory may give no ship, so the body checks player before it touches it, and tests
    // that need the ship begin with ASSERT_TRUE(player).
    EffectKinds()
        : _game({{"configs/probe_effect_kinds.yaml", Kinds},
                 {"configs/probe_holding.yaml", Probes},
                 {"common/probes/probe_holding.yaml", Holding},
                 {"common/probes/probe_killing.yaml", Killing},
                 {"common/probes/probe_still.yaml",
                  "DummyAI: {ApplyWorldSpeed: false, ApplyBaseWorldSpeed: false, ApplyScalarWorldSpeed: false}"}}) {
        // Client and server setup get the same package, so both know the added records. This has
        // to come before Boot, which starts the client from these options.
        client.Options.Package = client.ServerSetup.Package = _game.Package();
        client.Boot();
        // Read after Boot, since the gameplay manager is asked of the running application.
        gameplay = AppController::Gameplay();
        player = FlyStory(client, *this);
        // The fighter's own ability comes and goes on a clock of its own; the kinds are looked at on a ship without it.
        if (player && player->BonusHolder())
            for (const Ref<IBonusData>& bonus : player->BonusHolder()->Bonuses())
                player->BonusHolder()->Remove(*bonus);
    }

    // Nothing of the stage may end the flight while the kinds come and go.
    void Mend() const { player->Body()->SetHitpoints(player->Body()->HitpointsMax(), DamageReason::Heal); }

    // Takes the snapshot from three places: the ship, the gameplay camera and the sound manager.
    // The camera must carry both GrayscaleLayers and Wiggle, as they are used without a check. The
    // flash controller is looked up among the ship's children too and may be missing, which counts
    // as not flashing.
    Seen Now() const {
        Seen seen;
        seen.Bonuses = player->BonusHolder()->Bonuses().size();
        seen.Effects = player->Node().GetComponent<EffectHolder>()->Effects().size();
        seen.HitpointsMax = player->Body()->HitpointsMax();
        const Ref<Camera> camera = GameCamera::GameplayCamera();
        seen.Gray = camera->Node().GetComponent<GrayscaleLayers>()->Enabled();
        seen.Wiggling = camera->Node().GetComponent<Wiggle>()->Enabled();
        seen.Music = AppController::Sound()->Background()->History().size();
        const Ref<SpriteFlashController> flash = player->Node().GetComponentInChildren<SpriteFlashController>();
        seen.Flashing = flash && flash->IsFlashing() && flash->Repeating();
        return seen;
    }

    // Turns a bare record name into a loaded config: FxDamage becomes the id of
    // probe_effect_kinds/FxDamage. The sweeps assert the result, so a misspelt name stops there
    // and not inside the effect holder.
    static Ptr<EffectConfig> Kind(std::string_view name) {
        return ResourceSystem::Load<EffectConfig>(ConfigUtils::IdOf(Args("probe_effect_kinds/{0}", name)));
    }

    // Declared before the client, so it is built first and destroyed last: the package outlives
    // the client that runs on it.
    SampleVariant _game;
    ClientDriver client;
    Ref<GameplayManager> gameplay;
    Ref<Ship> player;
};

// Each row is judged against a snapshot taken just before it, so what one row leaves on purpose
// becomes part of the starting point of the next and the rows can share one ship.
TEST_F(EffectKinds, EachKindOnThePlayersShipPausesResumesAndLeavesOnlyWhatItIsMeantTo) {
    ASSERT_TRUE(player);
    // The strings in Leaves must be spelt as in the calls of same further down. An unknown string
    // excuses nothing, and the row then fails on the difference it was meant to allow.
    struct Row {
        std::string Record;
        // What the kind leaves behind on purpose.
        std::set<std::string> Leaves;
    };
    const std::vector<Row> rows = {
        {"ProbeByRank", {"hit points", "bonuses", "effects"}},
        {"ProbeToMates", {}},
        {"ProbeToOwner", {}},
        {"ProbeToShips", {}},
        {"ProbeBooster", {}},
        // The Wasp that it lends brings the ship its Sting Burst, a bonus with a gun on an ability mount, and like
        // every item's bonus that stays when the drone goes.
        {"ProbeMate", {"children", "bonuses", "effects", "mounts"}},
        {"ProbeKillAura", {}},
        {"ProbeCustomAura", {}},
        {"ProbeClearSkies", {}},
        {"ProbeBlocker", {}},
        {"ProbeBlockerControl", {}},
        {"ProbeDecoys", {}},
        {"ProbeNoCollide", {}},
        {"ProbeLayers", {}},
        {"ProbeEnableSlot", {}},
        {"ProbeFireGun", {}},
        {"ProbePauseGun", {}},
        {"ProbeResetGun", {}},
        {"ProbeResetSlot", {}},
        {"ProbeSetupGun", {}},
        {"ProbeTriggerBlock", {}},
        {"ProbeWeaponParams", {}},
        {"ProbePower", {}},
        {"ProbeSpawnShip", {}},
        {"ProbeSpawnObject", {}},
        {"ProbeDeathWeapon", {}},
        {"ProbeAltState", {}},
        {"ProbeMove", {}},
        {"ProbeInput", {}},
        {"ProbeFx", {}},
    };
    const Ref<EffectHolder> holder = player->EffectHolder();
    for (const Row& row : rows) {
        // Adds the record's name to each failure inside the loop, which would otherwise not tell
        // which row it came from.
        SCOPED_TRACE(row.Record);
        const Ptr<EffectConfig> config = Kind(row.Record);
        ASSERT_TRUE(config);
        // Taken before Add, so that even a change made at the very moment of adding counts as the
        // effect's own.
        const Looks before = Looks::Of(*player);
        const Ptr<IEffect> effect = holder->Add(config, SlotKind::Left, false);
        ASSERT_TRUE(effect);
        // Long enough for the timed kinds to do their work at least once: ProbeMove takes 0.2 s,
        // ProbeClearSkies has a period of 0.25 s and ProbeBlockerControl one of 0.3 s.
        client.Run(0.5f);
        // Pausing in mid-life makes an effect take back and reapply its change. One that undoes it
        // on pause and again on remove would end with counters or multipliers off, which the last
        // snapshot shows.
        holder->Pause({effect});
        client.Run(0.3f);
        holder->Resume({effect});
        client.Run(0.3f);
        holder->Remove(effect);
        // Leaves time for what ends a little after the removal, so that the snapshot is of a
        // settled ship.
        client.Run(0.6f);
        // Looks::Of uses the body without a check, so a ship that was lost during the row must
        // stop the test here.
        ASSERT_TRUE(player && player->Body() && !player->Body()->IsDead());
        const Looks after = Looks::Of(*player);
        // Compares one aspect unless the row lists it in Leaves. A listed aspect is left
        // unchecked: the row does not demand that it really changed. For ProbeByRank the layer,
        // power, steering, children, mounts and collision layers are still compared.
        const auto same = [&](const char* what, const auto& was, const auto& is) {
            if (!row.Leaves.contains(what))
                EXPECT_EQ(is, was) << what;
        };
        same("hit points", before.HitpointsMax, after.HitpointsMax);
        // The current and the default layer share one name, so a row that listed it would excuse
        // both.
        same("layer", before.Layer, after.Layer);
        same("layer", before.DefaultLayer, after.DefaultLayer);
        same("bonuses", before.Bonuses, after.Bonuses);
        same("effects", before.Effects, after.Effects);
        same("power", before.Power, after.Power);
        same("steering", before.Steering, after.Steering);
        same("children", before.Children, after.Children);
        same("mounts", before.Mounts, after.Mounts);
        same("layers", before.Layers, after.Layers);
        // Whatever hit the ship meanwhile, the next row starts whole.
        player->Body()->SetHitpoints(player->Body()->HitpointsMax(), DamageReason::Heal);
    }
    client.CheckMirror();
}

// Runs the sample's own BarrierControlEffect and not the quicker ProbeBlockerControl. Its times
// are checked from both sides: nothing after 2.8 s, a barrier after 3.2 s, which holds the period
// to about 3 s without relying on an exact frame.
TEST_F(EffectKinds, ABarrierComesUpAfterItsPeriodAdvancesWithTheHitsBreaksAndReturns) {
    ASSERT_TRUE(player);
    const Ptr<EffectConfig> config =
        ResourceSystem::Load<EffectConfig>(ConfigUtils::IdOf("battle_effects/BarrierControlEffect"));
    ASSERT_TRUE(config);
    const Ptr<IEffect> effect = player->EffectHolder()->Add(config, SlotKind::None, false);
    // A cast to a reference throws when the effect is of another type, so the lines below need no
    // check for null.
    auto& controller = dynamic_cast<DamageBlockerControllerEffect&>(*effect);
    client.Run(2.8f);
    EXPECT_FALSE(controller.Blocker());
    client.Run(0.4f);
    const Ref<DamageBlocker> blocker = controller.Blocker();
    ASSERT_TRUE(blocker) << "up 3 s after the start";
    EXPECT_EQ(blocker->Node().Parent(), &player->Node());
    // Joins the names of the active children of the blocker. Comparing with a single name
    // therefore also proves that no other stage is shown: two at once would read like
    // wholecracked.
    const auto look = [&] {
        std::string shown;
        for (const Ptr<SceneObject>& child : blocker->Node().Children())
            if (child->IsActive())
                shown += child->Name();
        return shown;
    };
    EXPECT_EQ(look(), "whole");
    // Goes straight to the blocker's body, so the count of hits is exact and does not depend on
    // shots finding their way.
    const auto hit = [&] {
        blocker->Body()->ApplyDamage({DamageType::Base, 1}, Vector2::Zero, true, DamageReason::Damage, nullptr);
    };
    hit();
    EXPECT_EQ(look(), "cracked");
    // Two hits in a row: the barrier reads cracked after the first hit and broken after the third.
    // What it shows after the second is not pinned down.
    hit();
    hit();
    EXPECT_EQ(look(), "broken");
    hit();
    EXPECT_TRUE(controller.Blocker()) << "the fourth hit breaks it on the next frame";
    // One frame is enough for the controller to let go of the broken blocker; until then it still
    // hands it out.
    client.Step();
    EXPECT_FALSE(controller.Blocker());
    // The same 2.8 s and 3.2 s again, now counted from the break: the wait begins anew after each
    // barrier lost.
    client.Run(2.8f);
    EXPECT_FALSE(controller.Blocker());
    client.Run(0.4f);
    ASSERT_TRUE(controller.Blocker()) << "back 3 s after the break";
    // The new barrier starts from zero hits and does not inherit the four that broke the last one.
    EXPECT_EQ(controller.HitCount(), 0);
    // Removing the controlling effect must also take down the barrier that is up at that time.
    player->EffectHolder()->Remove(effect);
    client.Run(0.2f);
    EXPECT_FALSE(controller.Blocker());
}

TEST_F(EffectKinds, AShotsOnHitBonusKillsThroughADamageEffectAndTheNextEnemyOfThePoolHoldsNothing) {
    ASSERT_TRUE(player);
    // Keeps the ship's own guns silent, so the shot launched below is the one that hits the enemy.
    // The matching call with false at the end gives the weapons back.
    player->PauseWeapons(true, SlotPointMask::All, false);
    // Both enemies come from the same template and appear 4 units above the player. Using one path
    // for both is what lets the second be the pooled object of the first.
    const auto take = [&] {
        return LaunchEnemy(*this, "Assets/Bundles/common/probes/probe_holding.template",
                           player->Node().Position() + Vector3{0, 4, 0});
    };
    const Ref<Ship> first = take();
    ASSERT_TRUE(first);
    client.Run(0.1f);
    // The fixture owns the listener, and the pooled enemy dies again as the battle is taken down after this body has
    // returned: the count is shared, not on this stack.
    const auto deaths = std::make_shared<int>(0);
    first->Body()->DeathEvent.Add(this, [deaths](Body&, DamageReason, bool) { ++*deaths; });
    // Follows the asset from its path to an id, to the loaded object and then to the Bullet
    // component on it. This is the prefab; the shot that flies is taken from the pool for it.
    const Ref<Bullet> prefab =
        Ref<SceneObject>(
            Load(AssetId<SceneObject>(AssetResolver::MakeId("Assets/Bundles/common/probes/probe_killing.template")))
                .Get())
            ->GetComponent<Bullet>();
    ASSERT_TRUE(prefab);
    // The shot is taken from the pool by hand and gets its place and owner in the next lines,
    // where a gun would otherwise do it.
    const Ref<Bullet> shot = BulletPool::Instance().ForcePop(prefab);
    // One unit below the enemy, so the shot has a short way to go.
    shot->RigidBody2D()->SetPosition(first->Node().Position().XY() - Vector2(0, 1));
    // Fired in the player's name on the player's bullet layer, with a damage of 1. Against 50 hit
    // points that cannot kill, so the death has to come from the bonus granted on the hit.
    shot->Init(player->Body(), BodyLayer::LocalPlayerBullets, nullptr, {DamageType::Base, 1}, WeaponData::Default, {},
               0, false);
    // The wait ends on the first death; the check after it then catches a body that reported its
    // death twice by that time.
    client.WaitUntil([&] { return *deaths > 0; });
    EXPECT_EQ(*deaths, 1);
    // The dead enemy needs time to go back to its pool. Launched too early, the next one would be
    // another object and the comparison below would fail.
    client.Run(1.5f);
    const Ref<Ship> next = take();
    ASSERT_TRUE(next);
    // This gives the checks below their meaning: a freshly made enemy would hold nothing anyway,
    // while this one received the killing bonus in its former life.
    EXPECT_EQ(next, first) << "the enemy comes back from its pool";
    client.Run(0.1f);
    EXPECT_TRUE(next->EffectHolder()->Effects().empty());
    EXPECT_TRUE(next->BonusHolder()->Bonuses().empty());
    EXPECT_FALSE(next->Body()->IsDead());
    player->PauseWeapons(false, SlotPointMask::All, false);
}

// The effect is an instant one, so it is over at once, yet the ships it made must go on drawing
// the enemies' aim until they die.
TEST_F(EffectKinds, DecoysDrawTheAimAndOutliveTheirEffect) {
    ASSERT_TRUE(player);
    // The starting point: with no decoy about, the aim is on the player. The last check of the
    // test returns to it.
    EXPECT_EQ(gameplay->Data()->AnyPlayerTarget(), player->Body());
    player->EffectHolder()->Add(Kind("ProbeTwoDecoys"), SlotKind::None, true);
    client.Run(0.5f);
    // Found under the PoolName written in the record, which is how the decoys are told apart from
    // other spawned ships.
    const Ref<SpawnPool> pool = (*AppController::Pool())["ProbeDecoyPool"];
    ASSERT_TRUE(pool) << "a pool of its own name";
    std::vector<Ref<Ship>> decoys;
    // The children of this pool that are active are the decoys in flight; inactive ones are passed
    // over.
    for (const Ptr<SceneObject>& child : pool->Node().Children())
        if (child->IsActive())
            decoys.push_back(child->GetComponent<Ship>());
    // The record names the splines weave and entry_arc, hence two. Asserted, because the lines
    // below index both.
    ASSERT_EQ(decoys.size(), 2u) << "one for each spline";
    EXPECT_TRUE(player->EffectHolder()->GetEffects<HoloShieldEffect>().empty()) << "the effect is over";
    const Ref<Body> target = gameplay->Data()->AnyPlayerTarget();
    EXPECT_TRUE(target == decoys[0]->Body() || target == decoys[1]->Body()) << "the enemies aim at a decoy";
    EXPECT_EQ(decoys[0]->Body()->BodyLayerDefault, BodyLayer::PlayerFriendlyShip);
    // Equal to the record's HitpointsMultiplier of 0.5.
    EXPECT_FLOAT_EQ(decoys[0]->Normalization(), 0.5f);
    // Both must die: with one left, the aim could still be on a decoy and the last check would
    // fail.
    for (const Ref<Ship>& decoy : decoys)
        decoy->Body()->Kill(DamageReason::Damage);
    client.Run(0.2f);
    EXPECT_EQ(gameplay->Data()->AnyPlayerTarget(), player->Body());
}

TEST_F(EffectKinds, ABlockersDeathAddsItsEffectsAndEndsItsEffect) {
    ASSERT_TRUE(player);
    // Taken before the effect is added, so the one entry in DestroyEffects shows as exactly one
    // bonus more at the end.
    const size_t bonuses = player->BonusHolder()->Bonuses().size();
    const Ptr<IEffect> effect = player->EffectHolder()->Add(Kind("ProbeBreakable"), SlotKind::None, true);
    // The blocker is there as soon as Add returns; no frame is run in between.
    const Ref<DamageBlocker> blocker = dynamic_cast<AddDamageBlockerEffect&>(*effect).Blocker();
    ASSERT_TRUE(blocker);
    EXPECT_EQ(blocker->Node().Parent(), &player->Node()) << "no effect point: on the ship itself";
    // Killed through its body and not by removing the effect, since the destroy effects belong to
    // the death of the blocker.
    blocker->Body()->Kill(DamageReason::Damage);
    client.Run(0.3f);
    EXPECT_EQ(player->BonusHolder()->Bonuses().size(), bonuses + 1) << "its destroy effects";
    EXPECT_TRUE(player->EffectHolder()->GetEffects<AddDamageBlockerEffect>().empty()) << "inactive, and removed";
}

TEST_F(EffectKinds, AVisualHangsOnItsPointAndGoesBackToItsPoolAtTheEnd) {
    ASSERT_TRUE(player);
    std::vector<Ref<SceneObject>> points;
    // Point 0 sits at x 0 and point 1 at x 0.5. With two points, a visual on the second shows that
    // the index in the record was followed and not simply the first point taken.
    for (const int index : {0, 1}) {
        const Ref<SceneObject> point = SceneObject::Create(Args("point {0}", index), &player->Node());
        point->SetLocalPosition({0.5f * static_cast<float>(index), 0.5f, 0});
        point->AddComponent<FxPoint>()->SetIndex(index);
        points.push_back(point);
    }
    const Ref<EffectHolder> holder = player->EffectHolder();
    // Both records ask for point 1; the second also sets Hit, and the two must behave the same
    // here.
    for (const char* record : {"ProbePointFx", "ProbeHitFx"}) {
        SCOPED_TRACE(record);
        const Ptr<IEffect> effect = holder->Add(Kind(record), SlotKind::None, false);
        const auto& shown = dynamic_cast<AddFxToEffect&>(*effect).Effects();
        ASSERT_EQ(shown.size(), 1u);
        // Keeps its own reference to the visual, because after the removal the effect can no
        // longer be asked for it.
        const Ref<SceneObject> fx = shown[0]->Fx;
        EXPECT_EQ(fx->Parent(), points[1]) << "the point of index 1";
        // A hit visual too sits at the point itself, not at the world's origin.
        EXPECT_LT(fx->LocalPosition().Length(), 0.001f);
        client.Run(0.3f);
        holder->Remove(effect);
        client.Run(0.1f);
        // Passes when the object is gone, is inactive or hangs somewhere else. What must not
        // remain is an active visual still on the point.
        EXPECT_FALSE(fx && fx->IsActiveInHierarchy() && fx->Parent() == points[1]) << "back in its pool";
    }
    // This record sets ToFxPoint to false and, unlike the two above, does not ask for
    // RemoveAfterDestroy. That is why the visual stays active after its effect is removed.
    const Ptr<IEffect> loose = holder->Add(Kind("ProbeLooseFx"), SlotKind::None, false);
    const Ref<SceneObject> fx = dynamic_cast<AddFxToEffect&>(*loose).Effects().at(0)->Fx;
    EXPECT_NE(fx->Parent(), &player->Node()) << "without a point it lives in the world";
    holder->Remove(loose);
    client.Run(0.1f);
    EXPECT_TRUE(fx && fx->IsActiveInHierarchy()) << "left to end by itself";
}

// The visual's animation has three target states: 0 opens, 1 holds and 2 closes. The three parts
// take an effect that ran its full course, one removed while still opening, and one paused and
// resumed.
TEST_F(EffectKinds, AnAnimatedVisualOpensHoldsAndClosesBeforeItGoesBack) {
    ASSERT_TRUE(player);
    const Ref<EffectHolder> holder = player->EffectHolder();
    // Returns a copy of the list as it is at the call, so each use asks the effect anew and sees
    // visuals that were dropped or added since.
    const auto shown = [](const Ptr<IEffect>& effect) { return dynamic_cast<AddFxToEffect&>(*effect).Effects(); };
    // Reads the state the controller is heading for, which changes at once when the closing
    // starts, before a frame has played.
    const auto state = [](const Ref<SceneObject>& fx) {
        return fx->GetComponent<LegacyAnimationController>()->TargetStateIndex;
    };

    const Ptr<IEffect> bubble = holder->Add(Kind("ProbeBubble"), SlotKind::None, false);
    const Ref<SceneObject> fx = shown(bubble).at(0)->Fx;
    EXPECT_FLOAT_EQ(state(fx), 0) << "opening";
    // The opening has to be over within 0.6 s for the holding state to be reached.
    client.Run(0.6f);
    EXPECT_FLOAT_EQ(state(fx), 1) << "holding once the opening has played";
    holder->Remove(bubble);
    EXPECT_FLOAT_EQ(state(fx), 2) << "closing";
    client.Run(0.1f);
    EXPECT_TRUE(fx->IsActiveInHierarchy()) << "while the closing plays";
    // With the 0.1 s above this makes 0.6 s since the removal, by which time the closing must be
    // done.
    client.Run(0.5f);
    EXPECT_TRUE(shown(bubble).empty()) << "back in its pool after the closing";

    const Ptr<IEffect> brief = holder->Add(Kind("ProbeBubble"), SlotKind::None, false);
    // A single frame, so that the removal falls in the opening. There is then no closing, and the
    // list is empty with no further time run.
    client.Step();
    holder->Remove(brief);
    EXPECT_TRUE(shown(brief).empty()) << "stopped while opening it goes back at once";

    const Ptr<IEffect> paused = holder->Add(Kind("ProbeBubble"), SlotKind::None, false);
    client.Run(0.6f);
    const Ref<SceneObject> first = shown(paused).at(0)->Fx;
    EXPECT_FLOAT_EQ(state(first), 1) << "holding";
    // The record sets RemoveOnPause, so a pause closes the visual just as a removal does, and 0.6
    // s later the effect shows nothing.
    holder->Pause({paused});
    EXPECT_FLOAT_EQ(state(first), 2) << "pausing closes it";
    client.Run(0.6f);
    EXPECT_TRUE(shown(paused).empty());
    // The resumed effect starts again with the opening state, not with the holding state it was
    // paused in.
    holder->Resume({paused});
    ASSERT_EQ(shown(paused).size(), 1u) << "resuming shows a new one";
    EXPECT_FLOAT_EQ(state(shown(paused)[0]->Fx), 0);
    holder->Remove(paused);
    client.Run(0.6f);
    EXPECT_TRUE(shown(paused).empty());
}

// Unlike the first sweep this one compares the whole snapshot with an expected one, so a lasting
// change has to be stated exactly and not merely excused. The kinds for carriers, platforms and
// turrets find nothing of theirs on this ship and must pass through it without a trace.
TEST_F(EffectKinds, EachKindComesPausesResumesAndGoesLeavingOnlyWhatItIsMeantTo) {
    // Both functions may be left out. An empty std::function tests as false, and the loop asks
    // before it calls, since calling an empty one would throw.
    struct Row {
        const char* Name;
        // What the row leaves, from what was seen before it.
        std::function<void(Seen&)> Leaves;
        // While it runs, with what it changed then.
        std::function<void(const Seen& before, const Seen& during)> During;
    };
    // Makes a During check for kinds that grant FxBurst while they run. It asks for more bonuses
    // than before and not for an exact number, as some kinds may grant several times.
    const auto more = [](const char* what) {
        return [what](const Seen& before, const Seen& during) { EXPECT_GT(during.Bonuses, before.Bonuses) << what; };
    };
    // FxColour has to come after FxGray: it is the row that turns the gray off again. FxProxy
    // leaves one effect more, the FxDamage trigger it handed on, which the end of the loop clears
    // away.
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
        {"FxProxy", [](Seen& seen) { ++seen.Effects; }},
        {"FxRandom"},
        {"FxMode"},
        {"FxBool"},
        {"FxFloat"},
        {"FxInt"},
        {"FxTrigger"},
        {"FxGray", [](Seen& seen) { seen.Gray = true; }},
        {"FxColour", [](Seen& seen) { seen.Gray = false; }},
        {"FxWiggle", {}, [](const Seen&, const Seen& during) { EXPECT_TRUE(during.Wiggling); }},
        {"FxQuake"},
        {"FxFlash", {}, [](const Seen&, const Seen& during) { EXPECT_TRUE(during.Flashing) << "a repeating flash"; }},
        {"FxSound", {}, [](const Seen& before, const Seen& during) { EXPECT_EQ(during.Music, before.Music + 1); }},
        {"FxBubble"},
        {"FxScores"},
        {"FxStageTrigger"},
        {"FxCarrierDown"},
        {"FxCarrierTime"},
        {"FxClassIndex"},
        {"FxAwake"},
        {"FxPlatformDelegate"},
        {"FxShutdown"},
        {"FxPlatformDown"},
        {"FxTurretDeaths"},
        {"FxTurretsDelegate"},
        {"FxTurretShutdown"},
        {"FxTurretState"},
        {"FxTurretStats"},
        {"FxTurretStatsByDeath"},
        {"FxDebug"},
        {"FxLoot"},
    };
    const Ref<EffectHolder> holder = player->Node().GetComponent<EffectHolder>();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // Comes before the snapshot, so a ship worn down by the stage enters the row whole.
        Mend();
        const Ptr<EffectConfig> config = Kind(row.Name);
        ASSERT_TRUE(config);
        // Starts as what is seen now; Leaves later edits it into what must be seen at the end. The
        // separate copy in before stays untouched for During.
        Seen expected = Now();
        const Seen before = expected;
        const Ptr<IEffect> effect = holder->Add(config, SlotKind::None, false);
        ASSERT_TRUE(effect);
        // Past FxTime's TriggerTime of 0.2 s and still within the 0.5 s that FxBurst lasts, so a
        // bonus granted at the start is there when During looks.
        client.Run(0.3f);
        if (row.During)
            row.During(before, Now());
        holder->Pause({effect});
        client.Run(0.3f);
        holder->Resume({effect});
        client.Run(0.3f);
        holder->Remove(effect);
        // What a firing granted has its own half second.
        client.Run(0.7f);
        // Applied to the expectation, not to the ship: FxProxy adds 1 to the effects, so with 2
        // effects before the row 3 are expected after it.
        if (row.Leaves)
            row.Leaves(expected);
        // Has to stand before the clean-up below, because the FxProxy row expects to see the
        // trigger that the clean-up removes. That loop walks a copy of the list, since Remove
        // changes the holder's own while it goes.
        EXPECT_EQ(Now(), expected);
        // The trigger that the proxy gave stays in the holder; it is not the next row's.
        for (const Ptr<IEffect>& left : std::vector<Ptr<IEffect>>(holder->Effects()))
            if (left->Config() == *Kind("FxDamage"))
                holder->Remove(left);
    }
    // No row may have ended the battle, neither by a lost ship nor by an effect that closed it.
    EXPECT_TRUE(gameplay->IsRunning());
}

// The share of a picture's pixels, over a grid of them, whose channels differ: 0 for a gray picture. The battle's deep
// blue sky is coloured.
float Coloured(const Texture& picture) {
    // One pixel in 16 is read each way. A picture of 1280 by 720 gives 80 times 45, that is 3600
    // samples, which is plenty for a share.
    int coloured = 0;
    int all = 0;
    for (int y = 0; y < picture.Height(); y += 16)
        for (int x = 0; x < picture.Width(); x += 16) {
            const Color32 pixel = picture.GetPixel(x, y);
            // Takes the largest gap between two channels and allows up to 6 of it as still gray:
            // 100, 104, 106 has a gap of 6 and does not count, 100, 104, 107 has 7 and does.
            coloured +=
                std::max({std::abs(pixel.r - pixel.g), std::abs(pixel.g - pixel.b), std::abs(pixel.r - pixel.b)}) > 6;
            ++all;
        }
    // Both counts are cast first, as whole numbers would divide to 0 for each share below 1.
    return static_cast<float>(coloured) / static_cast<float>(all);
}

// The history works as a stack of chains whose last entry is the current music. An effect does not
// look for its own entry when it ends, which the first part shows by ending two effects in the
// order they began.
TEST_F(EffectKinds, MusicSwitchesStackAndEachEndGoesBackOneStep) {
    const Ref<EffectHolder> holder = player->EffectHolder();
    const Ref<SoundBackgroundManager> music = AppController::Sound()->Background();
    // A copy, so that the whole history can be compared at the end and not just its length.
    const std::vector<Ptr<SoundEventsChain>> before = music->History();
    ASSERT_FALSE(before.empty()) << "the battle plays its own music";
    // Read from the effect's own record, so the test follows whatever chain BossMusic stands for.
    // It must not be on top already, or the first effect would add nothing.
    const Ptr<SoundEventsChain> boss = Kind("FxBossMusic").As<SoundEffectConfig>()->BackgroundMusic.Config();
    ASSERT_TRUE(boss && before.back() != boss);
    const auto top = [&] { return music->History().back(); };

    // Ended in the order they began, each end takes off the music on top, not its own.
    const Ptr<IEffect> first = holder->Add(Kind("FxBossMusic"), SlotKind::None, false);
    const Ptr<IEffect> second = holder->Add(Kind("FxMiniBossMusic"), SlotKind::None, false);
    client.Run(0.1f);
    EXPECT_EQ(music->History().size(), before.size() + 2);
    // With boss and then mini boss music on top of the battle's own, ending the first effect takes
    // off the mini boss entry. The boss music is on top although the effect that began it is gone.
    holder->Remove(first);
    client.Run(0.1f);
    EXPECT_TRUE(top() == boss);
    holder->Remove(second);
    client.Run(0.1f);
    EXPECT_TRUE(music->History() == before);

    // The music that plays already is not stacked again, and the effect that found it playing takes nothing off.
    const Ptr<IEffect> outer = holder->Add(Kind("FxBossMusic"), SlotKind::None, false);
    const Ptr<IEffect> inner = holder->Add(Kind("FxBossMusic"), SlotKind::None, false);
    client.Run(0.1f);
    // One entry for two effects: the inner one found its music playing.
    EXPECT_EQ(music->History().size(), before.size() + 1);
    holder->Remove(inner);
    client.Run(0.1f);
    EXPECT_TRUE(top() == boss) << "still the boss music";
    // The outer effect did add the entry, so its end takes it off and the battle's own music is
    // back on top.
    holder->Remove(outer);
    client.Run(0.1f);
    EXPECT_TRUE(music->History() == before);
}

TEST_F(EffectKinds, TheBattlePictureTurnsGrayAndWiggles) {
    const Ref<EffectHolder> holder = player->Node().GetComponent<EffectHolder>();
    // Pictures are taken of the same battle before and after each change, so the first one proves
    // that there was colour to lose.
    const Ptr<Texture> plain = TakePicture();
    EXPECT_GT(Coloured(*plain), 0.5f) << "the battle has colour";
    // An instant effect: it is over at once, but the gray stays until FxColour turns it off.
    holder->Add(Kind("FxGray"), SlotKind::None, true);
    client.Run(0.1f);
    const Ptr<Texture> gray = TakePicture();
    EXPECT_LT(Coloured(*gray), 0.03f) << "only the interface, drawn over the battle, keeps its colours";
    holder->Add(Kind("FxColour"), SlotKind::None, true);
    client.Run(0.1f);
    EXPECT_GT(Coloured(*TakePicture()), 0.5f);

    // Halfway through its swell the picture is bent: the same moment drawn without the wiggle differs. At the end of
    // the swell the wiggle is off again.
    Mend();
    holder->Add(Kind("FxWiggle"), SlotKind::None, true);
    // The record limits the wiggle to 2 s, so 1 s is the middle, where the amplitude is checked to
    // lie between 5.5 and 6.5.
    client.Run(1);
    Wiggle& wiggle = *GameCamera::GameplayCamera()->Node().GetComponent<Wiggle>();
    EXPECT_NEAR(wiggle.AmplitudeX, 6, 0.5f);
    const Ptr<Texture> bent = TakePicture();
    // No time is run between the two pictures, so the wiggle is the difference between them.
    wiggle.SetEnabled(false);
    const Ptr<Texture> still = TakePicture();
    // Switched on again by hand, so that the last check shows the effect turning it off and not
    // this test.
    wiggle.SetEnabled(true);
    int changed = 0;
    // Compares one pixel in 8 each way. More than 20 must differ, which asks for a bend over an
    // area and not for a few stray pixels.
    for (int y = 0; y < bent->Height(); y += 8)
        for (int x = 0; x < bent->Width(); x += 8)
            changed += bent->GetPixel(x, y) != still->GetPixel(x, y);
    EXPECT_GT(changed, 20);
    // Brings the total to 2.2 s, just past the limit of 2 s.
    client.Run(1.2f);
    EXPECT_FALSE(wiggle.Enabled());
}

} // namespace
} // namespace corvane
