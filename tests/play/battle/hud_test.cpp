/*
 * Boots a client, flies story missions in it and compares what the battle HUD shows with the
 * battle's own model. The tests that fly go through Fly, which comes back once the battle has
 * started, and then take HUD components by type through InHud or nodes by path through
 * client.Find. They change the model directly (the body's hit points, the time limit, the score,
 * the escapes), let time pass with client.Run and read bars, labels and icons back. Where a result
 * is read with no Run in between, the HUD has to react inside the very call that changed the
 * model.
 */
#include "base/text.h"
#include "engine/assets/asset_library.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/connection/data/model/progress_records.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/controller/gameplay_score.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/objects_manager.h"
#include "game/model/coop/network_id.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/background/stage_background_params_config.h"
#include "game/model/missions/stage_controller.h"
#include "game/model/missions/stage_zones.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/social/user_info.h"
#include "game/presentation/screens/battle/border_ui_config.h"
#include "game/presentation/screens/battle/gameplay_hud.h"
#include "game/presentation/screens/battle/gameplay_readouts.h"
#include "game/presentation/screens/battle/gameplay_timer.h"
#include "game/presentation/screens/battle/goal_bubble_window.h"
#include "local_server/modes/mode_progress.h"
#include "support/allocations.h"
#include "support/client/client_driver.h"
#include "support/client/story_progress.h"
#include "support/hands.h"
#include "support/sanitizers.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A story flight of a point that the account has not cleared, flown alone; the account's shield boosters are out of
// their slot, so that a hit falls on the hull from the first.
class Hud : public testing::Test, public Object {
protected:
    // The shaping of the account is handed over before Boot, and the gameplay manager is asked for
    // only after it.
    Hud() {
        client.ServerSetup.ShapeNewAccount = [](ServerData& model) {
            CompletedUpTo(model, 3, ClientDriver::Epoch);
            WithoutBoosters(model);
        };
        client.Boot();
        gameplay = AppController::Gameplay();
    }

    // Hard has a time limit of 180 s and a kills goal of 40.
    void Fly(MissionComplexity complexity = MissionComplexity::Easy) {
        // Optional, so that the wait can tell an answer not yet given from a refusal: a refusal
        // ends the wait and fails at the assertion. The callback writes to this local by
        // reference, which is why Fly waits for it before going on. Fly returns void because
        // ASSERT_TRUE leaves its function with a bare return.
        std::optional<bool> started;
        AppController::Mode()->StartMission(
            {.Mode = ConfigId<ModeConfig>(StoryId().Id), .Point = 1, .Complexity = complexity}, std::nullopt,
            {this, [&](bool ok, uint64_t) { started = ok; }});
        client.WaitUntil([&] { return started.has_value(); });
        ASSERT_TRUE(*started);
        // An accepted start is not yet a running battle. Data() is checked for null before its
        // state is read, and once this wait is over a test can reach the player's ship through
        // Data().
        client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; });
    }

    // Null while no screen is open, so callers check the result before using it.
    static Ref<GameplayHUDSelector> Selector() {
        const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
        return screen ? screen.As<GameplayHUDSelector>() : nullptr;
    }

    // Goes from the current screen to the layout that it chose and searches that layout for a T.
    // It gives null if the screen or the layout is not there yet, so it can be called from a
    // listener in the middle of a start. Nothing is cached: another flight may bring another
    // layout.
    template <class T>
    static Ref<T> InHud() {
        const Ref<GameplayHUDSelector> selector = Selector();
        return selector && selector->Hud() ? selector->Hud()->GetComponentInChildren<T>() : nullptr;
    }

    // The right offset stands for the length of a bar: MaxSizeSlider when it is full, 0 when it is
    // empty.
    static float Length(const Ref<RectTransform>& bar) { return bar->OffsetMax().x; }

    // How far under the top of the read-outs a line's upper and lower edges lie.
    std::pair<float, float> Under(std::string_view line) const {
        // Both rectangles are taken in the space of Safe/Top, so their edges can be subtracted. Y
        // grows upwards: with the top at 100 and a line from 60 to 80 the result is {20, 40}. One
        // line lies clear below another when its first is at least the other's second. The nodes
        // are dereferenced unchecked, so both paths must exist.
        const Ref<SceneObject> top = client.Find("Safe/Top");
        const float edge = RectTransform::On(*top)->RectIn(*top).YMax();
        const Rect rect = RectTransform::On(*client.Find(line))->RectIn(*top);
        return {edge - rect.YMax(), edge - rect.YMin()};
    }

    // Declared before gameplay: members are destroyed in reverse order, so the reference to the
    // manager is let go before the client that was booted for it.
    ClientDriver client;
    Ref<GameplayManager> gameplay;
};

TEST_F(Hud, TheBattleShowsTheChosenLayoutBeforeItsShipAndItsStart) {
    // Both layouts are flown with the same client, and the setting is written before the flight
    // that is to show it.
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "controls on the right" : "controls on the left");
        Settings::Instance()->SetAltGameplayControlsPosition(right);
        bool shownAtSpawn = false;
        bool shownAtStart = false;
        // By the time Fly returns both events have passed, so the listeners note what the HUD
        // looked like at each moment. At the spawn the bar must be active and enabled; at the
        // start it is enough that it exists.
        gameplay->PlayerShipSpawnEvent.Add(this, [&](const Ref<Ship>&, SpawnType) {
            const Ref<GameplayHP> hp = InHud<GameplayHP>();
            shownAtSpawn = hp && hp->IsActiveAndEnabled();
        });
        gameplay->MissionStartEvent.Add(this, [&] { shownAtStart = InHud<GameplayHP>() != nullptr; });
        Fly();
        // The listeners hold references to flags that live for one turn of the loop, so they go
        // before the turn ends.
        gameplay->PlayerShipSpawnEvent.RemoveAll(this);
        gameplay->MissionStartEvent.RemoveAll(this);
        EXPECT_TRUE(shownAtSpawn);
        EXPECT_TRUE(shownAtStart);

        const Ref<GameplayHUDSelector> selector = Selector();
        ASSERT_TRUE(selector && selector->Hud());
        // The layouts are told apart by a word in the name of their node, so renaming one breaks
        // this check.
        EXPECT_NE(selector->Hud()->Name().find(right ? "right" : "left"), std::string::npos) << selector->Hud()->Name();
        const Ref<GameplayHUD> frame = InHud<GameplayHUD>();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->PauseButtonIcon->Sprite(), frame->PauseSprite) << "alone, outside a carrier";
        EXPECT_TRUE(frame->PauseButton->IsActive());
        EXPECT_FALSE(client.Find("Safe/Top/Enemy")->IsActive()) << "an ordinary mission has no enemy player";

        // The next turn starts a mission again, so this battle is ended and the test waits until
        // the lobby is the current scene and the loading screen has gone.
        gameplay->MissionFailWithoutDelay(true, false);
        client.WaitUntil([&] {
            const Ref<ISceneManager> scenes = AppController::Scene();
            return scenes->SceneId() == SceneManagerConfig::Instance()->LobbyScene.Id() &&
                   !AppController::Loading()->Active();
        });
        client.Run(1);
    }
}

TEST_F(Hud, AHitDropsTheFrontBarAtOnceAndTheTrailFollowsAfterItsDelay) {
    Fly();
    const Ref<GameplayHP> hp = InHud<GameplayHP>();
    ASSERT_TRUE(hp);
    const Ref<Body> body = gameplay->Data()->PlayerShip->Body();
    const int32_t full = static_cast<int32_t>(body->HitpointsMax());
    ASSERT_EQ(static_cast<int32_t>(body->Hitpoints()), full);
    client.Run(2); // The bar fills from empty as the ship spawns.
    EXPECT_EQ(hp->ValueRed(), full);
    EXPECT_NEAR(Length(hp->HPSliderRed), hp->MaxSizeSlider, 0.5f);

    body->ApplyDamage({DamageType::Base, body->HitpointsMax() / 2}, {}, true, DamageReason::Damage, nullptr);
    // Read back from the body and cut to a whole number, as the bar's values are compared as whole
    // numbers: with a maximum of 101 a hit of 50.5 leaves 50.5, and the bar is expected to hold
    // 50.
    const int32_t half = static_cast<int32_t>(body->Hitpoints());
    // The body reports its hit points in its next physics step. A frame of 1/60 s holds no physics step now and
    // then (they run every 0.02 s), so one frame is not enough: wait for that step itself.
    const int64_t steps = Time::FixedStepCount();
    client.WaitUntil([&] { return Time::FixedStepCount() > steps; }, 0.1f);
    EXPECT_EQ(hp->ValueGreen(), half) << "at once";
    EXPECT_NEAR(Length(hp->HPSliderGreen), hp->MaxSizeSlider * half / body->HitpointsMax(), 0.5f);
    // The trail waits 0.8 s and shrinks for another 0.8 s. Stopping at 0.75 s leaves a little room
    // for the physics step waited for above. The next run ends at 0.95 s, about 0.15 s into the
    // shrinking, and the last at 1.65 s, just past its end at 1.6 s.
    client.Run(0.75f);
    EXPECT_EQ(hp->ValueRed(), full) << "the trail waits 0.8 s";
    client.Run(0.2f);
    EXPECT_LT(hp->ValueRed(), full);
    EXPECT_GT(hp->ValueRed(), half) << "and then shrinks over 0.8 s";
    client.Run(0.7f);
    EXPECT_EQ(hp->ValueRed(), half);
    EXPECT_NEAR(Length(hp->HPSliderRed), Length(hp->HPSliderGreen), 0.01f);

    // A new maximum alone redraws both bars against it, with the values that they hold.
    body->SetHitpointsMax(body->HitpointsMax() * 2);
    // No time passes after the change, so the redraw has to happen within SetHitpointsMax. Half of
    // the old maximum is a quarter of the doubled one: 50 of 100 becomes 50 of 200.
    EXPECT_EQ(hp->ValueGreen(), half);
    EXPECT_NEAR(Length(hp->HPSliderGreen), hp->MaxSizeSlider / 4, 0.5f);
    EXPECT_NEAR(Length(hp->HPSliderRed), hp->MaxSizeSlider / 4, 0.5f);
}

TEST_F(Hud, AFlashTakesRealDamageOnlyAndDoesNotRestart) {
    Fly();
    const Ref<GameplayHit> hit = InHud<GameplayHit>();
    ASSERT_TRUE(hit);
    const Ref<Body> body = gameplay->Data()->PlayerShip->Body();
    // The first row is ignored for its tiny amount, the other two for their reason although 5 is
    // plenty. They go straight to OnDamage, so the body itself loses nothing.
    const struct {
        float Amount;
        DamageReason Reason;
    } ignored[] = {{0.005f, DamageReason::Damage}, {5, DamageReason::Destroy}, {5, DamageReason::ExitGameplay}};
    for (const auto& damage : ignored) {
        hit->OnDamage(*body, {.Damage = {DamageType::Base, damage.Amount}, .Reason = damage.Reason});
        EXPECT_FALSE(hit->IsFlashing()) << damage.Amount << " " << static_cast<int>(damage.Reason);
    }
    // This hit goes through the body, which also proves that the flash listens to it. The flash is
    // expected in the same call.
    body->ApplyDamage({DamageType::Base, 1}, {}, true, DamageReason::Damage, nullptr);
    ASSERT_TRUE(hit->IsFlashing());
    EXPECT_TRUE(hit->Node().GetComponent<Image>()->Enabled());
    // The second hit comes 1 s into a flash of 1.2 s. After 0.3 s more the first flash is over at
    // 1.3 s, whereas a restarted one would be only 0.3 s old and still showing.
    client.Run(1);
    body->ApplyDamage({DamageType::Base, 1}, {}, true, DamageReason::Damage, nullptr);
    client.Run(0.3f);
    EXPECT_FALSE(hit->IsFlashing()) << "the second hit did not start the 1.2 s again";
    EXPECT_FALSE(hit->Node().GetComponent<Image>()->Enabled());

    // A flash after the first is made in memory that the first left.
    if (UnderAddressSanitizer)
        return;
    // OnDamage is called directly so that the count covers the flash alone and not what the body
    // does when it is hit.
    const size_t allocations =
        AllocationsOf([&] { hit->OnDamage(*body, {.Damage = {DamageType::Base, 1}, .Reason = DamageReason::Damage}); });
    EXPECT_TRUE(hit->IsFlashing());
    EXPECT_EQ(allocations, 0u);
    // 0.15 s falls in the part where the flash is held at full. The further 1.1 s makes 1.25 s,
    // past its 1.2 s, so the image must be clear again.
    client.Run(0.15f);
    EXPECT_NEAR(hit->Node().GetComponent<Image>()->Color().a, 1, 1e-3) << "held at full between its rise and fall";
    client.Run(1.1f);
    EXPECT_FALSE(hit->IsFlashing());
    EXPECT_NEAR(hit->Node().GetComponent<Image>()->Color().a, 0, 1e-3);
}

TEST_F(Hud, TheTimerCountsTheLimitDownTurnsRedAndTicksInItsLastSeconds) {
    Fly(MissionComplexity::Hard);
    const Ref<GameplayTimer> timer = InHud<GameplayTimer>();
    ASSERT_TRUE(timer);
    EXPECT_EQ(GameplayTimer::Instance(), timer.Get());
    const Ref<Label> text = client.Get<Label>("Safe/Top/Timer/Time");
    const Ptr<GameplayData> data = gameplay->Data();
    ASSERT_EQ(data->TimeLimit, 180);
    // Put the clock near its end without flying three minutes: a new limit counts from when it is set.
    data->SetTimeLimit(31.5f);
    // The label shows whole seconds, rounded down: 31.5 less 0.6 is 30.9, shown as 30. One second
    // later 29.9 is shown as 29, and the warning begins with it.
    client.Run(0.6f);
    EXPECT_EQ(text->Text(), "00:30");
    EXPECT_FALSE(timer->WarningState());
    client.Run(1);
    EXPECT_EQ(text->Text(), "00:29");
    EXPECT_TRUE(timer->WarningState());
    client.Run(1.2f);
    EXPECT_GT(text->Color().r, 0.9f);
    EXPECT_LT(text->Color().g, 0.6f) << "red from 29 s";
    EXPECT_EQ(timer->Ticks(), 0);
    // The tick was readied with the battle: its first play reads nothing.
    std::vector<std::string> read;
    AssetLibrary::Current().AssetRead.Add(this, [&](const std::string& path) { read.push_back(path); });
    // 7.5 less 2.6 is 4.9, shown as 4. The label has passed through 7, 6, 5 and 4 on the way, and
    // two ticks mean that 7 and 6 were silent.
    data->SetTimeLimit(7.5f);
    client.Run(2.6f);
    AssetLibrary::Current().AssetRead.RemoveAll(this);
    EXPECT_EQ(text->Text(), "00:04");
    EXPECT_EQ(timer->Ticks(), 2) << "5 and 4";
    // Other assets may be read in the meantime; only a path under the sounds folder fails the
    // check, and the message lists all that was read.
    EXPECT_TRUE(std::ranges::none_of(read, [](const std::string& path) {
        return path.starts_with("Assets/Bundles/sounds/");
    })) << testing::PrintToString(read);
}

TEST_F(Hud, ABossZoneTimerLeavesTheBattlesOwnLimitInSightWhenItEnds) {
    Fly(MissionComplexity::Hard);
    const Ref<GameplayTimer> timer = InHud<GameplayTimer>();
    ASSERT_TRUE(timer);
    const Ref<Label> text = client.Get<Label>("Safe/Top/Timer/Time");
    // The zone is reported by hand: the sample stage of this point has no boss.
    const Ref<StageController> controller = SceneObject::Create("Stage")->AddComponent<StageController>();
    ASSERT_TRUE(controller);
    StageZoneBoss zone(*controller, TriggerBossFightConfig{});
    zone.IsTimeLimited = true;
    zone.Timer = 42.5f;
    // The events belong to the class and not to one zone, so the HUD hears of this zone though the
    // stage of the flight knows nothing of it. The zone is a local, so its finish is reported
    // before the test ends.
    StageZoneBoss::ZoneStartEvent(zone);
    client.Run(0.2f);
    EXPECT_EQ(text->Text(), "00:42");
    StageZoneBoss::ZoneFinishEvent(zone);
    client.Run(0.2f);
    EXPECT_TRUE(text->Node().IsActive()) << "the time limit still runs";
    // The battle's own clock kept running under the zone's timer. A little over 0.4 s of the 180 s
    // has gone, which leaves 179 whole seconds; the check holds while less than a second has
    // passed in all.
    EXPECT_EQ(timer->TotalSecond(), 180 - 1) << text->Text();
}

TEST_F(Hud, TheKillsGoalCountsDownWhatIsLeft) {
    Fly(MissionComplexity::Hard);
    const Ref<IGameplayScoreSystem> score = gameplay->Context()->Score();
    const Ref<GameplayMissionGoal> goal = InHud<GameplayMissionGoal>();
    ASSERT_TRUE(goal);
    ASSERT_EQ(score->KillsGoal(), 40);
    EXPECT_EQ(goal->GoalProgress->Text(), "Enemies left: 40");
    // AddKill is called on GameplayScoreBase, as the interface in hand is cast to it. The label is
    // read right after each call, so it must be rewritten within the call.
    auto* kills = dynamic_cast<GameplayScoreBase*>(score.Get());
    ASSERT_TRUE(kills);
    kills->AddKill(5);
    EXPECT_EQ(goal->GoalProgress->Text(), "Enemies left: 35");
    // This takes the kills past the goal of 40: the text stops at 0 instead of going negative, and
    // the goal counts as complete.
    kills->AddKill(40);
    EXPECT_EQ(goal->GoalProgress->Text(), "Enemies left: 0");
    EXPECT_TRUE(goal->Complete());
}

// Each kill writes the counter again, and its label shapes and builds its glyphs anew: none of it takes memory once
// the counter has read its longest.
TEST_F(Hud, TheKillsCounterIsWrittenAgainWithoutAskingTheHeap) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the sanitizer allocates for itself";
    Fly(MissionComplexity::Hard);
    const Ref<IGameplayScoreSystem> score = gameplay->Context()->Score();
    const Ref<GameplayMissionGoal> goal = InHud<GameplayMissionGoal>();
    ASSERT_TRUE(goal && goal->GoalProgress);
    const Ref<Label> counter = goal->GoalProgress;
    ASSERT_EQ(score->KillsGoal(), 40);
    // Raises only the event with a made-up count; the score itself stays as it was, which is why
    // the goal is still not complete at the end. Asking for the arrangement and the mesh brings
    // that work of the label inside the measurement.
    const auto kill = [&](int32_t kills) {
        score->KillsChangeEvent(kills);
        counter->Arranged();
        counter->BuiltMesh();
    };
    // Warms up with each count from 0 to 39, so the measured loop writes no text that the label
    // has not already held.
    for (int32_t kills = 0; kills < 40; ++kills)
        kill(kills);
    const size_t allocations = AllocationsOf([&] {
        for (int32_t i = 0; i < 1000; ++i)
            kill(i % 40);
    });
    // The last turn is i = 999, and 999 % 40 is 39, which leaves 1 of 40.
    EXPECT_EQ(counter->Text(), "Enemies left: 1");
    EXPECT_FALSE(goal->Complete());
    EXPECT_EQ(allocations, 0u);
}

TEST_F(Hud, ACustomGoalShowsTheIconsOfItsMode) {
    const Ptr<ModeConfig> story = MechanicConfig::Instance()->StoryModeConfig.Load();
    ASSERT_TRUE(story);
    const SpriteLink star = MechanicConfig::Instance()->ComplexityInfos.front()->Icon;
    ASSERT_TRUE(star.Config());
    // The mode's config is loaded once and changed in place, so the old icon is kept and put back
    // after the flight has started. A failed assertion inside Fly leaves Fly alone, so the
    // restoring line is reached even then. The goal built below still expects the star, though the
    // config no longer holds it.
    const SpriteLink before = story->CustomCounterCompleteIcon;
    story->CustomCounterCompleteIcon = star;
    Fly(MissionComplexity::Hard);
    story->CustomCounterCompleteIcon = before;

    // A custom goal beside the kills goal, as the HUD of a stage with a counter of its own has.
    const Ref<GameplayMissionGoal> kills = InHud<GameplayMissionGoal>();
    ASSERT_TRUE(kills);
    const Ref<SceneObject> custom = SceneObject::Create("Custom", kills->Node().Parent());
    // Kept inactive while it is put together, so that the goal does not wake before its type and
    // its two images are set. SetActive(true) below is what sets it going.
    custom->SetActive(false);
    const Ref<Image> complete = SceneObject::Create("Complete", custom)->AddComponent<Image>();
    const Ref<Image> incomplete = SceneObject::Create("Incomplete", custom)->AddComponent<Image>();
    // The image starts with a picture, so finding it empty afterwards proves that the goal cleared
    // it.
    incomplete->SetSprite(star.Config());
    const Ref<GameplayMissionGoal> goal = custom->AddComponent<GameplayMissionGoal>();
    goal->Type = GameplayMissionGoal::GoalType::Custom;
    goal->CompleteIconImage = complete;
    goal->IncompleteIconImage = incomplete;
    custom->SetActive(true);
    EXPECT_EQ(complete->Sprite(), star.Config());
    EXPECT_FALSE(incomplete->Sprite()) << "the mode has no picture for it";
    // The node was switched on two steps earlier, so the goal itself has switched it off.
    EXPECT_FALSE(custom->IsActive()) << "the story has no custom goal";
}

// Escaped enemies: the HUD counts down the escapes that the mission allows, and an enemy that left the screen and was
// destroyed after all no longer counts: the counter shows the count as it is from the next frame, though no new escape
// comes to tell it.
TEST_F(Hud, TheEscapeCounterGivesBackAnEscapeThatWasDestroyedAfterAll) {
    Fly(MissionComplexity::Hard);
    const Ptr<GameplayData> data = gameplay->Data();
    ASSERT_EQ(data->OffScreenShipsLimit, 6);
    const Ref<SceneObject> passed = client.Find("Safe/Top/Below/Escapes");
    ASSERT_TRUE(passed && passed->IsActive()) << "a mission with a limit of escapes shows it";
    // The counter stands under the kills goal, and the tournament's panel under the counter.
    EXPECT_GE(Under("Safe/Top/Below/Escapes").first, Under("Safe/Top/Goal").second);
    EXPECT_GE(Under("Safe/Top/Below/Tournament").first, Under("Safe/Top/Below/Escapes").second);
    const Ref<GameplayMissionGoal> goal = passed->GetComponent<GameplayMissionGoal>();
    ASSERT_TRUE(goal && goal->GoalProgress);
    ASSERT_EQ(goal->Type, GameplayMissionGoal::GoalType::PassedShips);
    const Ref<Label> text = goal->GoalProgress;
    EXPECT_EQ(text->Text(), "Escapes left: 6");

    std::vector<Ref<NetworkId>> enemies;
    // The list is built afresh at each poll, or the same ship would be counted again on the next
    // one. A ship is taken for an enemy by its EnemyId other than 0. Two are needed: one stays
    // escaped and the other is destroyed.
    client.WaitUntil([&] {
        enemies.clear();
        for (const Ref<Ship>& ship : World::Current().FindComponents<Ship>())
            if (const Ref<NetworkId> id = ship->Node().GetComponent<NetworkId>(); id && id->EnemyId != 0)
                enemies.push_back(id);
        return enemies.size() >= 2;
    });
    std::vector<int32_t> told;
    data->OffscreenShipsChangeEvent.Add(this, [&](int32_t count) { told.push_back(count); });
    // The escapes are reported by hand, without waiting for ships to leave the screen: two of six
    // leave 4, and the label shows it at once.
    data->AddOffScreenShip(*enemies[0]->Node().GetComponent<Ship>());
    data->AddOffScreenShip(*enemies[1]->Node().GetComponent<Ship>());
    EXPECT_EQ(text->Text(), "Escapes left: 4");
    AppController::Network()->Objects().Destroy(enemies[1], false);
    // Unlike an escape, the destruction raises no event, so the label needs a frame to notice that
    // the count fell from 2 to 1.
    client.Run(0.05f);
    EXPECT_EQ(data->OffscreenShipsCount(), 1);
    EXPECT_EQ(text->Text(), "Escapes left: 5") << "the kill gave its escape back";
    EXPECT_EQ(told, (std::vector<int32_t>{1, 2})) << "only an escape raises the event";
    EXPECT_FALSE(goal->Complete());
    // The listener writes to a local vector, so it must not outlive this test.
    data->OffscreenShipsChangeEvent.RemoveAll(this);
}

TEST_F(Hud, TheGoalBubbleNamesTheKillsGoalAndGoesByItself) {
    Fly(MissionComplexity::Hard);
    const PrefabId bubble(AssetResolver::MakeId("Assets/Bundles/ui/screens/battle/goal_bubble_window.template"));
    AppController::Window()->OpenWindow(bubble, nullptr, false, false);
    client.Run(0.5f);
    // The window is looked up again by its id each time. The test never closes it, so finding
    // nothing 2.5 s after opening means that it closed by itself.
    const Ref<WindowBehaviour> window = AppController::Window()->GetOrphanWindow(bubble);
    ASSERT_TRUE(window);
    EXPECT_EQ(window.As<GoalBubbleWindow>()->BubbleText->Text(), "Destroy 40 enemies to clear the mission");
    client.Run(2);
    EXPECT_FALSE(AppController::Window()->GetOrphanWindow(bubble));
}

TEST_F(Hud, AnEasyFlightHasNeitherClockNorGoal) {
    Fly();
    // Find returns hidden nodes too, so the check is on their active flag and not on their
    // presence.
    EXPECT_FALSE(client.Find("Safe/Top/Timer/Time")->IsActive());
    EXPECT_FALSE(client.Find("Safe/Top/Goal")->IsActive());
    EXPECT_FALSE(client.Find("Safe/Top/Below/Escapes")->IsActive()) << "Easy lets any number of enemies by";
    // A hidden counter takes no room: the tournament's panel stands where it stood before there was one.
    constexpr float UnderTheGoal = 92;
    EXPECT_EQ(Under("Safe/Top/Below/Tournament").first, UnderTheGoal);
}

TEST_F(Hud, BorderColoursFollowTheBackgroundAndTheDifficulty) {
    // No flight is needed here: the colours are worked out from configs alone.
    const Ptr<BorderUIConfig> borders = BorderUIConfig::Instance();
    ASSERT_TRUE(borders);
    const Ptr<StageBackgroundParamsConfig> belt =
        StageBackgroundParamsConfigLink(
            ConfigId<StageBackgroundParamsConfig>(ConfigUtils::IdOf("stage_backgrounds/Belt")))
            .Load();
    ASSERT_TRUE(belt);
    // The index is chosen by background and difficulty together and points into PackBorderColors,
    // so the same belt gives pack 1 on Easy and pack 2 on Hard.
    EXPECT_EQ(borders->GetIndexColor(belt.Get(), MissionComplexity::Easy), 1);
    EXPECT_EQ(borders->GetIndexColor(belt.Get(), MissionComplexity::Hard), 2);
    EXPECT_EQ(borders->GetBackgroundColorsPackById(belt.Get(), MissionComplexity::Hard),
              (*borders->PackBorderColors)[2].Get());
    // A background without a row takes the first pack, and without packs both colours are white.
    EXPECT_EQ(borders->GetIndexColor(nullptr, MissionComplexity::Easy), -1);
    EXPECT_EQ(borders->GetBackgroundColorsPackById(nullptr, MissionComplexity::Easy),
              (*borders->PackBorderColors)[0].Get());
    // A config of its own without packs, so the shared instance stays untouched for other tests.
    BorderUIConfig empty;
    EXPECT_EQ(empty.GetBackgroundColorsPackById(belt.Get(), MissionComplexity::Easy), empty.Default.Get());
    EXPECT_EQ(empty.Default->Front, Color::White);
}

TEST_F(Hud, ALethalHitEmptiesTheFrontBarInTheFrameOfTheDeathAndOnlyTheTrailFollows) {
    Fly();
    const Ref<GameplayHP> hp = InHud<GameplayHP>();
    ASSERT_TRUE(hp);
    const Ref<Body> body = gameplay->Data()->PlayerShip->Body();
    client.Run(2);
    // Takes 80 % first, so that the bars stand at a value between full and empty when the lethal
    // hit comes. The 2 s after it outlast the trail's 1.6 s, so both bars have settled.
    body->ApplyDamage({DamageType::Base, body->HitpointsMax() * 0.8f}, {}, true, DamageReason::Damage, nullptr);
    client.Run(2);
    ASSERT_FALSE(body->IsDead());
    const int32_t left = static_cast<int32_t>(body->Hitpoints());
    ASSERT_EQ(hp->ValueGreen(), left);
    // What the bars show as the death is told, in the same call as the hit that decides it.
    std::optional<int32_t> green;
    std::optional<float> greenLength;
    gameplay->PlayerShipDeadEvent.Add(this, [&](const Ref<Ship>&, DamageReason) {
        // Listeners run in order of subscription, and the bar's came first.
        green = hp->ValueGreen();
        greenLength = Length(hp->HPSliderGreen);
    });
    // A hit of the whole maximum is more than what is left, so it is lethal whatever the first one
    // spared.
    body->ApplyDamage({DamageType::Base, body->HitpointsMax()}, {}, true, DamageReason::Damage, nullptr);
    gameplay->PlayerShipDeadEvent.RemoveAll(this);
    ASSERT_TRUE(body->IsDead());
    ASSERT_TRUE(green.has_value());
    EXPECT_EQ(*green, 0);
    EXPECT_FLOAT_EQ(*greenLength, 0);
    EXPECT_EQ(hp->ValueRed(), left) << "the strip of what the hit took waits";
    // Every one of the 90 frames, 1.5 s in all, is checked, so a front bar that filled again for a
    // single frame would be caught.
    for (int frame = 0; frame < 90; ++frame) {
        client.Run(1.0f / 60);
        ASSERT_EQ(hp->ValueGreen(), 0) << "frame " << frame;
        ASSERT_FLOAT_EQ(Length(hp->HPSliderGreen), 0) << "frame " << frame;
    }
    EXPECT_EQ(hp->ValueRed(), 0) << "and is gone within twice its delay";
}

// The enemy pilot is named in the frame as the pilot wrote the name: its tags restyle nothing.
TEST_F(Hud, NamesTheEnemyPilotAsWritten) {
    Fly();
    const Ref<GameplayHUD> frame = InHud<GameplayHUD>();
    ASSERT_TRUE(frame);
    const std::string name = "<color=red>Ace";
    // A story flight has no enemy player, so one is made and shown directly. The frame is given a
    // plain pointer, and this local keeps the user alive until the test is done.
    const auto enemy = Make<UserInfo>(PlayerId(77), AvatarId(), CountryId(), name, DateTime::UtcNow());
    frame->ShowEnemy(enemy.Get());
    client.Run(0.2f);
    ASSERT_TRUE(client.Find("Safe/Top/Enemy")->IsActiveInHierarchy());
    // The whole string has to be visible, tag included: had the tag been read as markup, only Ace
    // would show. On failure the message lists the texts on the screen.
    EXPECT_TRUE(client.Sees(name)) << Text::Join(" | ", Hands::Texts());
}

} // namespace
} // namespace corvane
