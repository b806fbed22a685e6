#include "base/log.h"
#include "base/text.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/data/server_data.h"
#include "game/ground/connection/serialization/json_view.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/controller/gameplay_data.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/carrier/battle_log_manager.h"
#include "game/model/carrier/slots/platform_slot.h"
#include "game/model/carrier/slots/turret_slot.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_popup_data.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/tournament/tournament_manager.h"
#include "game/model/modes/challenges_mode.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_point_data.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/buttons/price_button.h"
#include "game/presentation/kit/widgets/scroll/round_page_scroll.h"
#include "game/presentation/lobby/lobby_manager.h"
#include "game/presentation/scenes/game_scene.h"
#include "game/presentation/screens/battle/resurrect_window.h"
#include "game/presentation/screens/battle_pass/battle_pass_node_views.h"
#include "game/presentation/screens/battle_pass/battle_pass_screen.h"
#include "game/presentation/screens/briefing/briefing_window.h"
#include "game/presentation/screens/card_decks/card_deck_views.h"
#include "game/presentation/screens/card_decks/card_info_presenters.h"
#include "game/presentation/screens/challenges/challenge_briefing.h"
#include "game/presentation/screens/challenges/challenge_popups.h"
#include "game/presentation/screens/challenges/challenges_map.h"
#include "game/presentation/screens/challenges/challenges_presenter.h"
#include "game/presentation/screens/debriefing/debriefing_screen.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "game/presentation/screens/lobby/lobby_offer_item.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "game/presentation/screens/mail/mail_inbox.h"
#include "game/presentation/screens/map/booster_buy_presenter.h"
#include "game/presentation/screens/map/map_node.h"
#include "game/presentation/screens/patrol/patrol_briefing.h"
#include "game/presentation/screens/patrol/patrol_debriefing.h"
#include "game/presentation/screens/patrol/patrol_map.h"
#include "game/presentation/screens/patrol/patrol_window.h"
#include "game/presentation/screens/raid_briefing/pvp_briefing_window.h"
#include "game/presentation/screens/shops/offers_panel.h"
#include "game/presentation/screens/shops/shops_window.h"
#include "game/presentation/screens/shops/store_tab.h"
#include "game/presentation/screens/tournament/tournament_briefing_window.h"
#include "game/presentation/screens/tournament/tournament_debriefing.h"
#include "game/presentation/screens/tournament/tournament_enemies.h"
#include "local_server/carrier/raids.h"
#include "local_server/core/turn.h"
#include "local_server/economy/items/inventory.h"
#include "local_server/modes/challenges.h"
#include "support/client/client_driver.h"
#include "support/client/monkey.h"
#include "support/client/pilot.h"
#include "support/client/screen_ways.h"
#include "support/client/story_progress.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <optional>
#include <set>

namespace corvane {
namespace {

// A screen of the game, the way a player takes to it from the lobby, and the seed that the monkey plays it with.
struct MonkeyScreen {
    const char* Name;
    uint64_t Seed;
    ScreenWay Open;
    // The day of the server's calendar, for a screen that only a season or an event opens.
    std::optional<DateTime> At = std::nullopt;
    float Seconds = 20;
    // What the account holds before the launch beyond the monkey's coins, for what only opens past the prologue.
    std::function<void(ServerData&)> Account = nullptr;
    // Whether what greets the launch is put away before the way starts: not for a screen that the launch opens.
    bool Bare = true;
};

void PrintTo(const MonkeyScreen& screen, std::ostream* out) {
    *out << screen.Name << " #" << screen.Seed;
}

// The first point's flight from its briefing, through the boosters' offer if it comes.
void ToTheBattle(ClientDriver& client) {
    ToTheBriefing(client);
    const Ref<BriefingWindow> briefing = AppController::Window()->CurrentScreen().As<BriefingWindow>();
    ASSERT_TRUE(briefing);
    client.Tap(Ref<SceneObject>(&briefing->PlayButton->Node()));
    client.WaitUntil([&] {
        if (client.CanTap("Play"))
            client.Tap("Play");
        return !World::Current().FindComponents<GameScene>().empty();
    });
    client.Run(2);
}

void ToALetter(ClientDriver& client) {
    ByTap("Safe/Middle/Side/Mail")(client);
    client.WaitUntil([] { return !World::Current().FindComponents<MailInboxItem>().empty(); });
    Reach(client,
          [&] { client.Tap(Ref<SceneObject>(&World::Current().FindComponents<MailInboxItem>().front()->Node())); });
}

// A tap that changes what the open screen shows, a tab of it, without opening another window.
ScreenWay OnTab(std::string path) {
    return [path](ClientDriver& client) {
        client.WaitUntil([&] { return client.CanTap(path); });
        client.Tap(path);
        client.Run(1);
    };
}

template <class T>
bool OpenScreen() {
    const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
    return screen && dynamic_cast<T*>(screen.Get()) && screen->State() == WindowState::Open &&
           !AppController::Loading()->Active();
}

GameplayState BattleState() {
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    return gameplay && gameplay->Data() ? gameplay->Data()->State : GameplayState::None;
}

// The battle that the way began, flown to its end by the pilot, and the screen that follows it.
template <class T>
ScreenWay AfterTheBattle(ScreenWay toTheBattle) {
    return [toTheBattle](ClientDriver& client) {
        toTheBattle(client);
        client.WaitUntil([] { return BattleState() == GameplayState::Started; }, 30);
        Pilot pilot(client);
        ASSERT_TRUE(pilot.FlyUntil(
            [] { return BattleState() == GameplayState::Completed || BattleState() == GameplayState::Failed; }, 300))
            << "the battle ends within its length";
        pilot.Lift();
        client.WaitUntil([] { return OpenScreen<T>(); }, 60);
        client.Run(1);
    };
}

// After a briefing's play: the boosters' popup, when it comes, is played through to the battle.
void ThroughTheBoosters(ClientDriver& client) {
    const auto boosters = [] {
        for (const Ref<BoosterBuyPopup>& popup : World::Current().FindComponents<BoosterBuyPopup>())
            if (popup->Node().IsActiveInHierarchy())
                return popup;
        return Ref<BoosterBuyPopup>();
    };
    client.WaitUntil([&] { return boosters() || BattleState() == GameplayState::Started; }, 30);
    if (const Ref<BoosterBuyPopup> popup = boosters()) {
        client.Run(0.5f);
        client.Tap(popup->Node().Find("Play"));
    }
}

// The story map's raid button: the radar finds a rival's carrier and opens its briefing.
void ToTheRaidBriefing(ClientDriver& client) {
    ByTap("PLAY")(client);
    client.WaitUntil([&] { return client.CanTap("Safe/Footer/PVP"); });
    client.Tap("Safe/Footer/PVP");
    client.WaitUntil([] { return OpenScreen<PVPBriefingWindow>(); }, 30);
    client.Run(1);
}

void ToTheRaid(ClientDriver& client) {
    ToTheRaidBriefing(client);
    client.Tap("Safe/Footer/Row/Play");
    client.WaitUntil([] { return BattleState() == GameplayState::Started; }, 30);
    client.Run(2);
}

// A rival raids the pilot's carrier, and the history of the raid opens by itself over the lobby.
void ToTheRaidOnTheCarrier(ClientDriver& client) {
    // The radar finds the rival first.
    ToTheRaidBriefing(client);
    for (int presses = 0; presses < 6 && !OpenScreen<PlayWindow>(); ++presses) {
        client.Back();
        client.Run(1.5f);
    }
    client.WaitUntil([] { return OpenScreen<PlayWindow>(); });
    client.Server().Change(AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id,
                           [](Turn& turn) { Raids::Raid(turn, 1); });
    client.WaitUntil([] { return !AppController::BattleLogs()->Defences().empty(); });
    WhenItOpens("Assets/Bundles/ui/screens/battle_logs/battle_history_popup.template")(client);
}

// The story battle's ship lost as a careless player loses it, flown into the enemies' fire and hulls on the second
// chapter's first point, and the revival's offer that follows.
void ToTheRevival(ClientDriver& client) {
    ByTap("PLAY")(client);
    client.WaitUntil([] { return StoryNode(9) != nullptr; });
    client.Run(1.5f); // The camera glides to the chosen point first.
    Reach(client, [&] { client.Tap(StoryNode(9)); });
    const Ref<BriefingWindow> briefing = AppController::Window()->CurrentScreen().As<BriefingWindow>();
    ASSERT_TRUE(briefing);
    client.Run(1);
    client.Tap(Ref<SceneObject>(&briefing->PlayButton->Node()));
    ThroughTheBoosters(client);
    client.WaitUntil([] { return BattleState() == GameplayState::Started; }, 30);
    const auto offer = [] {
        const Ref<WindowBehaviour> window =
            AppController::Window()->GetOrphanWindow(UIPrefabConfig::Instance()->ResurrectWindow.Id());
        return window && window->State() == WindowState::Open && dynamic_cast<ResurrectWindow*>(window.Get());
    };
    Pilot pilot(client);
    pilot.TakesHits = true;
    pilot.FlyUntil([&] { return offer() || BattleState() == GameplayState::Completed; }, 240);
    pilot.Lift();
    ASSERT_TRUE(offer()) << "the ship is lost to the battle, and the revival is offered";
    client.Run(0.5f);
}

// The centre stage's editor, and a turret position on its platform.
void ToTheTurrets(ClientDriver& client) {
    ByType(BattleshipMenuType::Stage1)(client);
    client.Run(1.5f); // The camera settles over the stage.
    const Ref<PlatformSlot> slot = AppController::Lobby()->GetPlatformSlot(0);
    ASSERT_TRUE(slot && !slot->Turrets().empty());
    Reach(client, [&] { client.Tap(Ref<SceneObject>(&slot->Turrets()[0]->Node())); });
}

// The briefing of the challenges' first slot, which the day's draw gives to the new pilot's Kestrel. The client hears
// of the draw at its next start.
void ToTheChallengeBriefing(ClientDriver& client) {
    client.Server().Change(AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id, [](Turn& turn) {
        ChallengeDays days = FromPlainJson<ChallengeDays>(turn.Store().Challenges(turn.Me().Uid()));
        days.Today = {{.Point = 1, .Ship = ResourceId(ConfigUtils::IdOf("ships/Kestrel"))},
                      {.Point = 2, .Ship = ResourceId(ConfigUtils::IdOf("ships/Halcyon"))},
                      {.Point = 4, .Ship = ResourceId(ConfigUtils::IdOf("ships/Vanta"))}};
        turn.Store().SetChallenges(turn.Me().Uid(), ToPlainJson(days));
    });
    Runner::RestartApp("");
    client.WaitForRestart();
    CloseAllWindows(client);
    ByTap("Challenges")(client);
    const auto first = []() -> Ref<SceneObject> {
        const Ref<ChallengesWindow> map = AppController::Window()->CurrentScreen().As<ChallengesWindow>();
        if (!map || !map->Space())
            return nullptr;
        for (const Ref<MapNode>& node : map->Space()->Nodes())
            if (const Ref<ChallengesNode> slot = node.As<ChallengesNode>(); slot && slot->SlotIndex() == 0)
                return Ref<SceneObject>(&slot->Node());
        return nullptr;
    };
    client.WaitUntil([&] { return first() != nullptr; });
    client.Run(1);
    Reach(client, [&] { client.Tap(first()); });
}

// The slot's play button, which asks about boosters first.
void ToTheChallengeBoosters(ClientDriver& client) {
    ToTheChallengeBriefing(client);
    const Ref<ChallengeBriefingScreen> briefing =
        AppController::Window()->CurrentScreen().As<ChallengeBriefingScreen>();
    ASSERT_TRUE(briefing);
    Reach(client, [&] { client.Tap(Ref<SceneObject>(&briefing->PlayButtonController()->Node())); });
}

void ToTheChallenge(ClientDriver& client) {
    ToTheChallengeBoosters(client);
    ThroughTheBoosters(client);
}

// The first point's briefing flown with a wingman: the radar, which looks for one until the invitation runs out.
void ToTheCoopRadar(ClientDriver& client) {
    ToTheBriefing(client);
    client.Tap("With a wingman");
    client.Run(0.5f);
    const Ref<BriefingWindow> briefing = AppController::Window()->CurrentScreen().As<BriefingWindow>();
    ASSERT_TRUE(briefing);
    Reach(client, [&] { client.Tap(Ref<SceneObject>(&briefing->PlayButton->Node())); });
}

// The story map's tournament button, the league's popup and its rewards, and the table that they lead to.
const ScreenWay ToTheTournamentTable =
    Then(Then(OnTheMap("Tournament/Button"), ByTap("Frame/Body/Buttons/Rewards")), ByTap("Safe/Footer/Battle"));
// The table's play button: the enemies of the day.
const ScreenWay ToTheTournamentEnemies = Then(ToTheTournamentTable, ByTap("Safe/Footer/Play"));

// The defence of the first of the tournament's enemies, from its button on their list.
void ToTheTournamentDefence(ClientDriver& client) {
    ToTheTournamentEnemies(client);
    client.WaitUntil([] {
        const auto enemies = AppController::Window()->CurrentScreen().As<TournamentEnemiesView>();
        return enemies && !enemies->Items().empty();
    });
    client.Run(1);
    Ref<SceneObject> defence;
    for (const Ref<ButtonController>& button : AppController::Window()
                                                   ->CurrentScreen()
                                                   .As<TournamentEnemiesView>()
                                                   ->Items()[0]
                                                   ->Node()
                                                   .GetComponentsInChildren<ButtonController>())
        if (button->Node().Name() == "Defence")
            defence = Ref<SceneObject>(&button->Node());
    ASSERT_TRUE(defence);
    Reach(client, [&] { client.Tap(defence); });
}

// The tournament's enemies, and the briefing of the first raid on them.
void ToTheTournamentBriefing(ClientDriver& client) {
    ToTheTournamentEnemies(client);
    client.WaitUntil([] {
        const auto enemies = AppController::Window()->CurrentScreen().As<TournamentEnemiesView>();
        return enemies && !enemies->Items().empty() && enemies->Items()[0]->PlayButton();
    });
    client.Run(1);
    const Ref<TournamentEnemiesView> enemies = AppController::Window()->CurrentScreen().As<TournamentEnemiesView>();
    Reach(client, [&] { client.Tap(Ref<SceneObject>(&enemies->Items()[0]->PlayButton()->Node())); });
}

// Its play button asks about boosters first.
void ToTheTournamentRaid(ClientDriver& client) {
    ToTheTournamentBriefing(client);
    const Ref<TournamentBriefingWindow> briefing =
        AppController::Window()->CurrentScreen().As<TournamentBriefingWindow>();
    ASSERT_TRUE(briefing);
    const Ref<TournamentManager> tournament = AppContainerHolder::Container()->Get<TournamentManager>();
    client.Tap(Ref<SceneObject>(&briefing->RerollButton()->Node()));
    client.WaitUntil([&] { return tournament->Rolled().size() == 2 && !briefing->Animating(); }, 30);
    client.Tap(Ref<SceneObject>(&briefing->PlayButton()->Node()));
    ThroughTheBoosters(client);
}

// The patrol's window, and the briefing of its first node.
void ToThePatrolBriefing(ClientDriver& client) {
    ByTap("Middle/Patrol")(client);
    client.WaitUntil([] { return OpenScreen<PatrolWindow>(); });
    client.Run(1);
    Ref<PatrolNode> first;
    const Ref<PatrolWindow> patrol = AppController::Window()->CurrentScreen().As<PatrolWindow>();
    ASSERT_TRUE(patrol);
    for (const Ref<PatrolNode>& node : patrol->Map()->Node().GetComponentsInChildren<PatrolNode>())
        if (node->PointNumber() == 1)
            first = node;
    ASSERT_TRUE(first);
    Reach(client, [&] { client.Tap(Ref<SceneObject>(&first->Node())); });
}

void ToThePatrolFlight(ClientDriver& client) {
    ToThePatrolBriefing(client);
    const Ref<PatrolBriefingView> briefing = AppController::Window()->CurrentScreen().As<PatrolBriefingView>();
    ASSERT_TRUE(briefing);
    client.Tap(Ref<SceneObject>(&briefing->PlayButton()->Node()));
    ThroughTheBoosters(client);
}

// An offer of the shop's store in its own window: the shop, its offers turned by the pager's arrow to the offer's
// tile, and a tap on the tile.
ScreenWay ByOffer(std::string store) {
    return [store](ClientDriver& client) {
        ByTap("Side/Shop")(client);
        const auto tab = []() -> Ref<StoreTab> {
            const Ref<ShopsWindow> shops = AppController::Window()->CurrentScreen().As<ShopsWindow>();
            return shops && shops->Content() ? shops->Content()->GetComponent<StoreTab>() : nullptr;
        };
        client.WaitUntil([&] { return tab() && tab()->OffersPanel(); });
        client.Run(1);
        const uint32_t wanted = ConfigUtils::IdOf("stores/" + store);
        for (int turns = 0; turns < 10; ++turns) {
            const Ref<OffersPanel> panel = tab()->OffersPanel();
            const auto* page = dynamic_cast<OfferScrollItem*>(panel->Scroll()->CurrentPageItem().Get());
            if (page && page->View() && page->View()->Offer() &&
                page->View()->Offer()->Config()->ConfigId() == wanted && !panel->Scroll()->Moving())
                return Reach(client, [&] { client.Tap(Ref<SceneObject>(&page->View()->Node())); });
            client.Tap(panel->Scroll()->Node().Find("Next"));
            client.Run(0.6f);
        }
        FAIL() << "The shop has no tile for " << store;
    };
}

// A tap on the first reward slot of the popup that is open, for what the reward may hold.
void ByFirstSlot(ClientDriver& client) {
    client.Run(1);
    const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
    for (const Ref<WindowBehaviour>& window : windows->OpenedWindows())
        for (const Ref<UniSlot>& slot : window->Node().GetComponentsInChildren<UniSlot>())
            if (slot->Node().IsActiveInHierarchy())
                return Reach(client, [&] { client.Tap(Ref<SceneObject>(&slot->Node())); });
    FAIL() << "no reward slot stands open";
}

// A point of the spring pass that a new pilot's scores do not reach, tapped: what it takes to reach it.
void ToAPassPointNotReached(ClientDriver& client) {
    ToThePass(client);
    const auto first = []() -> Ref<SceneObject> {
        const Ref<BattlePassScreen> pass = AppController::Window()->CurrentScreen().As<BattlePassScreen>();
        if (!pass || !pass->SubScene())
            return nullptr;
        for (const Ref<BattlePassNode>& node : pass->SubScene()->Nodes())
            if (node->Number() == 1)
                return Ref<SceneObject>(&node->Node());
        return nullptr;
    };
    client.WaitUntil([&] { return first() != nullptr; });
    client.Run(3); // The camera's move and the fills.
    Reach(client, [&] { client.Tap(first()); });
    ASSERT_FALSE(World::Current().FindComponents<BattlePassNodeInfo>().empty()) << "the point tells what it takes";
}

// The nebula deck of the spring pass, from the nebula hunt's entry, with a card of it held, and that card's own info.
void ToACardsInfo(ClientDriver& client) {
    client.Server().Change(AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id, [](Turn& turn) {
        Inventory::Grant(turn, ResourceId(ConfigUtils::IdOf("card_decks/NebulaDrift")), 1);
    });
    ByTap("Safe/Middle/Side/Events")(client);
    Reach(client, [&] {
        for (const Ptr<SceneObject>& entry : Hands::FindControl("Safe/List/Viewport/Content")->Children())
            if (entry->IsActive() && entry->Find("Content/Words/Title")->GetComponent<Label>()->Text() == "Nebula Hunt")
                return client.Tap(entry->Find("Content/Open"));
        FAIL() << "The events list has no nebula hunt";
    });
    const Ref<CardDeckScreen> decks = AppController::Window()->CurrentScreen().As<CardDeckScreen>();
    ASSERT_TRUE(decks && decks->Tabs().size() >= 2);
    client.Tap(Ref<SceneObject>(&decks->Tabs()[1].TabButton->Node()));
    client.Run(1);
    const CardDeckView& nebula = *decks->Tabs()[1].DeckView;
    ASSERT_FALSE(nebula.Slots().empty());
    Reach(client, [&] { client.Tap(Ref<SceneObject>(&nebula.Slots()[0]->Node())); });
    ASSERT_FALSE(World::Current().FindComponents<CardInfoView>().empty()) << "the held card opens its own info";
}

// The first three story points flown, as a pilot past the prologue has.
void PastThePrologue(ServerData& model) {
    CompletedUpTo(model, 3, ClientDriver::Epoch);
}

// With the first chapter won, for the second chapter's map.
void PastTheFirstChapter(ServerData& model) {
    CompletedUpTo(model, 8, ClientDriver::Epoch);
}

// With the twelve points won that the core's evolution waits for.
void UpToTheCoresWall(ServerData& model) {
    CompletedUpTo(model, 12, ClientDriver::Epoch);
}

// With the core evolved to the level that brings its first ability.
void CoreOfTheSecondLevel(ServerData& model) {
    UpToTheCoresWall(model);
    model.player->CoreLevel = 2;
}

// And risen to the second level, where the lobby announces its chests.
void PastTheFirstLevel(ServerData& model) {
    PastThePrologue(model);
    model.player->Level = 2;
}

// Up to the second chapter, whose fire a new account's ship cannot outlast without its shields.
void RevivalAccount(ServerData& model) {
    PastTheFirstChapter(model);
    WithoutBoosters(model);
}

using SampleDays::DeepSurvey;
using SampleDays::NightPatrol;
using SampleDays::SpringSeason;
using SampleDays::TournamentWeek;
// Between two shifts of the patrol.
const DateTime PatrolOffShift(2030, 3, 6, 23, 30, 0, DateTimeKind::Utc);
// While the team-up's set of 10:00 to 14:00 stands.
const DateTime TeamUpNoon(2030, 3, 13, 12, 0, 0, DateTimeKind::Utc);

// A careless player on each screen that the lobby leads to: it opens the screen as a player would and lets the monkey
// tap, drag and press back there for a while, and it may well leave the screen. Whatever it reaches logs no error, no
// exception and no screen that is still to come, asks the server for nothing that it refuses, no tap of it reaches a
// window that has begun to close, and at the end no window holds the input and nothing is waited for.
class ScreensMonkey : public testing::TestWithParam<MonkeyScreen> {};

TEST_P(ScreensMonkey, TapsDragsAndBacksLeaveNoErrorAndNoLockBehind) {
    MonkeyScreen screen = GetParam();
    // To look for new faults: every screen from another seed, for longer.
    if (const char* seed = std::getenv("MONKEY_SEED"))
        screen.Seed = std::stoull(seed);
    if (const char* seconds = std::getenv("MONKEY_SECONDS"))
        screen.Seconds = std::stof(seconds);
    // The name keeps the table's seed: a failure says which one it played.
    SCOPED_TRACE(testing::Message() << "seed " << screen.Seed);
    ClientDriver client(screen.Seed);
    // Coins to spend, so that the upgrades and the purchases are tapped through as well as refused.
    client.ServerSetup.ShapeNewAccount = [account = screen.Account](ServerData& model) {
        model.currencies->front().count = 5000;
        if (account)
            account(model);
    };
    if (screen.At)
        client.Clock.Set(*screen.At);
    client.Boot();
    if (screen.Bare)
        CloseAllWindows(client);
    screen.Open(client);
    // A request that the server refuses, and that its screen did not send to be refused, ends in the window that
    // restarts the game: the screen should have known better, as it does for a price that the player cannot pay.
    std::mutex refusedLock;
    std::vector<std::string> refused;
    const ScopedLogSink refusals([&](LogLevel, std::string_view line) {
        if (line.starts_with("[ConnectionManager] (RequestException)")) {
            const std::lock_guard lock(refusedLock);
            refused.emplace_back(line.substr(0, 240));
        }
    });
    Monkey monkey(client, screen.Seed);
    monkey.Play(screen.Seconds);
    EXPECT_GT(monkey.Gestures(), 10);
    EXPECT_EQ(monkey.Unsettled(15), "") << "The last gestures: " << Text::Join(" | ", monkey.Trail());
    EXPECT_EQ(Text::Join("\n", monkey.Strays()), "")
        << "taps that reached a window on its way out, or the world while the windows held the input";
    const std::lock_guard lock(refusedLock);
    EXPECT_EQ(Text::Join("\n", refused), "") << "requests that the server refused";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreensMonkey,
    testing::Values(
        // The lobby's carrier and side column.
        MonkeyScreen{"Hangar", 1, ByType(BattleshipMenuType::Hangar)},
        MonkeyScreen{"Drones", 1, ByType(BattleshipMenuType::LeftBrobot)}, MonkeyScreen{"Shop", 1, ByTap("Side/Shop")},
        MonkeyScreen{"Laboratory", 1, ByType(BattleshipMenuType::Laboratory)},
        MonkeyScreen{"Profile", 1, ByTap("Safe/Middle/Side/Profile")},
        MonkeyScreen{"Core", 1, ByType(BattleshipMenuType::Core)},
        MonkeyScreen{"Friends", 1, ByType(BattleshipMenuType::Friends)},
        MonkeyScreen{"Mail", 1, ByTap("Safe/Middle/Side/Mail")},
        MonkeyScreen{"Events", 1, ByTap("Safe/Middle/Side/Events")},
        MonkeyScreen{"Quests", 1, ByType(BattleshipMenuType::Quests)},
        MonkeyScreen{"PlatformEditor", 1, ByType(BattleshipMenuType::Stage1)},
        MonkeyScreen{"LockedStage", 1, ByType(BattleshipMenuType::Stage2)},
        // From the lobby to the film in the settings and back, then to the drones: the pooled pieces of their list
        // outlived the film's reload of their bundle.
        MonkeyScreen{"LockedStage", 10, ByType(BattleshipMenuType::Stage2), std::nullopt, 60},
        MonkeyScreen{"BattleLogs", 1, ByType(BattleshipMenuType::Logs)},
        MonkeyScreen{"Generator", 1, ByType(BattleshipMenuType::GeneratorMiddle)},
        MonkeyScreen{"Settings", 1, ByTap("Safe/Header/Settings")},
        MonkeyScreen{"Butler", 1, ByTap("Carrier/Butler/Button")}, MonkeyScreen{"Challenges", 1, ByTap("Challenges")},
        MonkeyScreen{"Energy", 1, ToTheEnergyShortage}, MonkeyScreen{"Wallet", 1, ByTap("Safe/Header/Currencies")},
        MonkeyScreen{"RaidRadar", 1, OnTheMap("Safe/Footer/PVP")},
        // The story map and what its buttons open.
        MonkeyScreen{"StoryMap", 1, ByTap("PLAY")}, MonkeyScreen{"Chapters", 1, OnTheMap("Safe/Footer/Chapters")},
        MonkeyScreen{"DiceBoard", 1, OnTheMap("Safe/Footer/DiceBoard/Button"), SpringSeason},
        MonkeyScreen{"DiceBoardRules", 1, Then(OnTheMap("Safe/Footer/DiceBoard/Button"), ByTap("Safe/Top/Rules")),
                     SpringSeason},
        MonkeyScreen{"Tournament", 1, OnTheMap("Tournament/Button"), TournamentWeek},
        // The keys' info on the enemies' list counted a currency that the client kept no record of.
        MonkeyScreen{"Tournament", 14, OnTheMap("Tournament/Button"), TournamentWeek, 60},
        MonkeyScreen{"Survey", 1, OnTheMap("Survey/Button"), DeepSurvey},
        MonkeyScreen{"SurveyMissions", 1, Then(OnTheMap("Survey/Button"), ByTap("Safe/Footer/Missions")), DeepSurvey},
        MonkeyScreen{"TournamentEnemies", 1, ToTheTournamentEnemies, TournamentWeek},
        MonkeyScreen{"Patrol", 1, ByTap("Middle/Patrol"), NightPatrol},
        MonkeyScreen{"SpringEvents", 1, ByTap("Safe/Middle/Side/Events"), SpringSeason},
        MonkeyScreen{"BattlePass", 1, ToThePass, SpringSeason},
        MonkeyScreen{"PassRules", 1, Then(ToThePass, ByTap("Safe/Header/Rules")), SpringSeason},
        MonkeyScreen{"CardDecks", 1, Then(ToThePass, ByTap("Safe/Footer/Decks")), SpringSeason},
        MonkeyScreen{"Briefing", 1, ToTheBriefing}, MonkeyScreen{"Battle", 1, ToTheBattle},
        // The hangar's and the lobby's popups.
        MonkeyScreen{"Chests", 1, WhenItOpens("Assets/Bundles/ui/screens/chests/chest_offer_popup.template"),
                     std::nullopt, 20, PastTheFirstLevel, false},
        MonkeyScreen{"Daily", 1,
                     Then(TheNextMorning, WhenItOpens("Assets/Bundles/ui/screens/daily/daily_reward_popup.template")),
                     std::nullopt, 20, PastThePrologue},
        // The hangar's state bar above the ship's page leads to the ship's evolution.
        MonkeyScreen{"Evolution", 1, Then(ByType(BattleshipMenuType::Hangar), ByTap("Safe/State"))},
        // The drone craft window from the chest's main drone, which a new pilot does not own yet.
        MonkeyScreen{"Craft", 1, Then(ToTheChest, ByTap("Safe/Body/Stage/Item")), std::nullopt, 20, PastTheFirstLevel,
                     false},
        MonkeyScreen{"Offer", 1, ToAnOffer}, MonkeyScreen{"Letter", 1, ToALetter},
        // The rest of what a new player's journey passes, in its order.
        MonkeyScreen{"Lobby", 1, [](ClientDriver&) {}},
        MonkeyScreen{"Welcome", 1, WhenItOpens("Assets/Bundles/ui/screens/main_menu/welcome_window.template"),
                     std::nullopt, 20, nullptr, false},
        MonkeyScreen{"Revival", 1, ToTheRevival, std::nullopt, 20, RevivalAccount},
        MonkeyScreen{"Debriefing", 1, AfterTheBattle<DebriefingWindow>(ToTheBattle)},
        MonkeyScreen{"StatsHelp", 1, Then(ByType(BattleshipMenuType::Hangar), ByTap("Owned/Stage/Help"))},
        MonkeyScreen{"ChangeDrone", 1, Then(ByType(BattleshipMenuType::LeftBrobot), ByTap("Safe/Actions/Equip"))},
        MonkeyScreen{"ShopDaily", 1, Then(ByTap("Side/Shop"), OnTab("Safe/Tabs/Daily"))},
        MonkeyScreen{"DoubleOffer", 1, ByOffer("DoubleDeal")}, MonkeyScreen{"WingOffer", 1, ByOffer("StarterWingDeal")},
        MonkeyScreen{"RankUpOffer", 1, ByOffer("KestrelRankDeal")},
        MonkeyScreen{"SocialQuest", 1,
                     Then(Relaunch, WhenItOpens("Assets/Bundles/ui/screens/social/social_quest_window.template")),
                     std::nullopt, 20, PastThePrologue},
        MonkeyScreen{"PlatformUpgrade", 1,
                     Then(ByType(BattleshipMenuType::Stage1), ByTap("Safe/Panel/Actions/Upgrade"))},
        MonkeyScreen{"PlatformEnergy", 1, Then(ByType(BattleshipMenuType::Stage1), ByTap("Safe/Panel/Figures/Energy"))},
        MonkeyScreen{"Turrets", 1, ToTheTurrets}, MonkeyScreen{"RaidBriefing", 1, ToTheRaidBriefing},
        MonkeyScreen{"RaidStages", 1, Then(ToTheRaidBriefing, ByTap("Safe/Footer/Buttons/Watch"))},
        MonkeyScreen{"Raid", 1, ToTheRaid},
        MonkeyScreen{"RaidOnTheCarrier", 1, ToTheRaidOnTheCarrier, std::nullopt, 20, PastThePrologue},
        MonkeyScreen{"TeamUp", 1, ByTap("TeamUp"), TeamUpNoon},
        MonkeyScreen{"ChallengeRules", 1, Then(ByTap("Challenges"), ByTap("Safe/Header/Rules"))},
        MonkeyScreen{"ChallengeBriefing", 1, ToTheChallengeBriefing},
        MonkeyScreen{"ChallengeBoosters", 1, ToTheChallengeBoosters},
        MonkeyScreen{"ChallengeDebriefing", 1, AfterTheBattle<ChallengesDebriefingWindow>(ToTheChallenge)},
        MonkeyScreen{"ChallengeChest", 1, Then(ByTap("Challenges"), ByTap("Safe/Chests/Row/Second"))},
        MonkeyScreen{"TournamentRewards", 1, Then(OnTheMap("Tournament/Button"), ByTap("Frame/Body/Buttons/Rewards")),
                     TournamentWeek},
        MonkeyScreen{"TournamentTable", 1, ToTheTournamentTable, TournamentWeek},
        MonkeyScreen{"TournamentHistory", 1, Then(ToTheTournamentTable, OnTab("Safe/Tabs/History")), TournamentWeek},
        MonkeyScreen{"TournamentDefence", 1, ToTheTournamentDefence, TournamentWeek},
        MonkeyScreen{"TournamentBriefing", 1, ToTheTournamentBriefing, TournamentWeek},
        MonkeyScreen{"TournamentDebriefing", 1, AfterTheBattle<TournamentDebriefingWindow>(ToTheTournamentRaid),
                     TournamentWeek},
        MonkeyScreen{"PatrolRules", 1, Then(ByTap("Middle/Patrol"), ByTap("Safe/Header/Rules")), NightPatrol},
        MonkeyScreen{"PatrolLeaderboard", 1, Then(ByTap("Middle/Patrol"), ByTap("Leaderboard")), NightPatrol},
        MonkeyScreen{"PatrolKeys", 1, Then(ByTap("Middle/Patrol"), ByTap("Safe/Keys/Buy")), NightPatrol},
        MonkeyScreen{"PatrolBriefing", 1, ToThePatrolBriefing, NightPatrol},
        MonkeyScreen{"PatrolDebriefing", 1, AfterTheBattle<PatrolDebriefingScreen>(ToThePatrolFlight), NightPatrol},
        MonkeyScreen{"PatrolJoin", 1, ByTap("Middle/Patrol"), PatrolOffShift},
        MonkeyScreen{"PatrolNotices", 1, Then(ByTap("Middle/Patrol"), ByTap("Safe/Footer/Notify")), PatrolOffShift},
        MonkeyScreen{"FriendsAdd", 1, Then(ByType(BattleshipMenuType::Friends), ByTap("Safe/Bar/Invite"))},
        MonkeyScreen{"SurveyShop", 1, Then(OnTheMap("Survey/Button"), ByTap("Safe/Footer/Shop")), DeepSurvey},
        // What the second journey goes on to: the nebula run's pass from the star gate beside the pawn's start, its
        // supplies, the shop's defence deal and what its platform crate may hold.
        MonkeyScreen{"NebulaPass", 1, Then(OnTheMap("Safe/Footer/DiceBoard/Button"), ByTap("PassGate/Face/Tap")),
                     SpringSeason},
        MonkeyScreen{"NebulaSupplies", 1, Then(OnTheMap("Safe/Footer/DiceBoard/Button"), ByTap("Run supplies")),
                     SpringSeason},
        MonkeyScreen{"DefenceDeal", 1, ByOffer("BulwarkDeal")},
        MonkeyScreen{"PlatformCrate", 1, Then(ByOffer("BulwarkDeal"), ByFirstSlot)},
        // The carrier's rooms and the settings' pages.
        MonkeyScreen{"ButlerAtWork", 1, Then(ByTap("Carrier/Butler/Button"), ByTap("Frame/Body/Start/Hire"))},
        MonkeyScreen{"Research", 1,
                     Then(ByTap("Safe/Middle/Side/Laboratory"),
                          ByTap("Safe/List/Viewport/Content/TechnologyItem_0/Content/Buttons/Points"))},
        MonkeyScreen{"LaboratoryUpgrade", 1,
                     Then(ByTap("Safe/Middle/Side/Laboratory"), ByTap("Safe/Lab/Actions/Upgrade"))},
        MonkeyScreen{"LaboratoryMap", 1, Then(ByTap("Safe/Middle/Side/Laboratory"), ByTap("Safe/Lab/Actions/Map"))},
        MonkeyScreen{"SettingsGeneral", 1,
                     Then(ByTap("Safe/Header/Settings"), ByTap("Safe/List/Viewport/Content/General"))},
        MonkeyScreen{"Languages", 1,
                     Then(Then(ByTap("Safe/Header/Settings"), ByTap("Safe/List/Viewport/Content/General")),
                          ByTap("Safe/List/Viewport/Content/ChangeLanguage"))},
        MonkeyScreen{"Notices", 1,
                     Then(ByTap("Safe/Header/Settings"), ByTap("Safe/List/Viewport/Content/Notifications"))},
        MonkeyScreen{"NoticeHours", 1,
                     Then(Then(ByTap("Safe/Header/Settings"), ByTap("Safe/List/Viewport/Content/Notifications")),
                          ByTap("Safe/List/Viewport/Content/ChangeTime"))},
        MonkeyScreen{"Account", 1, Then(ByTap("Safe/Header/Settings"), ByTap("Safe/List/Viewport/Content/Account"))},
        MonkeyScreen{"About", 1, Then(ByTap("Safe/Header/Settings"), ByTap("Safe/List/Viewport/Content/About"))},
        // What the third journey goes on to: the second chapter's map, and the core evolved with its reward open.
        MonkeyScreen{"SecondChapter", 1, ByTap("PLAY"), std::nullopt, 20, PastTheFirstChapter},
        MonkeyScreen{"CoreEvolution", 1,
                     Then(ByType(BattleshipMenuType::Core), ByTap("Safe/Main/Controls/Buttons/Evolve")), std::nullopt,
                     20, UpToTheCoresWall},
        // What the later journeys reach besides: the radar of a flight with a wingman, how many friends the list
        // holds, the laboratory's store and safe, what a deck of cards holds, and the butler's hold.
        MonkeyScreen{"CoopRadar", 1, ToTheCoopRadar},
        MonkeyScreen{"FriendsCount", 1, Then(ByType(BattleshipMenuType::Friends), ByTap("Safe/Bar/Count"))},
        MonkeyScreen{"LaboratoryStore", 1, Then(ByTap("Safe/Middle/Side/Laboratory"), ByTap("Safe/Lab/Actions/Store"))},
        MonkeyScreen{"LaboratorySafe", 1, Then(ByTap("Safe/Middle/Side/Laboratory"), ByTap("Safe/Lab/Level/Safe"))},
        MonkeyScreen{"DeckInfo", 1, Then(Then(ToThePass, ByTap("Safe/Footer/Decks")), ByTap("Header/Info")),
                     SpringSeason},
        MonkeyScreen{"ButlerHold", 1,
                     Then(Then(ByTap("Carrier/Butler/Button"), ByTap("Frame/Body/Start/Hire")),
                          ByTap("Safe/Status/Gathered/Capacity"))},
        // The evolved core's abilities, a point of the pass not yet reached, and a held card's own info.
        MonkeyScreen{"CoreAbilities", 1, Then(ByType(BattleshipMenuType::Core), ByTap("Safe/Header/Abilities")),
                     std::nullopt, 20, CoreOfTheSecondLevel},
        MonkeyScreen{"PassPointInfo", 1, ToAPassPointNotReached, SpringSeason},
        MonkeyScreen{"CardInfo", 1, ToACardsInfo, SpringSeason}),
    [](const testing::TestParamInfo<MonkeyScreen>& info) {
        return std::string(info.param.Name) + "_" + std::to_string(info.param.Seed);
    });

} // namespace
} // namespace corvane
