/*
 * Runs paid hangar operations (a ship upgrade, a drone upgrade, an evolution and a craft) against
 * the local server while the connection is lost at a chosen moment. Each test brings the account
 * to a known state, opens the screen, and hands its press to the shared fixture with two
 * predicates, one on server state and one on client state. The fixture arms or performs the cut
 * around that press, waits for the answer and counts sign-ins. The test then compares items,
 * currencies and the screen with what one operation should leave. The sign-in count taken before
 * the press is shared state, which the upgrade tests read again at their end.
 */
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/economy/items/item_data.h"
#include "game/model/economy/items/mates/i_mate_manager.h"
#include "game/model/economy/items/mates/mate_config.h"
#include "game/model/economy/items/mates/mate_data.h"
#include "game/model/economy/items/mates/mate_utility.h"
#include "game/model/economy/shop/item_upgrade_price.h"
#include "game/model/mechanics/stats/magic.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/scroll/round_page_scroll.h"
#include "game/presentation/screens/craft_brobot/craft_brobot_popup.h"
#include "game/presentation/screens/evolution/evolution_presenter.h"
#include "game/presentation/screens/evolution/evolution_window.h"
#include "game/presentation/screens/inspection/drone/inspection_drone_views.h"
#include "game/presentation/screens/inspection/inspection_view.h"
#include "game/presentation/screens/inspection/ship/inspection_ship_views.h"
#include "game/presentation/screens/system/server_error_window.h"
#include "local_server/core/turn.h"
#include "local_server/faults.h"
#include "play/hangar/hangar_windows.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace corvane {
namespace {

// Where the line goes down around one paid operation of the hangar.
enum class Cut {
    BeforeTheTap,   // The server drops every connection just before the press, so the request meets a dead line.
    BeforeApplied,  // The request reaches the server, which resets the socket before it takes it in.
    WhileHeld,      // The server applies it and holds the answer, and then drops every connection.
    AfterTheAnswer, // The answer has come when the server drops every connection.
};

// Serves both as the printed value in failure messages and as the suffix of the test's name, so
// each result has to be unique and made of letters, digits or underscores, as GoogleTest requires.
const char* NameOf(Cut cut) {
    switch (cut) {
    case Cut::BeforeTheTap: return "BeforeTheTap";
    case Cut::BeforeApplied: return "BeforeApplied";
    case Cut::WhileHeld: return "WhileHeld";
    case Cut::AfterTheAnswer: return "AfterTheAnswer";
    }
    // Reached only by a value without a case above. GoogleTest rejects an empty parameter name, so
    // a new enumerator needs its own case.
    return "";
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Cut.
void PrintTo(Cut cut, std::ostream* out) {
    *out << NameOf(cut);
}

// What the server keeps of an item config: the level and rank of its first piece and the count of all of them.
struct Held {
    // The defaults stand for an item the server does not have: level 0, no rank and a count of 0.
    int32_t Level = 0;
    corvane::Rank Rank = corvane::Rank::None;
    int32_t Count = 0;
};

// A new account, with cheats to give it what an operation costs. Each operation is cut on the wire in each of the ways
// above, and then the server must hold it once or not at all, with the currencies that the client shows, and the screen
// must show the server's state and take the next press.
class CutConnection : public testing::TestWithParam<Cut> {
protected:
    CutConnection() {
        client.ServerSetup.AllowsCheats = true;
        client.Boot();
        client.Run(2);
        CloseAll();
    }

    // Closes what is open except the screens themselves, then lets half a second pass so that the
    // closing is done before the test goes on.
    void CloseAll() {
        const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
        for (const Ref<WindowBehaviour>& opened : windows->OpenedWindows())
            if (!dynamic_cast<ScreenBehaviour*>(opened.Get()))
                windows->CloseWindow(*opened, true);
        client.Run(0.5f);
    }

    // Asked of the connection manager at each call rather than kept, so it is the id of the
    // current session even after the client has signed in again.
    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }

    // Reads through Change, with a callback that alters nothing. The result is filled by reference
    // and returned right after, so the callback has to run before Change returns.
    Held OnServer(std::string_view path) {
        const uint32_t config = ConfigUtils::IdOf(path);
        Held held;
        bool first = true;
        client.Server().Change(Uid(), [&](Turn& turn) {
            for (const ServerData::Item& item : *turn.Me().Model().items)
                if (item.Config.Id == config) {
                    // Pieces of one config may lie in several entries. Entries of 3 and 2 pieces
                    // give a count of 5, with the level and rank of the entry that comes first.
                    if (first)
                        held.Level = item.Level, held.Rank = item.Rank;
                    first = false;
                    held.Count += item.Count;
                }
        });
        return held;
    }

    // Presses under the planned cut. `applied` tells from the server's side that the operation went through, and
    // `answered` from the client's that its answer came.
    void Press(std::string_view action, const std::function<void()>& press, const std::function<bool()>& applied,
               const std::function<bool()>& answered) {
        const std::string name(action);
        client.AllowLog(name);
        // Taken before anything is cut, so that the sign-in at boot is already in the number and
        // only later ones make a difference.
        const int signIns = SignIns();
        switch (GetParam()) {
        case Cut::BeforeTheTap:
            client.Server().ResetConnections();
            press();
            break;
        case Cut::BeforeApplied:
            // The fault is planned before the press, because it has to be in place when the
            // request arrives.
            client.Server().Plan(name, Fault::DropRequest);
            press();
            break;
        case Cut::WhileHeld:
            client.Server().Plan(name, Fault::Hold);
            press();
            // Waiting for the server's side first proves that the operation was applied. The half
            // second after it gives an answer that was not held the time to arrive and fail the
            // check below.
            client.WaitUntil(applied);
            client.Run(0.5f);
            EXPECT_FALSE(answered()) << "the answer is held";
            client.Server().ResetConnections();
            break;
        case Cut::AfterTheAnswer:
            press();
            client.WaitUntil(answered);
            client.Server().ResetConnections();
            break;
        }
        // In the first three cuts this is the wait for the client to recover and get its answer.
        // After the last one it is already true.
        client.WaitUntil(answered);
        // Three more seconds let a request that was sent twice show up in the levels and
        // currencies that the tests check next.
        client.Run(3);
        // Only these two cuts go through a planned fault; the others drop the connections directly
        // and leave nothing in the tally. A count of 1 also says that the repeated request was not
        // struck again.
        if (GetParam() == Cut::BeforeApplied || GetParam() == Cut::WhileHeld)
            EXPECT_EQ(client.Server().FaultTally().Struck[name], 1) << "the cut came where it was planned";
        // An idle line that is lost waits for the next request or ping; the others are taken up again at once.
        if (GetParam() != Cut::AfterTheAnswer)
            EXPECT_EQ(SignIns(), signIns + 1) << "the client signed in again once";
        // Keeps the count from before the cut, not the current one. If it was 1, the upgrade tests
        // expect 2 at their end, whether the sign-in came in here or with the following press.
        _signInsBefore = signIns;
    }

    // Callers compare two readings of this and never rely on the absolute number.
    int SignIns() { return client.Server().FaultTally().Seen["Login"]; }
    // Before the last press, so that the next one can tell that a line lost after the answer was taken up again.
    int _signInsBefore = 0;

    // Nothing is left in the way of the next press.
    void ExpectUsable() {
        EXPECT_FALSE(ServerErrorWindow::Top()) << "the lost line was taken up again without a question";
        EXPECT_TRUE(AppController::Input()->CanvasUIEnabled()) << "no lock is held";
    }

    // Compares the two sides with each other only. That the price itself was right is checked
    // apart, against the balance read before the press.
    void ExpectCurrenciesMatch() {
        for (const char* currency : {"Coins", "Crystals"})
            EXPECT_EQ(HeldCurrency(currency), CurrencyOnServer(client, currency)) << currency;
    }

    ClientDriver client;
};

// Finds the ship's data and its inspection page. The helpers are static so that waiting predicates
// can call them without capturing the test.
class CutShipUpgrade : public CutConnection {
protected:
    static Ptr<ShipData> Kestrel() {
        return AppController::Ship()->ShipData(*ResourceSystem::Load<ShipConfig>(ConfigUtils::IdOf("ships/Kestrel")));
    }

    // The scroll can hold several ship pages, so the one wanted is active and sits in the scroll's
    // current item. Null means that the screen or its page is not there yet, which lets WaitUntil
    // poll this.
    static Ref<InspectionItemShipView> Page() {
        const Ref<InspectionView> screen = hangar::Screen<InspectionView>();
        if (!screen)
            return nullptr;
        for (const Ref<InspectionItemShipView>& page :
             screen->Pages()->Node().GetComponentsInChildren<InspectionItemShipView>())
            if (page->Node().IsActiveInHierarchy() &&
                page->Node().GetComponentInParent<RoundPageItem>() == screen->Pages()->CurrentPageItem())
                return page;
        return nullptr;
    }

    // Looks the page up anew at each press and dereferences it, so it may be called only once
    // Page() has been seen to return one.
    void PressCredit() { client.Tap(Ref<SceneObject>(&Page()->CreditButton()->Node())); }

    // Six characters take in the level and the one after it: "Lv. 2 " ends in a space, while level
    // 20 would give "Lv. 20".
    std::string LevelLine() { return Page()->Node().Find("Owned/Level")->GetComponent<Label>()->Text().substr(0, 6); }
};

TEST_P(CutShipUpgrade, IsPaidOnceAndThePageTakesTheNextLevel) {
    ShipUtility::OpenInspection(ConfigId<ShipConfig>(ConfigUtils::IdOf("ships/Kestrel")), false);
    client.WaitUntil([] { return Page() != nullptr; });
    client.Run(1);
    // The same object is read before and after the press, so the upgrade has to reach the data
    // that the client already handed out.
    const Ptr<ShipData> kestrel = Kestrel();
    ASSERT_EQ(OnServer("ships/Kestrel").Level, 1);
    const int32_t coins = CurrencyOnServer(client, "Coins");
    const int32_t price = Magic::GetShipUpgradeCreditPrice(kestrel->Rank(), 2).Value;
    // With a price of 0 the "paid once" check below would pass however often the upgrade was
    // charged.
    ASSERT_GT(price, 0);
    ASSERT_GE(coins, price);

    // Both predicates ask for more than level 1 rather than exactly 2, so that an upgrade applied
    // twice ends the waits and fails the checks below.
    Press(
        "UpgradeRequest", [&] { PressCredit(); }, [&] { return OnServer("ships/Kestrel").Level > 1; },
        [&] { return kestrel->Level() > 1; });
    EXPECT_EQ(OnServer("ships/Kestrel").Level, 2) << "one level";
    // With 1000 coins and a price of 300, one payment leaves 700 and a second would leave 400.
    EXPECT_EQ(CurrencyOnServer(client, "Coins"), coins - price) << "paid once";
    EXPECT_EQ(kestrel->Level(), 2);
    EXPECT_EQ(LevelLine(), "Lv. 2 ") << "the page shows the server's level";
    ExpectCurrenciesMatch();
    ExpectUsable();

    // The page's lock is gone: the next press buys the next level.
    const int32_t next = Magic::GetShipUpgradeCreditPrice(kestrel->Rank(), 3).Value;
    AddCurrency(client, "Coins", next);
    client.Run(1);
    // Pressed without a cut. After Cut::AfterTheAnswer this request is also what makes the client
    // take up its lost line.
    PressCredit();
    client.WaitUntil([&] { return kestrel->Level() == 3; });
    client.Run(1);
    EXPECT_EQ(OnServer("ships/Kestrel").Level, 3);
    EXPECT_EQ(LevelLine(), "Lv. 3 ");
    ExpectCurrenciesMatch();
    EXPECT_EQ(SignIns(), _signInsBefore + 1) << "one new sign-in for the cut, whenever it came";
}

// The drone's counterpart of the ship fixture, with a price that is part coins and part missing
// experience, and a question that may follow the press.
class CutDroneUpgrade : public CutConnection {
protected:
    static Ptr<MateData> Wasp() {
        return AppController::Mate()->Mate(ConfigId<MateConfig>(ConfigUtils::IdOf("drones/Wasp")));
    }

    static Ref<InspectionItemDroneView> Page() {
        const Ref<InspectionView> screen = hangar::Screen<InspectionView>();
        if (!screen)
            return nullptr;
        for (const Ref<InspectionItemDroneView>& page :
             screen->Pages()->Node().GetComponentsInChildren<InspectionItemDroneView>())
            if (page->Node().IsActiveInHierarchy() &&
                page->Node().GetComponentInParent<RoundPageItem>() == screen->Pages()->CurrentPageItem())
                return page;
        return nullptr;
    }

    // What a level costs in coins, the sample's free experience being coins too.
    static int32_t CostOf(int32_t level) {
        const int32_t experience = MateUtility::GetMateUpgradeExperience(level);
        // Experience beyond what the level needs must not lower the price. With 100 needed and a
        // price of 200, owning 30 costs 200 + 100 - 30 = 270, and owning 130 counts as 100 and
        // costs 200.
        const int32_t own = std::clamp(Wasp()->Item->Experience, 0, experience);
        return MateUtility::GetMateUpgradePrice(level).Value + experience - own;
    }

    void PressCredit() {
        client.Tap(Ref<SceneObject>(&Page()->CreditButton()->Node()));
        // The confirmation is answered only if it is up right after the tap, so the press works
        // with and without it.
        if (client.CanTap("Yes"))
            client.Tap("Yes");
    }
};

TEST_P(CutDroneUpgrade, IsPaidOnceAndThePageTakesTheNextLevel) {
    const Ptr<MateData> wasp = Wasp();
    ASSERT_TRUE(wasp && wasp->Item);
    ASSERT_EQ(wasp->Level(), 1);
    // Pays for both levels before the page opens, so nothing is added between the two presses.
    AddCurrency(client, "Coins", CostOf(2) + CostOf(3));
    CloseAll();
    client.WaitUntil([] { return Hands::CanTap("LeftBrobotButton/Button"); });
    client.Tap("LeftBrobotButton/Button");
    client.WaitUntil([] { return Page() != nullptr; });
    client.Run(1);
    const int32_t coins = CurrencyOnServer(client, "Coins");
    // Worked out before the press, since CostOf reads the drone's experience as it stands at the
    // call.
    const int32_t cost = CostOf(2);

    Press(
        "UpgradeRequest", [&] { PressCredit(); }, [&] { return OnServer("drones/Wasp").Level > 1; },
        [&] { return wasp->Level() > 1; });
    EXPECT_EQ(OnServer("drones/Wasp").Level, 2) << "one level";
    EXPECT_EQ(CurrencyOnServer(client, "Coins"), coins - cost) << "paid once, in coins and experience";
    EXPECT_EQ(wasp->Level(), 2);
    ExpectCurrenciesMatch();
    ExpectUsable();

    // Read again after the first upgrade, for the same reason: the experience that counts towards
    // level 3 is what the drone has now.
    const int32_t next = CostOf(3);
    PressCredit();
    client.WaitUntil([&] { return wasp->Level() == 3; });
    client.Run(1);
    EXPECT_EQ(OnServer("drones/Wasp").Level, 3) << "the page takes the next press";
    EXPECT_EQ(CurrencyOnServer(client, "Coins"), coins - cost - next);
    ExpectCurrenciesMatch();
    EXPECT_EQ(SignIns(), _signInsBefore + 1) << "one new sign-in for the cut, whenever it came";
}

// Adds nothing to the base; a fixture of its own gives the test its own suite to instantiate.
class CutEvolution : public CutConnection {};

TEST_P(CutEvolution, TakesTheCardsAndCrystalsOnceAndTheInspectionShowsTheNewRank) {
    AddItem(client, ResourceId(ConfigUtils::IdOf("evolution_cards/KestrelCard")), 5);
    // Brings the balance to exactly 20: holding 8 adds 12, and holding 50 adds -30. A balance of 0
    // afterwards then means that 20 were taken.
    AddCurrency(client, "Crystals", 20 - HeldCurrency("Crystals"));
    CloseAll();
    const Ptr<ShipConfig> config = ResourceSystem::Load<ShipConfig>(ConfigUtils::IdOf("ships/Kestrel"));
    // The inspection is opened first so that it lies under the evolution screen and is there to
    // return to once that one closes.
    ShipUtility::OpenInspection(ConfigId<ShipConfig>(config->ConfigId()), false);
    client.WaitUntil([] { return hangar::Screen<InspectionView>() != nullptr; });
    client.Run(1);
    ASSERT_TRUE(EvolutionPresenterFactory::Open(config, true));
    client.WaitUntil([] { return hangar::Screen<EvolutionWindow>() != nullptr; });
    client.Run(1);
    const Ref<EvolutionWindow> screen = hangar::Screen<EvolutionWindow>();
    const Ptr<ShipData> kestrel = AppController::Ship()->ShipData(*config);

    // The client's sign of an answer is the rewards popup here, not a change in the ship's data.
    Press(
        "EvoluteRequest", [&] { client.Tap(Ref<SceneObject>(&screen->EvolutionButton->Node())); },
        [&] { return OnServer("ships/Kestrel").Rank == Rank::B; }, [] { return hangar::RewardsOpen(); });
    EXPECT_EQ(OnServer("ships/Kestrel").Rank, Rank::B) << "one rank";
    EXPECT_EQ(OnServer("evolution_cards/KestrelCard").Count, 0);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), 0) << "paid once";
    EXPECT_EQ(kestrel->Rank(), Rank::B);
    ExpectCurrenciesMatch();

    // At most 20 taps, half a second apart, so a popup that never closes ends in a failed check
    // and not in an endless loop.
    for (int taps = 0; taps < 20 && hangar::RewardsOpen(); ++taps) {
        client.TapAt({270, 480});
        client.Run(0.5f);
    }
    client.WaitUntil([] { return hangar::Screen<InspectionView>() != nullptr; });
    client.Run(1);
    EXPECT_FALSE(hangar::Screen<EvolutionWindow>()) << "the screen closed with the rewards";
    EXPECT_EQ(kestrel->MaxLevel(), 40) << "the inspection's ship has rank B's cap";
    ExpectUsable();
}

class CutCraft : public CutConnection {};

TEST_P(CutCraft, BuildsTheDroneOnceAndLeadsToItsEvolutionScreen) {
    AddItem(client, ResourceId(ConfigUtils::IdOf("evolution_cards/MothCard")), 10);
    // The popup comes up by itself once the blueprints are there. CloseAll is not called here, as
    // the test needs it open.
    client.WaitUntil([] { return hangar::Opened<CraftBrobotPopup>() != nullptr; });
    client.Run(1);
    // Building costs blueprints alone, so both balances are noted to show that neither moves.
    const int32_t coins = CurrencyOnServer(client, "Coins");
    const int32_t crystals = CurrencyOnServer(client, "Crystals");

    Press(
        "BuyRequest", [&] { client.Tap("Build"); }, [&] { return OnServer("drones/Moth").Count > 0; },
        [] { return hangar::RewardsOpen(); });
    EXPECT_EQ(OnServer("drones/Moth").Count, 1) << "built once";
    EXPECT_EQ(OnServer("evolution_cards/MothCard").Count, 0) << "from its blueprints, taken once";
    EXPECT_EQ(CurrencyOnServer(client, "Coins"), coins);
    EXPECT_EQ(CurrencyOnServer(client, "Crystals"), crystals);
    const Ptr<MateData> moth = AppController::Mate()->Mate(ConfigId<MateConfig>(ConfigUtils::IdOf("drones/Moth")));
    EXPECT_TRUE(moth && moth->Item) << "the client holds the drone";
    ExpectCurrenciesMatch();

    for (int taps = 0; taps < 20 && hangar::RewardsOpen(); ++taps) {
        client.TapAt({270, 480});
        client.Run(0.5f);
    }
    client.WaitUntil([] { return hangar::Screen<EvolutionWindow>() != nullptr; });
    // Two seconds give a repeated offer the time to appear before the check that there is none.
    client.Run(2);
    EXPECT_FALSE(hangar::Opened<CraftBrobotPopup>()) << "the offer is not made again";
    ExpectUsable();
}

// The cuts that are run. An enumerator left out here compiles but is never tested.
const auto Cuts = testing::Values(Cut::BeforeTheTap, Cut::BeforeApplied, Cut::WhileHeld, Cut::AfterTheAnswer);
const auto CutName = [](const testing::TestParamInfo<Cut>& info) { return std::string(NameOf(info.param)); };
// Each fixture has one test, so the four instantiations make 4 x 4 = 16 runs, with names that end
// in the cut, such as "/WhileHeld".
INSTANTIATE_TEST_SUITE_P(Hangar, CutShipUpgrade, Cuts, CutName);
INSTANTIATE_TEST_SUITE_P(Hangar, CutDroneUpgrade, Cuts, CutName);
INSTANTIATE_TEST_SUITE_P(Hangar, CutEvolution, Cuts, CutName);
INSTANTIATE_TEST_SUITE_P(Hangar, CutCraft, Cuts, CutName);

} // namespace
} // namespace corvane
