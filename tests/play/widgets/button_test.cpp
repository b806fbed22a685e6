/*
 * Drives the gallery's buttons in a booted client with simulated presses, taps and fingers, then
 * checks their scale, sounds, windows and the events they raise. The fixture brings the client to
 * the widgets page before the test body starts, so a test watches a button, acts on it and reads
 * the counts. Counting starts with the watch, which therefore has to come before the action. The
 * last test boots a client of its own without the gallery and checks which of two stacked windows
 * gets the back key.
 */
#include "engine/audio/audio_system.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/session/server_status.h"
#include "game/ground/content/assets/i_asset_manager.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/window_manager.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/system/popup_yes_no.h"
#include "game/presentation/screens/system/tech_works_window.h"
#include "game/presentation/screens/system/warning_window.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The game's buttons on the widgets page of the gallery.
class GameButton : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one boots its own client, and a
    // button that one test disables or alters is fresh in the next.
    GameButton() {
        Client.Options.Settings["Debug.Gallery"] = "true";
        Client.Boot();
        Client.Tap("WidgetsTab");
        Client.Run(0.3f);
    }

    // Counts what a button raises from now on.
    struct Counts {
        int Clicks = 0;
        int Disabled = 0;
    };
    // The handlers write through a reference to the stored element, so the returned reference
    // stays live: a test keeps it once and sees later clicks in it without asking again.
    Counts& Watch(std::string_view name) {
        const Ref<ButtonController> button = Client.Get<ButtonController>(name);
        Counts& counts = _counts.emplace_back();
        button->Clicked.Add(Owner::None(), [&counts] { ++counts.Clicks; });
        button->DisabledClicked.Add(Owner::None(), [&counts] { ++counts.Disabled; });
        return counts;
    }

    // Reads x alone, as the scale is taken to be the same on both axes; at rest it is 1.
    float Scale(std::string_view name) { return Client.Find(name)->LocalScale().x; }

    ClientDriver Client;

private:
    // A deque, because adding at its end leaves references to earlier elements valid. The handlers
    // and the tests hold such references, and a vector could move its elements when a second
    // button is watched.
    std::deque<Counts> _counts;
};

TEST_F(GameButton, AMousePressShrinksItAndTheReleaseClicksOnce) {
    const Counts& engage = Watch("Engage");
    const Vector2 point = Client.PointOf(Client.Find("Engage"));
    // Taken before the press, so the later check for one more voice covers the whole press and
    // release.
    const size_t voices = AudioSystem::Current().Voices().size();
    Client.PressAt(point);
    Client.Run(0.2f);
    EXPECT_NEAR(Scale("Engage"), ButtonController::PressedScale, 1e-4f);
    EXPECT_EQ(engage.Clicks, 0);

    Client.ReleaseAt(point);
    // Read with no step after the release: the click is raised within ReleaseAt, not when the
    // button has grown back.
    EXPECT_EQ(engage.Clicks, 1);
    EXPECT_EQ(AudioSystem::Current().Voices().size(), voices + 1);
    Client.Run(0.2f);
    // An exact comparison, unlike the one for the pressed scale: the release has to end on 1
    // itself, not near it. The count is read again to catch a second click raised during the
    // animation.
    EXPECT_EQ(Scale("Engage"), 1);
    EXPECT_EQ(engage.Clicks, 1);
}

TEST_F(GameButton, AQuickTapComesBackAfterThePressAndNeverStaysSmall) {
    const Counts& engage = Watch("Engage");
    const Vector2 point = Client.PointOf(Client.Find("Engage"));
    Client.PressAt(point);
    Client.ReleaseAt(point);
    // The press plays on to its end, and only then does the release begin.
    // Had it begun at once, the button would be nearly back by now.
    Client.Step(5);
    EXPECT_LT(Scale("Engage"), 0.97f);
    Client.Run(0.2f);
    EXPECT_EQ(Scale("Engage"), 1);
    EXPECT_EQ(engage.Clicks, 1);
}

TEST_F(GameButton, ADisabledOneShowsItsWarningInsteadOfClicking) {
    const Counts& hangar = Watch("Hangar");
    Client.Tap("Hangar");
    // Looked at straight after the tap, before the run below gives the tween time to end.
    EXPECT_TRUE(Tweens::IsTweening(Client.Find("Hangar/Face"))); // It shakes its head.
    Client.Run(0.3f);
    EXPECT_TRUE(Client.Sees("Reach level 5 to open the hangar."));
    EXPECT_EQ(hangar.Clicks, 0);
    EXPECT_EQ(hangar.Disabled, 1);
    WarningWindow::CloseWarning();
    Client.Run(0.5f);

    // Enabled again, it clicks, and its caption has its ink back.
    const Ref<ButtonController> button = Client.Get<ButtonController>("Hangar");
    // Read while the button is still disabled. The comparison after SetEnabled has no step in
    // between, so the caption has to change colour within that call.
    const Color grey = Client.Get<Label>("Hangar/Content/Text")->Color();
    button->SetEnabled(true);
    EXPECT_NE(Client.Get<Label>("Hangar/Content/Text")->Color(), grey);
    Client.Tap("Hangar");
    EXPECT_EQ(hangar.Clicks, 1);

    // A key with no text is shown as it stands.
    button->SetEnabled(false);
    button->WarningDisabledText = "Not yet.";
    Client.Tap("Hangar");
    Client.Run(0.3f);
    EXPECT_TRUE(Client.Sees("Not yet."));
    // The total of both disabled taps, the first with the level warning and this one. The tap made
    // while the button was enabled added to Clicks only.
    EXPECT_EQ(hangar.Disabled, 2);
}

TEST_F(GameButton, WhileTheServerStopsOnlyButtonsThatWorkOnClick) {
    const Counts& dock = Watch("Dock");
    const Counts& engage = Watch("Engage");
    Client.ChecksMirror = false; // A stopping server lets no one sign in again.
    Client.Server().AnnounceMaintenance(static_cast<int32_t>(ServerState::StopWaiting), {}, TimeSpan::FromMinutes(30));
    // The announcement is made on the server, so the test waits until the client's own status
    // shows it; a tap before that would meet a button in its ordinary state.
    Client.WaitUntil([] { return AppController::ServerStatus()->Status().State == ServerState::StopWaiting; });
    Client.Tap("Engage");
    EXPECT_EQ(engage.Clicks, 1);

    // Counted anew after the tap on Engage, so that only the sound of the tap on Dock makes the
    // difference of one.
    const size_t voices = AudioSystem::Current().Voices().size();
    Client.Tap("Dock");
    Client.Step();
    EXPECT_EQ(Client.GetWorld().FindComponents<TechWorksWindow>().size(), 1u);
    // Neither count can go below 0, so a sum of 0 proves that both are 0: the window takes the
    // place of the click and of the disabled click alike.
    EXPECT_EQ(dock.Clicks + dock.Disabled, 0);
    // The click sound plays all the same.
    EXPECT_EQ(AudioSystem::Current().Voices().size(), voices + 1);

    // Another click puts a new window in the place of the first, and hiding the button closes it.
    Client.Get<ButtonController>("Dock")->Click();
    Client.Step();
    EXPECT_EQ(Client.GetWorld().FindComponents<TechWorksWindow>().size(), 1u);
    Client.Find("Dock")->SetActive(false);
    Client.Step();
    EXPECT_TRUE(Client.GetWorld().FindComponents<TechWorksWindow>().empty());
    EXPECT_EQ(dock.Clicks + dock.Disabled, 0);
}

TEST_F(GameButton, ASecondFingerKeepsATapFromClicking) {
    const Counts& engage = Watch("Engage");
    // Finger 1 is held down in a corner, away from the button, and stays there during the first
    // tap.
    Client.PressAt({5, 5}, 1);
    Client.Tap("Engage");
    EXPECT_EQ(engage.Clicks, 0);
    Client.ReleaseAt({5, 5}, 1);
    Client.Tap("Engage");
    // Exactly 1: the button works again once the other finger is up, and the tap that was ignored
    // is not made good afterwards.
    EXPECT_EQ(engage.Clicks, 1);
}

TEST_F(GameButton, StatesSwapTheBackgroundAndTheGlow) {
    const Ref<ButtonController> offer = Client.Get<ButtonController>("Offer");
    EXPECT_TRUE(Client.Find("Offer/Glow")->IsActive());
    offer->SetState(ButtonState::Cancel);
    EXPECT_EQ(offer->ButtonSprite->Sprite(), offer->CancelButtonSprite);
    EXPECT_FALSE(Client.Find("Offer/Glow")->IsActive());

    // A new sprite waits for the next change of state.
    offer->SetSprite(offer->NormalButtonSprite, ButtonState::Cancel);
    // The sprite passed in is the normal one, yet the old cancel sprite is still on show and still
    // in CancelButtonSprite; SetSprite alone changes neither.
    EXPECT_EQ(offer->ButtonSprite->Sprite(), offer->CancelButtonSprite);
    // The state is Cancel already. Setting it again is enough to bring in the new sprite, so
    // SetState must not return early when the state stays the same.
    offer->SetState(ButtonState::Cancel);
    EXPECT_EQ(offer->ButtonSprite->Sprite(), offer->NormalButtonSprite);
}

TEST_F(GameButton, TextsAndPricesFillAndHide) {
    const Ref<ButtonController> offer = Client.Get<ButtonController>("Offer");
    const Ref<Label> text = offer->Text;
    const float size = text->FontSize();
    // An empty text hides the label's node but still applies the size.
    offer->SetText("", 20);
    EXPECT_FALSE(text->Node().IsActive());
    EXPECT_EQ(text->FontSize(), 20);
    offer->SetText("Claim", 30);
    EXPECT_TRUE(text->Node().IsActive());
    EXPECT_EQ(text->Text(), "Claim");
    // The 30 asked for has no effect here: after the 20 of the call before, the size stays at 20.
    EXPECT_EQ(text->FontSize(), 20);
    EXPECT_NE(size, 0);

    // The expected line is registered before the call that logs it. With no label, SetText logs
    // and returns instead of reading through the null reference.
    Client.ExpectLog("[ButtonController] Text is null!");
    offer->Text = nullptr;
    offer->SetText("Claim");
}

// The hangar's back button and the cross of a popup over it both answer the back key; only the top one does.
TEST(BackKey, ClicksTheBackButtonOfTheOpenPopupAndNotThatOfTheScreenBelow) {
    ClientDriver client;
    client.Boot();
    // Empty until the callback comes, then true or false, so the wait below ends on any answer and
    // not just on success.
    std::optional<bool> loaded;
    AppController::Assets()->LoadBundle("ui", {Owner::None(), [&](bool success) { loaded = success; }});
    client.WaitUntil([&] { return loaded.has_value(); });
    const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
    const PrefabId hangar(AssetResolver::MakeId("Assets/Bundles/ui/screens/hangar/hangar_screen.template"));
    windows->OpenScreen(hangar, nullptr, false, true);
    // The new screen does not become current within OpenScreen, and the paths looked up later
    // exist only on the hangar's screen.
    client.WaitUntil([&] { return windows->CurrentScreen()->WindowData()->Prefab == hangar; });
    client.Run(0.5f);
    AppController::Window()->OpenWindow(Popup::Prefab().Id(),
                                        Make<Popup::Data>(PopupYesNo::Prefab().Id(), Make<PopupYesNo::Data>()));
    client.Run(0.5f);
    // Looked up by the id of Popup, which is the window that was opened; PopupYesNo is only named
    // in its data.
    const Ref<WindowBehaviour> popup = windows->GetOrphanWindow(Popup::Prefab().Id());
    ASSERT_TRUE(popup);

    int backs = 0;
    int crosses = 0;
    const Ref<ButtonController> back =
        windows->CurrentScreen()->Node().Find("Safe/Header/Back")->GetComponent<ButtonController>();
    const Ref<ButtonController> cross = popup->Node().Find("Frame/Top/Close")->GetComponent<ButtonController>();
    // Stops the test here if a path in either window no longer leads to a button, as the next
    // lines read through both references.
    ASSERT_TRUE(back && cross);
    back->Clicked.Add(Owner::None(), [&] { ++backs; });
    cross->Clicked.Add(Owner::None(), [&] { ++crosses; });

    client.Back();
    client.Run(0.5f);
    // Comparing the pair checks in one go that the cross was clicked and the back button was not,
    // and a failure prints both counts.
    EXPECT_EQ(std::pair(crosses, backs), std::pair(1, 0));
    // The variable is never assigned again, so it turns false because the popup it refers to is
    // gone: a Ref does not keep its object alive.
    EXPECT_FALSE(popup);
    EXPECT_EQ(windows->CurrentScreen()->WindowData()->Prefab, hangar);

    // With the popup gone, the key reaches the screen.
    client.Back();
    client.Run(0.5f);
    // The cross stays at 1, so the second key press went to the screen alone.
    EXPECT_EQ(std::pair(crosses, backs), std::pair(1, 1));
}

} // namespace
} // namespace corvane
