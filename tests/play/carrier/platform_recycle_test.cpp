/*
 * Plays through the recycling screen as a player would and compares what it shows with the
 * server's inventory and wallet. Spares are added on the server; the client then either opens the
 * screen by itself, past the limit of 20, or is led there through the editor. Each sale takes the
 * same path: tick rows by platform id, press Sell, confirm in the yes/no popup, then wait for the
 * client's platform count to change. Balances are read before a sale so that the difference can be
 * checked afterwards. One test also makes the server refuse a sale and lose the answer to another.
 */
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/platform_editor/platform_editor_window.h"
#include "game/presentation/screens/platform_editor/platform_item.h"
#include "game/presentation/screens/platform_recycle/platforms_recycle_view.h"
#include "game/presentation/screens/system/popup_yes_no.h"
#include "game/presentation/screens/system/server_error_window.h"
#include "local_server/carrier/carrier.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A new account keeps its Bastion (id 1) on stage 0; the spare Bastions added here are rank C, 40 coins each, and the
// carrier holds 20 platforms.
class PlatformRecycle : public testing::Test {
protected:
    PlatformRecycle() {
        client.Boot();
        client.Run(2);
        // A greeting may lie over the lobby and would catch the taps of the tests. It is dismissed
        // only if one of its two signs is found, so a launch without it goes straight on.
        if (client.CanTap("welcome_window.template/Frame/Body/Ok") || Hands::Sees("Ready for launch"))
            client.Tap("OK");
        client.Run(1);
    }

    static ResourceId IdOf(std::string_view path) { return ResourceId(ConfigUtils::IdOf(path)); }
    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }

    // Adds the whole batch in one server turn. Ids continue after the account's Bastion, so 21
    // spares get 2 to 22. The client learns of them later, and callers wait for a visible effect
    // before going on.
    void AddSpares(int count) {
        client.Server().Change(Uid(), [count](Turn& turn) {
            for (int i = 0; i < count; ++i)
                Carrier::Add(turn, IdOf("platforms/BastionGeometry"), IdOf("platform_stats/BastionStats"), 1, -1);
        });
    }
    // Counts the server's inventory, the platform on the stage included, so it can be compared
    // directly with the client's PlatformCount.
    int32_t ServerPlatforms() {
        int32_t count = 0;
        client.Server().Change(Uid(), [&](Turn& turn) {
            count = static_cast<int32_t>(OrEmpty(turn.Me().Model().carrier->inventory).size());
        });
        return count;
    }
    int32_t ServerCoins() {
        int32_t coins = 0;
        client.Server().Change(Uid(), [&](Turn& turn) { coins = Wallet::Count(turn, IdOf("currencies/Coins")); });
        return coins;
    }

    // Null also while the view exists but is not Open. Waiting for a result thus waits until the
    // screen has finished opening, and waiting for null ends as soon as it leaves the Open state.
    static Ref<PlatformsRecycleView> Recycling() {
        const auto views = World::Current().FindComponents<PlatformsRecycleView>();
        return !views.empty() && views[0]->State() == WindowState::Open ? views[0] : nullptr;
    }
    // Unlike Recycling, this does not look at the window state: a popup is returned as soon as it
    // exists. Callers therefore run the client a little longer before they tap it.
    static Ref<PopupYesNo> YesNo() {
        const auto popups = World::Current().FindComponents<PopupYesNo>();
        return popups.empty() ? nullptr : popups[0];
    }
    static std::string Text(const Component& screen, std::string_view path) {
        return screen.Node().Find(path)->GetComponent<Label>()->Text();
    }
    // Finds a row by platform id, because positions shift when platforms are sold. Inactive items
    // are skipped, as they may still carry an id without being shown. Null means that no visible
    // row has this platform.
    static Ref<SceneObject> Row(const PlatformsRecycleView& view, int32_t id) {
        for (const Ref<PlatformItem>& item : view.Node().GetComponentsInChildren<PlatformItem>())
            if (item->Node().IsActive() && item->GetSlotPlatformId() == PlatformId(id))
                return Ref<SceneObject>(&item->Node());
        return nullptr;
    }
    // False both for an unticked row and for a platform with no visible row.
    static bool Checked(const PlatformsRecycleView& view, int32_t id) {
        const Ref<SceneObject> row = Row(view, id);
        return row && row->Find("Check/Mark")->IsActive();
    }
    // Pressing Sell only brings up the question; the sale is sent after Yes. The short run between
    // finding the popup and tapping it gives it time to open.
    void Confirm() {
        client.WaitUntil([] { return YesNo() != nullptr; });
        client.Run(0.5f);
        client.Tap(YesNo()->Node().Find("Choices/Yes"));
    }

    ClientDriver client;
};

// Two platforms past the limit: the screen opens by itself with the excess, keeps the player in while the count is
// over, and lets go once the sale has brought the count down.
TEST_F(PlatformRecycle, PastTheLimitTheScreenHoldsThePlayerUntilTheSpareOnesAreSold) {
    // With the Bastion on the stage this makes 22 platforms, 2 over the limit of 20. The question,
    // the counter and the hint below all rest on that figure.
    AddSpares(21);
    client.WaitUntil([] { return Recycling() != nullptr; });
    client.WaitUntil([] { return YesNo() != nullptr; });
    client.Run(0.5f);
    EXPECT_EQ(YesNo()->GetQuestionText(), "The carrier holds 2 platforms too many. Recycle the spare ones to go on.");
    // This button closes the question and leaves the recycling screen open beneath it, so the view
    // can be fetched right after.
    client.Tap(YesNo()->Node().Find("Info"));
    client.WaitUntil([] { return YesNo() == nullptr; });
    const Ref<PlatformsRecycleView> view = Recycling();
    EXPECT_EQ(Text(*view, "Safe/Count/Text"), "22/20");
    // Kept for the whole test, so that the same button is seen locked now and released after the
    // sale.
    const Ref<ButtonController> back = view->Node().Find("Safe/Header/Back")->GetComponent<ButtonController>();
    EXPECT_FALSE(back->ClickEnabled);
    EXPECT_FALSE(view->Node().Find("Safe/Footer/Sell")->GetComponent<ButtonController>()->ClickEnabled);
    EXPECT_EQ(Text(*view, "Safe/Footer/Price"), "Nothing ticked");

    // The back key is a second way out beside the header button. Disabling the button alone would
    // not stop it, so it is tried separately.
    client.Back();
    client.Run(0.5f);
    EXPECT_TRUE(Recycling()) << "the back key cannot leave while the count is over";
    EXPECT_TRUE(Hands::Sees("Recycle 2 more platforms first"));

    client.Tap(Row(*view, 2));
    client.Tap(Row(*view, 3));
    EXPECT_TRUE(Checked(*view, 2));
    EXPECT_TRUE(Checked(*view, 3));
    // A new platform's badge, its level, its tick box and its picture each keep a place of their own.
    {
        const Ref<SceneObject> row = Row(*view, 2);
        // The platform arrived during this session, so its badge must show. If it were hidden, the
        // overlap check below would say nothing about the crowded row.
        ASSERT_TRUE(row->Find("New")->IsActive());
        const auto rect = [&](std::string_view part) { return RectTransform::On(*row->Find(part))->ScreenRect(); };
        const std::vector<std::string_view> parts{"New", "Level", "Check", "Picture"};
        // Starting b after a compares each pair once and no part with itself: four parts make six
        // pairs.
        for (size_t a = 0; a < parts.size(); ++a)
            for (size_t b = a + 1; b < parts.size(); ++b)
                EXPECT_FALSE(rect(parts[a]).Overlaps(rect(parts[b]))) << parts[a] << " and " << parts[b];
    }
    // Two rank C Bastions at 40 coins make 80. Only this piece of the label is searched for, so
    // the rest of its wording may vary.
    EXPECT_NE(Text(*view, "Safe/Footer/Price").find("You get 80"), std::string::npos);
    const int32_t coins = ServerCoins();
    client.Tap("Safe/Footer/Sell");
    Confirm();
    // The client's count drops from 22 to 20 when the sale has come back; after that the server's
    // figures can be compared.
    client.WaitUntil([] { return AppController::Platform()->PlatformCount() == 20; });
    client.Run(0.5f);
    EXPECT_EQ(ServerPlatforms(), 20);
    EXPECT_EQ(ServerCoins(), coins + 80);
    EXPECT_EQ(Text(*view, "Safe/Count/Text"), "20/20");
    EXPECT_TRUE(back->ClickEnabled) << "within the limit again";
    EXPECT_EQ(Text(*view, "Safe/Footer/Price"), "Nothing ticked") << "the sale cleared the selection";

    // Select all ticks every spare one and never the platform on the stage; a second press clears them.
    client.Tap("Safe/Footer/SelectAll");
    EXPECT_TRUE(view->Node().Find("Safe/Footer/SelectAll/Box/Tick")->IsActive());
    EXPECT_NE(Text(*view, "Safe/Footer/Price").find("You get 760"), std::string::npos) << "19 spare Bastions";
    EXPECT_FALSE(Checked(*view, 1));
    client.Tap("Safe/Footer/SelectAll");
    EXPECT_FALSE(view->Node().Find("Safe/Footer/SelectAll/Box/Tick")->IsActive());
    // Platforms 2 and 3 were sold above, which makes 4 the lowest spare id still listed.
    EXPECT_FALSE(Checked(*view, 4));

    client.Back();
    client.WaitUntil([] { return Recycling() == nullptr; });
}

// A start past the limit opens the lobby on the recycling screen in place of the play window.
TEST_F(PlatformRecycle, ARestartPastTheLimitOpensTheLobbyOnRecycling) {
    AddSpares(21);
    // Shows that the client has received the platforms before it restarts. The same wait after the
    // restart must then be met by the new session's screen.
    client.WaitUntil([] { return Recycling() != nullptr; });
    Runner::RestartApp("");
    client.WaitForRestart();
    client.WaitUntil([] { return Recycling() != nullptr; });
    EXPECT_EQ(Text(*Recycling(), "Safe/Count/Text"), "22/20");
    // Compares the objects themselves: recycling has to be the current screen, not just a window
    // open above another one. The cast brings both pointers to the same base type.
    EXPECT_EQ(AppController::Window()->CurrentScreen().Get(), static_cast<ScreenBehaviour*>(Recycling().Get()));
}

// From the editor's recycle button: a platform on a stage only warns, a sale that the server refuses changes nothing
// and leaves the screen usable, and one whose answer is lost is applied once. Back leads to the editor, which goes on
// working.
TEST_F(PlatformRecycle, ARefusedSaleChangesNothingAndACutOneIsAppliedOnce) {
    // Three platforms are well within the limit, so the screen does not open by itself and has to
    // be reached through the editor.
    AddSpares(2);
    client.WaitUntil([] { return AppController::Platform()->PlatformCount() == 3; });
    client.Tap("Stage0/EditButton/Button");
    client.WaitUntil([] { return World::Current().FindComponents<PlatformEditorWindow>().size() == 1; });
    client.Run(1);
    client.Tap("Safe/Panel/Actions/Recycle");
    client.WaitUntil([] { return Recycling() != nullptr; });
    client.Run(0.5f);
    const Ref<PlatformsRecycleView> view = Recycling();
    EXPECT_EQ(YesNo(), nullptr) << "within the limit no warning greets the player";
    EXPECT_TRUE(view->Node().Find("Safe/Header/Back")->GetComponent<ButtonController>()->ClickEnabled);

    // The platform on the stage comes last, and a press only warns.
    client.Tap(Row(*view, 1));
    client.Run(0.5f);
    EXPECT_FALSE(Checked(*view, 1));
    EXPECT_TRUE(Hands::Sees("This platform stands on a stage. Take it off in the editor first"));
    client.Run(3);

    const int32_t coins = ServerCoins();
    // The fault is set before the sale is sent. The tally further down shows that each of the two
    // planned faults struck once.
    client.Server().Plan("SellPlatformRequest", Fault::Refuse);
    client.Tap(Row(*view, 2));
    client.Tap("Safe/Footer/Sell");
    Confirm();
    // A fixed run, because a refused sale changes no count that could be waited for.
    client.Run(2);
    EXPECT_FALSE(ServerErrorWindow::Top()) << "the screen answers the refusal itself";
    EXPECT_EQ(ServerPlatforms(), 3);
    EXPECT_EQ(AppController::Platform()->PlatformCount(), 3);
    EXPECT_TRUE(Recycling());
    EXPECT_TRUE(Checked(*view, 2)) << "the refused sale keeps the selection";

    client.Server().Plan("SellPlatformRequest", Fault::DropAnswer);
    // Row 2 is still ticked from the refused sale, so Sell can be pressed directly; another tap on
    // the row would untick it.
    client.Tap("Safe/Footer/Sell");
    Confirm();
    client.WaitUntil([] { return AppController::Platform()->PlatformCount() == 2; });
    // The client has reached the right count although the answer was cut. The extra time lets a
    // repeated request arrive, and a second payment would then show as 80 coins instead of 40.
    client.Run(3);
    EXPECT_EQ(client.Server().FaultTally().Struck["SellPlatformRequest"], 2) << "the refusal and the cut";
    EXPECT_EQ(ServerPlatforms(), 2);
    EXPECT_EQ(ServerCoins(), coins + 40) << "sold once, paid once";
    EXPECT_FALSE(AppController::Platform()->HasPlatform(PlatformId(2)));

    client.Back();
    // The editor must be Open, not merely present, before its rows are read.
    client.WaitUntil([] {
        const auto editors = World::Current().FindComponents<PlatformEditorWindow>();
        return editors.size() == 1 && editors[0]->State() == WindowState::Open;
    });
    client.Run(0.5f);
    const Ref<PlatformEditorWindow> editor = World::Current().FindComponents<PlatformEditorWindow>()[0];
    // The sale left two of the three platforms: the Bastion on the stage and spare 3.
    EXPECT_EQ(editor->Rows().size(), 2u) << "the editor lists what the server holds";
}

} // namespace
} // namespace corvane
