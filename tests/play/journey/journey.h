#pragma once

#include "base/files.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/combat/body.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/targeting/target_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_point_data.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/scroll/round_page_scroll.h"
#include "game/presentation/kit/widgets/text/time_print.h"
#include "game/presentation/scenes/game_scene.h"
#include "game/presentation/scenes/scene_controller.h"
#include "game/presentation/screens/battle/resurrect_window.h"
#include "game/presentation/screens/briefing/briefing_plane_popup.h"
#include "game/presentation/screens/briefing/briefing_window.h"
#include "game/presentation/screens/debriefing/debriefing_screen.h"
#include "game/presentation/screens/debriefing/rewards_content.h"
#include "game/presentation/screens/dialog/dialog_view.h"
#include "game/presentation/screens/inspection/inspection_view.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "game/presentation/screens/map/map_node.h"
#include "game/presentation/screens/map/story_map_nodes.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "game/presentation/screens/quests/quest_window.h"
#include "game/presentation/tutorial/tutorial_manager.h"
#include "local_server/core/turn.h"
#include "local_server/modes/mode_progress.h"
#include "support/client/client_driver.h"
#include "support/client/grey_boxes.h"
#include "support/client/pilot.h"
#include "support/client/story_progress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class ModesWalk;
class Wingmate;

// What the steps of the journey look for and check, in all of its tests.
namespace journey {

// The Sunday after the nebula run's weekend, when the day's supply deal is new: the later tests resume the weekend's
// account on it.
inline const DateTime SecondSunday(2030, 3, 17, 10, 0, 0, DateTimeKind::Utc);

inline int32_t Uid() {
    return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
}

// The content of an open popup shell when it is a T.
template <class T>
Ref<T> PopupOf() {
    for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
        if (const auto popup = dynamic_cast<Popup*>(window.Get()); popup && window->State() == WindowState::Open)
            if (const auto content = popup->Inner().As<T>())
                return content;
    return nullptr;
}
// An open window that is a T, or its view standing in the world.
template <class T>
Ref<T> Shown() {
    for (const Ref<T>& view : World::Current().FindComponents<T>())
        if (view->Node().IsActiveInHierarchy())
            return view;
    return nullptr;
}

// The hangar's page of the selected item, when it is a T.
template <class T>
Ref<T> Page(const InspectionView& inspection) {
    for (const Ref<T>& page : inspection.Pages()->Node().template GetComponentsInChildren<T>())
        if (page->Node().IsActiveInHierarchy() &&
            page->Node().template GetComponentInParent<RoundPageItem>() == inspection.Pages()->CurrentPageItem())
            return page;
    return nullptr;
}

// What the server holds of an item config: its level, its highest rank and the count of its pieces.
struct ItemHeld {
    int32_t Level = 0;
    Rank Rank = Rank::None;
    int32_t Count = 0;
};
inline ItemHeld ItemOnServer(ClientDriver& client, std::string_view path) {
    const uint32_t config = ConfigUtils::IdOf(path);
    ItemHeld held;
    client.Server().Change(Uid(), [&](Turn& turn) {
        for (const ServerData::Item& item : OrEmpty(turn.Me().Model().items))
            if (item.Config.Id == config) {
                held.Level = std::max(held.Level, item.Level);
                held.Rank = std::max(held.Rank, item.Rank);
                held.Count += item.Count;
            }
    });
    return held;
}
// What the server holds of a story point: how often it was won, and at what complexity at best.
struct PointHeld {
    int32_t Count = 0;
    int32_t Complexity = 0;
};
inline PointHeld StoryPointOnServer(ClientDriver& client, int32_t number) {
    PointHeld held;
    client.Server().Change(Uid(), [&](Turn& turn) {
        for (const auto& point : OrEmpty(ModeProgress::Record(turn.Me().Model(), StoryId(), turn.Now).points))
            if (point && point->number == number) {
                held.Count += point->count;
                held.Complexity = std::max(held.Complexity, point->complexity);
            }
    });
    return held;
}
} // namespace journey
using namespace journey;

// A new player on a device of their own, from the first start, by taps, drags, the back key and the pilot alone.
class Journey : public testing::Test {
protected:
    void Launch(std::optional<DateTime> at = std::nullopt) {
        client.emplace(device.Path());
        client->ServerSetup.Seed = serverSeed;
        if (at)
            client->Clock.Set(*at);
        client->Options.Settings.erase("Debug.SkipTutorial");
        FollowWhatOpens();
        client->Boot();
    }

    static std::string Seen() {
        std::string seen;
        const Ref<IWindowManager> windows = AppController::Window();
        const Ref<ScreenBehaviour> screen = windows ? windows->CurrentScreen() : nullptr;
        const ScreenBehaviour* shown = screen.Get();
        seen += "screen: " + (shown ? TypeName(typeid(*shown)) : std::string("none")) + "\ntexts:";
        for (const std::string& text : Hands::Texts())
            seen += " [" + text + "]";
        return seen;
    }

    template <class T>
    static Ref<T> ScreenOf() {
        const Ref<IWindowManager> windows = AppController::Window();
        const Ref<ScreenBehaviour> screen = windows ? windows->CurrentScreen() : nullptr;
        return Ref<T>(dynamic_cast<T*>(screen.Get()));
    }
    // The window once it has opened, and not while it opens or closes.
    template <class T>
    static Ref<T> IfOpen(const Ref<T>& shown) {
        return shown && shown->State() == WindowState::Open ? shown : nullptr;
    }

    static GameplayState State() {
        const Ref<GameplayManager> gameplay = AppController::Gameplay();
        return gameplay && gameplay->Data() ? gameplay->Data()->State : GameplayState::None;
    }
    static std::string ActiveTutorial() {
        const Ref<ITutorialManager> tutorials = AppController::Tutorial();
        const Ptr<TutorialConfig> active = tutorials ? tutorials->ActiveConfig() : nullptr;
        return active ? active->Name : "";
    }
    static bool InBattle() { return !World::Current().FindComponents<GameScene>().empty(); }
    // Whether some words are still being typed out.
    static bool Typing() {
        for (const Ref<TimePrint>& words : World::Current().FindComponents<TimePrint>())
            if (words->IsPrinting())
                return true;
        return false;
    }
    // The words of the character dialog that is open.
    static Ref<Label> DialogText() {
        const auto dialogs = World::Current().FindComponents<DialogView>();
        if (dialogs.empty())
            return nullptr;
        const Ref<SceneObject> words = dialogs.front()->Node().Find("Box/Words");
        return words ? words->GetComponent<Label>() : nullptr;
    }

    void ExpectNoGreyBoxes(std::string_view where) {
        client->Run(0.5f);
        EXPECT_THAT(GreyBoxes(), testing::IsEmpty()) << where;
    }

    // Waits as a player would, and says what is on the screen if the wait is in vain.
    void Await(const std::function<bool()>& condition, float patience = 60) {
        try {
            client->WaitUntil(condition, patience);
        } catch (const std::exception&) {
            ADD_FAILURE() << Seen();
            throw;
        }
    }

    // Flies the battle that has begun to its end with the pilot, and expects a win.
    void FlyToTheEnd() {
        Await([] { return InBattle() && State() == GameplayState::Started; });
        Pilot pilot(*client);
        const bool over =
            pilot.FlyUntil([] { return State() == GameplayState::Completed || State() == GameplayState::Failed; }, 240);
        pilot.Lift();
        ASSERT_TRUE(over) << "the mission ends within its length";
        ASSERT_EQ(State(), GameplayState::Completed) << "the pilot wins";
    }

    // The space of the chapter that the lobby shows, and a point's node there.
    static Ref<StoryMapSpace> ShownSpace() {
        const Ref<SceneController> controller = AppController::Scene()->Controller();
        const Ref<SubScene> scene = controller ? controller->FindSubScene(controller->ActiveSubScene()) : nullptr;
        return scene ? scene->Node().GetComponent<StoryMapSpace>() : nullptr;
    }
    static Ref<StoryMapNode> NodeOf(int32_t number) {
        const Ref<StoryMapSpace> space = ShownSpace();
        if (!space)
            return nullptr;
        for (const Ref<MapNode>& node : space->Nodes())
            if (const Ref<StoryMapNode> story = node.As<StoryMapNode>(); story && story->Number() == number)
                return story;
        return nullptr;
    }
    static Ref<CommonRewardsPopup> RewardsPopup() {
        for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
            if (const auto popup = Ref<CommonRewardsPopup>(dynamic_cast<CommonRewardsPopup*>(window.Get())))
                return popup;
        return nullptr;
    }

    // Taps through the rewards that the debriefing shows, and goes on to the map.
    void LeaveTheDebriefing() {
        Await([] { return ScreenOf<DebriefingWindow>() && !AppController::Loading()->Active(); });
        for (int taps = 0; taps < 20; ++taps) {
            client->Run(1);
            const Ref<CommonRewardsPopup> popup = RewardsPopup();
            if (!popup)
                break;
            ExpectNoGreyBoxes("the rewards over the debriefing");
            client->Tap(popup->Node().Find("Tap"));
        }
        Await([] { return Hands::CanTap("To the map"); });
        ExpectNoGreyBoxes("the debriefing");
        client->Tap("To the map");
        Await([] { return ScreenOf<StoryMapWindow>() && ShownSpace(); });
        client->Run(1);
    }

    // Answers what opens by itself over the base menu, as a player would: the day's supplies are collected, an
    // invitation to call in wingmates is put off, a notice is read. Ends when the play button can be pressed.
    void AnswerWhatOpens() {
        bool collected = false;
        for (int round = 0; round < 30; ++round) {
            client->Run(1);
            if (const Ref<CommonRewardsPopup> popup = RewardsPopup()) {
                client->Tap(popup->Node().Find("Tap"));
            } else if (!collected && Hands::CanTap("Collect")) {
                ExpectNoGreyBoxes("the daily supplies");
                client->Tap("Collect");
                collected = true;
            } else if (Hands::CanTap("Later")) {
                client->Tap("Later");
            } else if (Hands::CanTap("OK")) {
                client->Tap("OK");
            } else if (Hands::CanTap("PLAY")) {
                return;
            } else if (Hands::CanTap("Top/Close")) {
                client->Tap("Top/Close");
            }
        }
        ADD_FAILURE() << "the base menu stays covered: " << Seen();
    }

    // The living Warden of the battle, once it has come on the screen.
    static Ref<Ship> LivingWarden() {
        const Ref<TargetManager> targets = TargetManager::GetOptional();
        if (!targets)
            return nullptr;
        const Registry<Ref<Body>>& enemies = targets->Targets(BodyLayer::NormalEnemy);
        for (int i = 0; i < enemies.Count(); ++i)
            if (const Ref<Body>& body = enemies[i]; body && !body->IsDead() && body->BodyTag() == "warden")
                if (const Ref<Ship> ship = body->Node().GetComponent<Ship>(); ship && !ship->Sleep())
                    return ship;
        return nullptr;
    }
    static Ref<ResurrectWindow> ResurrectOffer() {
        const Ref<WindowBehaviour> window =
            AppController::Window()->GetOrphanWindow(UIPrefabConfig::Instance()->ResurrectWindow.Id());
        return window && window->State() == WindowState::Open
                   ? Ref<ResurrectWindow>(dynamic_cast<ResurrectWindow*>(window.Get()))
                   : nullptr;
    }

    // Flies the battle that has begun to its boss, firing the mega boost where the flight points it out, loses the
    // ship at the boss once the boss has lost half its hull, pays for the revival from the offer, and fights the boss
    // to the win.
    void FightTheBossAfterARevival() {
        Await([] { return InBattle() && State() == GameplayState::Started; });
        Pilot pilot(*client);
        ASSERT_TRUE(pilot.FlyUntil(
            [] { return ActiveTutorial() == "MegaBoost" && AppController::Tutorial()->CurrentStep() == 1; }, 60))
            << "the flight holds at a line of scouts with the boost pointed out";
        pilot.Lift();
        EXPECT_TRUE(Hands::Sees(Localized("tutorial_fire_boost"))) << "and says what it does";
        client->Tap("Safe/Controls/MegaBoost/Slot");
        Await([] { return ActiveTutorial().empty(); }, 2);
        ASSERT_TRUE(pilot.FlyUntil([] { return LivingWarden() != nullptr; }, 240)) << "the Warden comes";
        pilot.Fly(2);
        const Ref<Ship> warden = LivingWarden();
        ASSERT_TRUE(warden);
        const Ref<Body> hull = warden->Body();
        if (hull->Hitpoints() > hull->HitpointsMax() * 0.5f)
            hull->ApplyDamage({DamageType::Base, hull->Hitpoints() - hull->HitpointsMax() * 0.5f}, {}, true,
                              DamageReason::Damage, nullptr);
        std::optional<DamageReason> fell;
        const Object listener;
        AppController::Gameplay()->ShipDeathEvent.Add({&listener, [&](Ship& ship, DamageReason reason) {
                                                           if (&ship == warden.Get())
                                                               fell = reason;
                                                       }});
        pilot.Fly(0.5f);
        const Ref<Ship> player = AppController::Gameplay()->Data()->PlayerShip;
        ASSERT_TRUE(player);
        const Held unpaid = Hold();
        player->Body()->Kill(DamageReason::Damage);
        pilot.Lift();
        Await([] { return ResurrectOffer() != nullptr; }, 10);
        const float left = hull->Hitpoints();
        client->Run(0.5f);
        client->Tap(ResurrectOffer()->Node().Find("Frame/Body/Buttons/Revive"));
        Await([] {
            const Ref<Ship> now = AppController::Gameplay()->Data()->PlayerShip;
            return now && now->Body() && !now->Body()->IsDead() && !ResurrectOffer();
        });
        EXPECT_NE(Hold().Currencies, unpaid.Currencies) << "the revival is paid";
        EXPECT_EQ(LivingWarden(), warden) << "the Warden waits for the revived ship";
        EXPECT_GE(hull->Hitpoints(), left) << "with the hull it had";
        const bool over =
            pilot.FlyUntil([] { return State() == GameplayState::Completed || State() == GameplayState::Failed; }, 240);
        pilot.Lift();
        ASSERT_TRUE(over) << "the mission ends within its length";
        ASSERT_EQ(State(), GameplayState::Completed) << "the pilot wins";
        ASSERT_TRUE(fell.has_value()) << "the Warden left the fight unseen";
        EXPECT_EQ(*fell, DamageReason::Damage) << "it was shot down, not lost";
    }

    // From the story map: the point's briefing, its play button, and the battle to its end.
    void FlyFromTheMap(int32_t number, bool pausing = false) {
        SCOPED_TRACE(testing::Message() << "point " << number);
        ASSERT_NO_FATAL_FAILURE(OpenTheBriefing(number));
        PlayTheBriefing(number, pausing);
    }
    // The point's node on the story map, and the briefing that it opens.
    void OpenTheBriefing(int32_t number) {
        Await([number] { return NodeOf(number) != nullptr; });
        // The camera glides to the chosen point first.
        client->Run(1.5f);
        client->Tap(Ref<SceneObject>(&NodeOf(number)->Node()));
        Await([] { return ScreenOf<BriefingWindow>() && ScreenOf<BriefingWindow>()->PlayButton; });
        client->Run(1);
        ExpectNoGreyBoxes("the briefing");
    }
    // The open briefing's play button, and the battle to its end.
    void PlayTheBriefing(int32_t number, bool pausing = false) {
        // A point flown in a ship of its own shows that ship first, and its play goes on to the battle; the ship may
        // stand shown already.
        if (!PopupOf<BriefingPlanePopup>())
            client->Tap(Ref<SceneObject>(&ScreenOf<BriefingWindow>()->PlayButton->Node()));
        Await([] { return InBattle() || PopupOf<BriefingPlanePopup>() != nullptr; });
        if (const Ref<BriefingPlanePopup> plane = PopupOf<BriefingPlanePopup>()) {
            client->Run(1);
            ExpectNoGreyBoxes("the ship of the mission");
            client->Tap(plane->Node().Find("Play"));
        }
        if (number == 3) {
            FightTheBossAfterARevival();
            return;
        }
        if (pausing)
            ASSERT_NO_FATAL_FAILURE(PauseAndGoOn());
        FlyToTheEnd();
    }

    // What a player would call their progress and their purse.
    struct Held {
        int32_t Progress = 0;
        int32_t Stars = 0;
        std::map<std::string, int32_t> Currencies;
    };
    static Held Hold() {
        Held held{.Progress = AppController::Mode()->Progress(),
                  .Stars = AppController::Mode()->GetChapter(1)->Stars()};
        for (const Ptr<ICurrencyData>& currency : AppController::Currency()->Currencies())
            held.Currencies[currency->Config()->Key] = currency->Value();
        return held;
    }

    // The steps of a new player's first hour, in the order that they come.
    // The first start, the prologue's three points with the steering step and the pointer from the map to the
    // briefing, the mega boost fired where the last point points it out, that point's boss fought again after a paid
    // revival, and the last debriefing's pay.
    void FlyThePrologue();
    // The carrier's unlock tutorial on the play screen, the engineer's words and dialogs, and the first flight's
    // dialog that closes the prologue's story; ends on the base menu.
    void MeetTheCarrier();
    // Point 4 from the story map, then the quests that the flights have completed, collected from the base menu until
    // its badge goes out.
    void FlyPointFourAndCollectTheQuests();
    // Point 5 from the story map, back to the base menu.
    void FlyPointFive();
    // Both programs end and start again on what they stored; the progress and the purse are as they were, and the
    // map opens on the next point.
    void EndAndStartAgain();
    // From the map on point 6, the points flown until the bar is too short for the next, whose play opens the energy's
    // not-enough popup; its refill is bought, and the point flown.
    void FlyOnToAShortBar();
    // The briefing of point `number`, whose play finds the bar too short: the energy's not-enough popup, whose refill
    // is bought for crystals; it closes itself and leaves the briefing to be played.
    void BuyTheEnergyShortFor(int32_t number);

    // The steps of the whole game after the first hour, for one account, each from the base menu back to it.
    // The hangar: a ship's and a drone's level bought, the stats' help, and the drone put in a side slot.
    void TheHangar();
    // The shop: its goods and offers paid for in coins and crystals, and the daily tab.
    void TheShops();
    // The next morning: the game starts again, and the day's supplies are new: the blueprints of a drone.
    void TheNextDay(DateTime morning);
    // The second day's blueprints, the offer to build the Dragonfly that they open over the base menu, the build paid
    // in them, and the new drone's evolution screen.
    void BuildTheDragonfly();
    // The carrier: a stage's platform upgraded, a turret installed, the left stage's platform bought, a raid found and
    // flown, and a revenge on a raider.
    void TheCarrierAndItsRaids();
    // The events list before and after the weekend's events open, the dice board and its roll, the spring pass with
    // its day's stars collected and its points claimed.
    void TheEvents(DateTime friday);
    // A week on, the walk through the team-up, the challenges, the tournament and the patrol.
    void TheLeaguesAndModes(DateTime noon);
    // The challenges beside Play: their rules, the Kestrel's slot briefed at the highest complexity that its rank
    // opens and lost there, then flown again at the lower one and won, and the first chest that its stars open.
    void TheChallenges(ModesWalk& walk);
    // After the tournament's raid: the table's history, which holds it, and an enemy's defence from the enemies' list.
    void TheTournamentsHistory();
    // The next morning: the friends and a wingmate invited by name, the mail and its welcome letter, the profile and
    // a new name.
    void TheSocialScreens(DateTime morning);
    // Taps the way to a screen or a window that opens over the one shown, looks at it, and goes back.
    void LookAt(std::string_view way, std::string_view what);
    // The butler's building hires him for crystals, and a few hours on his screen hands over what he has gathered;
    // its archive keeps the day.
    void TheButler();
    // The side column's laboratory: a technology researched, the laboratory's upgrade and its map of abilities.
    void TheLaboratory();
    // The side column's core, whose next level waits for more of the story than the first hour's.
    void TheCore();
    // The settings and their inner pages: the general ones with the game restarted in another language and back, the
    // notices with a kind switched off, the account linked to a network, and the about page.
    void TheSettings();
    // The next weekend of the spring season, from the saved account. The nebula run's board from the events list,
    // and its rolls until `enough` holds or the roll gives way to a charm to forge; says how many it took.
    void ToTheNebulaRun();
    int RollTheNebulaRunUntil(const std::function<bool()>& enough);
    // A charm whose shards the rolls have brought, forged as it is and completed, back to the board.
    void ForgeAnotherCharm();
    void TapAwayRewards();
    // The rolls until the shards make a charm, forged from the board's offer: its ship and an ability rerolled, and
    // completed.
    void TheAmulet();
    // The rolls until the keys open a box, the run's pass bought from the star gate, and the boxes opened.
    void TheNebulaRunsBoxesAndPass();
    // The charm put on its ship from the ship's page in the hangar.
    void WearTheAmulet();
    // The shop's defence deal bought for its platform crate, whose info is looked at first, and the spare platform
    // that it brings recycled from the centre stage's editor.
    void TheSparePlatform();
    // What the server holds of the account's currencies, by their short names.
    std::map<std::string, int32_t> PurseOnServer();
    // Presses back until the base menu stands, and answers what opens over it.
    void BackToTheBaseMenu();
    // From the story map, the points after the last one won up to `last`, each from its briefing to its debriefing,
    // with the energy waited for where the bar is short; back to the base menu.
    void FlyTheStoryTo(int32_t last, int32_t pausingAt = 0);
    // A few seconds into the battle, the HUD's pause, and its continue after the count.
    void PauseAndGoOn();
    // Answers what the story map opens after a flight, as a player would: a ship handed out is looked at and closed,
    // rewards are tapped away, words are heard out. Ends once the next point's node can be tapped.
    void AnswerWhatOpensOverTheMap(int32_t next);
    // Point 13 waits for the core: its window evolves it once twelve points are won, and its reward is taken.
    void EvolveTheCore();
    // The evolved core's window shows its abilities button, whose popup lists what the level brought.
    void TheCoresAbilities();
    // The profile's portrait: an earned avatar put on, and a country's flag.
    void TheProfilesAvatarAndFlag();
    // The lobby's chest beside the carrier: its screen and what it may hold, looked at for nothing.
    void TheChestBesideTheCarrier();
    // The last point's briefing flown with a wingman: the co-op radar, and the flight given up there.
    void TheCoopRadar();
    // The account's and the system's windows from the settings: a network's sign-out asked and cancelled, the
    // account's deletion asked and cancelled, a wrong promo code refused and a right one paid, and the local time;
    // then what the coins are, from their counter, and the drone's page and what its experience is.
    void TheAccountsAndTheSystemsWindows();
    // In summer, after the spring pass: the deep survey switched on from the story map, its pass and its shop.
    void TheSurvey(DateTime summer);

    // The shops and the chests, from the weekend's saved account.
    // The lobby's chest: its detail panel opened and closed, and ten chests asked for with too few crystals, whose
    // offer of more is put off.
    void TheChestsDetailAndShortCrystals();
    // The offer of more taken to the shop's crystal tab, and the premium bought there from its details.
    void ThePremiumFromTheCrystalTab();
    // Back at the chest, ten opened at once, and their results.
    void TenChestsOpened();
    // The lobby's supply deal: its packs turned through, and the crystal crate bought.
    void TheDaysSupplyDeal();
    // The card that the crate brought, on its deck from the events list, and its own info.
    void TheCardFromTheCrate();
    // The account's settings: a new game asked for and backed out of.
    void TheNewGameAskedAndPutOff();
    // A new game started from there: the device forgets its pilot, and a new one flies the prologue; the network's
    // sign-in then finds the first pilot, which the choice of a pilot takes back.
    void TheNewGameAndThePilotTakenBack();

    // A flight together found by the radar, from the weekend's saved account.
    // Point 2's briefing: Hard chosen and found locked behind Normal, Normal chosen back and flown, which opens Hard.
    void TheDriftAtNormal();
    // Point 2's briefing at Hard with a wingman: the radar searches, the wingmate answers its call and joins, both
    // fly the battle to its end, and the debriefing of the flight together pays once.
    void TheWingmanFoundByTheRadar(Wingmate& wingmate);
    // Waits away from the game, an hour at a time, until the energy bar holds point `number`'s flight.
    void FillTheEnergyFor(int32_t number, MissionComplexity complexity);

    // Where a test of the journey leaves the account that it played, by the name of its stage: its device's data
    // folder with the local server's state in it. The tests that go on from there start on a copy. The whole game's
    // journey leaves it as "journey-account", the next weekend's as "journey-account-weekend".
    static std::filesystem::path SavedAccount(std::string_view stage = "journey-account");
    // Ends both programs and keeps what they stored as the saved account of that stage.
    void SaveTheAccount(std::string_view stage = "journey-account");
    // Starts both programs on a copy of the saved account of that stage, at that time.
    void ResumeTheSavedAccount(DateTime at, std::string_view stage = "journey-account");

    // Runs one step of the journey, named in every failure within it and in the log with its wall time; says whether
    // it went on to its end.
    bool Segment(std::string_view name, const std::function<void()>& step);
    // Every screen and window that has stood open since the launch, by its type, in the order that they came.
    std::vector<std::string> reached;
    void FollowWhatOpens();

    // Whether the flights have met a bar too short for the next, and bought its refill.
    bool energyBought = false;
    // What the local server's draws start from, for the steps whose dice and boxes the test must know.
    std::optional<uint64_t> serverSeed;
    const TempDir device;
    std::optional<ClientDriver> client;
};

} // namespace corvane
