/*
 * Drives the battle HUD in a real story flight: the mega boost and drone buttons, their fading
 * under the ship, the row of collected bonuses and the versus window at a boss. SetUp boots the
 * client, starts the mission, adjusts the ship's weapon mounts and raises the spawn event so that
 * the HUD binds to them. The tests then change the battle's state through its own systems and read
 * the widgets found under the current screen. Most effects show only after the client has run on,
 * so the lengths of the runs are chosen around fades, flights and bonus times.
 */
#include "base/format.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/data/model/progress_records.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/content/configs/tag_config.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/engine_utils/sound/sound_background_manager.h"
#include "game/ground/engine_utils/sound/sound_events_chain.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_behaviour.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/effects/bonus_config.h"
#include "game/model/battle/effects/bonus_holder.h"
#include "game/model/battle/effects/effect.h"
#include "game/model/battle/effects/reward_effects.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_preset.h"
#include "game/model/battle/ships/ship_spawn_data.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/battle/weapons/bullet.h"
#include "game/model/battle/weapons/gun.h"
#include "game/model/battle/weapons/weapon_base.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/rewards/reward_item.h"
#include "game/model/mechanics/abilities/ability_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/stage_controller.h"
#include "game/model/missions/stage_triggers.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/presentation/screens/battle/gameplay_bonuses.h"
#include "game/presentation/screens/battle/gameplay_hud.h"
#include "game/presentation/screens/battle/gameplay_slot_points.h"
#include "game/presentation/screens/battle/versus_window.h"
#include "local_server/modes/mode_progress.h"
#include "support/client/client_driver.h"
#include "support/client/story_progress.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A story flight alone, with the fire buttons, the bonus row and the versus splash of its HUD.
class HudControls : public testing::Test, public Object {
protected:
    // This is SetUp and not a constructor because a failed ASSERT here makes gtest skip the test's
    // body, which would otherwise work with a missing ship or mount.
    void SetUp() override {
        // The account is shaped while the server creates it, so the hook has to be in place before
        // Boot.
        client.ServerSetup.ShapeNewAccount = [](ServerData& model) { CompletedUpTo(model, 3, ClientDriver::Epoch); };
        client.Boot();
        gameplay = AppController::Gameplay();
        std::optional<bool> started;
        AppController::Mode()->StartMission(
            {.Mode = ConfigId<ModeConfig>(StoryId().Id), .Point = 1, .Complexity = MissionComplexity::Easy},
            std::nullopt, {this, [&](bool ok, uint64_t) { started = ok; }});
        client.WaitUntil([&] { return started.has_value(); });
        ASSERT_TRUE(*started);
        // The accepted start is not yet a running battle; the ship and its mounts are read after
        // this.
        client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; });
        client.Run(0.5f);

        // The sample fighter's mounts, made quick for the test; then the battle tells everyone as after a revival.
        const Ref<Ship> ship = gameplay->Data()->PlayerShip;
        ASSERT_TRUE(ship);
        ASSERT_FALSE(ship->GetSlots(SlotPointType::MegaBoost).empty()) << "the sample ship has a mega boost mount";
        const Ref<SlotPoint> point = ship->GetSlots(SlotPointType::MegaBoost).front();
        ASSERT_TRUE(point->Weapon());
        ASSERT_TRUE(point->Weapon()->Overdrive) << "each burst spends a charge";
        // A burst of 0.3 s every 1.5 s keeps the mount ready well within the three seconds that
        // the tests allow for it.
        point->Weapon()->FireLength = 0.3f;
        point->Weapon()->FireInterval = 1.5f;
        // The mount must wait for a button: one that fired by itself would spend charges while a
        // test counts them.
        ASSERT_FALSE(point->Weapon()->AutoFire);
        // No effect of this flight arms the left drone's ability mount, so the test gives it the mega boost's gun.
        for (const Ref<SlotPoint>& each : ship->GetSlots(SlotPointType::MateAbility))
            if (each->Kind == SlotKind::Left)
                dronePoint = each;
        ASSERT_TRUE(dronePoint) << "the sample ship has a drone-ability mount on the left";
        // The weapon comes from the first level of the mega boost's own list, so no further prefab
        // is needed.
        dronePoint->SpawnWeapon(point->WeaponByLevel.front().Prefab, ship->Body(), {});
        ASSERT_TRUE(dronePoint->Weapon());
        // Without this flag the drone's burst is not tied to the mega boost charges that other
        // tests count.
        dronePoint->Weapon()->Overdrive = false;
        dronePoint->Weapon()->AutoFire = false;
        dronePoint->Weapon()->FireLength = 0.3f;
        dronePoint->Weapon()->FireInterval = 1.5f;
        // Raised again by hand, after the mounts were changed, since the HUD's buttons bind to the
        // ship's slots when they hear of a spawn.
        gameplay->PlayerShipSpawnEvent(ship, SpawnType::Normal);
        client.Run(0.2f);
    }

    template <class T>
    static std::vector<Ref<T>> InHud() {
        // Gives an empty list, not an error, while there is no screen, the screen is of another
        // kind or its HUD is not there. Callers therefore check the result or use at(), which
        // throws on an empty list.
        const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
        const Ref<GameplayHUDSelector> selector = screen ? screen.As<GameplayHUDSelector>() : nullptr;
        return selector && selector->Hud() ? selector->Hud()->GetComponentsInChildren<T>() : std::vector<Ref<T>>{};
    }

    Ref<GameplaySlotPoint> MegaBoost() {
        // Searches the HUD at each call and gives null when it holds no such button.
        for (const Ref<GameplaySlotPoint>& button : InHud<GameplaySlotPoint>())
            if (button->Type() == SlotPointType::MegaBoost)
                return button;
        return nullptr;
    }

    Ref<IGameplayOverdriveSystem> Overdrive() { return gameplay->Context()->Overdrive(); }

    ClientDriver client;
    Ref<GameplayManager> gameplay;
    // The left drone mount armed in SetUp, kept so that the drone test can compare it with the
    // button's bound point.
    Ref<SlotPoint> dronePoint;
};

// A story flight starts with mega boost charges: the button shows them, and Space spends one, which the mission's
// result counts.
TEST_F(HudControls, AStoryFlightStartsWithChargesThatSpaceSpends) {
    const Ref<GameplaySlotPoint> button = MegaBoost();
    ASSERT_TRUE(button && button->BoundPoint());
    const int32_t held = Overdrive()->Count();
    // Two at the least, so that one is still left and the button stays up after the shot.
    ASSERT_GE(held, 2) << "the flight's own charges";
    client.Run(0.5f);
    EXPECT_TRUE(button->Shown());
    EXPECT_EQ(client.Find("Safe/Controls/MegaBoost/Slot/Count")->GetComponent<Label>()->Text(), std::to_string(held));
    // The key is pressed a single time, so the mount has to be ready before it.
    client.WaitUntil([&] { return button->BoundPoint()->CanTriggerFire(); }, 3);
    client.PressKey(KeyCode::Space);
    client.WaitUntil([&] { return Overdrive()->Count() == held - 1; }, 3);
    // Counts what was spent since the flight began, and this is its first shot.
    EXPECT_EQ(Overdrive()->AllUsedCount(), 1);
}

TEST_F(HudControls, TheLastMegaBoostHidesItsButtonAndANewChargeBringsItBack) {
    const Ref<GameplaySlotPoint> button = MegaBoost();
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->BoundPoint());
    const Ref<SceneObject> slot = client.Find("Safe/Controls/MegaBoost/Slot");
    ASSERT_TRUE(slot);

    // Brings the count to exactly one from any start: three charges take two uses, and none takes
    // one added charge.
    while (Overdrive()->Count() > 1)
        Overdrive()->Use();
    if (Overdrive()->Count() == 0)
        Overdrive()->Add(BoosterType::Primary, 1);
    client.Run(0.5f);
    ASSERT_EQ(Overdrive()->Count(), 1);
    EXPECT_TRUE(button->Shown());
    EXPECT_TRUE(slot->IsActive());

    client.WaitUntil([&] { return button->BoundPoint()->CanTriggerFire(); }, 3);
    button->OnClicked();
    client.WaitUntil([&] { return Overdrive()->Count() == 0; }, 3);
    // Shown turns false as soon as the last charge is spent, while the slot's object stays active
    // until its fade has ended. The two are checked apart for that reason.
    EXPECT_FALSE(button->Shown()) << "the last charge is spent";
    client.Run(0.4f);
    EXPECT_FALSE(slot->IsActive()) << "and the button has faded away";

    // The charge comes back within the fade-out: the button must stay, not vanish when that fade ends.
    Overdrive()->Add(BoosterType::Primary, 1);
    client.WaitUntil([&] { return button->Shown(); }, 2);
    client.Run(0.6f);
    EXPECT_TRUE(slot->IsActive());
    // Being active is not enough: a slot left half faded would pass the check before this one.
    EXPECT_NEAR(slot->GetComponent<CanvasGroup>()->Alpha, 1, 0.01f);
    EXPECT_EQ(client.Find("Safe/Controls/MegaBoost/Slot/Count")->GetComponent<Label>()->Text(), "1");
}

TEST_F(HudControls, AMegaBoostShownAgainDuringItsFadeOutStaysShown) {
    const Ref<GameplaySlotPoint> button = MegaBoost();
    ASSERT_TRUE(button && button->BoundPoint());
    const Ref<SceneObject> slot = client.Find("Safe/Controls/MegaBoost/Slot");
    // A charge must be there first, since the test needs a visible button that can begin to fade.
    if (Overdrive()->Count() == 0)
        Overdrive()->Add(BoosterType::Primary, 1);
    client.Run(0.5f);
    ASSERT_TRUE(button->Shown());

    // Uses up the charges directly in the system, so no weapon has to fire and the fade starts at
    // a known moment.
    while (Overdrive()->Count() > 0)
        Overdrive()->Use();
    client.Run(0.1f); // Inside the 0.3 s fade-out.
    EXPECT_FALSE(button->Shown());
    Overdrive()->Add(BoosterType::Primary, 1);
    // With the 0.1 s before, 0.7 s have passed since the fade began, well beyond its 0.3 s, so its
    // end would have struck by now.
    client.Run(0.6f);
    EXPECT_TRUE(button->Shown());
    EXPECT_TRUE(slot->IsActive()) << "the old fade-out's end must not deactivate the shown slot";
}

TEST_F(HudControls, ADroneButtonShowsOnlyForAnActiveAbilityAndFiresItsOwnSide) {
    Ref<GameplaySlotPoint> left;
    Ref<GameplaySlotPoint> right;
    for (const Ref<GameplaySlotPoint>& button : InHud<GameplaySlotPoint>()) {
        // The conditional picks one of the two variables and assigns to it, so each side's button
        // lands in its own reference.
        if (button->Type() == SlotPointType::MateAbility)
            (button->Kind() == SlotKind::Left ? left : right) = button;
    }
    ASSERT_TRUE(left && right);
    // The button is bound to its mount even while hidden: the binding follows the mount, the
    // showing follows the drone's ability.
    EXPECT_EQ(left->BoundPoint(), dronePoint);
    EXPECT_FALSE(left->Shown()) << "no drone in the slot";
    EXPECT_FALSE(right->Shown()) << "no drone on that side";

    // A drone with a passive and an active ability goes into the left slot.
    const Ptr<ShipPreset>& preset = gameplay->Data()->Preset;
    Ptr<SlotData> slot;
    for (const Ptr<SlotData>& each : *preset->Slots())
        if (each->Config.Type == ItemSlotType::Mate && each->Config.Kind == SlotKind::Left)
            slot = each;
    ASSERT_TRUE(slot);
    // The passive ability goes first in the slot's list, so taking simply the first ability would
    // give the wrong one.
    const auto passive = ResourceSystem::Create<AbilityConfig>("test_hud/DronePassive");
    passive->Type = AbilityType::Passive;
    const auto active = ResourceSystem::Create<AbilityConfig>("test_hud/DroneBurst");
    active->Type = AbilityType::Active;
    slot->Item = Make<ItemData>(ItemId{900}, ResourceSystem::Load<ItemConfig>(ConfigUtils::IdOf("drones/Wasp")), 1);
    slot->Abilities = {AbilityConfigLink(passive), AbilityConfigLink(active)};
    // The slot was changed in place, which nobody hears of; raising the event tells the listeners
    // to read it again.
    preset->Slots()->ChangeEvent(slot);
    EXPECT_EQ(left->CurrentAbility(), active) << "the first active one";
    // The new ability is known at once, but the button's showing is awaited after this renewed
    // spawn.
    gameplay->PlayerShipSpawnEvent(gameplay->Data()->PlayerShip, SpawnType::Normal);
    client.WaitUntil([&] { return left->Shown(); }, 2);
    EXPECT_FALSE(right->Shown());

    client.WaitUntil([&] { return dronePoint->CanTriggerFire(); }, 3);
    // Read right before the click, so that the difference belongs to this one shot.
    const int32_t used = Overdrive()->AllUsedCount();
    const Ref<SlotPoint> mega = MegaBoost()->BoundPoint();
    left->OnClicked();
    // No step lies between the click and this check: the mount is marked as used within the click
    // itself.
    EXPECT_TRUE(dronePoint->IsUsed());
    EXPECT_FALSE(mega->IsUsed()) << "a drone button fires its own side only";
    EXPECT_EQ(Overdrive()->AllUsedCount(), used + 1) << "the ability counts for the mission";
}

TEST_F(HudControls, TheControlsFadeWhileTheShipIsSteeredOverThemAndComeBackAfterTheTouch) {
    const std::vector<Ref<GameplaySlotPointContainer>> groups = InHud<GameplaySlotPointContainer>();
    // A single container groups the controls, and its alpha stands for all of them.
    ASSERT_EQ(groups.size(), 1u);
    const Ref<GameplaySlotPointContainer> controls = groups[0];
    const Ref<IInputManager> input = AppController::Input();
    const Ref<Ship> ship = gameplay->Data()->PlayerShip;
    // The controls need at least one visible button, or there would be no point to steer over.
    if (Overdrive()->Count() == 0)
        Overdrive()->Add(BoosterType::Primary, 1);
    client.Run(0.5f);

    // The event is raised directly with a position and a movement, and the alpha is read right
    // after it without a step, so the handler itself must set it.
    input->TouchMoveEvent({270, 480}, {1, 0});
    EXPECT_EQ(controls->Alpha(), 1) << "the ship starts far from the controls";
    ASSERT_EQ(controls->ControlPoints().size(), 1u) << "only the mega boost is up";
    EXPECT_GT(controls->HideDistance(), 0);

    // Right over the button: as faint as they get, and no fainter.
    const Ref<Camera> camera = GameCamera::GameplayCamera();
    // Finds where the line of sight through the button meets the ship's depth. With an origin at z
    // = -10, a direction of z = 0.5 and the ship at z = 0, the factor is (0 + 10) / 0.5 = 20, and
    // -10 + 20 * 0.5 gives 0 again. The ship keeps its z and covers the button on the screen.
    const Ray ray = camera->ScreenPointToRay(controls->ControlPoints()[0]);
    const float depth = (ship->Node().Position().z - ray.Origin.z) / ray.Direction.z;
    ship->Node().SetPosition(ray.Origin + ray.Direction * depth);
    // The touch is reported at some other place on purpose: what counts is where the ship is, not
    // the finger.
    input->TouchMoveEvent({100, 900}, {1, 0});
    EXPECT_NEAR(controls->Alpha(), 0.25f, 0.001f);

    input->TouchEndEvent({100, 900});
    // The return is gradual, so it gets 0.8 s before the alpha is read.
    client.Run(0.8f);
    EXPECT_NEAR(controls->Alpha(), 1, 0.001f) << "they come back once the finger is lifted";
}

TEST_F(HudControls, EveryActiveControlCountsForTheFadingAlsoBeyondFour) {
    const Ref<GameplaySlotPointContainer> controls = InHud<GameplaySlotPointContainer>().at(0);
    const Ref<IInputManager> input = AppController::Input();
    const Ref<Ship> ship = gameplay->Data()->PlayerShip;
    // Four more controls beside the mega boost, and a fifth far above them.
    Ref<SceneObject> last;
    // Each extra control is an object with a child named Button. The first four stay at their
    // parent's origin and the last sits 500 higher, so a ship over the last one is not also over
    // the others.
    for (int i = 0; i < 5; ++i) {
        const Ref<SceneObject> extra = SceneObject::Create(Args("Extra{0}", i), Ref<SceneObject>(&controls->Node()));
        last = SceneObject::Create("Button", extra);
        last->SetLocalPosition(i < 4 ? Vector3(0, 0, 0) : Vector3(0, 500, 0));
    }
    input->TouchMoveEvent({270, 480}, {1, 0});
    // The children were added after the HUD was built, so this also shows that the points are
    // gathered anew by the time of the touch.
    EXPECT_GE(controls->ControlPoints().size(), 5u);

    const Ref<Canvas> canvas = Canvas::Above(*last);
    ASSERT_TRUE(canvas);
    const Ref<Camera> camera = GameCamera::GameplayCamera();
    // The control's place goes from the canvas to the screen and from there into a ray of the
    // battle's camera; the ship is then set on that ray at its own depth, as in the test before.
    const Ray ray = camera->ScreenPointToRay(canvas->WorldToScreen(last->Position()));
    const float depth = (ship->Node().Position().z - ray.Origin.z) / ray.Direction.z;
    ship->Node().SetPosition(ray.Origin + ray.Direction * depth);
    input->TouchMoveEvent({100, 900}, {1, 0});
    EXPECT_NEAR(controls->Alpha(), 0.25f, 0.001f) << "the ship is over a control beyond the fourth";
}

TEST_F(HudControls, ACollectedBonusFliesToTheRowAndItsMaskEmpties) {
    const std::vector<Ref<GameplayBonusContainer>> rows = InHud<GameplayBonusContainer>();
    ASSERT_EQ(rows.size(), 1u);
    const Ref<GameplayBonusContainer> row = rows[0];
    const Ref<Ship> ship = gameplay->Data()->PlayerShip;
    ASSERT_TRUE(ship && ship->BonusHolder());
    // The ship may already carry bonuses of its own, so the row is compared with this number and
    // not with zero.
    const size_t before = row->Items().size();

    // The sample's damage power-up lasts four seconds; here it flies in as it is picked up.
    const Ptr<BonusConfig> config = ResourceSystem::Load<BonusConfig>(ConfigUtils::IdOf("bonuses/DamageUp"));
    ASSERT_TRUE(config);
    // Set on the loaded record before it is collected, since the flight begins within Add.
    config->NeedGetEffect = true;
    ASSERT_TRUE(ship->BonusHolder()->Add(config, SlotKind::None));
    ASSERT_EQ(row->Items().size(), before + 1);
    // The newest item is the last of the row.
    const Ref<GameplayBonusItem> item = row->Items().back();
    EXPECT_TRUE(item->Flying()) << "the icon leaves from the ship";
    EXPECT_EQ(item->CanvasGroup->Alpha, 0) << "the item waits for its icon";
    client.Run(0.5f);
    EXPECT_FALSE(item->Flying());
    EXPECT_NEAR(item->CanvasGroup->Alpha, 1, 0.01f) << "and appears when it lands";

    // Half a second of four is gone by now, which leaves about 1 - 0.5 / 4 = 0.875.
    const float early = item->Mask->FillAmount();
    EXPECT_GT(early, 0.75f) << "a four-second bonus starts nearly full";
    client.Run(2);
    const float half = item->Mask->FillAmount();
    EXPECT_LT(half, early);
    // After 2.5 of the four seconds about 0.375 is left; the wide tolerance leaves room for the
    // frames in between.
    EXPECT_NEAR(half, 0.4f, 0.15f);
    // Five seconds in all, one more than the bonus lasts.
    client.Run(2.5f);
    EXPECT_EQ(row->Items().size(), before) << "an expired bonus leaves the row";
}

// The sample's damage power-up, a fifth more for four seconds, read from the shots that the ship's own gun fires: two
// at once add up to two fifths. Collected while the power-up stretcher runs, one lasts half as long again, six
// seconds, and its icon's mask empties over those six.
TEST_F(HudControls, DamagePowerUpsAddUpAndTheStretcherMakesTheNextLastSixSeconds) {
    const Ref<Ship> ship = gameplay->Data()->PlayerShip;
    ASSERT_TRUE(ship && ship->BonusHolder() && ship->Body());
    const Ref<BonusHolder> holder = ship->BonusHolder();
    // The fighter's own ability comes and goes on a clock of its own, and would add to the figures.
    for (const Ref<IBonusData>& bonus : holder->Bonuses())
        holder->Remove(*bonus);
    Ref<Gun> gun;
    for (const Ref<SlotPoint>& slot : ship->GetSlots(SlotPointType::BaseWeapon))
        if (!gun && slot->Weapon())
            gun = slot->Weapon()->Node().GetComponent<Gun>();
    ASSERT_TRUE(gun) << "the fighter's main gun fires bullets";
    // The ship is kept whole, so that neither the stage's fire nor the rage of a hurt hull changes a figure.
    const auto fly = [&](float seconds) {
        // Runs in steps of 0.1 s and heals before each one. The small margin keeps rounding from
        // adding a step: fly(0.2) runs at 0 and 0.1 and then stops, even if the sum comes out
        // slightly under 0.2.
        for (float spent = 0; spent < seconds - 1e-4f; spent += 0.1f) {
            ship->Body()->SetHitpoints(ship->Body()->HitpointsMax(), DamageReason::Heal);
            client.Run(0.1f);
        }
    };
    const auto shot = [&] {
        // Fires the gun directly and reads the damage from the bullet's body. The -1 for a missing
        // bullet can match no expected figure, so a gun that did not fire cannot pass.
        const Ref<Bullet> bullet = gun->FireGun(0, 0, false, 0);
        return bullet && bullet->Body() ? bullet->Body()->Damage().Value : -1.0f;
    };
    fly(0.2f);
    // The measure for all later figures, taken with no bonus running, so the test does not depend
    // on the gun's own damage.
    const float plain = shot();
    ASSERT_GT(plain, 0);

    const Ptr<BonusConfig> damageUp = ResourceSystem::Load<BonusConfig>(ConfigUtils::IdOf("bonuses/DamageUp"));
    const Ptr<BonusConfig> stretcher = ResourceSystem::Load<BonusConfig>(ConfigUtils::IdOf("bonuses/LongerPowerUps"));
    ASSERT_TRUE(damageUp && stretcher);
    const Ref<IBonusData> first = holder->Add(damageUp, SlotKind::None);
    ASSERT_TRUE(first);
    fly(0.1f);
    EXPECT_NEAR(shot(), plain * 1.2f, plain * 1e-4f);
    const Ref<IBonusData> second = holder->Add(damageUp, SlotKind::None);
    // Must be an object of its own: had the holder merely renewed the first bonus, the two would
    // be the same.
    ASSERT_TRUE(second && second.Get() != first.Get());
    fly(0.1f);
    // The tolerance is tight enough to tell adding from multiplying, which would give 1.2 * 1.2 =
    // 1.44.
    EXPECT_NEAR(shot(), plain * 1.4f, plain * 1e-4f) << "two at once";
    // By the end the first has run for 4.2 seconds and the second for 4.1. The references then
    // turn false, as their bonuses are gone.
    fly(4);
    EXPECT_FALSE(first || second) << "each ends after its four seconds";
    EXPECT_NEAR(shot(), plain, plain * 1e-4f);

    // The stretcher has to be running before the power-up is added, because the longer limit
    // belongs to a bonus collected meanwhile.
    ASSERT_TRUE(holder->Add(stretcher, SlotKind::None));
    const Ref<IBonusData> stretched = holder->Add(damageUp, SlotKind::None);
    ASSERT_TRUE(stretched && stretched->TimeEffect());
    // Half as long again: 4 * 1.5 = 6.
    EXPECT_FLOAT_EQ(stretched->TimeEffect()->Limit(), 6);
    // The stretcher may have an item in the row too, so the right one is found by the bonus it
    // stands for and not by its place. The result is null when no item matches.
    const Ref<GameplayBonusItem> item = [&]() -> Ref<GameplayBonusItem> {
        for (const Ref<GameplayBonusContainer>& row : InHud<GameplayBonusContainer>())
            for (const Ref<GameplayBonusItem>& each : row->Items())
                if (each && each->BonusData() == stretched.Get())
                    return each;
        return nullptr;
    }();
    ASSERT_TRUE(item) << "its icon shows in the row";
    fly(3);
    EXPECT_NEAR(item->Mask->FillAmount(), 0.5f, 0.05f) << "half empty at three seconds of six";
    // At 4.5 seconds an unstretched bonus would have ended, while of six seconds 1 - 4.5 / 6 =
    // 0.25 is left.
    fly(1.5f);
    ASSERT_TRUE(stretched) << "past the four seconds of its own";
    EXPECT_NEAR(shot(), plain * 1.2f, plain * 1e-4f);
    EXPECT_NEAR(item->Mask->FillAmount(), 0.25f, 0.05f);
    // Now 3 + 1.5 + 1.8 = 6.3 seconds have passed.
    fly(1.8f);
    EXPECT_FALSE(stretched) << "gone after six";
    // Either is accepted: the item no longer exists, or it is kept but inactive.
    EXPECT_FALSE(item && item->Node().IsActiveInHierarchy()) << "and its icon with it";
    EXPECT_NEAR(shot(), plain, plain * 1e-4f);
}

TEST_F(HudControls, ARewardBoxCountsFromTwoAndFliesInOnlyForNewRewards) {
    const Ref<GameplayBonusContainer> row = InHud<GameplayBonusContainer>().front();
    const Ref<BonusHolder> holder = gameplay->Data()->PlayerShip->BonusHolder();
    // The records are made at run time with ids of their own, and the rewards below count up from
    // 4201, so none of them clash.
    const auto crates = ResourceSystem::Create<TagConfig>("test_hud/Tags/Crates", 4101);
    const auto counter = ResourceSystem::Create<RewardCounterEffectConfig>("test_hud/CrateCounter", 4102);
    counter->Params.Type = EffectType::Persistent;
    counter->RewardTag = crates;
    const auto box = ResourceSystem::Create<BonusConfig>("test_hud/CrateBox", 4103);
    box->VisualType = BonusVisualType::Normal;
    box->NeedGetEffect = true;
    // The box carries one effect, the counter, which looks at rewards with the crates tag.
    box->EffectConfigs = std::vector{EffectConfigLink(counter)};
    uint32_t rewards = 4200;
    const auto collect = [&] {
        // Each call makes a new record with the next id and the same tag, so every reward is a
        // different one that still counts for the box.
        const auto reward = ResourceSystem::Create<RewardShip>(Args("test_hud/Rewards/R{0}", ++rewards), rewards);
        reward->Tags = std::vector{TagConfigLink(crates)};
        gameplay->AddReward(reward);
    };

    // The reward must be there before the box is added: it is what makes the box count as newly
    // brought and fly in.
    collect();
    const Ref<IBonusData> first = holder->Add(box, SlotKind::None);
    ASSERT_TRUE(first && first->IsBox());
    const Ref<GameplayBonusItem> item = row->Items().back();
    EXPECT_TRUE(item->Flying()) << "a box brought by a new reward";
    client.Run(0.5f);
    // The counter's back stays hidden at one and appears with the second crate, without the box
    // being added again.
    EXPECT_FALSE(item->CountBack->IsActive()) << "one crate shows no counter";
    collect();
    client.Run(0.3f);
    EXPECT_TRUE(item->CountBack->IsActive());
    EXPECT_EQ(item->Count->Text(), "2");

    // Taken again after a new crate it flies in; once more with nothing new collected, as after a revival, it is
    // there at once.
    const auto again = [&] {
        // Takes the box off and adds it again, then tells whether the new item flies. FindBonus is
        // dereferenced, so the box must be in the holder at each call.
        holder->Remove(*holder->FindBonus(*box));
        // A step between the two lets the removal take effect before the same config comes back.
        client.Step();
        EXPECT_TRUE(holder->Add(box, SlotKind::None));
        return row->Items().back()->Flying();
    };
    EXPECT_TRUE(again()) << "the second crate came after the first flight";
    client.Run(0.5f);
    // No crate was collected since the last flight, so the same two calls now give an item that is
    // in place at once.
    EXPECT_FALSE(again());
    client.Run(0.5f);
    EXPECT_NEAR(row->Items().back()->CanvasGroup->Alpha, 1, 0.01f);
}

TEST_F(HudControls, ABossOpensTheVersusWindowWhichClosesItselfAndSwitchesTheMusic) {
    const Ref<StageController> stage = gameplay->Context()->Stage()->Controller();
    ASSERT_TRUE(stage);
    TriggerBossVersusConfig trigger;
    trigger.BossName = "boss_dreadnought_name";
    trigger.MusicEnabled = true;
    // The trigger is handed straight to the stage, which spares the test the flight to the boss.
    stage->OnTriggerBossVersus(trigger);

    const PrefabId prefab = UIPrefabConfig::Instance()->VersusWindow.Id();
    // Looked up at each call because the window closes itself: a kept reference could not serve
    // both waits below.
    const auto window = [&] {
        const Ref<WindowBehaviour> open = AppController::Window()->GetOrphanWindow(prefab);
        return open ? Ref<VersusWindow>(dynamic_cast<VersusWindow*>(open.Get())) : nullptr;
    };
    // The clip, the music and the name are read while the window is fully open, before it closes
    // by itself.
    client.WaitUntil([&] { return window() && window()->State() == WindowState::Open; }, 2);
    ASSERT_TRUE(window());
    EXPECT_FALSE(window()->IsCoop());
    // The clip for a single pilot goes with the check above that this is no coop flight.
    EXPECT_EQ(window()->ShownClip(), client.Load<AnimationClip>("versus_single"));
    EXPECT_EQ(window()->Music(), MechanicConfig::Instance()->BossMusic.Id());
    // The trigger holds a text key; the label must show the text that belongs to it.
    EXPECT_EQ(client.Find("Band/Enemy/Name")->GetComponentInChildren<Label>()->Text(), "Dreadnought Varkas");
    EXPECT_TRUE(gameplay->IsRunning()) << "the splash does not pause the battle";

    // Nothing in the test closes the window, so its vanishing within five seconds shows that it
    // does so itself.
    client.WaitUntil([&] { return !window(); }, 5);
    const Ref<SoundBackgroundManager> music = AppController::Sound()->Background();
    ASSERT_FALSE(music->History().empty());
    // The last entry of the history is what was switched to most recently.
    EXPECT_EQ(music->History().back(), MechanicConfig::Instance()->BossMusic.Config());
}

TEST_F(HudControls, AVersusWindowWithoutAnimationClosesOnceItIsOpenAndStillSwitchesTheMusic) {
    const Ref<SceneObject> prefab = UIPrefabConfig::Instance()->VersusWindow.Config();
    ASSERT_TRUE(prefab && prefab->GetComponent<AnimationPlayer>());
    // The prefab itself is changed, before the trigger, so the window made from it has no
    // animation whose end could close it. The player is destroyed at once, as the trigger follows
    // in the same frame.
    prefab->GetComponent<AnimationPlayer>()->DestroyNow();

    TriggerBossVersusConfig trigger;
    trigger.BossName = "boss_dreadnought_name";
    trigger.IsMiniBoss = true;
    trigger.MusicEnabled = true;
    gameplay->Context()->Stage()->Controller()->OnTriggerBossVersus(trigger);
    const PrefabId id = UIPrefabConfig::Instance()->VersusWindow.Id();
    // Remembers that the window was seen open. Without it the wait would end at its first check,
    // when no window exists yet.
    bool wasOpen = false;
    client.WaitUntil(
        [&] {
            const Ref<WindowBehaviour> window = AppController::Window()->GetOrphanWindow(id);
            // The open state may last for a single frame, so it is noted at every check and never
            // reset.
            wasOpen = wasOpen || (window && window->State() == WindowState::Open);
            // True only for a window that was open and is gone again, all within one second.
            return wasOpen && !window;
        },
        1);
    EXPECT_TRUE(wasOpen) << "the close asked for while it opened waits until it is open";
    const std::vector<Ptr<SoundEventsChain>>& music = AppController::Sound()->Background()->History();
    ASSERT_FALSE(music.empty());
    // The trigger marks a mini boss, so its own track is expected and not the boss's from the test
    // before.
    EXPECT_EQ(music.back(), MechanicConfig::Instance()->MinibossMusic.Config());
}

} // namespace
} // namespace corvane
