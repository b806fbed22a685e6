#include "engine/assets/asset_library.h"
#include "engine/canvas/canvas_system.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/graphics/screen.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/data/model/progress_records.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/scene_manager_config.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/controller/i_gameplay_context.h"
#include "game/model/battle/controller/i_gameplay_systems.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/economy/shop/i_shop_manager.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/tutorial/tutorial_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/presentation/screens/core/core_window.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "local_server/core/account.h"
#include "local_server/core/turn.h"
#include "local_server/modes/mode_progress.h"
#include "support/client/battle_watch.h"
#include "support/client/client_driver.h"
#include "support/client/pilot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {
namespace {

ConfigId<ModeConfig> Story() {
    return MechanicConfig::Instance()->StoryModeConfig.Id();
}

Ptr<ModePointData> Point(int32_t number) {
    return AppController::Mode()->Mode(Story())->GetPointData(number);
}

// What a test watches and does beside the pilot in one flight.
struct Along {
    // After every frame.
    std::function<void()> EachFrame;
    // Once this holds, the pilot lets go and Then runs, once; the flight goes on after it.
    std::function<bool()> When;
    std::function<void()> Then;
    MissionComplexity Complexity = MissionComplexity::Easy;
};

// The story flown at Easy, one point after the other, as a player would fly it: the pilot drags
// the ship through the touch input, and an empty energy bar is waited out with the client closed. Nothing is handed to
// the player, so each victory is won with what the story itself has given; and no flight leaves the screen empty for
// five seconds.
class StoryRun : public testing::Test {
protected:
    // Starts the client on an account whose story is cleared at Easy up to this point, as the points before leave it;
    // with the tutorials, as a new player meets them.
    void Begin(int32_t cleared, bool tutorials = false) {
        if (tutorials)
            client.Options.Settings.erase("Debug.SkipTutorial");
        client.ServerSetup.ShapeNewAccount = [cleared](ServerData& model) {
            ServerData::Mode& story = ModeProgress::Record(model, ResourceId(Story().Id), ClientDriver::Epoch);
            for (int32_t number = 1; number <= cleared; ++number) {
                auto point = Make<ServerData::MapModePoint>();
                point->number = number;
                point->complexity = static_cast<int32_t>(MissionComplexity::Easy);
                point->count = 1;
                story.points->push_back(point);
            }
        };
        client.Boot();
        gameplay = AppController::Gameplay();
    }

    GameplayState State() const { return gameplay->Data() ? gameplay->Data()->State : GameplayState::None; }
    bool Over() const { return State() == GameplayState::Completed || State() == GameplayState::Failed; }

    bool InTheLobby() const {
        return AppController::Scene()->SceneId() == SceneManagerConfig::Instance()->LobbyScene.Id() &&
               !AppController::Loading()->Active();
    }

    // The energy for one start, waited for in the background if the bar is short of it.
    void RefillFor(const ModePointData& point, MissionComplexity complexity) {
        const Ref<IShopManager> shop = AppController::Shop();
        const Ptr<ShopItemConfigPrice> price = AppController::Mode()->GetPrice(point, complexity, false);
        ASSERT_TRUE(price);
        for (int hours = 0; !shop->CheckPrice(*shop->GetRealPrice(*price)); ++hours) {
            ASSERT_LT(hours, 4) << "a full bar refills in three hours";
            client.StayInBackground(TimeSpan(1, 0, 0));
            client.Run(2);
        }
    }

    enum class Attempt {
        MustWin,
        // A lost battle only clears `won` and comes back to the lobby, for a point that the pilot may fly again.
        MayLose,
        // The ship is lost a few seconds in and the offer to fly on is turned down, as a player who gives up does.
        GivenUp,
    };

    // Flies one point, at Easy unless told otherwise, and fails if the battle reads any of its own assets once it has
    // begun.
    void Fly(int32_t number, Attempt attempt = Attempt::MustWin, bool* won = nullptr, const Along& along = {}) {
        SCOPED_TRACE(testing::Message() << "point " << number);
        const Ptr<ModePointData> point = Point(number);
        ASSERT_TRUE(point);
        RefillFor(*point, along.Complexity);
        ASSERT_TRUE(point->IsAvailable(along.Complexity)) << "the points before it open it, and nothing else";

        std::optional<bool> started;
        AppController::Mode()->StartMission({.Mode = Story(), .Point = number, .Complexity = along.Complexity},
                                            std::nullopt, {&listener, [&](bool ok, uint64_t) { started = ok; }});
        client.WaitUntil([&] { return started.has_value(); });
        ASSERT_TRUE(*started);
        client.WaitUntil([&] { return State() == GameplayState::Started; });

        std::vector<std::string> read;
        AssetLibrary::Current().AssetRead.Add(&listener, [&read](const std::string& path) { read.push_back(path); });
        Pilot pilot(client);
        BattleWatch watch;
        const Ref<Ship> ship = gameplay->Data()->PlayerShip;
        bool turnedDown = false;
        bool interrupted = false;
        const auto frame = [&] {
            watch.Frame(ClientDriver::FrameTime);
            if (along.EachFrame)
                along.EachFrame();
            if (along.When && !interrupted && State() == GameplayState::Started && along.When()) {
                interrupted = true;
                return true;
            }
            if (attempt == Attempt::GivenUp && !turnedDown && watch.Seconds() > 5 &&
                State() == GameplayState::Started) {
                if (ship->Body() && !ship->Body()->IsDead())
                    ship->Body()->Kill(DamageReason::Damage);
                else if (gameplay->Context()->Resurrect()->ResurrectPrice()) {
                    gameplay->Context()->Resurrect()->NoResurrect();
                    turnedDown = true;
                }
            }
            return Over();
        };
        bool over = pilot.FlyUntil(frame, 240);
        if (interrupted && !Over()) {
            pilot.Lift();
            along.Then();
            over = pilot.FlyUntil(frame, 240);
        }
        pilot.Lift();
        AssetLibrary::Current().AssetRead.RemoveAll(&listener);
        ASSERT_TRUE(over) << "the mission ends within its length";
        // A won stage lasts one to two minutes, however the pilot flies it; a lost one may end sooner.
        if (State() == GameplayState::Completed) {
            EXPECT_GE(watch.Seconds(), 60.0f) << "the stage is over too soon";
            EXPECT_LE(watch.Seconds(), 120.0f) << "the stage drags on";
        }
        // A wave or a boss every few seconds, the steering step of the first flight too.
        EXPECT_LT(watch.LongestEmpty(), 5.0f)
            << "the longest stretch with nothing on the screen ends at " << watch.LongestEmptyEnd() << " s";
        // The stage's ships, their guns, shots and AIs, its objects and its sky come from the common bundle, their
        // sounds from the sounds bundle, and the preload brings all of them before the first frame. The services'
        // configs are their managers' to keep.
        std::set<std::string> missed;
        std::set<std::string> others;
        for (const std::string& path : read)
            (path.starts_with("Assets/Bundles/common/") || path.starts_with("Assets/Bundles/sounds/") ? missed : others)
                .insert(path);
        EXPECT_TRUE(missed.empty()) << "the preload left out " << testing::PrintToString(missed);
        if (!others.empty())
            RecordProperty("point_" + std::to_string(number) + "_reads", testing::PrintToString(others));
        if (attempt == Attempt::GivenUp)
            EXPECT_TRUE(turnedDown) << "the offer to fly on was made and turned down";
        if (attempt != Attempt::MustWin && State() == GameplayState::Failed) {
            if (won)
                *won = false;
            client.WaitUntil([&] { return InTheLobby(); });
            client.Run(1);
            return;
        }
        ASSERT_EQ(State(), GameplayState::Completed);
        if (won)
            *won = true;

        client.WaitUntil([&] { return InTheLobby() && point->Stars() >= 1; });
        client.Run(1);
    }

    // The story's last point waits for the core: the player evolves it in the core screen, with the stars of the first
    // chapter, and goes back to the lobby past the evolution's popup.
    void RaiseTheCore() {
        SCOPED_TRACE("the core");
        const int32_t level = AppController::Turret()->CoreLevel();
        BattleshipClickRouter::OpenCoreWindow();
        client.WaitUntil([] {
            const auto cores = World::Current().FindComponents<CoreWindow>();
            return !cores.empty() && cores[0]->State() == WindowState::Open;
        });
        client.Run(0.5f);
        World::Current().FindComponents<CoreWindow>()[0]->EvoluteAction();
        client.WaitUntil([&] { return AppController::Turret()->CoreLevel() == level + 1; });
        client.Run(1);
        AppController::Window()->CloseAllWindows();
        BattleshipClickRouter::OpenBaseMenu();
        client.WaitUntil([&] { return InTheLobby(); });
        client.Run(1);
    }

    // What a flight shows of a drone of that hull on the player's mount of that side.
    struct DroneWatch {
        // Its line was on the screen within the flight's first ten seconds.
        bool Named = false;
        // It flew on the mount, alive.
        bool Flown = false;
        // The frames in which one of its guns fired.
        int Firing = 0;
        int Frames = 0;
    };

    Along Watching(DroneWatch& watch, SlotKind kind, std::string_view hull, std::string_view line) {
        Along along;
        along.EachFrame = [this, &watch, kind, hull = std::string(hull), line = std::string(line)] {
            const Ref<Ship> ship = gameplay->Data() ? gameplay->Data()->PlayerShip : nullptr;
            if (!ship || State() != GameplayState::Started)
                return;
            if (++watch.Frames < 600 && !watch.Named)
                watch.Named = ClientDriver::Sees(Localized(line));
            for (const Ref<SlotPoint>& mount : ship->FindSlots(SlotPointType::Drone, kind))
                for (const Ref<Ship>& drone : mount->Mates())
                    if (drone && drone->Body() && !drone->Body()->IsDead() &&
                        drone->Config()->ConfigId() == ConfigUtils::IdOf(hull)) {
                        watch.Flown = true;
                        watch.Firing += std::ranges::any_of(
                            drone->SlotPoints(), [](const Ref<SlotPoint>& gun) { return gun && gun->IsFiring(); });
                    }
        };
        return along;
    }

    // Owns the start's callback, and goes after the client.
    Object listener;
    ClientDriver client;
    Ref<GameplayManager> gameplay;
};

// The story in CI's time: each part from the account that the parts before it leave. Flown one after the other on
// one account, the three take about three minutes, more than a test may.
TEST_F(StoryRun, ThePilotWinsThePrologueFromANewAccount) {
    Begin(0);
    for (int32_t number = 1; number <= 3 && !HasFatalFailure(); ++number)
        Fly(number);
    EXPECT_EQ(AppController::Mode()->Progress(), 3);
}

// Point 6 hands out the Halcyon, and point 7 is flown in it.
TEST_F(StoryRun, ThePilotWinsTheFirstChapterAfterThePrologue) {
    Begin(3);
    for (int32_t number = 4; number <= 8 && !HasFatalFailure(); ++number)
        Fly(number);
    EXPECT_EQ(AppController::Mode()->Progress(), 8);
}

TEST_F(StoryRun, ThePilotWinsTheSecondChapterToTheStorysRaid) {
    Begin(8);
    const auto* story =
        dynamic_cast<const MultiplyPointMode*>(MechanicConfig::Instance()->StoryModeConfig.Load().Get());
    ASSERT_TRUE(story);
    ASSERT_EQ(story->MaxPoint, 14) << "a prologue, two chapters of five and a raid";
    // The raid at the end is flown against a rival's carrier that its point finds, as the carrier's scenarios fly it.
    ASSERT_EQ(Point(14)->Config()->PointType, ModePointType::Carrier);
    for (int32_t number = 9; number <= 13 && !HasFatalFailure(); ++number) {
        if (Point(number)->IsLockedByCoreLevel())
            RaiseTheCore();
        if (number < 13) {
            Fly(number);
            continue;
        }
        // The Harrow's ring is the story's hardest fight, and a ship that was never upgraded wins it at Easy in most
        // flights, not in all: as a player would, the pilot tries again after a loss, up to three times in all.
        bool won = false;
        constexpr int Attempts = 3;
        for (int attempt = 0; attempt < Attempts && !won && !HasFatalFailure(); ++attempt)
            Fly(number, attempt + 1 < Attempts ? Attempt::MayLose : Attempt::MustWin, &won);
    }
    EXPECT_EQ(AppController::Mode()->Progress(), 13);
    EXPECT_EQ(AppController::Turret()->CoreLevel(), 2) << "the last mission waited for core level 2";
    EXPECT_TRUE(Point(14)->IsAvailable(MissionComplexity::Easy)) << "and the raid is open";
}

// The retry: a player who gives the first flight of a point up flies it again from the lobby, and the victory is the
// one result that the server keeps for the point.
TEST_F(StoryRun, APointGivenUpIsFlownAgainAndWonOnce) {
    Begin(3);
    bool won = true;
    Fly(4, Attempt::GivenUp, &won);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(won) << "the given-up flight is lost";
    EXPECT_EQ(Point(4)->Stars(), 0) << "and earns nothing";
    EXPECT_EQ(AppController::Mode()->Progress(), 3);

    Fly(4, Attempt::MayLose, &won);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(won) << "the second flight wins";
    EXPECT_EQ(AppController::Mode()->Progress(), 4);

    int entries = 0;
    int32_t played = 0;
    const int32_t uid = AppContainerHolder::Container()->Get<IServerManager>()->Uid().Id;
    client.Server().Change(uid, [&](Turn& turn) {
        for (const auto& point :
             *ModeProgress::Record(turn.Me().Model(), ResourceId(Story().Id), ClientDriver::Epoch).points)
            if (point && point->number == 4) {
                ++entries;
                played = point->count;
            }
    });
    EXPECT_EQ(entries, 1) << "the server keeps one record of the point";
    EXPECT_EQ(played, 1) << "counting the won flight alone";
}

// The prologue's last flight holds at a line of scouts with the boost's button pointed out and named, and a tap on it
// spends a charge on a burst that cuts through the line; the stage then flies on to its boss.
TEST_F(StoryRun, TheProloguesLastFlightHasTheMegaBoostCutThroughALineOfScouts) {
    Begin(2, true);
    bool named = false;
    int chargesAtTap = 0;
    int enemiesAtTap = 0;
    int fewestAfter = 0;
    int framesAfter = -1;
    bool burst = false;
    int hints = 0;
    const auto charges = [&] { return gameplay->Context()->Overdrive()->Count(); };
    const auto mount = [&] { return gameplay->Data()->PlayerShip->GetSlots(SlotPointType::MegaBoost).front(); };
    Along along;
    along.When = [&] {
        const Ptr<TutorialConfig> active = AppController::Tutorial()->ActiveConfig();
        return active && active->Name == "MegaBoost" && AppController::Tutorial()->CurrentStep() == 1 &&
               ClientDriver::CanTap("Safe/Controls/MegaBoost/Slot");
    };
    along.Then = [&] {
        named = ClientDriver::Sees(Localized("tutorial_fire_boost"));
        // The words stand clear of the button that they name, whole, and the rings sit on it.
        CanvasSystem::Get().Run();
        const Rect button = RectTransform::On(*client.FindControl("Safe/Controls/MegaBoost/Slot"))->ScreenRect();
        for (const Ref<Label>& label : World::Current().FindComponents<Label>()) {
            if (!label->IsActiveAndEnabled() || label->Text() != Localized("tutorial_fire_boost"))
                continue;
            ++hints;
            const Rect hint = RectTransform::On(label->Node())->ScreenRect();
            EXPECT_TRUE(label->Arranged().Fits()) << "the hint's words spill out of its box";
            EXPECT_FALSE(hint.Overlaps(button))
                << "the hint at " << hint.x << ", " << hint.y << " " << hint.width << "x" << hint.height
                << " lies over the boost's button at " << button.x << ", " << button.y;
            EXPECT_TRUE(Screen::Area().Contains(hint.Min()) && Screen::Area().Contains(hint.Max()))
                << "the hint leaves the screen";
            const Ref<SceneObject> rings = label->Node().Parent()->Find("Rings");
            ASSERT_TRUE(rings);
            const Vector2 off = RectTransform::On(*rings)->ScreenRect().Center() - button.Center();
            EXPECT_LT(std::abs(off.x) + std::abs(off.y), 2.f)
                << "the rings sit beside the button: " << off.x << ", " << off.y;
        }
        chargesAtTap = charges();
        enemiesAtTap = fewestAfter = CountOnScreen().Enemies;
        client.Tap("Safe/Controls/MegaBoost/Slot");
        framesAfter = 0;
    };
    along.EachFrame = [&] {
        if (framesAfter < 0 || framesAfter > 120 || State() != GameplayState::Started)
            return;
        ++framesAfter;
        burst = burst || mount()->IsFiring();
        fewestAfter = std::min(fewestAfter, CountOnScreen().Enemies);
    };
    Fly(3, Attempt::MustWin, nullptr, along);
    ASSERT_GE(framesAfter, 0) << "the flight held for the boost";
    EXPECT_TRUE(named) << "the pointer says what the button does";
    EXPECT_EQ(hints, 1) << "one hint was measured";
    EXPECT_EQ(chargesAtTap, 2) << "a story flight brings two charges";
    EXPECT_TRUE(burst) << "the tap fired the boost";
    EXPECT_GE(enemiesAtTap, 4) << "with the line of scouts on the screen";
    EXPECT_LE(fewestAfter, enemiesAtTap - 2) << "and the burst cut through it";
}

// The Wasp is the pilot's from the start, on no mount; the chapter's first flight, after the prologue, flies it on the
// right mount, names it as it begins and shows it at work.
TEST_F(StoryRun, TheChaptersFirstFlightFliesTheWaspHeldFromTheStart) {
    Begin(3);
    DroneWatch wasp;
    Fly(4, Attempt::MustWin, nullptr, Watching(wasp, SlotKind::Right, "ships/WaspHull", "battle_bubble_wasp"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(wasp.Named) << "a line names the Wasp";
    EXPECT_TRUE(wasp.Flown) << "the Wasp flies on the right mount";
    EXPECT_GT(wasp.Firing, 60) << "and fires for more than a second of the flight";
}

// Point 5 hands out the Moth and point 6 hands out the Halcyon; the flight after each flies it, names it as it begins,
// and shows it at work: the Moth firing from the left mount over the reef, and the Halcyon's wing pods opening.
TEST_F(StoryRun, TheFlightAfterEachHandOutFliesWhatItGave) {
    Begin(5);
    const auto player = [&] { return gameplay->Data() ? gameplay->Data()->PlayerShip : nullptr; };
    DroneWatch moth;
    Fly(6, Attempt::MustWin, nullptr, Watching(moth, SlotKind::Left, "ships/MothHull", "battle_bubble_moth"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(moth.Named) << "a line names the Moth";
    EXPECT_TRUE(moth.Flown) << "the Moth flies on the left mount";
    EXPECT_GT(moth.Firing, 60) << "and fires for more than a second of the flight";

    bool halcyonFlown = true;
    bool halcyonNamed = false;
    size_t gunsAtStart = 0;
    size_t mostGuns = 0;
    int frames = 0;
    Along halcyon;
    halcyon.EachFrame = [&] {
        const Ref<Ship> ship = player();
        if (!ship || State() != GameplayState::Started)
            return;
        halcyonFlown = halcyonFlown && ship->Config()->ConfigId() == ConfigUtils::IdOf("ships/Halcyon");
        if (++frames < 600 && !halcyonNamed)
            halcyonNamed = ClientDriver::Sees(Localized("battle_bubble_halcyon"));
        const size_t firing = std::ranges::count_if(
            ship->SlotPoints(), [](const Ref<SlotPoint>& gun) { return gun && gun->Weapon() && gun->IsFiring(); });
        if (frames == 1)
            gunsAtStart = firing;
        mostGuns = std::max(mostGuns, firing);
    };
    Fly(7, Attempt::MustWin, nullptr, halcyon);
    EXPECT_TRUE(halcyonNamed) << "a line names the Halcyon";
    EXPECT_TRUE(halcyonFlown) << "point 7 is flown in the Halcyon that point 6 handed out";
    EXPECT_GE(mostGuns, gunsAtStart + 2) << "and its Volley opens two more guns";
}

// Normal opens once Easy is won, and is a step up from it, not Hard by another name: the pilot wins each point of the
// prologue at Normal in the ship that the Easy flights left it, letting a few enemies by and inside the time it is
// given.
TEST_F(StoryRun, ThePilotWinsThePrologueAtNormalOnceEasyIsWon) {
    Begin(3);
    for (int32_t number = 1; number <= 3 && !HasFatalFailure(); ++number) {
        size_t escaped = 0;
        float played = 0;
        GameplayState end = GameplayState::None;
        Along along{.Complexity = MissionComplexity::Normal};
        along.EachFrame = [&] {
            if (const Ptr<GameplayData> data = gameplay->Data()) {
                escaped = data->OffScreenShips().size();
                played = data->GameplayTime;
                end = data->State;
            }
        };
        Fly(number, Attempt::MustWin, nullptr, along);
        std::cout << "point " << number << " at Normal: " << (end == GameplayState::Completed ? "won" : "not won")
                  << " after " << std::lround(played) << " s, " << escaped << " escaped\n";
    }
    EXPECT_EQ(Point(1)->ComplexityResult(), MissionComplexity::Normal);
    EXPECT_EQ(Point(3)->ComplexityResult(), MissionComplexity::Normal);
}

} // namespace
} // namespace corvane
