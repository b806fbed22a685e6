#include "base/files.h"
#include "base/text.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/screen.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/data/gameplay_complete_holder.h"
#include "game/ground/connection/data/server_data.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/bonuses/battle_pass_config.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/model/economy/bonuses/universal_event_item_source.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/common_utility.h"
#include "game/model/economy/limits/i_limit_data.h"
#include "game/model/economy/limits/i_limit_manager.h"
#include "game/model/economy/limits/limit_config.h"
#include "game/model/economy/shop/shop_item_config.h"
#include "game/model/mechanics/game_events/game_event_presenters.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/model/modes/complexity_modifier_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/universal_event/universal_event_mode_data.h"
#include "game/presentation/kit/rewards/card_reward_view.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/slots/uni_slot_view.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/battle_pass/battle_pass_screen.h"
#include "game/presentation/screens/debriefing/debriefing_screen.h"
#include "game/presentation/screens/debriefing/rewards_content.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "game/presentation/screens/shop/drop_rates_item.h"
#include "game/presentation/screens/system/load_window.h"
#include "game/presentation/screens/system/server_error_window.h"
#include "game/presentation/screens/universal_event/universal_event_briefing.h"
#include "game/presentation/screens/universal_event/universal_event_missions.h"
#include "game/presentation/screens/universal_event/universal_event_shop.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/modes/mode_progress.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"
#include "support/hands.h"
#include "support/paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// The deep survey's screens in the whole client, in the survey's week between two spring seasons, when the survey's
// pass is the one that runs: the story map's button, the day's missions and the briefing with its bonus ships.

namespace corvane {
namespace {

uint32_t SurveyId(std::string_view path) {
    return ConfigUtils::IdOf(std::string(path));
}

class UniversalEventScreensBase : public testing::Test {
protected:
    void SetUp() override {
        client.Clock.Set(DateTime(2030, 7, 10, 10, 0, 0, DateTimeKind::Utc));
        client.Boot();
        client.Run(1);
    }

    template <class T>
    static Ref<T> Screen() {
        const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
        return screen ? Ref<T>(dynamic_cast<T*>(screen.Get())) : nullptr;
    }
    static Ref<UniversalEventModeData> Event() {
        return AppController::Mode()->ModeAs<UniversalEventModeData>(ModeGameplayType::Universal);
    }
    static Ref<IGameEventData> DeepSurvey() {
        return AppController::GameEvent()->GameEvent(
            ConfigId<AbstractGameEventConfig>(SurveyId("game_events/DeepSurvey")));
    }
    static int32_t DayResets() {
        const Ref<ILimitData> resets =
            Ref<ILimitData>(AppController::Limit()->Limit(Event()->TypedConfig().ResetModeLimit.Id()));
        return resets ? resets->Value() : -1;
    }
    static Ref<ILimitData> DayLimit() {
        return Ref<ILimitData>(AppController::Limit()->Limit(Event()->TypedConfig().FreeRerollBonusShipDayLimit.Id()));
    }
    int32_t Uid() const { return AppController::Server()->Uid().Id; }
    int32_t OnServer(std::string_view currency) {
        int32_t count = 0;
        client.Server().Change(Uid(), [&](Turn& turn) {
            count = Wallet::Count(turn, ResourceId(SurveyId(Args("currencies/{0}", currency))));
        });
        return count;
    }
    // The ships that the server holds as the survey's bonus ships of the day.
    std::vector<BonusShipData> BonusShipsOnServer() {
        std::vector<BonusShipData> ships;
        const ResourceId survey(Event()->Config()->ConfigId());
        client.Server().Change(Uid(), [&](Turn& turn) {
            for (const BonusShipsData& entry : OrEmpty(turn.Me().Model().bonusShips))
                if (entry.Mode == survey && entry.Data)
                    for (const PointShipsDataItem& item : OrEmpty(entry.Data->Ships))
                        ships.insert(ships.end(), OrEmpty(item.Ships).begin(), OrEmpty(item.Ships).end());
        });
        return ships;
    }

    // The story map from the lobby's play button, once what opens there by itself is out of the way.
    void OpenTheMap() {
        CloseWindowsUntilItCanTap(client, "PLAY");
        client.Tap("PLAY");
        client.WaitUntil([] { return Screen<StoryMapWindow>() != nullptr; });
        client.Run(1);
    }
    // Where the pass's missions link leads, which the pass screen opens.
    void OpenTheMissions() {
        ASSERT_TRUE(PresenterConfigExtensions::Open(
            ConfigId<AbstractPresenterConfig>(SurveyId("universal_event_presenters/SurveyMissionsPresenter")), true));
        client.WaitUntil([] { return Screen<UniversalEventMissionsScreen>() != nullptr; });
        client.Run(1);
    }
    // Through the story map's button, which switches the survey's event on and leads to its pass.
    void OpenTheBriefingOfTheFirstPoint() {
        OpenTheMap();
        client.Tap("Survey/Button");
        client.WaitUntil([] { return DeepSurvey()->Status() == GameEventStatus::Active; });
        client.WaitUntil([] { return Screen<BattlePassScreen>() != nullptr; });
        client.Run(1);
        OpenTheMissions();
        client.Tap("Safe/List/One/Content/Play");
        client.WaitUntil([] { return Screen<UniversalEventBriefingView>() != nullptr; });
        client.Run(1);
    }
    static Ref<SceneObject> Part(std::string_view path) {
        const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
        return screen ? Ref<SceneObject>(screen->Node().Find(path)) : nullptr;
    }
    static bool Shown(std::string_view path) {
        const Ref<SceneObject> part = Part(path);
        return part && part->IsActiveInHierarchy();
    }
    static std::string TextOf(std::string_view path) {
        const Ref<SceneObject> part = Part(path);
        const Ref<Label> label = part ? part->GetComponent<Label>() : nullptr;
        return label ? label->Text() : std::string();
    }
    static Ref<ButtonController> ButtonOf(std::string_view path) {
        const Ref<SceneObject> part = Part(path);
        return part ? part->GetComponent<ButtonController>() : nullptr;
    }
    // Whether a loading window holds the screen.
    static bool Loading() {
        const auto found = World::Current().FindComponents<LoadWindow>();
        return std::ranges::any_of(found, [](auto& window) {
            return window->Node().IsActiveInHierarchy() &&
                   (window->State() == WindowState::Open || window->State() == WindowState::Opening);
        });
    }
    // The draw's answer has come and its roll has played.
    void WaitForTheRoll() {
        client.WaitUntil([] {
            const Ref<UniversalEventBriefingView> view = Screen<UniversalEventBriefingView>();
            return view && !Loading() && !view->Rolling();
        });
    }

    ClientDriver client;
};

class UniversalEventScreens : public UniversalEventScreensBase {};

// The story map's button runs with the survey's stage, and the tutorial's two points come one after the other.
TEST_F(UniversalEventScreens, TheMapsButtonSwitchesTheSurveyOnAndItsMissionsAreTheTutorialsPointsInTurn) {
    const Ptr<BattlePassConfig> pass = AppContainerHolder::Get<IBattlePassManager>()->ActiveBattlePassConfig().Load();
    ASSERT_TRUE(pass);
    EXPECT_EQ(pass->ConfigId(), SurveyId("battle_passes/SurveyBattlePass"));
    ASSERT_EQ(DeepSurvey()->Status(), GameEventStatus::CanActivate);

    OpenTheMap();
    ASSERT_TRUE(Shown("Safe/Footer/Survey/Button"));
    EXPECT_TRUE(Shown("Safe/Footer/Survey/Lit")) << "the stage can be entered";
    // It counts down to the end of the survey's week, Monday 15 July at midnight.
    EXPECT_TRUE(Shown("Safe/Footer/Survey/Timer"));
    EXPECT_EQ(TextOf("Safe/Footer/Survey/Timer/Text"), "4d 13h");

    // The local server answers within the tap's own frames: held, so that the wait can be seen.
    client.Server().Plan("ActivateSyncGameEventRequest", Fault::Hold);
    client.Tap("Survey/Button");
    client.Run(0.5f);
    EXPECT_TRUE(Loading()) << "the activation is awaited behind the loading window";
    client.Server().ReleaseHeld();
    client.WaitUntil([] { return DeepSurvey()->Status() == GameEventStatus::Active; });
    client.WaitUntil([] { return Screen<BattlePassScreen>() != nullptr; });
    client.Run(1);
    EXPECT_FALSE(Loading());

    // The survey's pass leads to its missions.
    client.Tap("Safe/Footer/Missions");
    client.WaitUntil([] { return Screen<UniversalEventMissionsScreen>() != nullptr; });
    client.Run(1);
    ASSERT_TRUE(Event()->IsTutorialActive());
    EXPECT_TRUE(Shown("Safe/List/One"));
    EXPECT_TRUE(Shown("Safe/List/Two"));
    EXPECT_FALSE(Shown("Safe/List/Three")) << "the tutorial has two points";
    EXPECT_FALSE(Shown("Safe/Timer")) << "no new missions are counted down in the tutorial";
    const auto title = [](std::string_view modifier) {
        return LocalizedOrKey(
            ConfigId<ComplexityModifierBaseConfig>(SurveyId(Args("complexity_modifiers/{0}", modifier))).Load()->Title);
    };
    EXPECT_EQ(TextOf("Safe/List/One/Content/Words/Name"), title("ShieldedStart"));
    EXPECT_EQ(TextOf("Safe/List/Two/Content/Words/Name"), title("Overcharge"));
    EXPECT_TRUE(ButtonOf("Safe/List/One/Content/Play")->ClickEnabled);
    EXPECT_FALSE(ButtonOf("Safe/List/Two/Content/Play")->ClickEnabled) << "point 2 is not yet playable";
    EXPECT_FALSE(ButtonOf("Safe/Footer/Reroll")->ClickEnabled) << "the free reroll waits for the whole tutorial";

    client.Tap("Safe/List/One/Content/Play");
    client.WaitUntil([] { return Screen<UniversalEventBriefingView>() != nullptr; });
    client.Run(1);
    client.Back();
    client.WaitUntil([] { return Screen<UniversalEventMissionsScreen>() != nullptr; });
}

// Point 1's briefing: the modifier and the energy price on a play button that waits for the day's bonus ships; the
// free draw, then one for a video, each held by the server, and a win in a bonus ship that pays its bonus once.
TEST_F(UniversalEventScreens, TheBriefingDrawsTheBonusShipsFreeThenForAVideoAndABonusShipEarnsItsRewardOnce) {
    OpenTheBriefingOfTheFirstPoint();
    const Ptr<ComplexityModifierBaseConfig> shielded =
        ConfigId<ComplexityModifierBaseConfig>(SurveyId("complexity_modifiers/ShieldedStart")).Load();
    EXPECT_TRUE(Shown("Safe/Body/Modifier"));
    EXPECT_EQ(TextOf("Safe/Body/Modifier/Text"), shielded->DescriptionFormattedLocalized());
    EXPECT_NE(TextOf("Safe/Header/Title").find(LocalizedOrKey(shielded->Title)), std::string::npos);
    const Ref<ButtonController> play = ButtonOf("Safe/Footer/Play");
    EXPECT_FALSE(play->ClickEnabled) << "no bonus ships drawn today";
    EXPECT_NE(TextOf("Safe/Footer/Play/Content/Text").find('3'), std::string::npos) << "3 energy";
    EXPECT_TRUE(Shown("Safe/Body/Rerolls/Free"));
    EXPECT_FALSE(Shown("Safe/Body/Rerolls/Video"));
    EXPECT_FALSE(Shown("Safe/Body/Rerolls/Paid"));

    const int32_t crystals = OnServer("Crystals");
    client.Tap("Safe/Body/Rerolls/Free");
    client.WaitUntil([] { return Event()->IsBonusShipsPeriodActive(); });
    WaitForTheRoll();
    const std::vector<BonusShipData> drawn = BonusShipsOnServer();
    ASSERT_FALSE(drawn.empty());
    EXPECT_LE(drawn.size(), 2u);
    const Ref<UniversalEventBriefingView> view = Screen<UniversalEventBriefingView>();
    for (const BonusShipData& bonus : drawn) {
        EXPECT_TRUE(AppController::Ship()->OwnedShip(ConfigId<ShipConfig>(bonus.Ship.Id), true))
            << "only the player's own ships";
        const Ref<UniSlot> slot = view->ShipSlot(*ConfigId<ShipConfig>(bonus.Ship.Id).Load());
        ASSERT_TRUE(slot);
        EXPECT_TRUE(slot->View->HotMark->IsActiveInHierarchy()) << "the bonus ship's slot glows";
    }
    EXPECT_EQ(OnServer("Crystals"), crystals) << "the first draw is free";
    EXPECT_TRUE(play->ClickEnabled);
    EXPECT_EQ(DayLimit()->ValueLeft(), 1);

    // The next draw asks for a video, and is then free; the watched video is kept in the settings.
    EXPECT_FALSE(Shown("Safe/Body/Rerolls/Free"));
    ASSERT_TRUE(Shown("Safe/Body/Rerolls/Video"));
    EXPECT_EQ(TextOf("Safe/Body/Rerolls/Video/Plate/Text"), Localized("ue_briefing_video_left", 1, 2));
    client.Tap("Safe/Body/Rerolls/Video");
    client.WaitUntil([] { return Shown("Safe/Body/Rerolls/Free"); });
    const uint32_t mark = DayLimit()->Config()->ConfigId();
    EXPECT_TRUE(Settings::Instance()->HasTimeByConfig(mark));
    client.Tap("Safe/Body/Rerolls/Free");
    client.WaitUntil([] { return DayLimit()->ValueLeft() == 0; });
    WaitForTheRoll();
    EXPECT_FALSE(Settings::Instance()->HasTimeByConfig(mark)) << "the video is spent on the draw";
    EXPECT_EQ(OnServer("Crystals"), crystals);
    EXPECT_TRUE(Shown("Safe/Body/Rerolls/Paid")) << "further draws cost crystals";

    // Play flies the tutorial's point in the selected ship; a bonus ship pays its coins once.
    const std::vector<BonusShipData> today = BonusShipsOnServer();
    ASSERT_FALSE(today.empty());
    const Ptr<ShipConfig> bonusShip = ConfigId<ShipConfig>(today.front().Ship.Id).Load();
    client.Tap(Ref<SceneObject>(&view->ShipSlot(*bonusShip)->Node()));
    const int32_t energy = OnServer("Energy");
    std::optional<uint64_t> flight;
    client.Tap("Safe/Footer/Play");
    client.WaitUntil([] { return AppController::Gameplay()->Options().has_value(); });
    client.Run(1);
    EXPECT_EQ(OnServer("Energy"), energy - 3);
    const std::optional<GameplayOptions>& options = AppController::Gameplay()->Options();
    ASSERT_TRUE(options);
    EXPECT_EQ(options->Point->Number(), 1);
    flight = options->FlightId;
    AppController::Gameplay()->AbortGame();
    const int32_t coins = OnServer("Coins");
    const auto complete = [&] {
        bool ended = false;
        MissionResultData result{.Flight = *flight, .IsVictory = true};
        result.LocalShips = std::vector<ResourceId>{ResourceId(bonusShip->ConfigId())};
        AppController::Server()->CompleteMission(Make<GameplayCompleteHolder>(result),
                                                 {Owner::None(), [&] { ended = true; }});
        client.WaitUntil([&] { return ended; });
        client.Run(1);
    };
    complete();
    EXPECT_EQ(OnServer("Coins"), coins + 40 + 100) << "the point's 40 coins and the bonus ship's pouch";
    const std::vector<BonusShipData> after = BonusShipsOnServer();
    EXPECT_TRUE(std::ranges::any_of(after, [&](const BonusShipData& b) {
        return b.Ship.Id == bonusShip->ConfigId() && b.Used;
    })) << "the bonus ship is used up";
    EXPECT_FALSE(Event()->IsBonusShip(ConfigId<ShipConfig>(bonusShip)));
}

// A flight of the survey ends on the debriefing, as the story's do: a lost one names the point and offers to fly it
// again, which opens the point's briefing; a won one shows what it paid, and its button leads back to the missions.
TEST_F(UniversalEventScreens, AFlightLostOrWonEndsOnTheDebriefingThatLeadsBackToThePoint) {
    OpenTheBriefingOfTheFirstPoint();
    client.Tap("Safe/Body/Rerolls/Free");
    client.WaitUntil([] { return Event()->IsBonusShipsPeriodActive(); });
    WaitForTheRoll();
    const auto fly = [&](bool victory) {
        client.Tap("Safe/Footer/Play");
        const Ref<GameplayManager> gameplay = AppController::Gameplay();
        client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; });
        gameplay->DebugStopGame(victory);
        client.WaitUntil([] { return Screen<DebriefingWindow>() != nullptr; }, 30);
        client.Run(2);
    };
    fly(false);
    EXPECT_EQ(Screen<DebriefingWindow>()->Head()._title->Text(), "Defeat");
    EXPECT_EQ(Screen<DebriefingWindow>()->Head()._subTitle->Text(), "Survey Shielded start");
    client.Tap("Fly again");
    client.WaitUntil([] { return Screen<UniversalEventBriefingView>() != nullptr; });
    client.Run(1);
    EXPECT_EQ(Event()->TutorialMode()->GetPointData(1)->Stars(), 0) << "the lost flight cleared nothing";

    fly(true);
    EXPECT_EQ(Screen<DebriefingWindow>()->Head()._title->Text(), "Victory");
    EXPECT_FALSE(Screen<DebriefingWindow>()->RestartButton()->IsActiveInHierarchy());
    EXPECT_FALSE(Screen<DebriefingWindow>()->Rewards()->Slots().empty()) << "the point's coins";
    client.Tap("To the map");
    client.WaitUntil([] { return Screen<UniversalEventMissionsScreen>() != nullptr; });
}

// A draw that the server refuses, or never answers, pays nothing, keeps the watched video and leaves the screen to
// the player.
TEST_F(UniversalEventScreens, ARefusedOrUnansweredDrawSpendsNothingAndKeepsTheWatchedVideo) {
    OpenTheBriefingOfTheFirstPoint();
    client.Tap("Safe/Body/Rerolls/Free");
    client.WaitUntil([] { return Event()->IsBonusShipsPeriodActive(); });
    WaitForTheRoll();
    client.Tap("Safe/Body/Rerolls/Video");
    client.WaitUntil([] { return Shown("Safe/Body/Rerolls/Free"); });
    const uint32_t mark = DayLimit()->Config()->ConfigId();
    const std::vector<BonusShipData> before = BonusShipsOnServer();

    client.Server().Plan("RerollBonusShipsRequest", Fault::Refuse);
    client.Tap("Safe/Body/Rerolls/Free");
    client.WaitUntil([] { return !Loading(); });
    client.Run(1);
    EXPECT_TRUE(Screen<UniversalEventBriefingView>());
    EXPECT_TRUE(Settings::Instance()->HasTimeByConfig(mark)) << "the watched video is kept";
    EXPECT_EQ(DayLimit()->ValueLeft(), 1);
    EXPECT_TRUE(Event()->IsBonusShipsPeriodActive()) << "the day's ships stay";
    EXPECT_EQ(BonusShipsOnServer().size(), before.size());

    // Unanswered, the wait ends by itself; the connection then asks again, and the one draw that the server made
    // is the only one paid for, with the one watched video.
    const int32_t crystals = OnServer("Crystals");
    client.Server().Plan("RerollBonusShipsRequest", Fault::Hold);
    client.Tap("Safe/Body/Rerolls/Free");
    client.Run(0.5f);
    EXPECT_TRUE(Loading());
    client.Run(UniversalEventItemSource::ActivationWait + 1);
    EXPECT_FALSE(Loading()) << "the wait ends after 30 seconds";
    client.Server().ReleaseHeld();
    client.Run(3);
    WaitForTheRoll();
    EXPECT_TRUE(Screen<UniversalEventBriefingView>());
    EXPECT_EQ(OnServer("Crystals"), crystals);
    EXPECT_EQ(DayLimit()->ValueLeft(), 0) << "one free draw taken, not two";
    EXPECT_FALSE(Settings::Instance()->HasTimeByConfig(mark)) << "the video went on the draw that was made";
    EXPECT_TRUE(client.CanTap("Safe/Body/Rerolls/Paid")) << "the screen is the player's again";
}

// Once both tutorial points are won, the first reroll of the missions is free and brings the day's three points.
TEST_F(UniversalEventScreens, AfterTheTutorialTheFreeRerollBringsTheDaysThreeMissions) {
    const ResourceId tutorial(Event()->TypedConfig().TutorialMode.Id().Id);
    client.Server().Change(Uid(), [&](Turn& turn) {
        for (const int32_t point : {1, 2})
            ModeProgress::Complete(turn, tutorial, point, static_cast<int32_t>(MissionComplexity::Easy));
    });
    client.CheckMirror();
    client.WaitUntil([] { return Event()->FreeRerollAvailable(); });
    OpenTheMissions();
    const Ref<ButtonController> reroll = ButtonOf("Safe/Footer/Reroll");
    ASSERT_TRUE(reroll->ClickEnabled);
    EXPECT_EQ(reroll->GetState(), ButtonState::CallToAction);
    const int32_t crystals = OnServer("Crystals");
    client.Tap("Safe/Footer/Reroll");
    client.WaitUntil([] { return !Event()->IsTutorialActive(); });
    client.Run(1);
    EXPECT_EQ(OnServer("Crystals"), crystals);
    for (const char* entry : {"Safe/List/One", "Safe/List/Two", "Safe/List/Three"}) {
        EXPECT_TRUE(Shown(entry)) << entry;
        EXPECT_TRUE(ButtonOf(std::string(entry) + "/Content/Play")->ClickEnabled) << entry;
    }
    EXPECT_TRUE(Shown("Safe/Timer")) << "the day's missions count down to the next";
    EXPECT_NE(reroll->GetState(), ButtonState::CallToAction) << "the next reroll has a price";
}

// A paid reroll is asked for once, also when a second press reaches the button before the loading window covers it:
// the day's first paid reroll costs its 10 crystals, not those of the next one too.
TEST_F(UniversalEventScreens, APaidRerollIsAskedForOnceHoweverOftenItIsPressed) {
    const ResourceId tutorial(Event()->TypedConfig().TutorialMode.Id().Id);
    client.Server().Change(Uid(), [&](Turn& turn) {
        for (const int32_t point : {1, 2})
            ModeProgress::Complete(turn, tutorial, point, static_cast<int32_t>(MissionComplexity::Easy));
        Wallet::Change(turn, ResourceId(SurveyId("currencies/Crystals")), 100);
    });
    client.CheckMirror();
    client.WaitUntil([] { return Event()->FreeRerollAvailable(); });
    OpenTheMissions();
    client.Tap("Safe/Footer/Reroll");
    client.WaitUntil([] { return !Event()->IsTutorialActive() && !Loading(); });
    client.Run(1);
    const int32_t crystals = OnServer("Crystals");
    client.Tap("Safe/Footer/Reroll");
    Screen<UniversalEventMissionsScreen>()->ActionReroll();
    client.Run(0.5f);
    client.WaitUntil([] { return !Loading(); });
    client.Run(1);
    EXPECT_EQ(OnServer("Crystals"), crystals - 10);
    EXPECT_EQ(DayResets(), 1) << "one paid reroll";
}

} // namespace
} // namespace corvane

namespace corvane {
namespace {

// The survey's shop, where the pass's shop link leads: the crate free for a video once a day.
class UniversalEventShop : public UniversalEventScreensBase {
protected:
    static ConfigId<ShopItemConfig> Crate() {
        return ConfigId<ShopItemConfig>(SurveyId("shop_items/SurveyVideoCrate"));
    }
    void OpenTheShop() {
        // What opens over the play screen by itself goes first.
        CloseWindowsUntilNoneIsOpen(client, 10);
        ASSERT_TRUE(PresenterConfigExtensions::Open(
            ConfigId<AbstractPresenterConfig>(SurveyId("universal_event_presenters/SurveyShopPresenter")), true));
        client.WaitUntil([] { return Screen<UniversalEventShopView>() != nullptr; });
        client.WaitUntil([] { return Screen<UniversalEventShopView>()->ItemView(Crate()) != nullptr; });
        client.Run(1);
    }
    static bool CrateShows(std::string_view way) {
        const Ref<UniversalEventShopItemView> item = Screen<UniversalEventShopView>()->ItemView(Crate());
        const Ref<SceneObject> part = item ? item->Node().Find(Args("Ways/{0}", way)) : nullptr;
        return part && part->IsActiveInHierarchy();
    }
    static std::string CrateText(std::string_view path) {
        const Ref<UniversalEventShopItemView> item = Screen<UniversalEventShopView>()->ItemView(Crate());
        const Ref<SceneObject> part = item ? item->Node().Find(path) : nullptr;
        const Ref<Label> label = part ? part->GetComponent<Label>() : nullptr;
        return label ? label->Text() : std::string();
    }
    void TapCrate(std::string_view way) {
        const Ref<UniversalEventShopItemView> item = Screen<UniversalEventShopView>()->ItemView(Crate());
        client.Tap(Ref<SceneObject>(item->Node().Find(Args("Ways/{0}", way))));
    }
    static Ref<ILimitData> CrateLimit() {
        return Ref<ILimitData>(
            AppController::Limit()->Limit(ConfigId<LimitConfig>(SurveyId("limits/SurveyCrateVideos"))));
    }
};

TEST_F(UniversalEventShop, TheCrateAsksForAVideoIsThenFreeAndOnceTakenCountsDownToTheNextDay) {
    OpenTheShop();
    ASSERT_TRUE(CrateShows("Video"));
    EXPECT_EQ(CrateText("Ways/Video/Plate/Text"), Localized("ue_shop_video_left", 1, 1));
    EXPECT_FALSE(CrateShows("Gift"));
    TapCrate("Video");
    client.WaitUntil([] { return CrateShows("Gift"); });
    EXPECT_EQ(CrateText("Ways/Gift/Content/Text"), Localized("ue_shop_free"));

    const int32_t coins = OnServer("Coins");
    TapCrate("Gift");
    client.WaitUntil([] { return CrateShows("Time"); });
    client.Run(1);
    EXPECT_EQ(OnServer("Coins"), coins + 100) << "the crate's coins";
    // The rewards show the coins as coins: no card comes face down for them.
    EXPECT_TRUE(World::Current().FindComponents<CardRewardView>().empty());
    EXPECT_FALSE(Hands::Sees(Localized("rewards_cards_title")));
    EXPECT_TRUE(Hands::Sees(Localized("currency_coins_title"))) << "the coins' name under their picture";
    EXPECT_EQ(CrateLimit()->ValueLeft(), 0);
    EXPECT_NE(CrateText("Ways/Time")
                  .find(CommonUtility::FormatTimeSpan(
                      CrateLimit()->ExpireDate() - AppController::Time()->SystemTimeUTC(), 2, true, " ")),
              std::string::npos)
        << "the time to the next free crate";
}

// The supply's scores are collected once, also when a second press reaches collect before the loading window covers
// it: a second request would ask the server for scores that are no longer there.
TEST_F(UniversalEventShop, TheSupplyIsCollectedOnceHoweverOftenCollectIsPressed) {
    OpenTheShop();
    const auto asked = [&] {
        const Faults::Tally tally = client.Server().FaultTally();
        const auto found = tally.Seen.find("GetDailyRewardGeneratorRewardRequest");
        return found == tally.Seen.end() ? 0 : found->second;
    };
    const int before = asked();
    const Ref<SceneObject> collect = Hands::FindControl("Content/Collect");
    ASSERT_TRUE(collect && collect->IsActiveInHierarchy());
    client.Tap(collect);
    collect->GetComponentInParent<DailyRewardGeneratorShopItem>()->ActionClick();
    client.Run(0.5f);
    client.WaitUntil([] { return !Loading(); });
    client.Run(2);
    EXPECT_EQ(asked(), before + 1);
    EXPECT_FALSE(ServerErrorWindow::Top()) << "nothing asked twice";
}

// A take that the server refuses pays nothing and keeps the watched video for the next try.
TEST_F(UniversalEventShop, ARefusedTakeKeepsTheWatchedVideoAndTheScreen) {
    OpenTheShop();
    TapCrate("Video");
    client.WaitUntil([] { return CrateShows("Gift"); });
    const uint32_t mark = CrateLimit()->Config()->ConfigId();
    ASSERT_TRUE(Settings::Instance()->HasTimeByConfig(mark));
    const int32_t coins = OnServer("Coins");
    client.Server().Plan("BuyRequest", Fault::Refuse);
    TapCrate("Gift");
    client.WaitUntil([] { return !Loading(); });
    client.Run(1);
    EXPECT_TRUE(Screen<UniversalEventShopView>());
    EXPECT_EQ(OnServer("Coins"), coins);
    EXPECT_TRUE(Settings::Instance()->HasTimeByConfig(mark)) << "the video is not lost";
    EXPECT_TRUE(CrateShows("Gift")) << "and the crate can be taken again";
    TapCrate("Gift");
    client.WaitUntil([] { return CrateShows("Time"); });
    EXPECT_EQ(OnServer("Coins"), coins + 100) << "paid once";
    EXPECT_FALSE(Settings::Instance()->HasTimeByConfig(mark));
}

} // namespace
} // namespace corvane

namespace corvane {
namespace {

// The rules popup's line follows the survey's stage, and the banner shown to a player for whom the survey is open
// leads on.
class UniversalEventRulesAndBanner : public UniversalEventScreensBase {};

TEST_F(UniversalEventRulesAndBanner, TheRulesTellTheStagesEndAndTheBannerLeadsOn) {
    CloseWindowsUntilNoneIsOpen(client, 10);
    ASSERT_TRUE(PresenterConfigExtensions::Open(
        ConfigId<AbstractPresenterConfig>(SurveyId("universal_event_presenters/SurveyRulesPresenter")), false));
    client.Run(1);
    ASSERT_TRUE(Hands::Sees(Localized("ue_rules_ends")));
    const std::string left =
        CommonUtility::FormatTimeSpan(DeepSurvey()->EndTime() - AppController::Time()->SystemTimeUTC(), 2, true, " ");
    EXPECT_TRUE(Hands::Sees(left)) << left;
    CloseOpenWindows(client);

    const Ptr<AbstractGameEventPresenterConfig> banner =
        ConfigId<AbstractGameEventPresenterConfig>(SurveyId("universal_event_presenters/SurveyBanner")).Load();
    ASSERT_TRUE(banner);
    AppController::View()->OpenWindow<IGameEventBannerView>(
        banner->BannerPrefab.Id(), Ptr<IWindowPresenter<IGameEventBannerView>>(banner->MakePresenter(DeepSurvey())),
        false);
    client.Run(1);
    ASSERT_TRUE(client.CanTap("Controls/Goto"));
    EXPECT_FALSE(Hands::Sees(Localized("ue_banner_unavailable")));
    EXPECT_TRUE(Hands::Sees(Localized("ue_banner_continue"))) << "no gift is configured";
    client.Tap("Controls/Goto");
    client.WaitUntil([] { return DeepSurvey()->Status() == GameEventStatus::Active; });
    client.WaitUntil([] { return Screen<BattlePassScreen>() != nullptr; });
    client.Run(1);
}

} // namespace
} // namespace corvane

namespace corvane {
namespace {

// The ways to the survey's screens by taps, and the waits of the survey's switch, which the server does not answer
// when it refuses it.
class UniversalEventWays : public UniversalEventScreensBase {
protected:
    void OpenThePass() {
        OpenTheMap();
        client.Tap("Survey/Button");
        client.WaitUntil([] { return Screen<BattlePassScreen>() != nullptr; });
        client.Run(1);
    }
};

TEST_F(UniversalEventWays, TheSurveysPassLeadsToItsRulesAndItsShop) {
    OpenThePass();
    client.Tap("Safe/Info/Rules");
    client.WaitUntil([] { return Hands::Sees(Localized("ue_rules_ends")); });
    client.Run(1); // The popup opens before the back key reaches it.
    client.Back();
    client.WaitUntil([] { return !Hands::Sees(Localized("ue_rules_ends")); });
    client.Run(0.5f);
    client.Tap("Safe/Footer/Shop");
    client.WaitUntil([] { return Screen<UniversalEventShopView>() != nullptr; });
}

// The survey's pass runs over a path of its own: the survey's title over it, and beside its start the picture of the
// ship that a tap on it shows, not the spring pass's.
TEST_F(UniversalEventWays, TheSurveysPathShowsItsOwnTitleAndShip) {
    OpenThePass();
    const Ref<BattlePassScreen> pass = Screen<BattlePassScreen>();
    ASSERT_TRUE(pass && pass->SubScene());
    const SceneObject& path = pass->SubScene()->Node();
    EXPECT_EQ(path.Find("Map/Path/Title")->GetComponentInChildren<Label>()->Text(), "Deep Survey");
    const Ptr<BattlePassConfig> config = ConfigId<BattlePassConfig>(SurveyId("battle_passes/SurveyBattlePass")).Load();
    ASSERT_TRUE(config);
    const Ptr<ShipConfig> ship = config->MainShip.Load();
    ASSERT_TRUE(ship);
    const Ref<SceneObject> picture = path.Find("Map/Path/Ship/Picture");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetComponentInChildren<Image>()->Sprite(), ship->Icon.Config()) << ship->ShortName();
}

// The survey's pass sells no premium track: the wall's button before it says so, and opens nothing.
TEST_F(UniversalEventWays, TheWallsButtonSaysThatNoPremiumTrackIsOnSale) {
    OpenThePass();
    const Ref<BattlePassScreen> pass = Screen<BattlePassScreen>();
    ASSERT_TRUE(pass && pass->SubScene());
    const Ref<SceneObject> get = pass->SubScene()->Node().Find("Map/Path/Wall/Get");
    ASSERT_TRUE(get);
    // The wall stands up the path, under the header: the player drags the path down to it first.
    for (int drags = 0; drags < 6 && !Screen::Area().Contains(Hands::PointOf(get)); ++drags) {
        client.DragAt(Hands::PointOf(pass->Node().Find("Safe/Middle")), {0, -300});
        client.Run(1);
    }
    ASSERT_TRUE(Screen::Area().Contains(Hands::PointOf(get)));
    EXPECT_FALSE(Hands::Sees(Localized("pass_not_on_sale")));
    client.Tap(get);
    client.Run(1);
    EXPECT_TRUE(Hands::Sees(Localized("pass_not_on_sale")));
    EXPECT_EQ(Screen<BattlePassScreen>(), pass) << "nothing opened over the pass";
}

// The story map's button: a refused switch is never announced, so the wait ends after 30 seconds with the map
// usable, and a switch that comes later opens nothing.
TEST_F(UniversalEventWays, ARefusedSwitchFromTheMapEndsItsWaitAfterThirtySecondsAndOpensNothing) {
    OpenTheMap();
    client.Server().Plan("ActivateSyncGameEventRequest", Fault::Refuse);
    client.Tap("Survey/Button");
    client.Run(1);
    EXPECT_TRUE(Loading());
    EXPECT_EQ(DeepSurvey()->Status(), GameEventStatus::CanActivate) << "refused";
    client.Run(UniversalEventItemSource::ActivationWait - 3);
    EXPECT_TRUE(Loading());
    client.Run(3);
    EXPECT_FALSE(Loading()) << "the wait is over";
    DeepSurvey()->Activate(); // Granted this time, after the wait.
    client.WaitUntil([] { return DeepSurvey()->Status() == GameEventStatus::Active; });
    client.Run(2);
    EXPECT_TRUE(Screen<StoryMapWindow>()) << "the late switch opens nothing";
    client.Tap("Survey/Button");
    client.WaitUntil([] { return Screen<BattlePassScreen>() != nullptr; });
}

// The banner's way on, in the events list and as a window: the same wait.
TEST_F(UniversalEventWays, ARefusedSwitchFromTheBannerEndsItsWaitAfterThirtySecondsAndOpensNothing) {
    CloseWindowsUntilNoneIsOpen(client, 10);
    const Ptr<AbstractGameEventPresenterConfig> banner =
        ConfigId<AbstractGameEventPresenterConfig>(SurveyId("universal_event_presenters/SurveyBanner")).Load();
    ASSERT_TRUE(banner);
    AppController::View()->OpenWindow<IGameEventBannerView>(
        banner->BannerPrefab.Id(), Ptr<IWindowPresenter<IGameEventBannerView>>(banner->MakePresenter(DeepSurvey())),
        false);
    client.Run(1);
    client.Server().Plan("ActivateSyncGameEventRequest", Fault::Refuse);
    client.Tap("Controls/Goto");
    client.Run(1);
    EXPECT_TRUE(Loading());
    client.Run(UniversalEventItemSource::ActivationWait);
    EXPECT_FALSE(Loading()) << "the wait is over";
    DeepSurvey()->Activate();
    client.WaitUntil([] { return DeepSurvey()->Status() == GameEventStatus::Active; });
    client.Run(2);
    EXPECT_FALSE(Screen<BattlePassScreen>()) << "the late switch opens nothing";
    EXPECT_TRUE(client.CanTap("Controls/Goto")) << "the banner is the player's again";
}

} // namespace
} // namespace corvane

namespace corvane {
namespace {

// The shop's supply crate holds one box of one loot: its info lists the loot's goods with their weights' shares, in
// whole percents. A loot whose weights sum to nothing shows 0 for every share.
class UniversalEventDropRates : public UniversalEventScreensBase {
protected:
    void OpenTheCratesRates() {
        OpenTheMap();
        client.Tap("Survey/Button");
        client.WaitUntil([] { return Screen<BattlePassScreen>() != nullptr; });
        client.Run(1);
        client.Tap("Safe/Footer/Shop");
        const auto crate = ConfigId<ShopItemConfig>(SurveyId("shop_items/SurveySupplyCrate"));
        client.WaitUntil([&] {
            const Ref<UniversalEventShopView> shop = Screen<UniversalEventShopView>();
            return shop && shop->ItemView(crate);
        });
        client.Run(1);
        client.Tap(Ref<SceneObject>(Screen<UniversalEventShopView>()->ItemView(crate)->Node().Find("Info")));
        client.WaitUntil([] { return !Shares().empty(); });
        client.Run(0.5f);
    }

    // The shares that the open popup reads, row by row.
    static std::vector<std::string> Shares() {
        std::vector<std::string> shares;
        for (const Ref<CardDropRatesView>& popup : World::Current().FindComponents<CardDropRatesView>())
            if (popup->Node().IsActiveInHierarchy())
                for (const Ref<DropRatesItem>& row : popup->Node().GetComponentsInChildren<DropRatesItem>())
                    if (row->Node().IsActiveInHierarchy())
                        shares.push_back(row->RateText()->Text());
        return shares;
    }
};

TEST_F(UniversalEventDropRates, TheCratesInfoListsItsGoodsWithTheirShares) {
    OpenTheCratesRates();
    EXPECT_EQ(Shares(), (std::vector<std::string>{"60%", "20%", "20%"}));
    EXPECT_TRUE(Hands::Sees(Localized("reward_survey_supply_crate_desc")));
}

class UniversalEventWeightlessDropRates : public UniversalEventDropRates {
protected:
    static const SampleVariant& Weightless() {
        static const SampleVariant game = [] {
            const std::string weighted =
                "      - {RewardObject: CoinPouch, ChanceOrWeight: 3, Condition: {ForceResultValue: true}}\n"
                "      - {RewardObject: CrystalHandful, ChanceOrWeight: 1, Condition: {ForceResultValue: true}}\n"
                "      - {RewardObject: EnergyBoost, ChanceOrWeight: 1, Condition: {ForceResultValue: true}}\n";
            const std::string rewards = Files::ReadText(SourceRoot() / "assets/configs/rewards.yaml");
            EXPECT_TRUE(Text::Contains(rewards, weighted));
            return SampleVariant(
                {{"configs/rewards.yaml",
                  Text::Replace(rewards, weighted,
                                Text::Replace(Text::Replace(weighted, "ChanceOrWeight: 3", "ChanceOrWeight: 0"),
                                              "ChanceOrWeight: 1", "ChanceOrWeight: 0"))}});
        }();
        return game;
    }

    UniversalEventWeightlessDropRates() {
        client.Options.Package = client.ServerSetup.Package = Weightless().Package();
    }
};

TEST_F(UniversalEventWeightlessDropRates, ALootWhoseWeightsSumToNothingShowsNothingForEveryShare) {
    OpenTheCratesRates();
    EXPECT_EQ(Shares(), (std::vector<std::string>{"0%", "0%", "0%"}));
}

} // namespace
} // namespace corvane

namespace corvane {
namespace {

// While the spring season runs, its pass is the one in play: the survey's button stays dim, and a tap on it says that
// the survey is not open yet instead of doing nothing.
class UniversalEventInSpring : public UniversalEventScreensBase {
protected:
    void SetUp() override {
        client.Clock.Set(DateTime(2027, 1, 6, 9, 0, 0, DateTimeKind::Utc));
        client.Boot();
        client.Run(1);
    }
};

TEST_F(UniversalEventInSpring, TheMapsButtonSaysTheSurveyIsNotOpenAndStaysOnTheMap) {
    const Ptr<BattlePassConfig> pass = AppContainerHolder::Get<IBattlePassManager>()->ActiveBattlePassConfig().Load();
    ASSERT_TRUE(pass);
    ASSERT_NE(pass->ConfigId(), SurveyId("battle_passes/SurveyBattlePass")) << "the spring pass runs";
    OpenTheMap();
    ASSERT_TRUE(Shown("Safe/Footer/Survey/Button"));
    EXPECT_TRUE(Shown("Safe/Footer/Survey/Button/Dim"));
    // The dim button counts down to the end of the spring season, 25 January 2027 at midnight, when the survey's week
    // begins: from 9:00 on 6 January that is 18 days and 15 hours, less the moments the map took to open.
    EXPECT_TRUE(Shown("Safe/Footer/Survey/Timer"));
    EXPECT_EQ(TextOf("Safe/Footer/Survey/Timer/Text"), "18d 14h");
    EXPECT_FALSE(Hands::Sees(Localized("ue_banner_unavailable")));

    client.Tap("Survey/Button");
    client.Run(1);
    EXPECT_TRUE(Hands::Sees(Localized("ue_banner_unavailable")));
    EXPECT_FALSE(Loading());
    EXPECT_TRUE(Screen<StoryMapWindow>());
    EXPECT_EQ(DeepSurvey()->Status(), GameEventStatus::Inactive) << "the survey waits for its week";
}

// The survey's week ends on the open map, and the spring season comes back. The map's button keeps the survey's pass
// that it opened with: it stands without a timer, and a tap says that the survey is over instead of doing nothing.
// The map opened again follows the spring pass: dim, and counting down to the new season's end, when the next survey
// begins. The pass starts its new season from nothing.
TEST(UniversalEventWeekEnd, TheMapsButtonFollowsTheSpringSeasonThatComesBack) {
    ClientDriver client;
    client.Clock.Set(DateTime(2030, 7, 14, 23, 59, 0, DateTimeKind::Utc));
    client.Boot();
    client.Run(1);
    const Ref<IBattlePassManager> passes = AppContainerHolder::Get<IBattlePassManager>();
    ASSERT_TRUE(passes->ActiveBattlePassConfig().Load());
    ASSERT_EQ(passes->ActiveBattlePassConfig().Load()->ConfigId(), SurveyId("battle_passes/SurveyBattlePass"));
    const auto openTheMap = [&] {
        CloseWindowsUntilItCanTap(client, "PLAY");
        client.Tap("PLAY");
        client.WaitUntil([] { return AppController::Window()->CurrentScreen().As<StoryMapWindow>() != nullptr; });
        client.Run(1);
    };
    const auto shown = [](std::string_view path) {
        const Ref<SceneObject> part = AppController::Window()->CurrentScreen()->Node().Find(path);
        return part && part->IsActiveInHierarchy();
    };
    const auto timer = [] {
        const Ref<SceneObject> part =
            AppController::Window()->CurrentScreen()->Node().Find("Safe/Footer/Survey/Timer/Text");
        return part ? part->GetComponent<Label>()->Text() : std::string();
    };
    openTheMap();
    ASSERT_TRUE(shown("Safe/Footer/Survey/Lit"));
    EXPECT_THAT(timer(), testing::MatchesRegex("5[0-9]s")) << "the last minute of the survey's week";

    client.Clock.Set(DateTime(2030, 7, 15, 0, 0, 30, DateTimeKind::Utc));
    client.Run(2);
    ASSERT_TRUE(passes->ActiveBattlePassConfig().Load());
    EXPECT_EQ(passes->ActiveBattlePassConfig().Load()->ConfigId(), SurveyId("battle_passes/SpringBattlePass"));
    ASSERT_TRUE(shown("Safe/Footer/Survey/Button"));
    EXPECT_FALSE(shown("Safe/Footer/Survey/Timer"));
    client.Tap("Survey/Button");
    client.Run(1);
    EXPECT_TRUE(Hands::Sees(Localized("events_ended")));
    EXPECT_TRUE(AppController::Window()->CurrentScreen().As<StoryMapWindow>());

    client.Back();
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().As<StoryMapWindow>() == nullptr; });
    client.Run(1);
    openTheMap();
    ASSERT_TRUE(shown("Safe/Footer/Survey/Button"));
    EXPECT_TRUE(shown("Safe/Footer/Survey/Button/Dim"));
    EXPECT_FALSE(shown("Safe/Footer/Survey/Lit"));
    EXPECT_EQ(timer(), "20d 23h") << "to the spring season's end on 5 August";
    const Ptr<BattlePassData> spring = passes->ActiveBattlePassData();
    ASSERT_TRUE(spring);
    EXPECT_EQ(spring->Score(), 0);
}

} // namespace
} // namespace corvane
