/*
 * Walks the client through the shops, chests, offers and settings by taps, drags and the back
 * button, and compares what the server holds before and after. The methods are stages of the one
 * test at the end, which runs them in order on a single account, so what one stage buys is what a
 * later one spends or looks at. The first stage leaves the chest open for the second, and the
 * second leaves the shop open for the third; from there on a stage starts and ends at the base
 * menu. Lambdas look a window up anew at each call, so that a wait can poll them.
 */
#include "game/ground/app/runner.h"
#include "game/model/economy/chests/open_loot_box_reward.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/presentation/kit/rewards/carousel/carousel_reward_block.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/screens/card_decks/card_deck_views.h"
#include "game/presentation/screens/card_decks/card_info_presenters.h"
#include "game/presentation/screens/chests/chest_window.h"
#include "game/presentation/screens/chests/chests_result_window.h"
#include "game/presentation/screens/game_events/events_window.h"
#include "game/presentation/screens/lobby/lobby_offer_item.h"
#include "game/presentation/screens/offer_windows/multioffer_popup.h"
#include "game/presentation/screens/settings/settings_account.h"
#include "game/presentation/screens/settings/settings_main.h"
#include "game/presentation/screens/shop/currency_buy_popup.h"
#include "game/presentation/screens/shops/crystal_tab.h"
#include "game/presentation/screens/shops/premium_popup.h"
#include "game/presentation/screens/shops/shops_window.h"
#include "game/presentation/screens/social/save_window.h"
#include "local_server/core/turn.h"
#include "play/journey/journey.h"
#include "support/client/currencies.h"

#include <chrono>
#include <iostream>

namespace corvane {
namespace {

// Copies the end of the account's premium out of a turn on the server. The lambda writes to a
// local by reference, which works because Change has run it by the time it returns. What comes
// back is a moment, not a time left, so it can be compared with the clock or with an earlier copy.
DateTime PremiumOnServer(ClientDriver& client) {
    DateTime end;
    client.Server().Change(Uid(), [&](Turn& turn) { end = turn.Me().Player().Premium; });
    return end;
}

// What the openings granted in that currency, by what the results screen was handed.
int32_t Granted(const ChestsResultWindowData& data, std::string_view currency) {
    int32_t granted = 0;
    // An entry that is not a currency fails the cast and is passed over, and so is another
    // currency. Entries of 20 crystals, 30 crystals and a card give 50 for "Crystals". The extra
    // reward of ten chests is not in data.Rewards, so the caller has to add it.
    for (const Ptr<OpenLootBoxReward>& entry : data.Rewards)
        if (const Ptr<RewardResultCurrency> paid = entry->Reward().As<RewardResultCurrency>())
            if (paid->Config == CurrencyNamed(currency))
                granted += paid->Value;
    return granted;
}

// Passes the window through once it is fully open and the input is unlocked, and gives null
// otherwise, also for a null window. A wait on the result therefore ends when the window can take
// a tap, not when it first appears. The reverse does not hold: null may mean just that the input
// is locked.
template <class T>
Ref<T> OpenOf(Ref<T> window) {
    return window && window->State() == WindowState::Open && !AppController::Window()->IsInputLocked() ? window
                                                                                                       : nullptr;
}

// Searches the left column of offers, then the right one, and returns the first tile that matches.
// A column that is not found is skipped, as are tiles without an offer and tiles that are hidden.
// Null means that the lobby does not show the offer now.
Ref<LobbyOfferItem> OfferTile(std::string_view offer) {
    for (const char* column : {"Safe/Middle/LeftOffers", "Safe/Middle/RightOffers"})
        if (const Ref<SceneObject> found = Hands::FindControl(column))
            for (const Ref<LobbyOfferItem>& tile : found->GetComponentsInChildren<LobbyOfferItem>())
                if (tile->Offer() && tile->Offer()->Config()->ShortName() == offer &&
                    tile->Node().IsActiveInHierarchy())
                    return tile;
    return nullptr;
}

} // namespace

// Starts in the lobby and ends with the chest's window open, because the next stage taps that
// window's button for ten. Nothing is bought here, and the purse read from the server proves it.
void Journey::TheChestsDetailAndShortCrystals() {
    const auto chest = [] { return OpenOf(ScreenOf<ChestWindow>()); };
    const auto shortOf = [] { return PopupOf<CurrencyBuyPopup>(); };
    Await([] { return Hands::CanTap("Shown/Look"); });
    client->Tap("Shown/Look");
    Await([&] { return chest() != nullptr; });
    client->Run(1.5f);

    // The strip's info button deals the chest's best rewards into the detail panel, and its cross puts them away.
    const Ref<SceneObject> detailed = chest()->Node().Find("Safe/Body/Lower/Detailed");
    ASSERT_TRUE(detailed);
    // Hidden at first, so that the wait after the tap can be met by the tap alone. The node is in
    // the scene before it is shown, which is why one reference serves for the opening and the
    // closing.
    ASSERT_FALSE(detailed->IsActiveInHierarchy());
    client->Tap("Safe/Body/Lower/Rewards/Info");
    Await([&] { return detailed->IsActiveInHierarchy() && Hands::CanTap("Safe/Body/Lower/Detailed/Close"); }, 5);
    client->Run(1.5f);
    ExpectNoGreyBoxes("the chest's detail panel");
    EXPECT_FALSE(detailed->Find("Shadow/Grid")->Children().empty()) << "the panel shows the chest's best rewards";
    client->Tap("Safe/Body/Lower/Detailed/Close");
    Await([&] { return !detailed->IsActiveInHierarchy(); }, 5);
    client->Run(0.5f);

    // Ten chests cost more crystals than the player holds: the game says so, and offers more. Put off, it sends
    // nothing.
    const std::map<std::string, int32_t> purse = PurseOnServer();
    // The shortage is what this stage is about: with 300 crystals or more the button would open
    // the chests. It also fits the later stages, since the premium adds 300: a purse of 0 becomes
    // 300 and one of 299 becomes 599, both enough for the ten.
    ASSERT_LT(purse.at("Crystals"), 300) << "ten chests are out of reach";
    client->Tap("Safe/Footer/Buttons/Ten");
    Await([&] { return shortOf() != nullptr; }, 5);
    client->Run(1);
    ExpectNoGreyBoxes("the crystals that run short");
    EXPECT_TRUE(Hands::Sees("Running low"));
    client->Back();
    // The popup must be gone and the chest must take taps again, since OpenOf gives null while the
    // input is locked.
    Await([&] { return shortOf() == nullptr && chest() != nullptr; }, 5);
    client->Run(0.5f);
    EXPECT_EQ(PurseOnServer(), purse) << "no chest opened, nothing paid";
}

// Needs the chest's window open with too few crystals for ten, as the stage before leaves it. It
// ends on the shop's crystal tab with the premium's popup closed, and with the 300 crystals that
// the next stage spends.
void Journey::ThePremiumFromTheCrystalTab() {
    // Null until the shop is open, has its content and that content is the crystals': another
    // tab's content carries no CrystalView. Waiting on it checks both the window and the tab.
    const auto crystalTab = [] {
        const Ref<ShopsWindow> shops = OpenOf(ScreenOf<ShopsWindow>());
        return shops && shops->Content() ? shops->Content()->GetComponent<CrystalView>() : nullptr;
    };
    const auto premium = [] { return IfOpen(Shown<PremiumPopup>()); };
    // The offer's "Get more" leads to the shop's crystals.
    client->Tap("Safe/Footer/Buttons/Ten");
    Await([] { return PopupOf<CurrencyBuyPopup>() != nullptr; }, 5);
    client->Run(1);
    client->Tap("Get more");
    Await([&] { return crystalTab() != nullptr; });
    client->Run(1);
    EXPECT_EQ(PopupOf<CurrencyBuyPopup>(), nullptr);

    // The premium strip's details open the subscription; its price buys it through the store.
    ASSERT_LT(PremiumOnServer(*client), client->Clock.UtcNow()) << "the account has no premium yet";
    // Read before the purchase, so that the crystals that come with the premium can be checked as
    // a difference.
    const int32_t crystals = CurrencyOnServer(*client, "Crystals");
    client->Tap("Details");
    Await([&] { return premium() != nullptr; }, 5);
    client->Run(1);
    ExpectNoGreyBoxes("the premium");
    EXPECT_FALSE(premium()->Node().Find("Frame/Body/Timer")->IsActiveInHierarchy()) << "no time left to show";
    client->Tap("$4.99");
    Await([] { return RewardsPopup() != nullptr; });
    client->Run(1);
    ExpectNoGreyBoxes("the premium's rewards");
    TapAwayRewards();
    // The clock runs on between the purchase and this check, so slightly less than thirty days is
    // left. The 0.1 of a day allows 2.4 hours for that, and a premium of 29 days would still fail.
    EXPECT_GT(PremiumOnServer(*client), client->Clock.UtcNow().AddDays(29.9))
        << "the server holds thirty days of premium";
    EXPECT_EQ(CurrencyOnServer(*client, "Crystals"), crystals + 300) << "and the crystals that come with it";
    // Bought, the popup tells the time left in place of its price.
    Await([&] { return premium() != nullptr; }, 5);
    // This is the node that was checked to be hidden before the purchase, so the two checks
    // together show the popup's change.
    EXPECT_TRUE(premium()->Node().Find("Frame/Body/Timer")->IsActiveInHierarchy());
    EXPECT_FALSE(Hands::CanTap("$4.99"));
    client->Tap(premium()->Node().Find("Frame/Top/Close"));
    Await([&] { return premium() == nullptr && crystalTab() != nullptr; }, 5);
    client->Run(0.5f);
}

// Starts in the shop, goes back to the chest and ends at the base menu. It relies on the crystals
// of the premium: the price of 300 must be covered before the tap, or the popup for missing
// crystals would open in place of the results.
void Journey::TenChestsOpened() {
    const auto chest = [] { return OpenOf(ScreenOf<ChestWindow>()); };
    const auto results = [] { return OpenOf(ScreenOf<ChestsResultWindow>()); };
    // Back from the shop to the chest, which the crystals now open ten times.
    for (int presses = 0; presses < 3 && !chest(); ++presses) {
        // Back is pressed while the chest is not open yet, at most three times. The run after each
        // press gives the chest time to open before the loop asks again; without it one press too
        // many could leave the chest as well.
        client->Back();
        client->Run(1.5f);
    }
    Await([&] { return chest() != nullptr; });
    const std::map<std::string, int32_t> purse = PurseOnServer();
    ASSERT_GE(purse.at("Crystals"), 300);
    client->Tap("Safe/Footer/Buttons/Ten");
    Await([&] { return results() != nullptr; });
    // Kept as a reference because results() turns null whenever the input is locked, and the next
    // wait has to ask the window itself about its rolling and collecting.
    const Ref<ChestsResultWindow> shown = results();
    // Both must be over before the window is looked at: the chests' roll and the collecting in the
    // reward block.
    Await([&] { return !shown->Rolling() && !shown->Block()->InCollect(); });
    client->Run(2);
    ExpectNoGreyBoxes("the chests' results");
    const Ptr<ChestsResultWindowData> data = shown->Data();
    ASSERT_EQ(data->Rewards.size(), 10u) << "one reward for each chest";
    ASSERT_TRUE(data->AdditionalReward()) << "ten at once bring a pouch of coins besides";
    // The rewards may hold crystals themselves, so the price alone does not give the new balance.
    // With 320 crystals before and 20 among the rewards, the server must hold 320 - 300 + 20 = 40.
    EXPECT_EQ(CurrencyOnServer(*client, "Crystals"), purse.at("Crystals") - 300 + Granted(*data, "Crystals"))
        << "the server takes the ten chests' price once and pays what they hold";
    // The 100 is the pouch from AdditionalReward, which Granted does not count. With 500 coins
    // before and 30 in the chests, 630 are due.
    EXPECT_EQ(CurrencyOnServer(*client, "Coins"), purse.at("Coins") + Granted(*data, "Coins") + 100);
    client->Tap(Ref<SceneObject>(&shown->Controls().BackButton->Node()));
    Await([&] { return chest() != nullptr; });
    BackToTheBaseMenu();
}

// Starts at the lobby, where the deal has a tile, and ends there. The card bought here is the one
// that the next stage looks for in its deck.
void Journey::TheDaysSupplyDeal() {
    const auto deal = [] { return IfOpen(Shown<MultiofferPopup>()); };
    // The next line uses the tile without a check for null, so the tile has to be on show first.
    Await([] { return OfferTile("SupplyDeal") != nullptr; }, 10);
    client->Tap(Ref<SceneObject>(&OfferTile("SupplyDeal")->Node()));
    Await([&] { return deal() != nullptr; });
    client->Run(1.5f);
    ExpectNoGreyBoxes("the supply deal's first pack");
    // Packs are numbered from 0, so the crystal crate is 0 and the energy pack is 1.
    ASSERT_EQ(deal()->SelectedNumber(), 0);
    // The arrow turns to the energy pack, and a swipe to the right back to the crystals.
    client->Tap(deal()->Node().Find("Frame/Body/Pager/Next"));
    Await([&] { return deal()->SelectedNumber() == 1; }, 5);
    client->Run(1.5f);
    ExpectNoGreyBoxes("the supply deal's second pack");
    // The second pair is the way moved, not the end point: the drag goes from x 270 to x 430 at
    // the same height.
    client->DragAt({270, 480}, {160, 0});
    Await([&] { return deal()->SelectedNumber() == 0; }, 5);
    client->Run(1);

    // The crystal crate, for 250 coins: forty crystals, a pouch of coins and a card.
    const std::map<std::string, int32_t> purse = PurseOnServer();
    // A count and not a flag, because the account may hold the card already; the purchase must add
    // exactly one.
    const int32_t cards = ItemOnServer(*client, "card_decks/NebulaDrift").Count;
    client->Tap(deal()->Node().Find("Frame/Body/Buy"));
    Await([] { return RewardsPopup() != nullptr; });
    client->Run(1);
    TapAwayRewards();
    // The deal closes after the purchase without a tap on it, so the wait is all that is needed
    // before the menu.
    Await([&] { return deal() == nullptr; }, 5);
    // The price and the pouch from the same crate meet in one balance: 1000 coins become 1000 -
    // 250 + 100 = 850.
    EXPECT_EQ(CurrencyOnServer(*client, "Coins"), purse.at("Coins") - 250 + 100);
    EXPECT_EQ(CurrencyOnServer(*client, "Crystals"), purse.at("Crystals") + 40);
    EXPECT_EQ(ItemOnServer(*client, "card_decks/NebulaDrift").Count, cards + 1);
    BackToTheBaseMenu();
}

// Looks at the card that the supply deal brought, first in its deck and then in its own window,
// and compares both with the server's count. It starts and ends at the base menu and must leave
// the purse and the card's count as they were.
void Journey::TheCardFromTheCrate() {
    // Null also while the tabs are empty, since the code below goes through them as soon as the
    // wait is over.
    const auto decks = [] {
        const Ref<CardDeckScreen> screen = OpenOf(ScreenOf<CardDeckScreen>());
        return screen && !screen->Tabs().empty() ? screen : nullptr;
    };
    const auto info = [] {
        const Ref<CardInfoView> shown = Shown<CardInfoView>();
        return OpenOf(shown);
    };
    const std::map<std::string, int32_t> purse = PurseOnServer();
    const int32_t cards = ItemOnServer(*client, "card_decks/NebulaDrift").Count;
    ASSERT_GE(cards, 1) << "the crate's card";

    // The nebula hunt's entry in the events list opens the spring pass's decks, and its tab the nebula deck, whose
    // first card is the crate's.
    Await([] { return Hands::CanTap("Safe/Middle/Side/Events"); });
    client->Tap("Safe/Middle/Side/Events");
    Await([] { return OpenOf(ScreenOf<EventsWindow>()) != nullptr; });
    client->Run(1);
    Ref<SceneObject> entry;
    // Hidden rows are passed over before their title is read. The title is compared as shown text,
    // so the search depends on the language the game runs in. If no row matches, entry stays null
    // and the check below stops the stage.
    for (const Ptr<SceneObject>& row : Hands::FindControl("Safe/List/Viewport/Content")->Children())
        if (row->IsActive() && row->Find("Content/Words/Title")->GetComponent<Label>()->Text() == "Nebula Hunt")
            entry = Ref<SceneObject>(row->Find("Content/Open"));
    ASSERT_TRUE(entry) << "the events list has the nebula hunt: " << Seen();
    client->Tap(entry);
    Await([&] { return decks() != nullptr; });
    client->Run(1);
    // Finds the deck by its title, as the order of the tabs is not relied on. It uses decks()
    // without a check, so it may be called just while the deck screen is open.
    const auto nebula = [&]() -> Ref<CardDeckView> {
        for (const CardDeckScreen::TabInfo& tab : decks()->Tabs())
            if (tab.DeckView && tab.DeckView->Node().Find("Header/Words/Title")->GetComponent<Label>()->Text() ==
                                    Localized("deck_nebula_title"))
                return tab.DeckView;
        return nullptr;
    };
    ASSERT_TRUE(nebula());
    for (const CardDeckScreen::TabInfo& tab : decks()->Tabs())
        if (tab.DeckView == nebula())
            client->Tap(Ref<SceneObject>(&tab.TabButton->Node()));
    // decks() is asked first because nebula() depends on it. The slots must be filled too, since
    // front() on an empty list is undefined.
    Await([&] { return decks() && !nebula()->Slots().empty() && nebula()->Node().IsActiveInHierarchy(); }, 5);
    client->Run(1);
    ExpectNoGreyBoxes("the nebula deck");
    const Ref<UniSlot> owned = nebula()->Slots().front();
    ASSERT_TRUE(owned->SlotItemData());
    EXPECT_TRUE(owned->SlotItemData()->IsGainedItem) << "the deck shows the card held";
    EXPECT_EQ(owned->SlotItemData()->Count, cards);

    // The card's slot opens its own info: the card as held, what it is, and no way to the decks, which stand behind.
    client->Tap(Ref<SceneObject>(&owned->Node()));
    Await([&] { return info() != nullptr; }, 5);
    client->Run(1);
    ExpectNoGreyBoxes("the card's info");
    EXPECT_TRUE(Hands::Sees(Localized("item_nebula_drift_desc"))) << Seen();
    EXPECT_FALSE(info()->Node().Find("Frame/Body/Decks")->IsActiveInHierarchy()) << "opened from its deck";
    const Ref<UniSlot> shown = info()->Node().Find("Frame/Body/Slot/Card")->GetComponent<UniSlot>();
    ASSERT_TRUE(shown && shown->SlotItemData());
    EXPECT_TRUE(shown->SlotItemData()->IsGainedItem);
    EXPECT_EQ(shown->SlotItemData()->Count, cards);
    client->Back();
    // Asks Shown and not info(): info() is null as soon as the input locks, which could end the
    // wait with the window still there.
    Await([&] { return Shown<CardInfoView>() == nullptr && decks() != nullptr; }, 5);
    BackToTheBaseMenu();
    EXPECT_EQ(PurseOnServer(), purse) << "a look costs nothing";
    EXPECT_EQ(ItemOnServer(*client, "card_decks/NebulaDrift").Count, cards) << "and keeps the card";
}

// Goes as far as the question about a new game and takes the way back. The uid and the purse are
// read first, so that the end can show that the same account goes on unchanged.
void Journey::TheNewGameAskedAndPutOff() {
    // True when the current screen is exactly of that type, open and ready for input. typeid gives
    // the dynamic type, so a derived screen does not match. The null check has to come first,
    // since typeid on a dereferenced null pointer throws.
    const auto screen = [](const std::type_info& kind) {
        const Ref<ScreenBehaviour> shown = AppController::Window()->CurrentScreen();
        const ScreenBehaviour* open = shown.Get();
        return open && typeid(*open) == kind && shown->State() == WindowState::Open &&
               !AppController::Window()->IsInputLocked();
    };
    const int32_t uid = Uid();
    const std::map<std::string, int32_t> purse = PurseOnServer();
    client->Tap("Safe/Header/Settings");
    Await([&] { return screen(typeid(SettingsMain)); });
    client->Run(1);
    client->Tap("Safe/List/Viewport/Content/Account");
    Await([&] { return screen(typeid(SettingsAccount)); });
    client->Run(1);
    client->Tap("Safe/List/Viewport/Content/NewGame");
    Await([] { return PopupOf<NewGameWindow>() != nullptr; }, 10);
    client->Run(1);
    ExpectNoGreyBoxes("the new game's question");
    // The account is linked to a network, so the warning that this pilot would be lost stays hidden.
    EXPECT_FALSE(PopupOf<NewGameWindow>()->Node().Find("NoAccount")->IsActiveInHierarchy());
    client->Tap(PopupOf<NewGameWindow>()->Node().Find("Choices/Back"));
    Await([] { return PopupOf<NewGameWindow>() == nullptr; }, 5);
    client->Run(1);
    EXPECT_TRUE(screen(typeid(SettingsAccount))) << "the game goes on where it was";
    EXPECT_EQ(Uid(), uid) << "on the same account";
    BackToTheBaseMenu();
    EXPECT_EQ(PurseOnServer(), purse);
}

// Restarts the game twice: once into a new pilot and once back into the first one. What the first
// pilot owns is recorded at the start and compared at the end, which is why this stage comes after
// those that earn it.
void Journey::TheNewGameAndThePilotTakenBack() {
    const auto saves = [] { return IfOpen(Shown<SaveWindow>()); };
    // Used once for each pilot. The second time follows the new pilot's first flights, so it waits
    // for the settings button before the tap.
    const auto toTheAccount = [&] {
        Await([] { return Hands::CanTap("Safe/Header/Settings"); });
        client->Tap("Safe/Header/Settings");
        Await([] { return OpenOf(ScreenOf<SettingsMain>()) != nullptr; });
        client->Run(1);
        client->Tap("Safe/List/Viewport/Content/Account");
        Await([] { return OpenOf(ScreenOf<SettingsAccount>()) != nullptr; });
        client->Run(1);
    };
    // What greets a pilot on a start is answered as on any start; the report of a raid on the carrier among it.
    const auto answerTheGreetings = [&] {
        // Answers one window a round until PLAY can be tapped, for at most twenty rounds. A round
        // in which none of the buttons shows just lets the game run on, as the next greeting may
        // take a while to open.
        for (int round = 0; round < 20 && !Hands::CanTap("PLAY"); ++round) {
            client->Run(1);
            if (Hands::CanTap("Continue"))
                client->Tap("Continue");
            else if (Hands::CanTap("OK"))
                client->Tap("OK");
            else if (Hands::CanTap("Later"))
                client->Tap("Later");
        }
        AnswerWhatOpens();
    };
    const int32_t uid = Uid();
    const std::map<std::string, int32_t> purse = PurseOnServer();
    const DateTime premium = PremiumOnServer(*client);
    const int32_t progress = AppController::Mode()->Progress();

    // Started again, the device forgets its pilot, and a new one flies the prologue.
    toTheAccount();
    client->Tap("Safe/List/Viewport/Content/NewGame");
    Await([] { return PopupOf<NewGameWindow>() != nullptr; }, 10);
    client->Run(1);
    client->Tap(PopupOf<NewGameWindow>()->Node().Find("Choices/Start"));
    // The order matters: right after the tap the old run may still count as booted. Seeing the
    // runner go down first makes sure that the next wait is met by the new start.
    Await([] { return !Runner::Initialized(); }, 30);
    Await([&] { return client->IsBooted(); }, 60);
    // A failed ASSERT leaves just the function it stands in, so the wrapper is needed to end this
    // stage too.
    ASSERT_NO_FATAL_FAILURE(FlyThePrologue());
    ASSERT_NO_FATAL_FAILURE(MeetTheCarrier());
    ASSERT_NE(Uid(), uid) << "the server holds a new pilot";
    EXPECT_EQ(AppController::Mode()->Progress(), 3);

    // The network's sign-in finds the first pilot there: the game asks which pilot to go on with, side by side.
    toTheAccount();
    ASSERT_TRUE(Hands::CanTap("Safe/List/Viewport/Content/Halden/SignIn")) << "the new game signed the network out";
    client->Tap("Safe/List/Viewport/Content/Halden/SignIn");
    Await([&] { return saves() != nullptr; }, 20);
    client->Run(1);
    ExpectNoGreyBoxes("the choice of a pilot");
    // Args puts the recorded progress into the text: 12 gives "Missions: 12". The new pilot's card
    // must show the 3 checked above.
    EXPECT_TRUE(Hands::Sees(Args("Missions: {0}", progress))) << "the network's pilot: " << Seen();
    EXPECT_TRUE(Hands::Sees("Missions: 3")) << "this device's";
    // Taken, the network's pilot comes back on this device, as the server kept it.
    client->Tap(saves()->Node().Find("Frame/Body/Choices/Halden"));
    Await([] { return !Runner::Initialized(); }, 30);
    Await([&] { return client->IsBooted(); }, 60);
    // Being booted is not enough: the play window must exist and the loading screen must be gone
    // before greetings are answered.
    Await([] { return ScreenOf<PlayWindow>() && !AppController::Loading()->Active(); });
    answerTheGreetings();
    EXPECT_EQ(Uid(), uid) << "the server gives back the pilot that the network is linked to";
    EXPECT_EQ(PurseOnServer(), purse);
    // Equal to the last digit, because the server keeps the end of the premium as a fixed moment
    // that does not move while the new pilot plays.
    EXPECT_EQ(PremiumOnServer(*client), premium);
    EXPECT_EQ(AppController::Mode()->Progress(), progress) << "with the story where it was";
}

// The stages cannot be reordered freely. The short crystals come before the premium, whose 300 pay
// for the ten chests, and the crate's card must be bought before it is looked for. Each Segment is
// asserted, so the first failure ends the test.
TEST_F(Journey, TheShopsAndTheChestsPremiumShortCrystalsTenChestsTheSupplyDealAndANewGame) {
    const auto began = std::chrono::steady_clock::now();
    // A fixed number, set before the first segment resumes the account.
    serverSeed = 41;
    ASSERT_TRUE(Segment("the Sunday after the nebula run", [&] {
        ASSERT_NO_FATAL_FAILURE(ResumeTheSavedAccount(SecondSunday, "journey-account-weekend"));
        AnswerWhatOpens();
    }));
    ASSERT_TRUE(Segment("the chest's detail and the crystals short", [&] { TheChestsDetailAndShortCrystals(); }));
    ASSERT_TRUE(Segment("the premium from the crystal tab", [&] { ThePremiumFromTheCrystalTab(); }));
    ASSERT_TRUE(Segment("ten chests opened", [&] { TenChestsOpened(); }));
    ASSERT_TRUE(Segment("the day's supply deal", [&] { TheDaysSupplyDeal(); }));
    ASSERT_TRUE(Segment("the crate's card and its info", [&] { TheCardFromTheCrate(); }));
    ASSERT_TRUE(Segment("a new game asked and put off", [&] { TheNewGameAskedAndPutOff(); }));
    ASSERT_TRUE(Segment("a new game, and the first pilot taken back", [&] { TheNewGameAndThePilotTakenBack(); }));

    // Measured on the steady clock, so this is real time and not the game's, which the client
    // keeps for itself.
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    std::cout << "[journey] in all: " << took.count() << " s\nIt reached:\n";
    for (const std::string& name : reached)
        std::cout << "  " << name << "\n";
}

} // namespace corvane
