/*
 * Plays the laboratory's screens on a booted client with a local server behind it, and checks most
 * steps from both ends: what the views show and what the server's model holds. A test boots,
 * shapes the account through the server, opens the window from the lobby, taps nodes by path and
 * waits for the view or value that the tap should bring. Boot has to come first, because the
 * helpers reach the session, the managers and the open screens through the running app. Faults
 * planned for a named request decide whether it is refused, loses its answer or is held back, and
 * the server's tally tells how many requests arrived.
 */
#include "engine/animation/animation_player.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/events/economy_events.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/unislot_data.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/technologies/i_technology_manager.h"
#include "game/model/economy/technologies/technology_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/progress/progress_bar.h"
#include "game/presentation/screens/inspection/popup_info.h"
#include "game/presentation/screens/laboratory/laboratory_popups.h"
#include "game/presentation/screens/laboratory/laboratory_upgrade_map.h"
#include "game/presentation/screens/laboratory/laboratory_window.h"
#include "local_server/core/turn.h"
#include "play/carrier/carrier_views.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"
#include "support/client/story_progress.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using Status = TechnologyLevel::Status;

// Turns a short name such as "Plating" into the id of technologies/Plating and loads that config.
// The same config yields both keys the tests need: the ResourceId that the server's records carry
// and the ConfigId that the window's items are stored under.
Ptr<TechnologyConfig> Technology(std::string_view name) {
    return ResourceSystem::Load<TechnologyConfig>(ConfigUtils::IdOf(Args("technologies/{0}", name)));
}

// Taken here as the sign that the window holds the player back: false while a research awaits its
// answer, true again after it. It has no parameters, so it can be passed to WaitUntil as the
// condition itself.
bool CanvasInput() {
    return AppController::Input()->CanvasUIEnabled();
}

// A new account: the laboratory at level 1, every technology at 0, no tech points and 20 crystals.
class Laboratory : public testing::Test {
protected:
    // Set in the constructor so that the server's setup has it before a test calls Boot.
    Laboratory() { client.ServerSetup.AllowsCheats = true; }

    // With the story's first `cleared` points behind the player.
    void Boot(int32_t cleared = 0) {
        // With 0 the hook stays unset and the account is the server's plain new one. The count is
        // captured by value, because the hook outlives this statement. Both setup steps stand
        // before client.Boot(), which is when the account comes into being.
        if (cleared > 0)
            client.ServerSetup.ShapeNewAccount = [cleared](ServerData& model) {
                CompletedUpTo(model, cleared, ClientDriver::Epoch);
            };
        client.Boot();
        client.Run(2);
        // Either sign of a greeting is enough. Without the check, a boot that shows neither would
        // tap for a button that is not on the screen.
        if (client.CanTap("welcome_window.template/Frame/Body/Ok") || Hands::Sees("Ready for launch"))
            client.Tap("OK");
        client.Run(1);
        // Past the prologue the day's calendar greets the player first; back puts it away.
        for (int i = 0; i < 3 && !AppController::Window().As<WindowManager>()->OpenedWindows().empty(); ++i) {
            client.Back();
            client.Run(1);
        }
    }

    // Read from the connection at each call and not kept in the fixture, whose constructor runs
    // before Boot.
    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }

    // Reads the server's own record in a turn, not the client's manager, so that a test can tell
    // what was stored from what is shown. A technology without a record counts as 0, and so does a
    // model without a list, through OrEmpty.
    int32_t LevelOnServer(std::string_view name) {
        int32_t value = 0;
        const ResourceId id = Technology(name)->ToResourceId();
        // The callback writes to a local that is returned straight afterwards, so this relies on
        // Change having run it by the time it returns.
        client.Server().Change(Uid(), [&](Turn& turn) {
            for (const ServerData::Technology& record : OrEmpty(turn.Me().Model().technologies))
                if (record.config == id)
                    value = record.value;
        });
        return value;
    }

    // The laboratory's own level is a field of the player, not one of the technology records, so
    // it is read without a search.
    int32_t LabLevelOnServer() {
        int32_t level = 0;
        client.Server().Change(Uid(), [&](Turn& turn) { level = turn.Me().Player().LabLevel; });
        return level;
    }

    // As research would, pushed by the server.
    void SetOnServer(std::string_view name, int32_t value) {
        const ResourceId id = Technology(name)->ToResourceId();
        client.Server().Change(Uid(), [&](Turn& turn) {
            // The list is dereferenced as it stands, so this helper needs an account whose model
            // already has one, where LevelOnServer also copes without.
            std::vector<ServerData::Technology>& records = *turn.Me().Model().technologies;
            auto record = std::ranges::find(records, id, &ServerData::Technology::config);
            // A technology still at 0 may have no record yet. The iterator is taken anew from
            // insert, because growing a vector can invalidate the old one.
            if (record == records.end())
                record = records.insert(records.end(), {.config = id});
            record->value = value;
            // Filled only after the value is written, so that the client hears the new level and
            // not the old one.
            TechnologyChangedEventResponse event;
            event.Data = *record;
            turn.Me().Push(event);
        });
        // The push reaches the client later than the turn ends. Returning before the client's
        // manager holds exactly this value would let a test open or read the window with the old
        // level.
        client.WaitUntil([&] { return AppController::Technology()->GetData(*Technology(name))->Value == value; });
    }

    // By the play screen's laboratory button.
    Ref<LaboratoryWindow> OpenFromLobby() {
        // Needs the play screen in front, since the path is that of its button. The wait ends once
        // the window exists; the further half second lets it settle before a test reads or taps
        // it.
        client.Tap("Safe/Middle/Side/Laboratory");
        client.WaitUntil([] { return CarrierScreen<LaboratoryWindow>() != nullptr; });
        client.Run(0.5f);
        return CarrierScreen<LaboratoryWindow>();
    }

    // A name without a row gives a null Ref and no failure of its own, so a test that is not sure
    // of the row has to assert on the result.
    static Ref<TechnologyItem> Item(const LaboratoryWindow& window, std::string_view name) {
        const auto found = window.Items().find(Technology(name)->ConfigId());
        return found == window.Items().end() ? nullptr : found->second;
    }

    // Skips cells that are inactive in the hierarchy, so the result is the page as the player sees
    // it. With the technology at 0 it is 1 to 5, and with it at 5 the page has turned to 6 to 10.
    static std::vector<int32_t> PageLevels(const TechnologyItem& item) {
        std::vector<int32_t> levels;
        for (const Ref<TechnologyLevel>& cell : item.Levels())
            if (cell->Node().IsActiveInHierarchy())
                levels.push_back(cell->ItemLevel());
        return levels;
    }

    // Uses the same filter and order as PageLevels, so the same index in both lists speaks of the
    // same cell. Index 0 is the first cell of the shown page, which is level 1 only while the
    // first page is up.
    static std::vector<Status> PageStatuses(const TechnologyItem& item) {
        std::vector<Status> statuses;
        for (const Ref<TechnologyLevel>& cell : item.Levels())
            if (cell->Node().IsActiveInHierarchy())
                statuses.push_back(cell->ShownStatus());
        return statuses;
    }

    // Being a member, it is built before the fixture's constructor body fills ServerSetup.
    // GoogleTest makes a new fixture for each test, so neither the account nor planned faults
    // carry over.
    ClientDriver client;
};

// Follows one research from the untouched page to the server's record. With no tech points the
// tech-point button opens an offer instead of researching, and accepting the offer takes 2 of the
// 20 crystals.
TEST_F(Laboratory, WithoutTechPointsTheResearchGoesForCrystalsAndTheNewLevelPlaysIn) {
    Boot();
    const Ref<LaboratoryWindow> window = OpenFromLobby();
    ASSERT_TRUE(window);
    ASSERT_EQ(window->Items().size(), 3u);
    const std::vector<std::pair<std::string_view, std::string_view>> rows{
        {"Plating", "Plating"}, {"Ordnance", "Ordnance"}, {"Reactor", "Reactor"}};
    for (const auto& [name, shown] : rows) {
        // The same expectations run for three technologies; the trace tells which one failed.
        SCOPED_TRACE(name);
        const Ref<TechnologyItem> item = Item(*window, name);
        ASSERT_TRUE(item);
        EXPECT_EQ(LocalizedOrKey(Technology(name)->Name), ViewText(*item, "Top/Words/Name"));
        EXPECT_EQ(PageLevels(*item), (std::vector<int32_t>{1, 2, 3, 4, 5})) << "level 0 shows the first page";
        // Only the next level can be researched, so the first cell alone is Available and the four
        // behind it wait, whatever the player could pay.
        EXPECT_EQ(PageStatuses(*item),
                  (std::vector<Status>{Status::Available, Status::NotAvailable, Status::NotAvailable,
                                       Status::NotAvailable, Status::NotAvailable}))
            << "20 crystals cover the first level";
    }
    // Items() is searched by id and says nothing of where a row stands, so the first row is also
    // fetched by its node name and compared with the one found by id.
    EXPECT_EQ(window->Node().Find("Safe/List/Viewport/Content/TechnologyItem_0")->GetComponent<TechnologyItem>(),
              Item(*window, "Plating"));
    EXPECT_EQ(ViewText(*window, "Safe/Lab/Level/Words/Level"), "Laboratory level 1");
    EXPECT_EQ(ViewText(*window, "Safe/Lab/Level/Words/Safe/Text"), "10% <size=12><sprite=9></size>");
    const Ref<ProgressBar> safe = window->Node().Find("Safe/Lab/Level/Words/Safe")->GetComponent<ProgressBar>();
    // The bar runs to the highest share and not to 100, so level 1's 10 of 30 fills a third of it.
    EXPECT_FLOAT_EQ(safe->PrimaryValue, 10);
    EXPECT_FLOAT_EQ(safe->MaxValue, 30) << "against the highest level's share";

    const Ref<TechnologyItem> plating = Item(*window, "Plating");
    // The crystal price is written in dark ink on the orange face that its call to research lights.
    const Ref<ButtonController> crystals =
        plating->Node().Find("Content/Buttons/Crystals")->GetComponent<ButtonController>();
    // Asserted and not just expected, because the ink below is judged for the face of this state
    // only.
    ASSERT_EQ(crystals->GetState(), ButtonState::CallToAction);
    const Color ink = crystals->Text->Color();
    // These are the Rec. 709 luminance weights, applied to the components as they are. White comes
    // to 1 and a mid grey of 0.5 to 0.5, so both would fail the limit.
    EXPECT_LT(0.2126f * ink.r + 0.7152f * ink.g + 0.0722f * ink.b, 0.25f) << "a pale price is lost on orange";

    client.Tap(plating->Node().Find("Content/Buttons/Points"));
    client.WaitUntil([] { return ActiveView<UpgradeTechnologyPopup>() != nullptr; });
    client.Run(0.5f);
    const Ref<UpgradeTechnologyPopup> offer = ActiveView<UpgradeTechnologyPopup>();
    const Ref<ButtonController> buy = offer->Node().Find("Buy/Upgrade")->GetComponent<ButtonController>();
    // Compares the raw rich text, so the size and sprite tags are part of the expected string
    // along with the amount.
    EXPECT_EQ(buy->Text->Text(), "<size=17><sprite=1></size> 2") << "the crystal price of level 1";
    EXPECT_EQ(buy->GetState(), ButtonState::CallToAction) << "the crystals suffice";
    EXPECT_EQ(LevelOnServer("Plating"), 0) << "nothing is researched before the choice";

    // Tap also takes the object itself, which is at hand here and saves naming its path.
    client.Tap(Ref<SceneObject>(&buy->Node()));
    client.WaitUntil([] { return AppController::Technology()->GetData(*Technology("Plating"))->Value == 1; });
    // Kept to a tenth of a second on purpose: the clip has to have begun, yet must still be
    // playing when it is checked below.
    client.Run(0.1f);
    EXPECT_EQ(LevelOnServer("Plating"), 1);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 18);
    const Ref<AnimationPlayer> clip = plating->Levels()[0]->Node().GetComponent<AnimationPlayer>();
    EXPECT_TRUE(clip->IsPlaying("tech_level_learn")) << "the level-1 cell plays its plain clip";
    EXPECT_FALSE(clip->IsPlaying("tech_level_learn_ability"));
    // Gives the clip time to end before the settled state is read: input free, the cell learned
    // and no popup left.
    client.Run(1);
    EXPECT_TRUE(CanvasInput());
    EXPECT_EQ(PageStatuses(*plating)[0], Status::Learned);
    EXPECT_FALSE(ActiveView<UpgradeTechnologyPopup>()) << "the offer closed with its choice";
    EXPECT_FALSE(ActiveView<CommonRewardsPopup>()) << "a plain level opens nothing";

    client.Back();
    client.WaitUntil([] { return CarrierScreen<LaboratoryWindow>() == nullptr; });
}

// The crystal button with too few crystals leads to more and never asks the server.
TEST_F(Laboratory, TheCrystalButtonWithTooFewCrystalsOnlyOffersMore) {
    Boot();
    // The amount is a change and not a total, so the held crystals are taken off first: from 20 it
    // adds -19 and leaves 1, one short of the price of 2.
    AddCurrency(client, "Crystals", -HeldCurrency("Crystals") + 1);
    const Ref<LaboratoryWindow> window = OpenFromLobby();
    const Ref<TechnologyItem> plating = Item(*window, "Plating");
    // One crystal and no tech points pay for the level neither way, so the first cell names the
    // currency as the obstacle instead of showing Available.
    EXPECT_EQ(PageStatuses(*plating)[0], Status::RequireCurrency);
    const Ref<ButtonController> crystals =
        plating->Node().Find("Content/Buttons/Crystals")->GetComponent<ButtonController>();
    // Normal and not CallToAction: the button stays in place but does not light up for a price
    // that the player cannot pay.
    EXPECT_EQ(crystals->GetState(), ButtonState::Normal);

    // The tech-point button still offers crystals, and says that they fall short.
    client.Tap(plating->Node().Find("Content/Buttons/Points"));
    client.WaitUntil([] { return ActiveView<UpgradeTechnologyPopup>() != nullptr; });
    client.Run(0.5f);
    const Ref<ButtonController> buy =
        ActiveView<UpgradeTechnologyPopup>()->Node().Find("Buy/Upgrade")->GetComponent<ButtonController>();
    EXPECT_EQ(buy->GetState(), ButtonState::Normal);
    // The button is tapped although the price is out of reach, since the point is what the client
    // does with that tap.
    client.Tap(Ref<SceneObject>(&buy->Node()));
    client.Run(1);
    // The level alone would prove little, as it would stay 0 after a refusal too. That no request
    // arrived shows that the client stopped by itself.
    EXPECT_EQ(client.Server().FaultTally().Seen["UpgradeTechnologyRequest"], 0);
    EXPECT_EQ(LevelOnServer("Plating"), 0);
    EXPECT_TRUE(CanvasInput());
}

// A research that the server refuses, or whose answer is lost, leaves the laboratory usable and is paid once at most.
TEST_F(Laboratory, ARefusedOrCutResearchLeavesTheWindowUsableAndPaysOnce) {
    Boot();
    // With 100 tech points against a price of 20 the tap sends the research at once, with no
    // crystal offer in between.
    AddCurrency(client, "TechPoints", 100);
    const Ref<LaboratoryWindow> window = OpenFromLobby();
    const Ref<TechnologyItem> plating = Item(*window, "Plating");
    const Ref<SceneObject> points = plating->Node().Find("Content/Buttons/Points");
    EXPECT_EQ(points->GetComponent<ButtonController>()->GetState(), ButtonState::CallToAction);

    client.Server().Plan("UpgradeTechnologyRequest", Fault::Refuse);
    client.Tap(points);
    client.Run(2);
    // Struck counts the requests that a planned fault hit. Without this check the test would also
    // pass if the tap had sent nothing.
    EXPECT_EQ(client.Server().FaultTally().Struck["UpgradeTechnologyRequest"], 1);
    EXPECT_TRUE(CanvasInput()) << "the refusal came back to the window";
    EXPECT_TRUE(CarrierScreen<LaboratoryWindow>()) << "no restart";
    EXPECT_EQ(LevelOnServer("Plating"), 0);
    EXPECT_EQ(CurrencyOnServer(client, "TechPoints"), 100) << "nothing paid";
    // The same button is tapped again below, so it must have come back from the refusal able to
    // take clicks.
    EXPECT_TRUE(points->GetComponent<ButtonController>()->ClickEnabled);

    // Cut after the server took it: a tap while the answer is awaited sends nothing more.
    client.Server().Plan("UpgradeTechnologyRequest", Fault::DropAnswer);
    client.Tap(points);
    EXPECT_FALSE(CanvasInput()) << "held until the answer";
    // Called directly because canvas input is off and a tap would not get through. This puts the
    // item's own guard against a second request to the test.
    plating->UpgradeTechnologyAction();
    // The client has to arrive at level 1 although the first answer was dropped. After that input
    // must return, and two more seconds leave room for a second payment to show up before the
    // balance is read.
    client.WaitUntil([] { return AppController::Technology()->GetData(*Technology("Plating"))->Value == 1; });
    client.WaitUntil(CanvasInput);
    client.Run(2);
    EXPECT_EQ(LevelOnServer("Plating"), 1);
    // 100 - 20 leaves 80; a research paid twice would leave less.
    EXPECT_EQ(CurrencyOnServer(client, "TechPoints"), 80) << "level 1's 20 tech points, once";
    EXPECT_EQ(PageStatuses(*plating)[0], Status::Learned);
}

// A crystal speed-up whose answer is withheld holds the window until it comes, and the crystals are taken once.
TEST_F(Laboratory, AWithheldSpeedUpIsPaidOnceWhenItsAnswerComes) {
    Boot();
    const Ref<LaboratoryWindow> window = OpenFromLobby();
    const Ref<TechnologyItem> reactor = Item(*window, "Reactor");
    // Planned before the tap, so that this very request is the one withheld. It stays that way
    // until ReleaseHeld, which lets the test choose how long the client waits.
    client.Server().Plan("UpgradeTechnologyRequest", Fault::Hold);
    // The crystal button sends the research straight away when the crystals suffice; no offer
    // popup comes first.
    client.Tap(reactor->Node().Find("Content/Buttons/Crystals"));
    client.Run(3);
    EXPECT_FALSE(CanvasInput()) << "held while the answer is awaited";
    // Both ways of paying are tried by direct calls, as input is off. The one pending request has
    // to block the other currency's action as well as its own.
    reactor->UpgradeTechnologyByCrystalsAction();
    reactor->UpgradeTechnologyAction();
    client.Run(1);
    // The one request seen is the held one; either of the two calls getting through would make it
    // more.
    EXPECT_EQ(client.Server().FaultTally().Seen["UpgradeTechnologyRequest"], 1) << "nothing more is sent";

    client.Server().ReleaseHeld();
    client.WaitUntil(CanvasInput);
    client.Run(1);
    EXPECT_EQ(LevelOnServer("Reactor"), 1);
    // 20 - 2 leaves 18, where a second payment would leave 16.
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 18) << "2 crystals, once";
    EXPECT_EQ(PageStatuses(*reactor)[0], Status::Learned);
    EXPECT_TRUE(reactor->Node().Find("Content/Buttons/Crystals")->GetComponent<ButtonController>()->ClickEnabled);
}

// A laboratory level that the safe table lacks is logged, and the block keeps what it showed.
TEST_F(Laboratory, ALevelWithoutASafeEntryKeepsTheBlockAsItWas) {
    Boot();
    const Ref<LaboratoryWindow> window = OpenFromLobby();
    // Announced before the push that brings the line about, so that it is already expected when it
    // is logged.
    client.ExpectLog("Laboratory level is not available");
    // Sets the level straight on the player and pushes it, past the upgrade request. The account
    // starts at laboratory level 1, and 0 is the level that has no entry in the safe table.
    client.Server().Change(Uid(), [](Turn& turn) {
        turn.Me().Player().LabLevel = 0;
        turn.Me().PushPlayer();
    });
    client.WaitUntil([] { return AppController::Technology()->LabLevel() == 0; });
    client.Run(0.5f);
    // The title does follow the new level; only the share stays at the 10% of level 1.
    EXPECT_EQ(ViewText(*window, "Safe/Lab/Level/Words/Level"), "Laboratory level 0");
    EXPECT_EQ(ViewText(*window, "Safe/Lab/Level/Words/Safe/Text"), "10% <size=12><sprite=9></size>");
}

// At the laboratory's cap the buttons give way to the level needed; a level that unlocks an ability shows it.
TEST_F(Laboratory, TheLaboratorysCapHoldsATechnologyAndTheNextPageStartsPastIt) {
    Boot();
    // Done before the window opens, so the item builds its first view from level 5 and has to
    // start on the second page.
    SetOnServer("Plating", 5);
    const Ref<LaboratoryWindow> window = OpenFromLobby();
    const Ref<TechnologyItem> plating = Item(*window, "Plating");
    EXPECT_EQ(PageLevels(*plating), (std::vector<int32_t>{6, 7, 8, 9, 10}));
    // A laboratory at level 1 carries a technology up to level 5. Just the next level, 6, names
    // the laboratory as the reason; the four behind it stay NotAvailable, as they do on any page.
    EXPECT_EQ(PageStatuses(*plating),
              (std::vector<Status>{Status::RequireLabUpgrade, Status::NotAvailable, Status::NotAvailable,
                                   Status::NotAvailable, Status::NotAvailable}))
        << "none learned on the turned page";
    EXPECT_FALSE(plating->Node().Find("Content/Buttons")->IsActive());
    EXPECT_TRUE(plating->Node().Find("Content/NeedLab")->IsActive());
    EXPECT_EQ(ViewText(*plating, "Content/NeedLab"), "Needs laboratory level 2");

    // Level 5 of Ordnance unlocks its ability: its cell shows the ability's slot, and the research opens the rewards.
    SetOnServer("Ordnance", 4);
    // Enough for level 5, so that the tap below researches it instead of offering crystals.
    AddCurrency(client, "TechPoints", 200);
    client.Run(0.5f);
    const Ref<TechnologyItem> ordnance = Item(*window, "Ordnance");
    // Cells are counted from 0, so index 4 is the fifth cell, the one for level 5 on the first
    // page.
    const Ref<TechnologyLevel> fifth = ordnance->Levels()[4];
    EXPECT_TRUE(fifth->Node().Find("Ability")->IsActive());
    EXPECT_FALSE(fifth->Node().Find("Simple")->IsActive());
    client.Tap(ordnance->Node().Find("Content/Buttons/Points"));
    client.WaitUntil([] { return ActiveView<CommonRewardsPopup>() != nullptr; });
    // Read as soon as the popup is there, with no further Run, while the clip is still under way.
    // A plain level plays tech_level_learn in its place.
    EXPECT_TRUE(fifth->Node().GetComponent<AnimationPlayer>()->IsPlaying("tech_level_learn_ability"));
    EXPECT_EQ(LevelOnServer("Ordnance"), 5);
}

// The safe, the store and the laboratory's own upgrade, each from its button.
TEST_F(Laboratory, ThePopupsTellOfTheSafeTheStoreAndTheNextLevel) {
    // Each popup is closed and waited out before the next tap, because the buttons belong to the
    // window underneath it.
    Boot();
    const Ref<LaboratoryWindow> window = OpenFromLobby();
    client.Tap("Safe/Lab/Level/Safe");
    client.WaitUntil([] { return ActiveView<LabSafePopup>() != nullptr; });
    client.Run(0.5f);
    const Ref<LabSafePopup> safe = ActiveView<LabSafePopup>();
    EXPECT_EQ(ViewText(*safe, "Safe/Text"), "10% <size=12><sprite=9></size>");
    // The next share is the full 15%, not the gain; the upgrade popup further down writes the same
    // step as 10% + 5%.
    EXPECT_EQ(ViewText(*safe, "Next/Text"), "Next level: 15% kept safe");
    client.Back();
    client.WaitUntil([] { return ActiveView<LabSafePopup>() == nullptr; });

    client.Tap("Safe/Lab/Actions/Store");
    client.WaitUntil([] { return ActiveView<LabCapacityPopup>() != nullptr; });
    client.Run(0.5f);
    const Ref<LabCapacityPopup> store = ActiveView<LabCapacityPopup>();
    EXPECT_EQ(ViewText(*store, "Upgrade/Capacity"), "The next core level holds 8000");
    // The store is empty here, so the popup shows neither the note that it is full nor the way to
    // the laboratory. The test with 5000 tech points covers the opposite case.
    EXPECT_FALSE(store->Node().Find("Full")->IsActive());
    EXPECT_FALSE(store->Node().Find("ToLab")->IsActive());
    client.Back();
    client.WaitUntil([] { return ActiveView<LabCapacityPopup>() == nullptr; });

    // The store's limit, explained.
    client.Tap("Safe/Lab/Actions/Info");
    client.WaitUntil([] { return ActiveView<PopupSmallInfo>() != nullptr; });
    client.Run(0.5f);
    // PopupSmallInfo is a general popup, so its type alone does not prove that the right text came
    // up; the words do.
    EXPECT_TRUE(Hands::Sees("The tech points that the store holds. The next core level holds 8000."));
    client.Back();
    client.WaitUntil([] { return ActiveView<PopupSmallInfo>() == nullptr; });

    // Level 2 asks for three technology levels in all, one of them at 1.
    client.Tap("Safe/Lab/Actions/Upgrade");
    client.WaitUntil([] { return ActiveView<LaboratoryUpgradePopup>() != nullptr; });
    client.Run(0.5f);
    const Ref<LaboratoryUpgradePopup> upgrade = ActiveView<LaboratoryUpgradePopup>();
    EXPECT_EQ(ViewText(*upgrade, "Level"), "Level 2");
    EXPECT_EQ(ViewText(*upgrade, "Safe/Text"), "10% + 5% <size=12><sprite=9></size>");
    // Compares the rectangles on the screen and not the nodes' own positions, which could not be
    // set against each other if the two had different parents.
    EXPECT_FALSE(RectTransform::On(*upgrade->Node().Find("Safe/Text"))
                     ->ScreenRect()
                     .Overlaps(RectTransform::On(*upgrade->Node().Find("Safe/Bar"))->ScreenRect()))
        << "the figures stand clear of the bar's two colours";
    // A new account fails both the technology and the story requirement. The popup shows a single
    // reason, and the technology comes first.
    EXPECT_TRUE(upgrade->Node().Find("Blocked")->IsActive());
    EXPECT_FALSE(upgrade->Node().Find("Buy")->IsActive());
    EXPECT_FALSE(upgrade->Node().Find("Core")->IsActive()) << "a technology level holds it before the story";
    EXPECT_EQ(ViewText(*upgrade, "Blocked/Text"), "Bring one technology to level 1 first.");
}

// Past the technology's cap only the story holds level 2 back, and the core's store already fits its price: the
// popup names the mission to reach, where it would show neither a reason nor a button.
TEST_F(Laboratory, TheUpgradePopupNamesTheMissionWhenOnlyTheStoryHoldsItBack) {
    Boot();
    // One technology at 1 answers the demand that the popup makes of a new account. Boot was
    // called without cleared points, so the story's demand is still open.
    SetOnServer("Plating", 1);
    OpenFromLobby();
    client.Tap("Safe/Lab/Actions/Upgrade");
    client.WaitUntil([] { return ActiveView<LaboratoryUpgradePopup>() != nullptr; });
    client.Run(0.5f);
    const Ref<LaboratoryUpgradePopup> upgrade = ActiveView<LaboratoryUpgradePopup>();
    EXPECT_FALSE(upgrade->Node().Find("Buy")->IsActive());
    // Asks the hierarchy and not the button's own flag, because hiding its parent Core is enough
    // to take it off the screen.
    EXPECT_FALSE(upgrade->Node().Find("Core/Open")->IsActiveInHierarchy());
    ASSERT_TRUE(upgrade->Node().Find("Blocked")->IsActive());
    // The same mission that Boot(3) puts behind the player in the test of a successful upgrade.
    EXPECT_EQ(ViewText(*upgrade, "Blocked/Text"), "Reach mission 3 first.");
}

// Tech points that would overfill the store show what still fits, and their slot's popup is the store's, with the
// way to the laboratory.
TEST_F(Laboratory, ATechPointSlotPastTheStoreOpensTheStoreWithTheWayToTheLaboratory) {
    Boot();
    // Fills the store to the brim, so that the slots asked for below have no room left to offer.
    AddCurrency(client, "TechPoints", 5000);
    const Ptr<CurrencyConfig> points = MechanicConfig::Instance()->TechnologyUpgradeCurrency.Load();
    // The second argument switches the limiter. Without it the slot takes no notice of the store
    // and keeps another popup, so the prefab ids must differ.
    EXPECT_FALSE(points->GetSlotDataAdd(50, false)->InfoPrefab.Id() ==
                 UIPrefabConfig::Instance()->LaboratoryCapacityPopup.Id())
        << "without the limiter the slot keeps its small info";
    // With the limiter the amount is cut to the free room, here from 50 to 0, and the slot's popup
    // becomes the store's.
    const Ptr<UnislotData> slot = points->GetSlotDataAdd(50, true);
    EXPECT_EQ(slot->Count, 0) << "nothing more fits";
    // No view of this slot is on the screen, so its action is called directly. The laboratory is
    // not open yet either, which is why the popup has to offer the way there.
    slot->OpenWindow(nullptr);
    client.WaitUntil([] { return ActiveView<LabCapacityPopup>() != nullptr; });
    client.Run(0.5f);
    const Ref<LabCapacityPopup> store = ActiveView<LabCapacityPopup>();
    EXPECT_TRUE(store->Node().Find("Full")->IsActive());
    ASSERT_TRUE(store->Node().Find("ToLab")->IsActive());
    client.Tap(store->Node().Find("ToLab/Open"));
    client.WaitUntil([] { return CarrierScreen<LaboratoryWindow>() != nullptr; });
    // Neither asking for slots nor the walk to the laboratory changed the balance.
    EXPECT_EQ(HeldCurrency("TechPoints"), 5000);
}

// A refused laboratory upgrade leaves the popup open and shows no rewards; one that the server takes shows the
// building and the new share.
TEST_F(Laboratory, TheLaboratoryUpgradeShowsItsRewardsOnlyWhenTheServerTookIt) {
    Boot(3);
    // Together with the three cleared points this meets level 2: 2 + 1 makes the three technology
    // levels it asks for, and 600 tech points cover its price of 500.
    SetOnServer("Plating", 2);
    SetOnServer("Ordnance", 1);
    AddCurrency(client, "TechPoints", 600);
    const Ref<LaboratoryWindow> window = OpenFromLobby();
    client.Tap("Safe/Lab/Actions/Upgrade");
    client.WaitUntil([] { return ActiveView<LaboratoryUpgradePopup>() != nullptr; });
    client.Run(0.5f);
    const Ref<LaboratoryUpgradePopup> upgrade = ActiveView<LaboratoryUpgradePopup>();
    ASSERT_TRUE(upgrade->Node().Find("Buy")->IsActive()) << "every requirement of level 2 is met";
    const Ref<SceneObject> button = upgrade->Node().Find("Buy/Upgrade");

    client.Server().Plan("UpgradeLabRequest", Fault::Refuse);
    client.Tap(button);
    client.Run(2);
    // The refusal must release input and leave the popup standing, because the same button is
    // tapped once more below.
    EXPECT_TRUE(CanvasInput());
    EXPECT_TRUE(ActiveView<LaboratoryUpgradePopup>()) << "it stays open";
    EXPECT_FALSE(ActiveView<CommonRewardsPopup>());
    EXPECT_EQ(LabLevelOnServer(), 1);
    EXPECT_EQ(CurrencyOnServer(client, "TechPoints"), 600);

    // The plan struck one request only, so this second tap goes through without the fault being
    // lifted.
    client.Tap(button);
    client.WaitUntil([] { return ActiveView<CommonRewardsPopup>() != nullptr; });
    EXPECT_EQ(LabLevelOnServer(), 2);
    // 600 - 500 leaves 100. The refused attempt took nothing, as the 600 above shows.
    EXPECT_EQ(CurrencyOnServer(client, "TechPoints"), 100);
    client.Run(0.5f);
    EXPECT_FALSE(ActiveView<LaboratoryUpgradePopup>()) << "closed for the rewards";
    // The window was opened before the upgrade, so its title has to follow the new level without
    // being reopened.
    EXPECT_EQ(ViewText(*window, "Safe/Lab/Level/Words/Level"), "Laboratory level 2");
}

// The map of abilities: a column for each technology, the unlocked ones apart, and a tap explains one.
TEST_F(Laboratory, TheMapShowsWhichAbilitiesTheLevelsHaveUnlocked) {
    Boot();
    // Level 5 reaches the first of Plating's three abilities and no further, which puts slots on
    // both sides of the divide. Ordnance stays at 0 for comparison.
    SetOnServer("Plating", 5);
    OpenFromLobby();
    client.Tap("Safe/Lab/Actions/Map");
    client.WaitUntil([] { return CarrierScreen<LaboratoryUpgradeMap>() != nullptr; });
    client.Run(0.5f);
    const Ref<LaboratoryUpgradeMap> map = CarrierScreen<LaboratoryUpgradeMap>();
    ASSERT_EQ(map->Columns().size(), 3u);
    const Ref<TechnologyMap> plating = map->Columns()[0];
    ASSERT_EQ(plating->Abilities().size(), 3u) << "levels 5, 10 and 20 unlock one each";
    // An index into the abilities and not a level: at level 5 the last one reached is index 0, and
    // -1 means that none is.
    EXPECT_EQ(plating->LastAvailableAbilitySlot(), 0);
    EXPECT_EQ(map->Columns()[1]->LastAvailableAbilitySlot(), -1);
    EXPECT_TRUE(plating->Node().Find("Unlocked")->IsActive());
    EXPECT_FALSE(map->Columns()[1]->Node().Find("Unlocked")->IsActive()) << "nothing unlocked in Ordnance";
    // Unlocked and locked slots are told apart by the node they hang from, so the parent is
    // checked on either side of the boundary.
    EXPECT_EQ(plating->GetSlot(0)->Node().Parent(), plating->Node().Find("Unlocked"));
    EXPECT_EQ(plating->GetSlot(1)->Node().Parent(), plating->Node().Find("Locked"));
    // The three slots have the indexes 0 to 2; asking for 3 gives a null Ref instead of reading
    // past the end.
    EXPECT_FALSE(plating->GetSlot(3)) << "past the column";
    std::vector<std::string> levels;
    // The labels are gathered in the order of the hierarchy, so comparing the whole list checks
    // the order of the rows as well as their texts.
    for (const Ref<LaboratoryAbilityLevel>& label : map->Node()
                                                        .Find("Safe/Map/Viewport/Content/Columns/Levels")
                                                        ->GetComponentsInChildren<LaboratoryAbilityLevel>())
        levels.push_back(label->Node().Find("Text")->GetComponent<Label>()->Text());
    EXPECT_EQ(levels, (std::vector<std::string>{"5", "10", "20"}));
    const Ref<SceneObject> content = map->Node().Find("Safe/Map/Viewport/Content");
    EXPECT_FLOAT_EQ(RectTransform::Of(*content).AnchoredPosition().y, 0) << "the first row needs no scroll";

    client.Tap(Ref<SceneObject>(&plating->GetSlot(0)->Node()));
    client.WaitUntil([] { return ActiveView<PopupSmallInfo>() != nullptr; });
    client.Run(0.5f);
    EXPECT_TRUE(Hands::Sees("Plating Ward")) << "the ability's own title";
    // The first back closes the explanation and the second leaves the map. The run between them
    // lets the popup go before back is pressed again, and the laboratory window must then be in
    // front.
    client.Back();
    client.Run(0.5f);
    client.Back();
    client.WaitUntil([] { return CarrierScreen<LaboratoryWindow>() != nullptr; });
}

} // namespace
} // namespace corvane
