#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/amulets/amulet_data.h"
#include "game/model/economy/amulets/i_amulet_manager.h"
#include "game/presentation/kit/rewards/amulet_ability_view.h"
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
    client.Server().Change(Uid(), [&](Turn& turn) { held = OrEmpty(turn.Me().Model().amulets); });
    return held;
}

} // namespace

void Journey::TheNebulaRunsBoxesAndPass() {
    const auto board = [] {
        const Ref<DedurazudGameBoardScreen> screen = ScreenOf<DedurazudGameBoardScreen>();
        return screen && screen->State() == WindowState::Open ? screen : nullptr;
    };
    const auto map = [] { return Shown<DedurazudGameBoardSubScene>(); };
    const auto settled = [&] {
        return board() && map() && !map()->Moving() && !AppController::Window()->IsInputLocked() &&
               !AppController::Loading()->Active();
    };
    const auto held = [&](std::string_view currency) { return CurrencyOnServer(*client, currency); };
    const auto tapAwayRewards = [&] {
        for (int taps = 0; taps < 12 && RewardsPopup(); ++taps) {
            ExpectNoGreyBoxes("the nebula run's rewards");
            client->Tap(RewardsPopup()->Node().Find("Tap"));
            client->Run(1);
        }
    };

    // The events list's entry of the run, which the first weekend switched on, opens its board again.
    Await([] { return Hands::CanTap("Safe/Middle/Side/Events"); });
    client->Tap("Safe/Middle/Side/Events");
    Await([] { return ScreenOf<EventsWindow>() && ScreenOf<EventsWindow>()->State() == WindowState::Open; });
    client->Run(1);
    Ref<SceneObject> entry;
    for (const Ptr<SceneObject>& row : Hands::FindControl("Safe/List/Viewport/Content")->Children())
        if (row->IsActive() && row->GetComponent<GameEventItemView>() &&
            row->Find("Content/Words/Title")->GetComponent<Label>()->Text() == "Nebula run")
            entry = Ref<SceneObject>(row->Find("Content/Open"));
    ASSERT_TRUE(entry) << Seen();
    client->Tap(entry);
    Await(settled);
    client->Run(1);

    // The rolls, each paid in coins, until the keys open a box and the shards make a charm. The server's seed decides
    // where the pawn lands, so that the same rolls come on every run.
    const auto answered = [&] { return client->Lines.Count("(RollGameBoardResponse)"); };
    const auto track = [&] {
        std::vector<int32_t> cells;
        client->Server().Change(Uid(), [&](Turn& turn) {
            if (turn.Me().Model().gameBoards && !turn.Me().Model().gameBoards->empty())
                cells = turn.Me().Model().gameBoards->front().Track.value_or(std::vector<int32_t>());
        });
        return cells;
    };
    int rolls = 0;
    for (; rolls < 24 && (held("NebulaKeys") < 10 || held("CharmShards") < 6); ++rolls) {
        const int before = answered();
        const std::vector<int32_t> from = track();
        const int32_t coins = held("Coins");
        client->Tap("Safe/Footer/Roll/Button");
        Await([&] { return answered() > before; }, 10);
        // A new weekend's board starts a new track.
        const std::vector<int32_t> walked = track();
        ASSERT_FALSE(walked.empty()) << "the server holds where the pawn stands";
        const auto landed =
            walked.size() > from.size() && std::equal(from.begin(), from.end(), walked.begin())
                ? std::vector<int32_t>(walked.begin() + static_cast<ptrdiff_t>(from.size()), walked.end())
                : walked;
        EXPECT_EQ(held("Coins"), coins - 20 + 100 * static_cast<int32_t>(std::ranges::count(landed, 7)))
            << "a roll is paid in coins, and the seventh cell's pouch pays back";
        Await([&] { return !map()->Moving(); });
        client->Run(1);
        tapAwayRewards();
        Await(settled);
    }
    std::cout << "[journey] the nebula run took " << rolls << " rolls\n";
    ASSERT_GE(held("NebulaKeys"), 10) << "the keys of a box";
    ASSERT_GE(held("CharmShards"), 6) << "the shards of a charm";
    // The shards of a whole charm bring the offer to forge it, which waits for later.
    Await([] { return Hands::CanTap("Frame/Body/Craft"); });
    client->Run(1);
    ExpectNoGreyBoxes("the offer to forge the charm");
    client->Back();
    Await([] { return Hands::CanTap("Safe/Top/Boxes") && Hands::CanTap("Safe/Footer/Amulet/Craft"); });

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
    const int32_t stars = held("NebulaStars");
    client->Tap(passOffer()->Node().Find("Frame/Body/Buy"));
    Await([] { return RewardsPopup() != nullptr; });
    tapAwayRewards();
    EXPECT_EQ(ItemOnServer(*client, "boosters/NebulaPassTicket").Count, 1) << "the server holds the pass";
    EXPECT_EQ(held("NebulaStars"), stars + 20) << "and the stars that it brings";
    Await(settled);
    client->Run(1);
    client->Tap("PassGate/Face/Tap");
    client->Run(2);
    EXPECT_FALSE(passOffer()) << "a pass that is held is offered no more";

    // The boxes: every box that the keys and the stars open, opened at once.
    const int32_t keys = held("NebulaKeys");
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
    tapAwayRewards();
    EXPECT_EQ(held("NebulaKeys"), keys % 10) << "every box that the keys open";
    EXPECT_EQ(held("NebulaStars"), starsBefore % 10) << "and every star box, for the pass is held";
}

void Journey::TheAmulet() {
    const Ref<IAmuletManager> amulets = AppContainerHolder::Container()->Get<IAmuletManager>();
    const auto craft = [] {
        const Ref<AmuletCraftView> view = ScreenOf<AmuletCraftView>();
        return view && view->State() == WindowState::Open && !AppController::Window()->IsInputLocked() ? view : nullptr;
    };
    const auto ready = [&](std::string_view control) {
        const Ref<AmuletCraftView> view = craft();
        const Ref<SceneObject> button = view ? view->Node().Find(control) : nullptr;
        const Ref<ButtonController> controller = button ? button->GetComponent<ButtonController>() : nullptr;
        return controller && controller->ClickEnabled && button->IsActiveInHierarchy();
    };
    const std::vector<server_data::Amulet> before = AmuletsOnServer(*client);
    const int32_t shards = CurrencyOnServer(*client, "CharmShards");

    // The board's footer forges the charm from the shards; its craft screen shows the ship and the abilities rolled.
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
    const auto onServer = [&] {
        for (const server_data::Amulet& each : AmuletsOnServer(*client))
            if (each.id == amulet.id)
                return each;
        return server_data::Amulet{};
    };

    // The ship's reroll, for crystals, until the charm is the Kestrel's, the one of its ships that the pilot flies.
    const ResourceId kestrel(ConfigUtils::IdOf("ships/Kestrel"));
    for (int rerolls = 0; rerolls < 6 && (rerolls == 0 || onServer().shipResId != kestrel); ++rerolls) {
        const int32_t crystals = CurrencyOnServer(*client, "Crystals");
        Await([&] { return ready("Safe/Body/RerollShip"); }, 20);
        client->Tap(craft()->Node().Find("Safe/Body/RerollShip"));
        Await([&] { return CurrencyOnServer(*client, "Crystals") == crystals - 5; });
        Await([&] { return ready("Safe/Body/RerollShip"); }, 30);
    }
    ASSERT_EQ(onServer().shipResId, kestrel);
    // The first ability marked and rerolled, for crystals too.
    const int32_t crystals = CurrencyOnServer(*client, "Crystals");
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
    for (int round = 0; round < 10 && onServer().inprogress; ++round) {
        client->Run(1);
        if (const Ref<PopupYesNo> question = PopupOf<PopupYesNo>())
            client->Tap(question->Node().Find("Choices/Yes"));
        else if (RewardsPopup())
            client->Tap(RewardsPopup()->Node().Find("Tap"));
    }
    EXPECT_FALSE(onServer().inprogress) << "the server holds it completed";
    BackToTheBaseMenu();
    const ConfigId<ShipConfig> ship(kestrel.Id);
    client->Tap("HangarButton/Button");
    const auto inspection = [] {
        const Ref<InspectionView> view = ScreenOf<InspectionView>();
        return view && view->State() == WindowState::Open ? view : nullptr;
    };
    Await([&] { return inspection() != nullptr; });
    client->Run(1);
    EXPECT_EQ(inspection()->SelectedObject(),
              Ptr<Object>(AppController::Ship()->ShipData(*ResourceSystem::Load<ShipConfig>(ship.Id))));
    const Ref<InspectionItemShipView> page = Page<InspectionItemShipView>(*inspection());
    ASSERT_TRUE(page);
    client->Tap(page->Node().Find("Owned/Stage/Amulet"));
    Await([] { return ScreenOf<AmuletSelectView>() && !AppController::Window()->IsInputLocked(); });
    client->Run(1.5f);
    ExpectNoGreyBoxes("the ship's amulets");
    client->Tap("Safe/Footer/Equip");
    Await([&] { return onServer().equipped; });
    EXPECT_EQ(onServer().shipResId, ResourceId(ship.Id));
    BackToTheBaseMenu();
}

TEST_F(Journey, TheSavedAccountGoesOnToTheNebulaRunsBoxesItsPassAndAnAmulet) {
    const auto began = std::chrono::steady_clock::now();
    // The rolls and the boxes are the server's draws.
    serverSeed = 41;
    ASSERT_TRUE(Segment("the next weekend", [&] {
        ASSERT_NO_FATAL_FAILURE(ResumeTheSavedAccount(SecondFriday));
        AnswerWhatOpens();
    }));
    ASSERT_TRUE(Segment("the nebula run's boxes and its pass", [&] { TheNebulaRunsBoxesAndPass(); }));
    ASSERT_TRUE(Segment("the amulet", [&] { TheAmulet(); }));

    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    std::cout << "[journey] in all: " << took.count() << " s\nIt reached:\n";
    for (const std::string& name : reached)
        std::cout << "  " << name << "\n";
}

} // namespace corvane
