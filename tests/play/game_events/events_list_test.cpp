#include "engine/canvas/graphics/label.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/bonuses/universal_event_item_source.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/mechanics/game_events/game_event_config.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/presentation/screens/card_decks/card_deck_views.h"
#include "game/presentation/screens/game_events/events_window.h"
#include "game/presentation/screens/game_events/game_event_views.h"
#include "game/presentation/screens/game_events/simple_game_event_presenters.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "game/presentation/screens/system/load_window.h"
#include "game/presentation/screens/system/warning_window.h"
#include "local_server/core/turn.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

#include <algorithm>

// The events list behind the lobby's events button, on the Friday of the sample's spring season: the pass and its
// nebula hunt run for the season, and the weekend convoy waits to be switched on until the day's end.

namespace corvane {
namespace {

Ref<IGameEventData> Event(std::string_view name) {
    return AppController::GameEvent()->GameEvent(
        ConfigId<AbstractGameEventConfig>(ConfigUtils::IdOf(std::string("game_events/") + std::string(name))));
}

class EventsList : public testing::Test {
protected:
    void SetUp() override {
        client.Clock.Set(DateTime(2030, 3, 8, 10, 0, 0, DateTimeKind::Utc));
        client.Boot();
        client.Run(1);
        ASSERT_EQ(Event("WeekendConvoy")->Status(), GameEventStatus::CanActivate);
        // The windows that open by themselves over the play screen go first.
        CloseOpenWindows();
        client.WaitUntil([&] { return client.CanTap("Safe/Middle/Side/Events"); });
        // The list opens at 10:00, give or take the frames of its opening.
        client.Clock.Set(DateTime(2030, 3, 8, 9, 59, 59, DateTimeKind::Utc));
        client.Tap("Safe/Middle/Side/Events");
        client.WaitUntil([] { return Screen() != nullptr; });
    }

    static Ref<EventsWindow> Screen() {
        const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
        return screen ? Ref<EventsWindow>(dynamic_cast<EventsWindow*>(screen.Get())) : nullptr;
    }

    // The entries of the list in their order: each entry's title and timer.
    static std::vector<std::pair<std::string, std::string>> Entries() {
        std::vector<std::pair<std::string, std::string>> entries;
        const Ref<SceneObject> content = ListContent();
        for (const Ptr<SceneObject>& child : content->Children()) {
            if (!child->IsActive() || !child->GetComponent<GameEventItemView>())
                continue;
            entries.emplace_back(child->Find("Content/Words/Title")->GetComponent<Label>()->Text(),
                                 child->Find("Content/Words/Timer/Text")->GetComponent<Label>()->Text());
        }
        return entries;
    }

    static Ref<SceneObject> ListContent() { return Hands::FindControl("Safe/List/Viewport/Content"); }

    // The open button of the entry with this title.
    static Ref<SceneObject> OpenButtonOf(std::string_view title) {
        for (const Ptr<SceneObject>& child : ListContent()->Children())
            if (child->Find("Content/Words/Title")->GetComponent<Label>()->Text() == title)
                return child->Find("Content/Open");
        return nullptr;
    }

    static int Indicators() {
        const auto found = World::Current().FindComponents<LoadWindow>();
        return static_cast<int>(std::ranges::count_if(found, [](auto& window) {
            return window->Node().IsActiveInHierarchy() &&
                   (window->State() == WindowState::Open || window->State() == WindowState::Opening);
        }));
    }

    ClientDriver client;
};

TEST_F(EventsList, RunningEventsComeFirstWithTheirTimeLeftThenTheConvoyThatWaitsForItsSwitch) {
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Nebula run", "Ends in 13h 0m"},
        {"Spring Season", "Ends in 9d 14h"},
        {"Nebula Hunt", "Ends in 9d 14h"},
        {"Weekend Convoy", "Ends in 13h 0m"},
    };
    EXPECT_EQ(Entries(), expected);
    const Ref<SceneObject> open = OpenButtonOf("Weekend Convoy");
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->IsActiveInHierarchy());
    client.Run(60);
    EXPECT_EQ(Entries()[3].second, "Ends in 12h 59m") << "the timers follow the clock";
}

// The server's answer is held until the loading window has been seen: a quick answer may land in the frame of the tap
// itself, and take the window down before anything looks.
TEST_F(EventsList, TheConvoyIsSwitchedOnBehindTheLoadingWindowAndItsStoryMapReplacesTheList) {
    client.Server().Plan("ActivateSyncGameEventRequest", Fault::Hold);
    client.Tap(OpenButtonOf("Weekend Convoy"));
    client.Run(1);
    EXPECT_EQ(Indicators(), 1);
    EXPECT_EQ(Event("WeekendConvoy")->Status(), GameEventStatus::CanActivate) << "not yet answered";
    EXPECT_TRUE(Screen()) << "the list stays behind the loading window";
    client.Server().ReleaseHeld();
    client.WaitUntil([] { return Event("WeekendConvoy")->Status() == GameEventStatus::Active; });
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<StoryMapWindow>(); });
    client.Run(1);
    EXPECT_EQ(Indicators(), 0);
    EXPECT_FALSE(Screen());
}

// The server does not announce a refused activation: the wait ends after 30 seconds with the list usable, and an
// activation that comes after that opens nothing.
TEST_F(EventsList, ARefusedSwitchEndsItsWaitAfterThirtySecondsAndOpensNothing) {
    client.Server().Plan("ActivateSyncGameEventRequest", Fault::Refuse);
    client.Tap(OpenButtonOf("Weekend Convoy"));
    client.Run(1);
    EXPECT_EQ(Indicators(), 1);
    EXPECT_EQ(Event("WeekendConvoy")->Status(), GameEventStatus::CanActivate) << "refused";
    client.Run(UniversalEventItemSource::ActivationWait - 3);
    EXPECT_EQ(Indicators(), 1);
    client.Run(3);
    EXPECT_EQ(Indicators(), 0) << "the wait is over";
    EXPECT_TRUE(Screen());
    Event("WeekendConvoy")->Activate(); // Granted this time, after the wait.
    client.Run(2);
    ASSERT_EQ(Event("WeekendConvoy")->Status(), GameEventStatus::Active);
    EXPECT_TRUE(Screen()) << "the list stays";
    EXPECT_FALSE(AppController::Window()->CurrentScreen().Is<StoryMapWindow>());
}

// The nebula hunt shows its own time but opens the pass's event, and with it the pass's card decks in place of the
// list.
TEST_F(EventsList, TheNebulaHuntOpensTheSpringPassDecks) {
    client.Tap(OpenButtonOf("Nebula Hunt"));
    client.Run(1);
    EXPECT_EQ(Indicators(), 0) << "the pass's event runs already";
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<CardDeckScreen>(); });
    EXPECT_FALSE(Screen());
}

// An event that begins while the list is open moves before those that do not run as soon as it is switched on.
TEST_F(EventsList, AnEventThatBeginsMovesUpTheList) {
    Event("WeekendConvoy")->Activate();
    client.WaitUntil([] { return Event("WeekendConvoy")->Status() == GameEventStatus::Active; });
    client.Run(1);
    const auto entries = Entries();
    ASSERT_EQ(entries.size(), 4u);
    // Running, and it ends first, with the nebula run's rolls that end as it does. The timers are not compared: a
    // busy machine takes more frames to the switch, and with them the minute may turn.
    EXPECT_TRUE(entries[0].first == "Weekend Convoy" || entries[1].first == "Weekend Convoy");
    EXPECT_EQ(entries[2].first, "Spring Season");
    EXPECT_EQ(entries[3].first, "Nebula Hunt");
}

// A banner opened over the list, whose wait for a refused switch ends when it is closed, with its loading window.
TEST_F(EventsList, ClosingABannerEndsItsWait) {
    client.Server().Plan("ActivateSyncGameEventRequest", Fault::Refuse);
    const Ref<IGameEventData> convoy = Event("WeekendConvoy");
    const Ptr<AbstractGameEventPresenterConfig> config = convoy->Config()->Presenter.Load();
    ASSERT_TRUE(config);
    ASSERT_TRUE(AppController::View()->OpenWindow<IGameEventBannerView>(
        config->BannerPrefab.Id(), Ptr<IWindowPresenter<IGameEventBannerView>>(config->MakePresenter(convoy)), false));
    client.Run(1);
    const auto banners = World::Current().FindComponents<SimpleGameEventWindow>();
    ASSERT_EQ(banners.size(), 1u);
    const Ref<SceneObject> banner = &banners[0]->Node();
    EXPECT_EQ(banner->Find("Frame/Top/Title")->GetComponent<Label>()->Text(), "Weekend Convoy");
    EXPECT_EQ(banner->Find("Frame/Body/Timer/Text")->GetComponent<Label>()->Text(), "Ends in 13h 0m");
    EXPECT_FALSE(banner->Find("Frame/Body/Warning")->IsActive()) << "the convoy may be opened";
    client.Tap("Frame/Body/Footer/Open");
    client.Run(1);
    EXPECT_EQ(Indicators(), 1);
    banners[0]->ActionClose();
    client.Run(1);
    EXPECT_EQ(Indicators(), 0) << "the banner's wait went with it";
    EXPECT_TRUE(Screen());
}

// A card-deck banner waits on the event that it opens, not on its own: here the convoy stands in for the pass's event.
// The server refuses the switch, and the wait goes with the banner, the presenter's last form, and its loading window
// with it; the switch granted after that opens nothing.
TEST_F(EventsList, ACardDeckBannerWaitsOnTheEventItOpensAndTheWaitEndsWithItsLastForm) {
    client.Server().Plan("ActivateSyncGameEventRequest", Fault::Refuse);
    const Ref<IGameEventData> convoy = Event("WeekendConvoy");
    const Ref<IGameEventData> hunt = Event("NebulaHunt");
    DecksGameEventPresenterParameters parameters;
    parameters.Title = "events_nebula_hunt_title";
    parameters.AvailableCondition = Make<Condition>();
    parameters.AvailableCondition->ForceResult = true;
    parameters.AvailableCondition->ForceResultValue = true;
    parameters.Presenter =
        ConfigId<AbstractPresenterConfig>(ConfigUtils::IdOf("story_map_presenters/StoryMapPresenter"));
    parameters.BannerPrefab = hunt->Config()->Presenter.Load()->BannerPrefab;
    const auto presenter = Make<DecksGameEventPresenter>(AppController::View(), AppController::Window(),
                                                         AppController::Time(), hunt, convoy, parameters);
    ASSERT_TRUE(AppController::View()->OpenWindow<IGameEventBannerView>(
        parameters.BannerPrefab.Id(), Ptr<IWindowPresenter<IGameEventBannerView>>(presenter), false));
    client.Run(1);
    const auto banners = World::Current().FindComponents<SimpleGameEventWindow>();
    ASSERT_EQ(banners.size(), 1u);
    client.Tap("Frame/Body/Footer/Open");
    client.Run(1);
    EXPECT_EQ(Indicators(), 1) << "the convoy is asked to switch on";
    banners[0]->ActionClose();
    client.Run(1);
    EXPECT_EQ(Indicators(), 0) << "the wait went with the banner";
    convoy->Activate();
    client.Run(2);
    ASSERT_EQ(convoy->Status(), GameEventStatus::Active);
    EXPECT_TRUE(Screen()) << "the list stays";
    EXPECT_FALSE(AppController::Window()->CurrentScreen().Is<StoryMapWindow>());
}

// The convoy's day ends while the list and its banner are open: the banner closes with a message, and the entry
// leaves the list until the next day's convoy begins.
TEST_F(EventsList, AnEventThatEndsLeavesTheListAndClosesItsBanner) {
    const Ref<IGameEventData> convoy = Event("WeekendConvoy");
    const Ptr<AbstractGameEventPresenterConfig> config = convoy->Config()->Presenter.Load();
    ASSERT_TRUE(AppController::View()->OpenWindow<IGameEventBannerView>(
        config->BannerPrefab.Id(), Ptr<IWindowPresenter<IGameEventBannerView>>(config->MakePresenter(convoy)), false));
    client.Run(1);
    ASSERT_EQ(World::Current().FindComponents<SimpleGameEventWindow>().size(), 1u);
    client.Clock.Set(DateTime(2030, 3, 8, 22, 59, 58, DateTimeKind::Utc));
    client.Run(4);
    ASSERT_EQ(convoy->Status(), GameEventStatus::Inactive);
    EXPECT_TRUE(World::Current().FindComponents<SimpleGameEventWindow>().empty());
    const auto toasts = World::Current().FindComponents<WarningWindow>();
    ASSERT_EQ(toasts.size(), 1u) << "the player is told why the banner went";
    EXPECT_EQ(toasts[0]->WarningText->Text(), "This event has ended.");
    ASSERT_EQ(Entries().size(), 2u);
    EXPECT_EQ(Entries()[1].first, "Nebula Hunt");

    // Saturday's convoy begins with the list still open, and is offered again without reopening it.
    client.Clock.Set(DateTime(2030, 3, 8, 23, 59, 58, DateTimeKind::Utc));
    client.Run(4);
    ASSERT_EQ(convoy->Status(), GameEventStatus::CanActivate);
    EXPECT_TRUE(std::ranges::any_of(Entries(), [](const auto& entry) { return entry.first == "Weekend Convoy"; }));
    const Ref<SceneObject> open = OpenButtonOf("Weekend Convoy");
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->IsActiveInHierarchy());
}

// The banner's warning, footer and open button by the event's condition and by whether the warning is to show; the
// convoy runs, waiting to be switched on.
TEST_F(EventsList, TheBannerShowsItsWarningFooterAndOpenButtonByTheCondition) {
    struct Case {
        const char* name;
        bool holds;
        bool showUnavailable;
        bool warning, footer, open;
    };
    const Case cases[] = {
        {"open to the player", true, true, false, true, true},
        {"closed, without a warning", false, false, false, false, false},
        {"closed, with a warning", false, true, true, true, false},
    };
    const Ref<IGameEventData> convoy = Event("WeekendConvoy");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimpleGameEventPresenterParameters parameters;
        parameters.Title = "events_weekend_convoy_title";
        parameters.UnavailableWarning = "events_unavailable";
        parameters.ShowUnavailable = c.showUnavailable;
        parameters.AvailableCondition = Make<Condition>();
        parameters.AvailableCondition->ForceResultValue = c.holds;
        parameters.BannerPrefab = convoy->Config()->Presenter.Load()->BannerPrefab;
        const auto presenter = Make<SimpleGameEventPresenter>(AppController::View(), AppController::Window(),
                                                              AppController::Time(), convoy, parameters);
        ASSERT_TRUE(AppController::View()->OpenWindow<IGameEventBannerView>(
            parameters.BannerPrefab.Id(), Ptr<IWindowPresenter<IGameEventBannerView>>(presenter), false));
        client.Run(1);
        const auto banners = World::Current().FindComponents<SimpleGameEventWindow>();
        ASSERT_EQ(banners.size(), 1u);
        const Ref<SceneObject> banner = &banners[0]->Node();
        EXPECT_EQ(banner->Find("Frame/Body/Warning")->IsActive(), c.warning);
        EXPECT_EQ(banner->Find("Frame/Body/Footer")->IsActive(), c.footer);
        EXPECT_EQ(banner->Find("Frame/Body/Footer/Open")->IsActive(), c.open);
        EXPECT_FALSE(banner->Find("Frame/Body/About/Reward")->IsActive()) << "no reward currency";
        banners[0]->ActionClose();
        client.Run(1);
    }
}

// Day names go by the day of the year alone, so the turn of a year is not "tomorrow".
TEST_F(EventsList, DayNamesGoByTheDayOfTheYear) {
    const DateTime now(2030, 3, 8, 10, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(EventHelper::GetDayName(now, now), "Today");
    EXPECT_EQ(EventHelper::GetDayName(DateTime(2030, 3, 9, 1, 0, 0, DateTimeKind::Utc), now), "Tomorrow");
    EXPECT_EQ(EventHelper::GetDayName(DateTime(2030, 3, 12, 1, 0, 0, DateTimeKind::Utc), now), "Tuesday");
    const DateTime lastDay(2030, 12, 31, 12, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(EventHelper::GetDayName(DateTime(2031, 1, 1, 12, 0, 0, DateTimeKind::Utc), lastDay), "Wednesday");
    EXPECT_EQ(EventHelper::GetDayName(DateTime(2031, 3, 9, 12, 0, 0, DateTimeKind::Utc), now), "Tomorrow")
        << "another year, the day after's number";
}

} // namespace
} // namespace corvane
