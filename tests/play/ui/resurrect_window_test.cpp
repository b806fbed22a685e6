/*
 * Opens the resurrect window with a scripted presenter and checks its countdown, its closing and
 * its texts. The presenter subscribes to the window's events when it opens, runs the test's own
 * configuration inside that same call, and counts the time-outs, revives and closes. Tests then
 * let client time pass, work the window through the presenter's view pointer or directly, and
 * compare the counters and labels. A time-out is only reported: the window goes when something
 * calls Close.
 */
#include "game/presentation/screens/battle/resurrect_window.h"

#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_behaviour.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Configures the window as it is told and counts what the window reports.
class ScriptedPresenter final : public Object, public IWindowPresenter<IResurrectView> {
public:
    std::function<void(IResurrectView&)> Configure;
    // Set from OnOpen until OnClose and null otherwise, so a test may go through it only while the
    // window is up.
    IResurrectView* View = nullptr;
    int TimeOuts = 0;
    int Revives = 0;
    int Closes = 0;

    void OnOpen(IResurrectView& view) override {
        View = &view;
        // Both handlers are added under this presenter as their owner, which is the key OnClose
        // uses to remove them again.
        view.TimeOutEvent.Add(this, [this] { ++TimeOuts; });
        view.ReviveEvent.Add(this, [this] { ++Revives; });
        // This runs last, still inside the opening call, so a configuration can even close the
        // window before it has finished opening.
        if (Configure)
            Configure(view);
    }
    void OnClose(IResurrectView& view) override {
        view.TimeOutEvent.RemoveAll(this);
        view.ReviveEvent.RemoveAll(this);
        View = nullptr;
        ++Closes;
    }
};

class ResurrectWindowTest : public testing::Test {
protected:
    ResurrectWindowTest() { client.Boot(); }

    static PrefabId Prefab() { return UIPrefabConfig::Instance()->ResurrectWindow.Id(); }

    // Each call makes a new presenter, so the counters start from zero. The result is empty when
    // no window of this class is there after one step.
    Ref<ResurrectWindow> Open(std::function<void(IResurrectView&)> configure = {}) {
        presenter = Make<ScriptedPresenter>();
        presenter->Configure = std::move(configure);
        EXPECT_TRUE(AppController::View()->OpenWindow<IResurrectView>(Prefab(), presenter, false));
        client.Step();
        const Ref<WindowBehaviour> window = AppController::Window()->GetOrphanWindow(Prefab());
        return window ? Ref<ResurrectWindow>(dynamic_cast<ResurrectWindow*>(window.Get())) : nullptr;
    }

    // The window counts as closed once the manager no longer holds it, which comes some frames
    // after Close, so tests wait for it.
    bool Closed() const { return !AppController::Window()->GetOrphanWindow(Prefab()); }

    std::string Text(const Ref<ResurrectWindow>& window, std::string_view path) const {
        // The path is relative to the window's own node, for example "Frame/Top/Title".
        return client.Find(Args("{0}/{1}", window->Node().Path(), path))->GetComponent<Label>()->Text();
    }

    ClientDriver client;
    Ptr<ScriptedPresenter> presenter;
};

TEST_F(ResurrectWindowTest, ACloseWhileOpeningRunsNoCountdownAndClosesOnceOpen) {
    // Close is called from within OnOpen, which is the earliest moment a presenter can ask for it.
    const Ref<ResurrectWindow> window = Open([](IResurrectView& view) { view.Close(); });
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->CountingDown());
    client.WaitUntil([&] { return Closed(); });
    EXPECT_EQ(presenter->Closes, 1);
    // As long as a whole count, so a countdown that had started in spite of the close would show
    // as a time-out.
    client.Run(8);
    EXPECT_EQ(presenter->TimeOuts, 0);
}

TEST_F(ResurrectWindowTest, TheCountdownHoldsWhilePausedAndTimesOutOnceAfterBothClips) {
    const Ref<ResurrectWindow> window = Open();
    ASSERT_TRUE(window);
    client.Run(2);
    presenter->View->PauseTimeOut();
    // Longer than the whole count: if the pause did not hold, the time-out would come within these
    // ten seconds.
    client.Run(10);
    EXPECT_EQ(presenter->TimeOuts, 0);
    EXPECT_TRUE(window->CountingDown());
    presenter->View->ResumeTimeOut();
    // Eight seconds of count in all, time enough to read the offer and reach its button.
    client.Run(5);
    EXPECT_EQ(presenter->TimeOuts, 0) << "the clip went on from where it stopped, not from its end";
    // Counted time is now 2 + 5 + 2 = 9 seconds, past the eight; at the check before it was 7. The
    // paused ten are not part of it.
    client.Run(2);
    EXPECT_EQ(presenter->TimeOuts, 1);
    // More time passes with the window still up, to show that the time-out is not raised again.
    client.Run(6);
    EXPECT_EQ(presenter->TimeOuts, 1);
    // The presenter decides; the window stays until it is closed.
    EXPECT_FALSE(Closed());
    presenter->View->Close();
    client.WaitUntil([&] { return Closed(); });
}

TEST_F(ResurrectWindowTest, ClosingDuringTheCountdownRaisesNoTimeOut) {
    const Ref<ResurrectWindow> window = Open();
    client.Run(1);
    presenter->View->Close();
    client.WaitUntil([&] { return Closed(); });
    // The one second before the close and these eight together exceed the count, so a timer that
    // outlived the window would be seen.
    client.Run(8);
    EXPECT_EQ(presenter->TimeOuts, 0);
    EXPECT_EQ(presenter->Closes, 1);
}

TEST_F(ResurrectWindowTest, TheTextsFollowTheLimitTheLifeRelayAndThePrice) {
    const Ptr<CurrencyConfig> crystals = AppController::Currency()->CrystalCurrency()->Config();
    const Ref<ResurrectWindow> window = Open([&](IResurrectView& view) {
        view.SetResurrectLimit(2, 3);
        // The two flags choose the line: false and true give the "no other ship" text, true and
        // false the "none left today" text, and both true hide the row.
        view.SetLifeRelay(false, true);
        view.SetPaidResurrect(CurrencyConfigLink(crystals), 0);
    });
    ASSERT_TRUE(window);
    EXPECT_EQ(Text(window, "Frame/Body/Limit"), "Resurrections left: <color=#FFB627>2/3</color>");
    EXPECT_EQ(Text(window, "Frame/Body/LifeRelay/Text"), "No other ship can be sent in now.");
    EXPECT_EQ(Text(window, "Frame/Body/Buttons/Revive/Content/Text"), "Continue") << "a price of 0 shows no icon";

    // From here the setters are called on the open window, so each must replace the earlier text
    // at once.
    window->SetResurrectUnLimit();
    EXPECT_EQ(Text(window, "Frame/Body/Limit"), "Resurrections left: <color=#FFB627>no limit</color>");
    window->SetLifeRelay(true, false);
    EXPECT_EQ(Text(window, "Frame/Body/LifeRelay/Text"), "None of your ships has a life relay left today.");
    window->SetLifeRelay(true, true);
    EXPECT_FALSE(client.Find(window->Node().Path() + "/Frame/Body/LifeRelay")->IsActive());
    // The first price, 10, goes on the revive button and the second, 30, on the booster button,
    // each after the currency's icon.
    window->SetReinforcedResurrect(CurrencyConfigLink(crystals), 10, 30);
    EXPECT_EQ(Text(window, "Frame/Body/Buttons/Revive/Content/Text"),
              Args("Continue <size=17><sprite={0}></size> 10", crystals->TextIconId));
    EXPECT_EQ(Text(window, "Frame/Body/Buttons/Booster/Content/Text"),
              Args("Continue <size=17><sprite={0}></size> 30", crystals->TextIconId));
    EXPECT_TRUE(client.Find(window->Node().Path() + "/Frame/Body/BoosterNote")->IsActive());

    window->SetAlmostWin(true);
    EXPECT_EQ(Text(window, "Frame/Top/Title"), "So close to victory!");
    EXPECT_TRUE(client.Find(window->Node().Path() + "/Frame/GoldHead")->IsActive());
}

} // namespace
} // namespace corvane
