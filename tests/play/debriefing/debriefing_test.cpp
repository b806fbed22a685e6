/*
 * Plays the debriefing shown after a battle on a booted client with its local server, and checks
 * its texts, rewards, counters and buttons. The window is reached in two ways: by flying a story
 * point until the server has answered, or by filling in a mission result and opening the presenter
 * with it. The rewards row is also spawned alone, without a battle. The reward checks turn on one
 * rule: coins already counted as the player's are held back from the display until their icons
 * land, and each exit from that state must give them back once.
 */
#include "engine/animation/animation_player.h"
#include "engine/audio/audio_source.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/data/gameplay_complete_holder.h"
#include "game/ground/connection/data/model/progress_records.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/ui_root.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/gameplay_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/items/cards/card_configs.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/missions/mission_result.h"
#include "game/model/modes/briefing_window_data.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/universal_event/universal_event_mode_data.h"
#include "game/model/social/i_info_manager.h"
#include "game/model/social/user_info.h"
#include "game/presentation/kit/rewards/card_reward_view.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/slots/uni_slot_view.h"
#include "game/presentation/kit/widgets/currency/currency_item.h"
#include "game/presentation/scenes/game_scene.h"
#include "game/presentation/screens/coop/add_friend_content.h"
#include "game/presentation/screens/debriefing/debriefing_presenter.h"
#include "game/presentation/screens/debriefing/debriefing_screen.h"
#include "game/presentation/screens/debriefing/rewards_content.h"
#include "local_server/faults.h"
#include "local_server/modes/mode_progress.h"
#include "support/client/client_driver.h"
#include "support/client/raw_player.h"
#include "support/client/story_progress.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

class Debriefing : public testing::Test, public Object {
protected:
    Debriefing() {
        // The account's shape has to be set before Boot. With point 1 completed, point 2 can be
        // flown and its first victory is still to be won, which is where the star among the
        // victory's rewards comes from.
        client.ServerSetup.ShapeNewAccount = [](ServerData& model) { CompletedUpTo(model, 1, ClientDriver::Epoch); };
        client.Boot();
    }

    // Flies the story point at Easy and ends the battle as a development aid ends it; back in the lobby once the
    // server has answered.
    void Fly(int32_t point, bool victory) {
        // Empty means no answer yet, while false means a refused start, so the wait ends on either
        // and the assertion tells them apart. The callback writes to this local by reference, so
        // the function has to wait for it before going on.
        std::optional<bool> started;
        AppController::Mode()->StartMission(
            {.Mode = ConfigId<ModeConfig>(StoryId().Id), .Point = point, .Complexity = MissionComplexity::Easy},
            std::nullopt, {this, [&](bool ok, uint64_t) { started = ok; }});
        client.WaitUntil([&] { return started.has_value(); });
        // A failed ASSERT here returns from Fly alone: the calling test carries on with its next
        // line.
        ASSERT_TRUE(*started);
        const Ref<GameplayManager> gameplay = AppController::Gameplay();
        // The battle's data may still be missing after the start is accepted, so it is checked
        // before its state. The battle is stopped only once it has really started.
        client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; });
        gameplay->DebugStopGame(victory);
        client.WaitUntil([] { return Screen() != nullptr; }, 30);
    }

    // Null while there is no window manager, no current screen, or a current screen of another
    // type. The waits use it both ways: non-null for "the debriefing has opened" and null for "it
    // has been left".
    static Ref<DebriefingWindow> Screen() {
        const Ref<IWindowManager> windows = AppController::Window();
        const Ref<ScreenBehaviour> screen = windows ? windows->CurrentScreen() : nullptr;
        return Ref<DebriefingWindow>(dynamic_cast<DebriefingWindow*>(screen.Get()));
    }
    // The popup lies over the debriefing, which stays the current screen, so it is looked for
    // among all opened windows.
    static Ref<CommonRewardsPopup> Popup() {
        for (const Ref<WindowBehaviour>& window : AppController::Window().As<WindowManager>()->OpenedWindows())
            if (const auto popup = Ref<CommonRewardsPopup>(dynamic_cast<CommonRewardsPopup*>(window.Get())))
                return popup;
        return nullptr;
    }
    // 0 is a slot still hidden and 1 a slot fully shown; a value above 0 counts as the start of
    // its reveal.
    static float Alpha(const Ref<UniSlot>& slot) { return slot->View->CanvasGroupAlpha(); }
    // Reads the number on display, which can lag behind the player's real amount. The path is
    // resolved below the debriefing's node, so the debriefing must be open and the counter must
    // exist there.
    static int32_t Shown(std::string_view counter) {
        return Screen()->Node().Find(counter)->GetComponent<UICurrencyItem>()->Value();
    }

    // Googletest builds a new fixture for each test, so each one boots a client of its own and no
    // window, reward or planned fault carries over.
    ClientDriver client;
};

TEST_F(Debriefing, AVictoryShowsTheCardsThenRevealsTheRewardsByRankAndCountsCoinsAsTheyLand) {
    Fly(2, true);
    const Ref<DebriefingWindow> screen = Screen();
    EXPECT_EQ(screen->Head()._title->Text(), "Victory");
    EXPECT_TRUE(screen->Node().Find("Safe/Middle/Header/Emblems/Victory")->IsActiveInHierarchy());
    EXPECT_FALSE(screen->Node().Find("Safe/Middle/Header/Emblems/Defeat")->IsActiveInHierarchy());
    EXPECT_FALSE(screen->RestartButton()->IsActiveInHierarchy()) << "no restart after a victory";
    EXPECT_TRUE(Hands::Sees("Sector 2")) << "the point's title in the subtitle";

    // The card won comes first, in the popup over the screen; nothing of the screen is revealed meanwhile.
    const std::vector<Ref<UniSlot>> slots = screen->Rewards()->Slots();
    // Fatal, because the timing checks below expect one slot for each half-second.
    ASSERT_EQ(slots.size(), 4u) << "the coins, the shield booster, the card and the first victory's star";
    // Slots are ordered by rank, so the star and the coins are found by the type of their reward
    // and not by a fixed index.
    const auto star =
        std::ranges::find_if(slots, [](const Ref<UniSlot>& slot) { return slot->Data().Is<RewardResultStar>(); });
    ASSERT_NE(star, slots.end());
    EXPECT_EQ((*star)->Data().As<RewardResultStar>()->Chapter,
              AppController::Mode()->Mode(ConfigId<ModeConfig>(StoryId().Id))->GetPointData(2)->Chapter());
    const Ref<CommonRewardsPopup> popup = Popup();
    ASSERT_TRUE(popup);
    const Ref<CardRewardView> cards = popup->Node().GetComponentInChildren<CardRewardView>();
    ASSERT_TRUE(cards);
    ASSERT_EQ(cards->Slots().size(), 1u);
    EXPECT_TRUE(cards->Slots()[0]->Data().Is<RewardResultItem>());
    // Two seconds are longer than the whole run of reveals, 1.5 seconds from the first slot to the
    // fourth, so a header that did not wait for the popup would show up as a slot with some alpha.
    client.Run(2);
    for (const Ref<UniSlot>& slot : slots)
        EXPECT_EQ(Alpha(slot), 0) << "the header waits for the card popup";

    // The coins stay held back on the counter until they fly.
    const auto coinSlot =
        std::ranges::find_if(slots, [](const Ref<UniSlot>& slot) { return slot->Data().Is<RewardResultCurrency>(); });
    ASSERT_NE(coinSlot, slots.end());
    const Ptr<RewardResultCurrency> coins = (*coinSlot)->Data().As<RewardResultCurrency>();
    // This amount already includes the reward. With 540 here and 40 won, the counter has to start
    // at 500 and end at 540.
    const int32_t server = AppController::Currency()->Count(coins->Config);
    EXPECT_EQ(Shown("Safe/Top/Coins"), server - coins->Value);

    // A tap finishes the cards, the next one leaves the popup.
    EXPECT_TRUE(cards->Finished());
    // The two seconds run above were enough for the cards to finish, so this one tap already
    // closes the popup.
    client.Tap(Ref<SceneObject>(popup->Node().Find("Tap")));
    client.WaitUntil([] { return !Popup(); });

    // The header's clip, then the slots by rank, half a second apart.
    const Ref<AnimationPlayer> header = screen->Head()._animation;
    client.WaitUntil([&] { return !header->IsPlaying(); });
    // The zero point for the reveal times: they are measured from the end of the header's clip,
    // not from the tap.
    const double clipEnd = Time::PreciseNow();
    // -1 marks a slot not yet seen. 0 would not do, since the first slot is expected right at the
    // clip's end.
    std::vector<double> revealed(slots.size(), -1);
    // The condition also does the recording: each poll stamps the slots that have just become
    // visible, and the wait ends once every slot has a time. A stamp can be late by one poll,
    // which the tolerance below has to cover.
    client.WaitUntil([&] {
        for (size_t i = 0; i < slots.size(); ++i)
            if (revealed[i] < 0 && Alpha(slots[i]) > 0)
                revealed[i] = Time::PreciseNow() - clipEnd;
        return std::ranges::none_of(revealed, [](double at) { return at < 0; });
    });
    // For four slots the expected times are 0, 0.5, 1.0 and 1.5 seconds, each within 0.1.
    for (size_t i = 0; i < slots.size(); ++i)
        EXPECT_NEAR(revealed[i], 0.5 * static_cast<double>(i), 0.1) << "slot " << i;
    // Equal ranks may stand side by side; only a rise in rank from one slot to the next fails.
    for (size_t i = 1; i < slots.size(); ++i)
        EXPECT_GE(slots[i - 1]->SlotItemData()->Rank, slots[i]->SlotItemData()->Rank) << "highest rank first";

    // The counter reaches the server's amount only as the icons land.
    client.WaitUntil([&] { return Shown("Safe/Top/Coins") == server; }, 10);
    EXPECT_EQ((*coinSlot)->View->CountText()->Text(), std::to_string(coins->Value));

    client.Tap("To the map");
    client.WaitUntil([] { return !Screen(); });
    // Same amount as before the icons flew: their landing changes the display only and must not
    // pay the coins a second time.
    EXPECT_EQ(AppController::Currency()->Count(coins->Config), server);
}

// The battle's end is sent as the client leaves it; the lobby that follows holds its debriefing until the server has
// answered, however long that takes, and opens it then.
TEST_F(Debriefing, TheLobbyAfterABattleWaitsForTheServersAnswerAndThenOpensTheDebriefing) {
    // Planned before the battle starts, since the request goes out as soon as the client leaves
    // it. The steps of Fly are repeated here without its last wait, which could not end while the
    // answer is held.
    client.Server().Plan("CompleteMissionRequest", Fault::Hold);
    std::optional<bool> started;
    AppController::Mode()->StartMission(
        {.Mode = ConfigId<ModeConfig>(StoryId().Id), .Point = 2, .Complexity = MissionComplexity::Easy}, std::nullopt,
        {this, [&](bool ok, uint64_t) { started = ok; }});
    client.WaitUntil([&] { return started.has_value(); });
    ASSERT_TRUE(*started);
    const Ref<GameplayManager> gameplay = AppController::Gameplay();
    client.WaitUntil([&] { return gameplay->Data() && gameplay->Data()->State == GameplayState::Started; });
    gameplay->DebugStopGame(true);
    // The battle's scene being gone shows that the client has left the battle. The five seconds
    // after it are then spent waiting for the answer, so a debriefing opened too early would be
    // seen.
    client.WaitUntil([] { return World::Current().FindComponents<GameScene>().empty(); }, 30);
    client.Run(5);
    EXPECT_FALSE(Screen()) << "no debriefing before the answer";
    client.Server().ReleaseHeld();
    client.WaitUntil([] { return Screen() != nullptr; }, 30);
    EXPECT_EQ(Screen()->Head()._title->Text(), "Victory");
}

TEST_F(Debriefing, AfterASoloDefeatRestartOpensTheSamePointsBriefing) {
    Fly(2, false);
    const Ref<DebriefingWindow> screen = Screen();
    EXPECT_EQ(screen->Head()._title->Text(), "Defeat");
    EXPECT_FALSE(Popup()) << "a defeat wins no cards";
    EXPECT_TRUE(screen->Rewards()->Slots().empty());
    ASSERT_TRUE(screen->RestartButton()->IsActiveInHierarchy());
    client.Tap("Fly again");
    // Gives null until the current screen carries a briefing's data, so it can be polled while the
    // debriefing is still closing.
    const auto briefing = [] {
        const Ref<ScreenBehaviour> current = AppController::Window()->CurrentScreen();
        return current && current->WindowData() ? current->WindowData().As<BriefingWindowData>() : nullptr;
    };
    client.WaitUntil([&] { return briefing() != nullptr; });
    ASSERT_TRUE(briefing()->PointData);
    EXPECT_EQ(briefing()->PointData->Number(), 2) << "the point that was lost";
}

// The back key leaves the debriefing, as its back arrow does.
TEST_F(Debriefing, TheBackKeyLeavesAsTheArrowDoes) {
    Fly(2, false);
    ASSERT_TRUE(Screen());
    client.Back();
    // Both halves matter: the debriefing must be gone and another screen must have taken its
    // place, so a key that left the player with no screen at all would fail.
    client.WaitUntil([] { return !Screen() && AppController::Window()->CurrentScreen(); }, 10);
}

// A point of the universal event names its complexity modifier in the subtitle: the event's tutorial points fly with
// a shield at the start and with an overcharge.
TEST_F(Debriefing, AUniversalEventPointNamesItsModifierInTheSubtitle) {
    const Ref<UniversalEventModeData> event =
        AppController::Mode()->ModeAs<UniversalEventModeData>(ModeGameplayType::Universal);
    ASSERT_TRUE(event && event->TutorialMode());
    // Both rounds use the same client, so each must close its debriefing at the end; otherwise the
    // next round's wait would be met by the old window and read the old subtitle.
    for (const auto& [number, subtitle] :
         std::vector<std::pair<int32_t, std::string>>{{1, "Survey Shielded start"}, {2, "Survey Overcharge"}}) {
        SCOPED_TRACE(number);
        auto result = Make<MissionResult>(1);
        result->SetPoint(event->TutorialMode()->GetPointData(number));
        result->SetIsVictory(true);
        result->SetMaster(true);
        result->SetComplexity(MissionComplexity::Easy);
        auto complete = Make<GameplayCompleteHolder>(MissionResultData{.Flight = 1, .IsVictory = true});
        complete->SetMission(result);
        // As the lobby opens it after a flight: the mode's presenter with the finished flight.
        const ConfigId<AbstractPresenterConfig> presenter(ConfigUtils::IdOf("debriefing_presenters/LegacyDebriefing"));
        ASSERT_TRUE(PresenterConfigExtensions::Load(presenter)->Open(
            DebriefingPresenter::ParametersFor(presenter, complete), false));
        client.WaitUntil([] { return Screen() != nullptr; });
        // Gives the opened screen half a second to settle before its subtitle is read and its
        // button tapped.
        client.Run(0.5f);
        EXPECT_EQ(Screen()->Head()._subTitle->Text(), subtitle);
        client.Tap("To the map");
        client.WaitUntil([] { return !Screen(); });
    }
}

// After a battle together the partner's card shows who flew beside the player, with the ship, and asks them to be
// friends; after a battle alone there is no card.
TEST_F(Debriefing, APartnersCardShowsTheWingmanAndSendsAFriendRequest) {
    RawPlayer partner(client.Server().Port(), "secret-of-the-wingman");
    partner.SignIn();
    const PlayerId uid(partner.Uid());
    const Ptr<IUserInfo> wingman = AppController::Info()->User(uid);
    // The nickname is compared with the card's text further down, so the partner's profile has to
    // be loaded first.
    client.WaitUntil([&] { return wingman->Loaded(); });
    const ConfigId<AbstractPresenterConfig> presenter(ConfigUtils::IdOf("debriefing_presenters/LegacyDebriefing"));
    // Opens a debriefing for a won battle with the given partner, or with none when null. Ship and
    // drones are set in both cases, so the card's absence after a solo battle can only follow from
    // the missing user info.
    const auto open = [&](Ptr<IUserInfo> remote) {
        auto result = Make<MissionResult>(1);
        result->SetPoint(
            AppController::Mode()->Mode(MechanicConfig::Instance()->StoryModeConfig.Id())->GetPointData(1));
        result->SetIsVictory(true);
        result->SetMaster(true);
        result->SetComplexity(MissionComplexity::Easy);
        result->SetRemoteUserInfo(std::move(remote));
        result->SetRemoteShip(AppController::Ship()->PlayerShip());
        // The partner's drone flew on the left.
        ShipSlots drones;
        drones.Set(1, ShipSlotData{ConfigId<ShipConfig>(ConfigUtils::IdOf("ships/WaspHull")), 3, Rank::C});
        result->SetRemoteSlots(drones);
        auto complete = Make<GameplayCompleteHolder>(MissionResultData{.Flight = 1, .IsVictory = true});
        complete->SetMission(result);
        ASSERT_TRUE(PresenterConfigExtensions::Load(presenter)->Open(
            DebriefingPresenter::ParametersFor(presenter, complete), false));
        client.WaitUntil([] { return Screen() != nullptr; });
        client.Run(1);
    };

    open(nullptr);
    EXPECT_FALSE(Screen()->Node().Find("Safe/Middle/Companion")->IsActive());
    client.Tap("To the map");
    client.WaitUntil([] { return !Screen(); });

    open(wingman);
    // Looked up again because this is a newly opened debriefing; nodes of the one closed above
    // must not be reused.
    const Ref<SceneObject> group = Screen()->Node().Find("Safe/Middle/Companion");
    ASSERT_TRUE(group->IsActive());
    const Ref<AddFriendContent> card = group->GetComponentInChildren<AddFriendContent>();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->Uid(), uid);
    EXPECT_TRUE(client.Sees(wingman->Nickname()));
    const Ref<UniSlot> ship = card->Node().Find("Fleet/Ship")->GetComponent<UniSlot>();
    // The result was given the player's own ship as the partner's, so the card is expected to hold
    // that very object.
    EXPECT_EQ(ship->Data(), Ptr<Object>(AppController::Ship()->PlayerShip()));
    EXPECT_TRUE(card->Node().Find("Fleet/Left")->IsActive()) << "the partner's drone";
    EXPECT_FALSE(card->Node().Find("Fleet/LeftEmpty")->IsActive());
    EXPECT_FALSE(card->Node().Find("Fleet/Right")->IsActive()) << "no drone on the right";
    EXPECT_TRUE(card->Node().Find("Fleet/RightEmpty")->IsActive());
    // The log may hold earlier lines, so the requests are counted before and after the tap and the
    // difference must be exactly 1.
    const int before = client.Lines.Count(R"("request":"InviteFriendRequest","requestId")");
    client.Tap("Add friend");
    client.WaitUntil([&] { return client.Sees("Withdraw"); });
    EXPECT_EQ(client.Lines.Count(R"("request":"InviteFriendRequest","requestId")") - before, 1);
    EXPECT_FALSE(client.CanTap("Add friend"));
}

// The rewards row alone, on the interface's root, with a coin reward of 40.
class RewardsRow : public Debriefing {
protected:
    // The base fixture has booted the client by now, so the interface's root and the currencies
    // exist. Init alone already holds the reward back: the currency's additional value is -40
    // before any animation starts.
    RewardsRow() {
        row = client.Spawn("debriefing_rewards", Ref<SceneObject>(&UIRoot::RootCanvas()->Node()))
                  ->GetComponent<RewardsContent>();
        coins = AppController::Currency()->FreeCurrency();
        auto reward = Make<RewardResultCurrency>(coins->Config(), 40, std::vector<ConfigId<IRewardObject>>{});
        row->Init({reward});
    }

    Ref<RewardsContent> row;
    Ptr<ICurrencyData> coins;
};

TEST_F(RewardsRow, AnInstantRevealShowsEverySlotAndGivesTheHeldBackAmountsBack) {
    EXPECT_EQ(coins->AdditionalValue(), -40) << "held back while the slots are hidden";
    row->Animate(true);
    client.Step();
    ASSERT_EQ(row->Slots().size(), 1u);
    EXPECT_EQ(Alpha(row->Slots()[0]), 1);
    EXPECT_EQ(coins->AdditionalValue(), 0) << "nothing flies, so nothing may stay held back";
    // Time for a stray icon to land. The hold of -40 plus the 40 returned makes 0; returning the
    // amount again would move it off 0.
    client.Run(1);
    EXPECT_EQ(coins->AdditionalValue(), 0);
}

TEST_F(RewardsRow, ClearingDuringTheCountStopsItAndGivesTheAmountBack) {
    row->Animate(false);
    // Short enough to stop in the middle of the count, so that Clear has something to interrupt;
    // the text check below proves it.
    client.Run(0.2f);
    // Taken before Clear, which empties the row's slots.
    const Ref<UniSlotView> view = row->Slots()[0]->View;
    const std::string counting(view->CountText()->Text());
    EXPECT_NE(counting, "40") << "still counting";
    // Counts every source playing in the world, as the count's sound is not singled out. Other
    // sounds may go on, so the number is compared with the one taken just before Clear and not
    // with zero.
    const auto playing = [] {
        return std::ranges::count_if(World::Current().FindComponents<AudioSource>(),
                                     [](const Ref<AudioSource>& source) { return source->IsPlaying(); });
    };
    const auto withCount = playing();
    row->Clear();
    client.Step();
    EXPECT_LT(playing(), withCount) << "the count's sound stops with it";
    EXPECT_TRUE(row->Slots().empty());
    EXPECT_EQ(coins->AdditionalValue(), 0);
    // Lets a second pass so that an icon launched despite the clear would have time to land and
    // change the value.
    client.Run(1);
    EXPECT_EQ(coins->AdditionalValue(), 0) << "no icon flies after the clear, which would count the coins twice";
}

} // namespace
} // namespace corvane
