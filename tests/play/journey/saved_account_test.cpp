/*
 * Plays a weekend of a saved account by tapping named controls, and checks the outcomes against
 * what the server holds. The test at the end runs the steps in order on one client: forge an
 * amulet on the nebula run's board, buy the run's pass and open its boxes, put the amulet on its
 * ship, then buy a platform and recycle it. Later steps build on what earlier ones left, so the
 * amulet must be completed before it can be worn. The two steps on the board share one rolling
 * loop, which runs until a condition given by the caller holds. Balances and lists are read just
 * before an action, so that the check after it can compare exact differences.
 */
#include "game/ground/connection/data/server_data.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/offers/i_offer_manager.h"
#include "game/model/economy/offers/offer_store_config.h"
#include "game/presentation/kit/rewards/amulet_ability_view.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/scroll/round_page_scroll.h"
#include "game/presentation/screens/amulets/amulet_craft_view.h"
#include "game/presentation/screens/amulets/amulet_select_presenter.h"
#include "game/presentation/screens/dice_board/boxes_presenter.h"
#include "game/presentation/screens/dice_board/dice_board_offers.h"
#include "game/presentation/screens/dice_board/game_board_screen.h"
#include "game/presentation/screens/dice_board/game_board_sub_scene.h"
#include "game/presentation/screens/game_events/events_window.h"
#include "game/presentation/screens/game_events/game_event_views.h"
#include "game/presentation/screens/inspection/ship/inspection_ship_views.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "game/presentation/screens/offer_windows/defence_offer.h"
#include "game/presentation/screens/platform_editor/platform_editor_window.h"
#include "game/presentation/screens/platform_editor/platform_item.h"
#include "game/presentation/screens/platform_recycle/platforms_recycle_view.h"
#include "game/presentation/screens/shops/offers_panel.h"
#include "game/presentation/screens/shops/shops_window.h"
#include "game/presentation/screens/shops/store_tab.h"
#include "game/presentation/screens/system/popup_yes_no.h"
#include "play/journey/journey.h"
#include "support/client/currencies.h"

#include <algorithm>
#include <chrono>
#include <iostream>

namespace corvane {
namespace {

// The Friday after the journey's second Thursday: the convoy's weekend in the spring season, when the nebula run rolls.
const DateTime SecondFriday(2030, 3, 15, 10, 0, 0, DateTimeKind::Utc);

// What the server holds of the account's amulets.
std::vector<server_data::Amulet> AmuletsOnServer(ClientDriver& client) {
    std::vector<server_data::Amulet> held;
    // The turn is used for reading here: the lambda copies the list out, so what is returned stays
    // as it was when later taps change the account. Call it again to see a change.
    client.Server().Change(Uid(), [&](Turn& turn) { held = OrEmpty(turn.Me().Model().amulets); });
    return held;
}

} // namespace

namespace {

// Null while another screen is the current one and while the board is still opening or closing, so
// a caller that gets a screen back can count on it being in front and open.
Ref<DedurazudGameBoardScreen> Board() {
    const Ref<DedurazudGameBoardScreen> screen =
        AppController::Window()->CurrentScreen().As<DedurazudGameBoardScreen>();
    return screen && screen->State() == WindowState::Open ? screen : nullptr;
}
Ref<DedurazudGameBoardSubScene> BoardMap() {
    return Shown<DedurazudGameBoardSubScene>();
}
// True once a tap on the board can count: the board is open, the pawn stands still, and neither
// the input lock nor the loading screen is up. Board and map are tested first because the map is
// dereferenced next.
bool BoardSettled() {
    return Board() && BoardMap() && !BoardMap()->Moving() && !AppController::Window()->IsInputLocked() &&
           !AppController::Loading()->Active();
}

} // namespace

// Rewards may come as several popups in a row, so the loop looks again after each tap. It gives up
// after 12 rounds without failing, and does nothing when no popup is open, so it can be called
// wherever rewards might show.
void Journey::TapAwayRewards() {
    for (int taps = 0; taps < 12 && RewardsPopup(); ++taps) {
        ExpectNoGreyBoxes("the rewards");
        // One that takes its rewards away by itself may have gone meanwhile.
        if (const Ref<CommonRewardsPopup> popup = RewardsPopup())
            client->Tap(popup->Node().Find("Tap"));
        // The popup needs time to react before it is looked for again; without this the next round
        // would tap the same one.
        client->Run(1);
    }
}

// Must be called where the side menu's Events button can be reached, for the first wait is for
// that button. It ends with the board settled, so the caller can roll at once.
void Journey::ToTheNebulaRun() {
    // The events list's entry of the run, which the first weekend switched on, opens its board again.
    Await([] { return Hands::CanTap("Safe/Middle/Side/Events"); });
    client->Tap("Safe/Middle/Side/Events");
    Await([] { return ScreenOf<EventsWindow>() && ScreenOf<EventsWindow>()->State() == WindowState::Open; });
    client->Run(1);
    // Rows are matched by their shown title, so this depends on the text's language. The test for
    // the item view comes before the title is looked up, because the lookup is dereferenced
    // without a check and would fail on a row of another kind.
    Ref<SceneObject> entry;
    for (const Ptr<SceneObject>& row : Hands::FindControl("Safe/List/Viewport/Content")->Children())
        if (row->IsActive() && row->GetComponent<GameEventItemView>() &&
            row->Find("Content/Words/Title")->GetComponent<Label>()->Text() == "Nebula run")
            entry = Ref<SceneObject>(row->Find("Content/Open"));
    ASSERT_TRUE(entry) << Seen();
    client->Tap(entry);
    Await(BoardSettled);
    client->Run(1);
}

// Rolls until the condition holds and returns how many rolls were made. It also stops after 40
// rolls or when the roll button cannot be tapped, and reports neither as a failure, so a caller
// must test its own condition afterwards. The condition is tried before the first roll too, so the
// result can be 0.
int Journey::RollTheNebulaRunUntil(const std::function<bool()>& enough) {
    const auto held = [&](std::string_view currency) { return CurrencyOnServer(*client, currency); };
    const auto answered = [&] { return client->Lines.Count("(RollGameBoardResponse)"); };
    // The cells recorded for the account's first board, oldest first. An account without a board,
    // or a board without a track, gives an empty list, which is a normal state before the first
    // roll.
    const auto track = [&] {
        std::vector<int32_t> cells;
        client->Server().Change(Uid(), [&](Turn& turn) {
            if (turn.Me().Model().gameBoards && !turn.Me().Model().gameBoards->empty())
                cells = turn.Me().Model().gameBoards->front().Track.value_or(std::vector<int32_t>());
        });
        return cells;
    };
    // Each roll is paid in coins; the server's seed decides where the pawn lands, so that the same rolls come on every
    // run.
    int rolls = 0;
    for (; rolls < 40 && !enough() && Hands::CanTap("Safe/Footer/Roll/Button"); ++rolls) {
        // The answers are counted before the tap, so that the wait below ends on this roll's
        // answer and not on an earlier one. The track and the coins are read here for the same
        // reason: they are the base of the comparison after the roll.
        const int before = answered();
        const std::vector<int32_t> from = track();
        const int32_t coins = held("Coins");
        client->Tap("Safe/Footer/Roll/Button");
        Await([&] { return answered() > before; }, 10);
        // A new weekend's board starts a new track.
        const std::vector<int32_t> walked = track();
        EXPECT_FALSE(walked.empty()) << "the server holds where the pawn stands";
        // The cells that this roll added. If the old track is a prefix of the new one, the rest is
        // new: from 3, 5 to 3, 5, 7 leaves 7. Otherwise a new track has begun and all of it
        // counts, so from 3, 5 to 2 leaves 2.
        const auto landed =
            walked.size() > from.size() && std::equal(from.begin(), from.end(), walked.begin())
                ? std::vector<int32_t>(walked.begin() + static_cast<ptrdiff_t>(from.size()), walked.end())
                : walked;
        // With 100 coins and a landing on cell 7, the roll leaves 100 - 20 + 100 = 180; on another
        // cell it leaves 80. The count covers all the cells added, so a roll that adds two sevens
        // is expected to pay twice.
        EXPECT_EQ(held("Coins"), coins - 20 + 100 * static_cast<int32_t>(std::ranges::count(landed, 7)))
            << "a roll is paid in coins, and the seventh cell's pouch pays back";
        // The server has answered before the pawn has finished walking, and rewards are looked for
        // once it stands still.
        Await([&] { return !BoardMap()->Moving(); });
        client->Run(1);
        TapAwayRewards();
        // The loop's increment has not run for this roll yet, hence the 1 added. Leaving here,
        // before the forging below, matters to the caller that waits for the forge offer itself:
        // it finds the offer still open.
        if (enough())
            return rolls + 1;
        // Another charm's shards: the roll waits until it is forged.
        if (Hands::CanTap("Frame/Body/Craft") || Hands::CanTap("Safe/Footer/Amulet/Craft"))
            ForgeAnotherCharm();
        Await(BoardSettled);
    }
    return rolls;
}

// Takes a charm from the board's offer to completion as it was rolled, with no rerolls, and
// returns to the board. It is for a charm that comes up while the rolls are made for something
// else.
void Journey::ForgeAnotherCharm() {
    const size_t before = AmuletsOnServer(*client).size();
    const auto craft = [] {
        const Ref<AmuletCraftView> view = ScreenOf<AmuletCraftView>();
        return view && view->State() == WindowState::Open && !AppController::Window()->IsInputLocked() ? view : nullptr;
    };
    // The offer's own button is tried before the footer's, and both are looked up anew each round,
    // since either may appear late or vanish after a tap. The loop ends as soon as the craft
    // screen takes input.
    for (int round = 0; round < 10 && !craft(); ++round) {
        client->Run(1);
        if (Hands::CanTap("Frame/Body/Craft"))
            client->Tap("Frame/Body/Craft");
        else if (Hands::CanTap("Safe/Footer/Amulet/Craft"))
            client->Tap("Safe/Footer/Amulet/Craft");
    }
    ASSERT_TRUE(craft()) << Seen();
    Await([&] { return Hands::CanTap("Safe/Footer/Craft"); }, 30);
    client->Tap("Safe/Footer/Craft");
    // Both parts are needed: the list grows by one when the charm is begun, while its progress
    // flag clears only on completion. The new charm is taken to be the last in the list.
    const auto done = [&] {
        const std::vector<server_data::Amulet> held = AmuletsOnServer(*client);
        return held.size() == before + 1 && !held.back().inprogress;
    };
    // Completing may ask for a confirmation and may show rewards, so each round answers whichever
    // is there, the question first.
    for (int round = 0; round < 10 && !done(); ++round) {
        client->Run(1);
        if (const Ref<PopupYesNo> question = PopupOf<PopupYesNo>())
            client->Tap(question->Node().Find("Choices/Yes"));
        else if (RewardsPopup())
            client->Tap(RewardsPopup()->Node().Find("Tap"));
    }
    ASSERT_TRUE(done()) << "the server holds the second charm completed";
    TapAwayRewards();
    // How many screens lie over the board can differ, so Back is pressed until the board is
    // settled and no further, since one press more could leave it.
    for (int presses = 0; presses < 4 && !BoardSettled(); ++presses) {
        client->Back();
        client->Run(1);
    }
}

// Starts from the board if it is open and otherwise goes there. It needs a save whose pass is not
// yet bought: the ticket's count is expected to be exactly 1 after the purchase.
void Journey::TheNebulaRunsBoxesAndPass() {
    const auto held = [&](std::string_view currency) { return CurrencyOnServer(*client, currency); };
    if (!Board())
        ASSERT_NO_FATAL_FAILURE(ToTheNebulaRun());
    // The star gate stands below the start, and the camera follows the pawn: once the pawn has left the start the
    // footer covers the gate, and a tap there rolls the die. The rolls go on until a lap brings the pawn home.
    const auto gate = [] { return Hands::CanTap("PassGate/Face/Tap"); };
    // Both must hold after the same roll: ten keys for a box, and the pawn near enough to the
    // start for the gate to be tapped. Keys gathered halfway round the lap therefore do not end
    // the rolling.
    const int rolls = RollTheNebulaRunUntil([&] { return held("NebulaKeys") >= 10 && gate(); });
    std::cout << "[journey] the keys of a box and the way home to the star gate took " << rolls << " rolls\n";
    ASSERT_GE(held("NebulaKeys"), 10) << "the keys of a box";
    Await([] { return Hands::CanTap("Safe/Top/Boxes"); });
    ASSERT_TRUE(gate()) << Seen();
    // The star gate beside the start offers the run's pass, which the player buys: its ticket unlocks the star boxes,
    // and it brings stars of its own.
    client->Run(1);
    client->Tap("PassGate/Face/Tap");
    const auto passOffer = [] {
        const Ref<DedurazudBattlePassOfferView> offer = Shown<DedurazudBattlePassOfferView>();
        return offer && offer->State() == WindowState::Open ? offer : nullptr;
    };
    Await([&] { return passOffer() != nullptr; }, 5);
    client->Run(1);
    ExpectNoGreyBoxes("the nebula run's pass");
    // Read with the offer already open, so that the 20 stars expected below are the pass's own and
    // no roll's.
    const int32_t stars = held("NebulaStars");
    client->Tap(passOffer()->Node().Find("Frame/Body/Buy"));
    Await([] { return RewardsPopup() != nullptr; });
    TapAwayRewards();
    EXPECT_EQ(ItemOnServer(*client, "boosters/NebulaPassTicket").Count, 1) << "the server holds the pass";
    EXPECT_EQ(held("NebulaStars"), stars + 20) << "and the stars that it brings";
    Await(BoardSettled);
    client->Run(1);
    // The same tap that opened the offer before. The board is settled first, so a missing offer
    // means that the pass is held and not that the tap was lost to a locked screen.
    client->Tap("PassGate/Face/Tap");
    client->Run(2);
    EXPECT_FALSE(passOffer()) << "a pass that is held is offered no more";

    // The boxes: every box that the keys and the stars open, opened at once.
    const int32_t keys = held("NebulaKeys");
    // Read again after the purchase, as the pass has added stars since the first reading.
    const int32_t starsBefore = held("NebulaStars");
    const auto boxes = [] {
        const Ref<DedurazudBoxesView> view = Shown<DedurazudBoxesView>();
        return view && view->State() == WindowState::Open ? view : nullptr;
    };
    client->Tap("Safe/Top/Boxes");
    Await([&] { return boxes() != nullptr; });
    client->Run(1);
    ExpectNoGreyBoxes("the nebula run's boxes");
    LookAt("Frame/Body/Chest/Rates", "what a nebula box holds");
    Await([&] { return boxes() && !AppController::Window()->IsInputLocked(); });
    client->Tap(boxes()->Node().Find("Frame/Body/Open"));
    Await([] { return RewardsPopup() != nullptr; });
    client->Run(1.5f);
    ExpectNoGreyBoxes("the boxes opened");
    TapAwayRewards();
    // A box takes ten keys and all that can be opened are opened together, so the remainder stays:
    // 23 keys open two boxes and leave 3. Stars follow the same rule, 27 leaving 7.
    EXPECT_EQ(held("NebulaKeys"), keys % 10) << "every box that the keys open";
    EXPECT_EQ(held("NebulaStars"), starsBefore % 10) << "and every star box, for the pass is held";
}

// Rolls for a charm, forges it, rerolls its ship and its first ability, and completes it. Unlike
// the forging during the rolls, this checks the price of each step on the server. It ends on the
// settled board or on the base menu, and the next step copes with either.
void Journey::TheAmulet() {
    const auto craft = [] {
        const Ref<AmuletCraftView> view = ScreenOf<AmuletCraftView>();
        return view && view->State() == WindowState::Open && !AppController::Window()->IsInputLocked() ? view : nullptr;
    };
    // A control can be visible and still refuse clicks while an answer is pending, so both are
    // tested. A closed or locked craft screen makes it false as well, through the null view.
    const auto ready = [&](std::string_view control) {
        const Ref<AmuletCraftView> view = craft();
        const Ref<SceneObject> button = view ? view->Node().Find(control) : nullptr;
        const Ref<ButtonController> controller = button ? button->GetComponent<ButtonController>() : nullptr;
        return controller && controller->ClickEnabled && button->IsActiveInHierarchy();
    };
    // The rolls until the shards make a charm, which the board offers to forge at once; the footer, whose roll waits
    // for it, would too.
    if (!Board())
        ASSERT_NO_FATAL_FAILURE(ToTheNebulaRun());
    const auto offered = [] { return Hands::CanTap("Frame/Body/Craft") || Hands::CanTap("Safe/Footer/Amulet/Craft"); };
    const int rolls = RollTheNebulaRunUntil(offered);
    std::cout << "[journey] the shards of a charm took " << rolls << " rolls\n";
    Await(offered);
    client->Run(1);
    ExpectNoGreyBoxes("the offer to forge the charm");
    // Taken before the forge button is tapped: the charm is expected on the server by the time the
    // craft screen is open, one more than this list holds and with six shards gone.
    const std::vector<server_data::Amulet> before = AmuletsOnServer(*client);
    const int32_t shards = CurrencyOnServer(*client, "CharmShards");
    ASSERT_GE(shards, 6) << "the shards of a charm";

    // Its craft screen shows the ship and the abilities rolled.
    for (int round = 0; round < 10 && !craft(); ++round) {
        client->Run(1);
        if (RewardsPopup())
            client->Tap(RewardsPopup()->Node().Find("Tap"));
        else if (Hands::CanTap("Frame/Body/Craft"))
            client->Tap("Frame/Body/Craft");
        else if (Hands::CanTap("Safe/Footer/Amulet/Craft"))
            client->Tap("Safe/Footer/Amulet/Craft");
        else if (Shown<DedurazudBoxesView>())
            client->Back();
    }
    ASSERT_TRUE(craft()) << Seen();
    client->Run(2);
    ExpectNoGreyBoxes("the amulet's craft");
    const std::vector<server_data::Amulet> forged = AmuletsOnServer(*client);
    ASSERT_EQ(forged.size(), before.size() + 1) << "the server holds the new amulet";
    const server_data::Amulet amulet = forged.back();
    EXPECT_TRUE(amulet.inprogress) << "still to be completed";
    EXPECT_EQ(CurrencyOnServer(*client, "CharmShards"), shards - 6) << "a charm's shards are spent";
    // Looks the amulet up by its id at each call, so rerolls and completion show, whereas the copy
    // above keeps the state just after forging.
    const auto onServer = [&] {
        for (const server_data::Amulet& each : AmuletsOnServer(*client))
            if (each.id == amulet.id)
                return each;
        return server_data::Amulet{};
    };

    // The ship's reroll, for crystals, until the charm is the Kestrel's, the one of its ships that the pilot flies.
    const ResourceId kestrel(ConfigUtils::IdOf("ships/Kestrel"));
    // At least one reroll is made even if the charm is already the Kestrel's, so that the reroll
    // itself is tested; that one may move it to another ship, and the loop then goes on. Six is
    // the limit, at 5 crystals each: a Kestrel on the third costs 15.
    for (int rerolls = 0; rerolls < 6 && (rerolls == 0 || onServer().shipResId != kestrel); ++rerolls) {
        const int32_t crystals = CurrencyOnServer(*client, "Crystals");
        Await([&] { return ready("Safe/Body/RerollShip"); }, 20);
        client->Tap(craft()->Node().Find("Safe/Body/RerollShip"));
        Await([&] { return CurrencyOnServer(*client, "Crystals") == crystals - 5; });
        // The button must accept clicks again before the ship is read for the loop's condition and
        // before the next tap.
        Await([&] { return ready("Safe/Body/RerollShip"); }, 30);
    }
    ASSERT_EQ(onServer().shipResId, kestrel);
    // The first ability marked and rerolled, for crystals too.
    const int32_t crystals = CurrencyOnServer(*client, "Crystals");
    // The count comes from the copy made at forging, so the check below covers the ship's rerolls
    // as well: neither kind may change how many abilities there are.
    const size_t abilities = OrEmpty(amulet.modifiers).size();
    client->Tap(Ref<SceneObject>(&craft()->AbilityViews().at(0)->Node()));
    client->Run(0.5f);
    client->Tap(craft()->Node().Find("Safe/Body/AbilitiesHeader/Reroll"));
    Await([&] { return CurrencyOnServer(*client, "Crystals") == crystals - 3; });
    Await([&] { return ready("Safe/Footer/Craft"); }, 30);
    const server_data::Amulet rerolled = onServer();
    EXPECT_EQ(OrEmpty(rerolled.modifiers).size(), abilities) << "the server holds the abilities rerolled";
    LookAt("Safe/Body/AbilitiesHeader/Info", "what the amulet can roll");

    // Completed, it goes on its ship from the ship's page in the hangar.
    Await([&] { return ready("Safe/Footer/Craft"); }, 30);
    client->Tap(craft()->Node().Find("Safe/Footer/Craft"));
    // The loop ends on the server's flag and not on a popup, because the number of questions and
    // rewards on the way is not fixed.
    for (int round = 0; round < 10 && onServer().inprogress; ++round) {
        client->Run(1);
        if (const Ref<PopupYesNo> question = PopupOf<PopupYesNo>())
            client->Tap(question->Node().Find("Choices/Yes"));
        else if (RewardsPopup())
            client->Tap(RewardsPopup()->Node().Find("Tap"));
    }
    EXPECT_FALSE(onServer().inprogress) << "the server holds it completed";
    // Stops at whichever of the two screens comes first, so that Back is not pressed on the base
    // menu.
    for (int presses = 0; presses < 4 && !Board() && !ScreenOf<PlayWindow>(); ++presses) {
        client->Back();
        client->Run(1);
    }
    Await([] { return BoardSettled() || ScreenOf<PlayWindow>(); });
}

void Journey::WearTheAmulet() {
    const ResourceId kestrel(ConfigUtils::IdOf("ships/Kestrel"));
    // The first completed amulet of the Kestrel, or a blank one if there is none; the check of the
    // id against 0 tells the two apart.
    const auto onServer = [&] {
        for (const server_data::Amulet& each : AmuletsOnServer(*client))
            if (each.shipResId == kestrel && !each.inprogress)
                return each;
        return server_data::Amulet{};
    };
    ASSERT_NE(onServer().id, 0u) << "the Kestrel's amulet is forged";
    ASSERT_FALSE(onServer().equipped);
    BackToTheBaseMenu();
    const ConfigId<ShipConfig> ship(kestrel.Id);
    client->Tap("HangarButton/Button");
    const auto inspection = [] {
        const Ref<InspectionView> view = ScreenOf<InspectionView>();
        return view && view->State() == WindowState::Open ? view : nullptr;
    };
    Await([&] { return inspection() != nullptr; });
    client->Run(1);
    // No ship is chosen in the hangar, so it must open on the Kestrel by itself. Otherwise the
    // amulet page opened below would belong to another ship.
    EXPECT_EQ(inspection()->SelectedObject(),
              Ptr<Object>(AppController::Ship()->ShipData(*ResourceSystem::Load<ShipConfig>(ship.Id))));
    const Ref<InspectionItemShipView> page = Page<InspectionItemShipView>(*inspection());
    ASSERT_TRUE(page);
    client->Tap(page->Node().Find("Owned/Stage/Amulet"));
    Await([] { return ScreenOf<AmuletSelectView>() && !AppController::Window()->IsInputLocked(); });
    client->Run(1.5f);
    ExpectNoGreyBoxes("the ship's amulets");
    // No amulet is picked first, so the button acts on the one that the screen has selected by
    // itself. The wait for the server's flag shows that it was the Kestrel's.
    client->Tap("Safe/Footer/Equip");
    Await([&] { return onServer().equipped; });
    EXPECT_EQ(onServer().shipResId, ResourceId(ship.Id));
    BackToTheBaseMenu();
}

// A snapshot that compares as a whole: two purses differ as soon as one of the four currencies
// does, whichever it is that a sale pays in.
std::map<std::string, int32_t> Journey::PurseOnServer() {
    std::map<std::string, int32_t> purse;
    for (const std::string_view name : {"Coins", "Crystals", "Energy", "TechPoints"})
        purse[std::string(name)] = CurrencyOnServer(*client, name);
    return purse;
}

// Buys one platform and sells that same one, so the account ends with as many as it had. The
// inventory is read through the carrier, which the account must therefore own already.
void Journey::TheSparePlatform() {
    const auto platforms = [&] {
        std::vector<server_data::PlatformItem> held;
        client->Server().Change(Uid(), [&](Turn& turn) { held = OrEmpty(turn.Me().Model().carrier->inventory); });
        return held;
    };
    const auto shops = [] {
        const Ref<ShopsWindow> window = ScreenOf<ShopsWindow>();
        return window && window->Content() ? window->Content()->GetComponent<StoreTab>() : nullptr;
    };
    const auto offer = [] {
        const Ref<DefenceOfferPopup> popup = Shown<DefenceOfferPopup>();
        return popup && popup->State() == WindowState::Open ? popup : nullptr;
    };

    // The shop's defence deal: its Citadel pack, whose platform crate shows what it may hold, bought for coins.
    BackToTheBaseMenu();
    client->Tap("Side/Shop");
    Await([&] { return shops() != nullptr; });
    client->Run(1);
    const ConfigId<OfferStoreConfig> wanted(ConfigUtils::IdOf("stores/BulwarkDeal"));
    // The deal's place among the pages is not fixed, so the pages are turned until it comes up,
    // ten turns at most. It is tapped with the scroll at rest, since a page in motion could slide
    // from under the tap. If it is not found, the check after the loop fails.
    for (int turns = 0; turns < 10 && !offer(); ++turns) {
        const Ref<OffersPanel> panel = shops()->OffersPanel();
        const auto* page = dynamic_cast<OfferScrollItem*>(panel->Scroll()->CurrentPageItem().Get());
        if (page && page->View() && page->View()->Offer() && page->View()->Offer()->Config()->ConfigId() == wanted.Id &&
            !panel->Scroll()->Moving()) {
            client->Tap(Ref<SceneObject>(&page->View()->Node()));
            Await([&] { return offer() != nullptr; });
            break;
        }
        client->Tap(panel->Scroll()->Node().Find("Next"));
        client->Run(0.6f);
    }
    ASSERT_TRUE(offer()) << Seen();
    client->Run(1);
    ExpectNoGreyBoxes("the defence deal");
    // The crate's info is recognised by the number of open windows: one more means it has opened,
    // and the same number again means that Back closed it and left the deal beneath.
    const size_t windows = AppController::Window().As<WindowManager>()->OpenedWindows().size();
    client->Tap(Ref<SceneObject>(&offer()->UniSlots().at(0)->Node()));
    Await([&] { return AppController::Window().As<WindowManager>()->OpenedWindows().size() > windows; });
    client->Run(1);
    ExpectNoGreyBoxes("the platform crate's info");
    client->Back();
    Await([&] { return AppController::Window().As<WindowManager>()->OpenedWindows().size() == windows; });
    // Used twice: the purchase must bring the count to one more than this, and the recycling must
    // bring it back. With 4 owned, it goes to 5 and then to 4.
    const size_t owned = platforms().size();
    const int32_t coins = CurrencyOnServer(*client, "Coins");
    client->Tap(offer()->Node().Find("Frame/Body/Buy"));
    Await([] { return RewardsPopup() != nullptr; });
    TapAwayRewards();
    ASSERT_EQ(platforms().size(), owned + 1) << "the server holds the new platform";
    EXPECT_EQ(platforms().back().position, -1) << "in the carrier's store";
    EXPECT_LT(CurrencyOnServer(*client, "Coins"), coins) << "the pack is paid, less the coins that it holds";
    // The lasting id is kept because the count alone could not tell whether the platform sold is
    // the one bought or one of the stages' own.
    const PlatformId spare(platforms().back().persistentId);
    BackToTheBaseMenu();

    // The centre stage's editor lists it beside the stages' own, and its recycling takes it for what it is worth.
    client->Tap("Stage0/EditButton/Button");
    Await([] { return ScreenOf<PlatformEditorWindow>() && !AppController::Window()->IsInputLocked(); });
    client->Run(1);
    const auto recycling = [] {
        const Ref<PlatformsRecycleView> view = ScreenOf<PlatformsRecycleView>();
        return view && view->State() == WindowState::Open && !AppController::Window()->IsInputLocked() ? view : nullptr;
    };
    client->Tap("Safe/Panel/Actions/Recycle");
    Await([&] { return recycling() != nullptr; });
    client->Run(1);
    ExpectNoGreyBoxes("the recycling");
    Ref<SceneObject> row;
    // Inactive rows are passed over, as they may still carry a platform's id without being on
    // screen to tap.
    for (const Ref<PlatformItem>& item : recycling()->Node().GetComponentsInChildren<PlatformItem>())
        if (item->Node().IsActive() && item->GetSlotPlatformId() == spare)
            row = Ref<SceneObject>(&item->Node());
    ASSERT_TRUE(row) << "the spare platform is listed";
    client->Tap(row);
    client->Run(0.5f);
    // Taken before the sale is confirmed, and after the purchase, so that the difference found
    // below is what the recycling paid.
    const auto before = PurseOnServer();
    client->Tap("Safe/Footer/Sell");
    Await([] { return PopupOf<PopupYesNo>() != nullptr; });
    client->Run(0.5f);
    client->Tap(PopupOf<PopupYesNo>()->Node().Find("Choices/Yes"));
    Await([&] { return platforms().size() == owned; });
    client->Run(1);
    TapAwayRewards();
    for (const server_data::PlatformItem& platform : platforms())
        EXPECT_NE(PlatformId(platform.persistentId), spare) << "the server no longer holds it";
    EXPECT_NE(PurseOnServer(), before) << "and has paid for it";
    BackToTheBaseMenu();
}

// The segments depend on one another, so each is asserted and the first that fails ends the test.
// The server's seed is set before the account is resumed, so that the draws repeat from run to
// run.
TEST_F(Journey, TheSavedAccountGoesOnToTheNebulaRunsAmuletBoxesPassAndASparePlatform) {
    const auto began = std::chrono::steady_clock::now();
    // The rolls and the boxes are the server's draws.
    serverSeed = 41;
    // The old save is removed at the start and a new one is written at the very end, so a run that
    // fails midway does not leave an earlier run's account to be taken for its own.
    std::filesystem::remove_all(SavedAccount("journey-account-weekend"));
    ASSERT_TRUE(Segment("the next weekend", [&] {
        ASSERT_NO_FATAL_FAILURE(ResumeTheSavedAccount(SecondFriday));
        AnswerWhatOpens();
    }));
    ASSERT_TRUE(Segment("the amulet forged on the nebula run", [&] { TheAmulet(); }));
    ASSERT_TRUE(Segment("the nebula run's boxes and its pass", [&] { TheNebulaRunsBoxesAndPass(); }));
    ASSERT_TRUE(Segment("the amulet worn", [&] { WearTheAmulet(); }));
    ASSERT_TRUE(Segment("a spare platform bought and recycled", [&] { TheSparePlatform(); }));
    // The account as the weekend leaves it, for the story's next points.
    SaveTheAccount("journey-account-weekend");

    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    std::cout << "[journey] in all: " << took.count() << " s\nIt reached:\n";
    for (const std::string& name : reached)
        std::cout << "  " << name << "\n";
}

} // namespace corvane
