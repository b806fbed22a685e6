/*
 * Plays the card decks screen through a booted client and checks each step on both sides: the
 * tabs, labels and windows that the client shows, and the cards and crystals that the server
 * holds. The fixture prepares a nebula deck that lacks one card, and its tests reach the decks
 * either through the pass or from a reward's card info. Faults planned on the server before a tap
 * make it refuse a request or hold back its answer. The last test stands outside the fixture,
 * since it needs another date and another event. Because an action reaches the server first and
 * the client's mirror later, the tests wait for a state or let the client run before they read it.
 */
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/windows/i_system_windows.h"
#include "game/ground/windows/unislot_data.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/bonuses/i_battle_pass_manager.h"
#include "game/model/economy/items/cards/card_configs.h"
#include "game/model/economy/items/i_item_manager.h"
#include "game/model/economy/rewards/reward_object.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/mechanics/game_events/game_event_config.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/battle_pass/battle_pass_screen.h"
#include "game/presentation/screens/card_decks/card_deck_views.h"
#include "game/presentation/screens/card_decks/card_info_presenters.h"
#include "game/presentation/screens/game_events/events_window.h"
#include "game/presentation/screens/shop/currency_buy_popup.h"
#include "game/presentation/screens/system/load_window.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/economy/items/inventory.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

// The spring pass's card decks, reached through the pass's decks button on the Friday of the spring season, while the
// nebula hunt sells the nebula deck's missing cards for 15 crystals each, twice a day.

namespace corvane {
namespace {

// Card("NebulaRing") is the id of "card_decks/NebulaRing". The server's inventory takes it as it
// is, and the client's item count takes its Id.
ResourceId Card(std::string_view name) {
    return ResourceId(ConfigUtils::IdOf(Args("card_decks/{0}", name)));
}

// The account holds two drifts and one comet, so the nebula deck lacks just its ring. One buy at
// 15 crystals completes it, and one combine then takes the counts from 2, 1, 1 to 1, 0, 0.
class CardDecks : public testing::Test {
protected:
    // The clock is set before the boot, so the client comes up on the day of the season. The cards
    // come last because granting them needs the player's id, which the booted client's connection
    // gives.
    void SetUp() override {
        client.Clock.Set(DateTime(2030, 3, 8, 10, 0, 0, DateTimeKind::Utc));
        client.Boot();
        client.Run(1);
        CloseOpenWindows(client);
        Hold({{"NebulaDrift", 2}, {"NebulaComet", 1}});
    }

    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }

    // Grants all the cards in one change on the server, then runs the client for half a second so
    // that it hears of them before a test opens a screen.
    void Hold(std::initializer_list<std::pair<std::string_view, int32_t>> cards) {
        client.Server().Change(Uid(), [&](Turn& turn) {
            for (const auto& [name, count] : cards)
                Inventory::Grant(turn, Card(name), count);
        });
        client.Run(0.5f);
    }

    // Counts in the order asked, from the server's own record and not from the client's mirror.
    // Change serves only as the way to the model here and alters nothing; the result relies on it
    // running the callback before it returns.
    std::vector<int32_t> HeldOnServer(std::initializer_list<std::string_view> cards) {
        std::vector<int32_t> counts;
        client.Server().Change(Uid(), [&](Turn& turn) {
            for (const std::string_view name : cards)
                counts.push_back(Inventory::Count(turn.Me().Model(), Card(name)));
        });
        return counts;
    }

    // Taps the entry whose title is exactly this text. If no active entry has it, nothing is
    // tapped and nothing fails here: it is the caller's next wait that notices.
    void TapEntry(std::string_view title) {
        for (const Ptr<SceneObject>& child : Hands::FindControl("Safe/List/Viewport/Content")->Children())
            if (child->IsActive() && child->Find("Content/Words/Title")->GetComponent<Label>()->Text() == title)
                client.Tap(child->Find("Content/Open"));
    }

    // From the lobby's events button, through the pass and its decks button.
    void OpenDecksFromThePass() {
        client.WaitUntil([&] { return client.CanTap("Safe/Middle/Side/Events"); });
        client.Tap("Safe/Middle/Side/Events");
        client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<EventsWindow>(); });
        client.Run(0.5f);
        TapEntry("Spring Season");
        client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<BattlePassScreen>(); });
        client.Run(3);
        client.Tap("Safe/Footer/Decks");
        client.WaitUntil([] { return Screen() != nullptr; });
        client.Run(1);
    }

    // Counts the loading windows in view, those still opening included. A window that the scene
    // keeps but that is closed or inactive does not count, so 0 means that no wait is shown.
    static int Indicators() {
        const auto found = World::Current().FindComponents<LoadWindow>();
        return static_cast<int>(std::ranges::count_if(found, [](auto& window) {
            return window->Node().IsActiveInHierarchy() &&
                   (window->State() == WindowState::Open || window->State() == WindowState::Opening);
        }));
    }

    // Null unless the decks are the current screen. The tests dereference the result freely, so
    // they first have to wait until it is set, as OpenDecksFromThePass does.
    static Ref<CardDeckScreen> Screen() {
        const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
        return screen ? Ref<CardDeckScreen>(dynamic_cast<CardDeckScreen*>(screen.Get())) : nullptr;
    }

    // The nebula deck is the second tab. It is looked up through the current screen at each call,
    // so a test does not hold on to a view of a screen that has gone.
    static const CardDeckView& Nebula() { return *Screen()->Tabs()[1].DeckView; }
    static Ref<SceneObject> NebulaPage() { return &Screen()->Tabs()[1].DeckView->Node(); }

    ClientDriver client;
};

TEST_F(CardDecks, TheMissingCardIsBoughtOnceAndTheCompleteDeckCombinesIntoItsPrizeAndThePassFliesItsStars) {
    OpenDecksFromThePass();
    // Both decks exist at once, and the alpha of their canvases tells which one is shown: 1 for
    // the chosen tab, 0 for the other.
    EXPECT_EQ(Screen()->Tabs()[0].DeckCanvas->Alpha, 1) << "no deck is complete: the first tab";
    EXPECT_TRUE(Screen()->Tabs()[1].OfferVisual->IsActive()) << "the nebula deck's cards are on sale";
    EXPECT_FALSE(Screen()->Tabs()[0].OfferVisual->IsActive());
    client.Tap(&Screen()->Tabs()[1].TabButton->Node());
    client.Run(1);
    EXPECT_EQ(Screen()->Tabs()[1].DeckCanvas->Alpha, 1);

    ASSERT_EQ(Nebula().Slots().size(), 3u);
    EXPECT_TRUE(NebulaPage()->Find("Buy")->IsActive());
    EXPECT_EQ(NebulaPage()->Find("Buy/Button/Plate/Text")->GetComponent<Label>()->Text(), "Left: 2");
    EXPECT_NE(NebulaPage()->Find("Buy/Button/Content/Text")->GetComponent<Label>()->Text().find("15"),
              std::string::npos);
    // Reads the slot's data anew at each call, because a buy changes it: slot 1 is on sale before
    // the buy and no longer after it.
    const auto sale = [&](size_t slot) { return Nebula().Slots()[slot]->SlotItemData()->Sale; };
    EXPECT_FALSE(sale(0));
    EXPECT_TRUE(sale(1)) << "the ring is missing";
    EXPECT_FALSE(sale(2));
    EXPECT_FALSE(NebulaPage()->Find("Collect")->IsActive());

    // The later checks are relative to this figure, so they hold whatever number of crystals a new
    // account is given.
    const int32_t crystals = CurrencyOnServer(client, "Crystals");
    // A tap on the card on sale asks first, hence the yes that follows. The tests that tap the Buy
    // button instead have no such question to answer.
    client.Tap(&Nebula().Slots()[1]->Node());
    client.Run(0.5f);
    client.Tap("Choices/Yes");
    // The wait ends as soon as the server has the ring; the second after it lets the client hear
    // of that before its view is read.
    client.WaitUntil([&] { return HeldOnServer({"NebulaRing"})[0] == 1; });
    client.Run(1);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals - 15);
    EXPECT_TRUE(NebulaPage()->Find("Collect")->IsActive()) << "the deck is complete";
    EXPECT_FALSE(sale(1));

    client.Tap(NebulaPage()->Find("Collect/Button"));
    client.WaitUntil([] { return !World::Current().FindComponents<CommonRewardsPopup>().empty(); });
    client.Run(1);
    EXPECT_EQ(HeldOnServer({"NebulaDrift", "NebulaRing", "NebulaComet"}), (std::vector<int32_t>{1, 0, 0}));
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals - 15) << "paid once";
    // The same object is read again after the return to the pass: its DecksScore of 50 has to
    // become 0 there, which shows that the screen took up the score once the player was back.
    const Ptr<BattlePassData> pass = AppContainerHolder::Container()->Get<IBattlePassManager>()->ActiveBattlePassData();
    EXPECT_EQ(pass->Score(), 50);
    EXPECT_EQ(pass->DecksScore, 50) << "for the pass screen to fly";
    EXPECT_TRUE(Hands::Sees("+50"));
    // The rewards popup has to go first, so that Back acts on the decks screen and not on the
    // popup.
    CloseOpenWindows(client);

    client.Back();
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<BattlePassScreen>(); });
    client.Run(1);
    EXPECT_EQ(pass->DecksScore, 0) << "flown from the decks button";
}

// The tab shown wears the bright face with dark words, the other the dark face with light words, and they swap.
TEST_F(CardDecks, EachTabReadsOnItsFace) {
    OpenDecksFromThePass();
    // Weighs the three channels by how bright they look to the eye, green the most, into one
    // number: black gives 0 and white gives 1. The limits of 0.2 and 0.5 leave a gap, so a
    // middling grey passes neither as dark nor as light.
    const auto lightness = [](size_t tab) {
        const Color color =
            Screen()->Tabs()[tab].TabButton->Node().Find("Content/Text")->GetComponent<Label>()->Color();
        return 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
    };
    EXPECT_LT(lightness(0), 0.2f) << "dark words on the shown tab";
    EXPECT_GT(lightness(1), 0.5f) << "light words on the other";
    client.Tap(&Screen()->Tabs()[1].TabButton->Node());
    client.Run(1);
    EXPECT_GT(lightness(0), 0.5f);
    EXPECT_LT(lightness(1), 0.2f);
}

// A card that the player lacks is drawn in grey, but its sale mark keeps its colours; a card held is drawn as it is.
TEST_F(CardDecks, ALackingCardIsGreyButForItsSaleMark) {
    OpenDecksFromThePass();
    // The grey comes from a material set on the image, so a pointer that is set means grey and a
    // null one means plain colours.
    const auto material = [](size_t slot, std::string_view part) {
        return Nebula().Slots()[slot]->Node().Find(part)->GetComponent<Image>()->Material;
    };
    EXPECT_TRUE(material(1, "Content/Icon")) << "the ring is lacking";
    EXPECT_FALSE(material(1, "Content/Sale"));
    EXPECT_FALSE(material(0, "Content/Icon")) << "the drift is held";
    EXPECT_FALSE(material(2, "Content/Icon"));
}

// A combine or a buy that the server refuses pays nothing and leaves the screen usable.
TEST_F(CardDecks, ARefusedBuyOrCombineChangesNothing) {
    OpenDecksFromThePass();
    client.Tap(&Screen()->Tabs()[1].TabButton->Node());
    client.Run(1);
    const int32_t crystals = CurrencyOnServer(client, "Crystals");
    // The fault has to be planned before the tap that sends the request. It is spent on that one
    // request: the same button buys the ring further down without anything being reset.
    client.Server().Plan("BuyLackingCardsRequest", Fault::Refuse);
    client.Tap(NebulaPage()->Find("Buy/Button"));
    client.Run(2);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals);
    EXPECT_EQ(HeldOnServer({"NebulaRing"})[0], 0);
    ASSERT_TRUE(Screen());
    const auto loading = World::Current().FindComponents<LoadWindow>();
    // Only a fully open window counts as a wait here, so one that is still on its way out does not
    // fail the check.
    EXPECT_TRUE(std::ranges::none_of(loading, [](const auto& window) {
        return window->Node().IsActiveInHierarchy() && window->State() == WindowState::Open;
    })) << "the wait is over";

    // Bought this time, once; then the combine is refused.
    client.Tap(NebulaPage()->Find("Buy/Button"));
    client.WaitUntil([&] { return HeldOnServer({"NebulaRing"})[0] == 1; });
    client.Run(1);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals - 15);
    client.Server().Plan("CombineCardsRequest", Fault::Refuse);
    // Asserted and not merely expected, because the refused combine below proves something only if
    // the deck really could be combined.
    ASSERT_TRUE(NebulaPage()->Find("Collect")->IsActive());
    client.Tap(NebulaPage()->Find("Collect/Button"));
    client.Run(2);
    // The whole set is still there, the ring just bought included: a refused combine takes no
    // card.
    EXPECT_EQ(HeldOnServer({"NebulaDrift", "NebulaRing", "NebulaComet"}), (std::vector<int32_t>{2, 1, 1}));
    ASSERT_TRUE(Screen());
    EXPECT_TRUE(client.CanTap("Safe/Header/Back"));
}

// A buy or a combine answered only after its wait has run out, by the reconnection, is paid once and leaves alone
// the loading window of a wait that began meanwhile.
TEST_F(CardDecks, AnAnswerAfterItsWaitLeavesAnotherWaitAlone) {
    OpenDecksFromThePass();
    client.Tap(&Screen()->Tabs()[1].TabButton->Node());
    client.Run(1);
    const int32_t crystals = CurrencyOnServer(client, "Crystals");
    // Sends one request whose answer is held back. The order carries the proof: the request's own
    // indicator shows, it runs out while `done` is still false, another wait begins, and only then
    // does the answer come. If that late answer hid whatever loading window was up, the last count
    // would be 0 instead of 1.
    const auto answeredLate = [&](const std::string& action, std::string_view button, const auto& done) {
        client.Server().Plan(action, Fault::Hold);
        client.Tap(NebulaPage()->Find(button));
        client.Run(1);
        ASSERT_EQ(Indicators(), 1) << action;
        client.WaitUntil([&] { return Indicators() == 0; }, 2 * CardDecksPresenterFactory::ServerWait);
        ASSERT_FALSE(done()) << action << ": the wait is over before the answer";
        // Plays the part of an unrelated wait. It is given the longest life there is, so that it
        // does not end by itself while the answer is awaited.
        ISystemWindows::Current->ShowSingleLoad(ILoadWindow::MaxTimeToLive, {});
        client.WaitUntil(done);
        client.Run(0.5f);
        EXPECT_EQ(Indicators(), 1) << action << ": the other wait goes on";
        // Ended by hand, so that the next request starts with no indicator up and the 1 it then
        // counts is its own.
        ISystemWindows::Current->HideSingleLoad();
        client.Run(0.5f);
        CloseOpenWindows(client);
    };
    // What the client holds changes only once the answer, or the reconnection, has come.
    const auto held = [](std::string_view card) {
        return AppController::Item()->Count(ConfigId<ItemConfig>(Card(card).Id));
    };
    answeredLate("BuyLackingCardsRequest", "Buy/Button", [&] { return held("NebulaRing") == 1; });
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals - 15) << "paid once";
    // Has to follow the buy, since the ring just bought is what completes the deck. One drift is
    // left of two, so a client count of 1 tells that the combine has arrived.
    answeredLate("CombineCardsRequest", "Collect/Button", [&] { return held("NebulaDrift") == 1; });
    EXPECT_EQ(HeldOnServer({"NebulaDrift", "NebulaRing", "NebulaComet"}), (std::vector<int32_t>{1, 0, 0}));
}

// Without the crystals for the missing cards, the buy asks nothing of the server and offers crystals instead.
TEST_F(CardDecks, ABuyWithoutTheCrystalsOffersThemAndPaysNothing) {
    OpenDecksFromThePass();
    client.Tap(&Screen()->Tabs()[1].TabButton->Node());
    client.Run(1);
    const ResourceId crystals(CurrencyNamed("Crystals").Id);
    // Takes away exactly what the wallet holds, so the count ends at 0 whatever the account
    // started with.
    client.Server().Change(Uid(), [&](Turn& turn) { Wallet::Change(turn, crystals, -Wallet::Count(turn, crystals)); });
    client.Run(1);
    // The client itself has to know that the crystals are gone before the tap, since it is the
    // client that decides to offer more instead of sending the buy.
    ASSERT_EQ(HeldCurrency("Crystals"), 0);
    client.Tap(NebulaPage()->Find("Buy/Button"));
    client.Run(1);
    EXPECT_EQ(World::Current().FindComponents<CurrencyBuyPopup>().size(), 1u) << "crystals are offered";
    EXPECT_EQ(HeldOnServer({"NebulaRing"})[0], 0);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 0);
}

// A card tapped in a deck shows its info without the way to the decks.
TEST_F(CardDecks, ACardOfADeckShowsItsInfoWithoutTheWayToTheDecks) {
    OpenDecksFromThePass();
    client.Tap(&Screen()->Tabs()[1].TabButton->Node());
    client.Run(1);
    // Slot 0 is the drift, a card already held, so the tap leads to its info. The ring in slot 1
    // is on sale and would ask about a buy instead.
    client.Tap(&Nebula().Slots()[0]->Node());
    client.Run(1);
    const auto windows = World::Current().FindComponents<CardInfoView>();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_FALSE(windows[0]->Node().Find("Frame/Body/Decks")->IsActive());
    EXPECT_TRUE(Hands::Sees("Drifting Nebula"));
}

// The nebula ring that the day's video quest gives opens its info with the way to the decks, which open on the
// nebula deck's tab, the ring's, since no deck is complete.
TEST_F(CardDecks, ACardAmongRewardsLeadsToItsDeck) {
    // Loads the reward from its config and calls the click callback of its slot data directly, so
    // no screen that shows the reward has to be open. The fixture's cards leave the ring missing,
    // and with it the deck incomplete.
    const Ptr<IRewardObject> ring = ConfigId<IRewardObject>(ConfigUtils::IdOf("rewards/NebulaRingCard")).Load();
    ASSERT_TRUE(ring);
    const Ptr<UnislotData> slot = ring->GetSlotData();
    ASSERT_TRUE(slot->CustomClickCallback);
    slot->CustomClickCallback();
    client.Run(1);
    const auto windows = World::Current().FindComponents<CardInfoView>();
    ASSERT_EQ(windows.size(), 1u);
    ASSERT_TRUE(windows[0]->Node().Find("Frame/Body/Decks")->IsActive());
    client.Tap(windows[0]->Node().Find("Frame/Body/Decks"));
    client.WaitUntil([] { return Screen() != nullptr; });
    client.Run(1);
    EXPECT_EQ(Screen()->Tabs()[1].DeckCanvas->Alpha, 1) << "the ring's deck";
    EXPECT_EQ(Screen()->Tabs()[0].DeckCanvas->Alpha, 0);
}

// In July the deep survey's pass is the one running, and its event waits to be switched on: the decks open once it
// has been, and a refusal ends the wait after 30 s with the open forgotten, so that the switch that a later tap brings
// opens the decks once.
TEST(CardDecksWait, TheDecksOpenOnceThePassesEventIsOnAndARefusalForgetsTheOpen) {
    // Boots a client of its own, since the fixture's SetUp would already have started one in
    // March.
    ClientDriver client;
    client.Clock.Set(DateTime(2030, 7, 10, 10, 0, 0, DateTimeKind::Utc));
    client.Boot();
    client.Run(1);
    CloseOpenWindows(client);
    const Ref<IGameEventData> survey = AppController::GameEvent()->GameEvent(
        ConfigId<AbstractGameEventConfig>(ConfigUtils::IdOf("game_events/DeepSurvey")));
    ASSERT_EQ(survey->Status(), GameEventStatus::CanActivate);
    const auto decks = ConfigId<AbstractPresenterConfig>(ConfigUtils::IdOf("card_decks_presenters/NebulaDecks"));
    const auto shown = [] { return AppController::Window()->CurrentScreen().Is<CardDeckScreen>(); };
    // Counts loading windows by the same rule as the fixture's Indicators(), which this test
    // cannot reach.
    const auto loading = [] {
        return std::ranges::count_if(World::Current().FindComponents<LoadWindow>(), [](const auto& window) {
            return window->Node().IsActiveInHierarchy() &&
                   (window->State() == WindowState::Open || window->State() == WindowState::Opening);
        });
    };

    client.Server().Plan("ActivateSyncGameEventRequest", Fault::Refuse);
    // Open returns true although the event is still off: it tells that the open was taken on, not
    // that the screen is up. Two opens in a row must still leave one loading window, as the count
    // below checks.
    ASSERT_TRUE(PresenterConfigExtensions::Open(decks, true));
    ASSERT_TRUE(PresenterConfigExtensions::Open(decks, true)) << "a second open while waiting replaces the first";
    client.Run(1);
    EXPECT_EQ(loading(), 1);
    // One second of the wait has passed already, so running for its whole length again goes safely
    // beyond its end.
    client.Run(CardDecksPresenterFactory::ServerWait);
    EXPECT_EQ(loading(), 0) << "the wait is over";
    EXPECT_FALSE(shown());
    EXPECT_EQ(survey->Status(), GameEventStatus::CanActivate);

    // The planned refusal is spent by now, so this open gets the event switched on and the decks
    // shown.
    ASSERT_TRUE(PresenterConfigExtensions::Open(decks, true));
    client.WaitUntil([&] { return shown(); });
    client.Run(1);
    EXPECT_EQ(survey->Status(), GameEventStatus::Active);
    EXPECT_EQ(loading(), 0);
    // If one of the forgotten opens had been carried out as well, a second decks screen could lie
    // beneath this one, and a single Back would not get rid of it.
    client.Back();
    client.Run(1);
    EXPECT_FALSE(shown()) << "opened once";
}

} // namespace
} // namespace corvane
