/*
 * Opens story dialogs over the lobby and follows their lines, speakers, music and closing. A
 * dialog puts its music on the background history when it opens and takes it off when it ends, so
 * the tests compare the depth of that history before, during and after. Further tests cover the
 * return to a lobby menu, the choice of lines by add-on, and the content compiler's refusal of
 * dialogs without lines. All but the last run on the booted client of the fixture.
 */
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/content/assets/i_asset_manager.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/engine_utils/sound/i_sound_manager.h"
#include "game/ground/engine_utils/sound/sound_background_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/presentation/kit/widgets/text/time_print.h"
#include "game/presentation/screens/dialog/dialog_presenter.h"
#include "game/presentation/screens/dialog/dialog_view.h"
#include "game/presentation/screens/lobby/lobby_menu.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "support/client/client_driver.h"
#include "support/paths.h"
#include "support/test_content.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Built from the path when the program starts, before a client exists.
const ConfigId<AbstractPresenterConfig>
    FirstFlight(AssetResolver::MakeId("Assets/Editor/Configs/dialogs/FirstFlightDialog.asset"));

class Dialogs : public testing::Test {
protected:
    Dialogs() {
        client.Boot();
        std::optional<bool> loaded;
        AppController::Assets()->LoadBundle("ui", {Owner::None(), [&](bool success) { loaded = success; }});
        client.WaitUntil([&] { return loaded.has_value(); });
        client.LoadScene("Lobby");
        client.Run(0.5f);
    }

    // Null when no dialog is up. Name() and Typing() use the result unchecked, so call them only
    // while one is open.
    static Ref<DialogView> Dialog() {
        const auto views = World::Current().FindComponents<DialogView>();
        return views.empty() ? nullptr : views.front();
    }
    std::string Name() { return std::string(Dialog()->Node().Find("Box/Name")->GetComponent<Label>()->Text()); }
    bool Typing() { return Dialog()->Node().Find("Box/Words")->GetComponent<TimePrint>()->IsPrinting(); }
    // Compared with a value taken earlier in the same test, not with a fixed number, since other
    // music may already be in the history.
    static size_t MusicDepth() { return AppController::Sound()->Background()->History().size(); }

    void Open() {
        ASSERT_TRUE(PresenterConfigExtensions::Open(FirstFlight, false));
        client.Run(0.5f);
        ASSERT_TRUE(Dialog());
    }

    ClientDriver client;
};

// A tap while the words are typed finishes them; the next goes on, and after the last line the dialog fades out.
TEST_F(Dialogs, ATapCompletesTheWordsAndTheNextGoesOn) {
    const size_t music = MusicDepth();
    Open();
    EXPECT_EQ(MusicDepth(), music + 1) << "the dialog's music is pushed";
    EXPECT_EQ(Name(), "Commander Vale");
    ASSERT_TRUE(Typing());
    client.Tap("Shade");
    EXPECT_FALSE(Typing());
    EXPECT_EQ(Name(), "Commander Vale");
    EXPECT_TRUE(client.Sees("The carrier is yours to fly from, pilot, and the sectors ahead are full of raiders."));
    client.Tap("Shade");
    // Long enough for the next speaker to appear, yet too short for the new line to type itself
    // out.
    client.Run(0.1f);
    EXPECT_EQ(Name(), "Deck engineer Oru");
    const Ref<Image> right = Dialog()->Node().Find("Right/Portrait")->GetComponent<Image>();
    EXPECT_TRUE(right->Node().IsActiveInHierarchy());
    EXPECT_FALSE(Dialog()->Node().Find("Left/Portrait")->IsActiveInHierarchy());
    // A half turn can come back as 180 or -180 degrees, which is the same rotation, so only the
    // size is compared.
    EXPECT_NEAR(std::abs(right->Node().LocalRotation().EulerAngles().y), 180, 0.1f) << "facing the other speaker";

    // A line still being typed needs two taps, one to complete it and one to go on; a finished
    // line needs one. Four taps therefore cover two whole lines.
    for (int line = 0; line < 4; ++line) {
        client.Tap("Shade");
        client.Run(2);
    }
    EXPECT_FALSE(Dialog());
    EXPECT_EQ(MusicDepth(), music) << "the earlier music returns once";
}

// Left alone, each line types itself out within a few seconds, and then one tap goes on to the next.
TEST_F(Dialogs, TheWordsTypeThemselvesOutAndOneTapGoesOn) {
    Open();
    ASSERT_TRUE(Typing());
    client.Run(5);
    EXPECT_FALSE(Typing());
    EXPECT_TRUE(client.Sees("The carrier is yours to fly from, pilot, and the sectors ahead are full of raiders."));
    client.Tap("Shade");
    client.Run(0.1f);
    EXPECT_EQ(Name(), "Deck engineer Oru");
    EXPECT_TRUE(Typing());
}

// Taps during the fade-out change nothing, and a dialog closed from outside gives its music back too.
TEST_F(Dialogs, EndsOnceHoweverOftenItIsTappedAndHoweverItCloses) {
    const size_t music = MusicDepth();
    Open();
    for (int line = 0; line < 3; ++line) {
        // Completing the words by hand makes the tap below go on at once, so each pass moves the
        // dialog one line further.
        Dialog()->Node().Find("Box/Words")->GetComponent<TimePrint>()->SkipPrint();
        client.Tap("Shade");
        client.Step();
    }
    // The music is given back as soon as the dialog ends, while its window may still be fading
    // out.
    EXPECT_EQ(MusicDepth(), music);
    // If a tap ended the dialog a second time, other music would be taken from the history and the
    // depth would drop below its start.
    for (int tap = 0; tap < 5; ++tap) {
        client.Tap("Shade");
        client.Step();
    }
    EXPECT_EQ(MusicDepth(), music);
    client.Run(1);
    EXPECT_FALSE(Dialog());
    EXPECT_EQ(MusicDepth(), music);

    Open();
    EXPECT_EQ(MusicDepth(), music + 1);
    // Here the dialog does not reach its last line, so the music has to come back through the
    // closing itself.
    AppController::Window()->CloseAllWindows();
    client.Run(1);
    EXPECT_FALSE(Dialog());
    EXPECT_EQ(MusicDepth(), music);
}

// A dialog that names a lobby menu, ended over another screen, brings the base menu back on that menu, with nothing
// left to go back to.
TEST_F(Dialogs, ThatNameAMenuEndOnTheBaseMenuTurnedToIt) {
    // The play window goes up first and the hangar over it, so there is a base menu to return to
    // from another screen.
    ASSERT_TRUE(PresenterConfigExtensions::Open(UIPrefabConfig::Instance()->PlayWindowPresenter, false));
    client.Run(1);
    const PrefabId hangar(AssetResolver::MakeId("Assets/Bundles/ui/screens/hangar/hangar_screen.template"));
    ASSERT_TRUE(AppController::Window()->OpenScreen(hangar, nullptr, false, true));
    client.WaitUntil([&] { return AppController::Window()->CurrentScreen()->WindowData()->Prefab == hangar; });
    const Ptr<DialogPresenterParameters> parameters =
        PresenterConfigExtensions::GetParameters<DialogPresenterParameters>(FirstFlight);
    // Set before the opening, which gets these parameters passed explicitly.
    parameters->MenuType = BattleshipMenuType::Core;
    ASSERT_TRUE(PresenterConfigExtensions::Open(FirstFlight, parameters, false));
    client.Run(0.5f);
    AppController::Window()->CloseWindow(*Dialog(), false);
    client.WaitUntil([] {
        const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
        // While screens change there may be no current one, or one without its data yet; the
        // condition then just stays false until the next try.
        return screen && screen->WindowData() && screen->WindowData()->Prefab == PlayWindow::Prefab();
    });
    EXPECT_TRUE(AppController::Window().As<WindowManager>()->ScreensStack().empty());
    // Two separate values: the scene's menu has become Core, while MenuType() is None.
    EXPECT_EQ(LobbyMenu::SceneMenuType(), BattleshipMenuType::Core);
    EXPECT_EQ(LobbyMenu::MenuType(), BattleshipMenuType::None);
}

// When its music already plays, the dialog pushes nothing and so takes nothing away when it closes.
TEST_F(Dialogs, GiveBackOnlyTheMusicThatTheyPushed) {
    SoundBackgroundManager& background = *AppController::Sound()->Background();
    // This first opening only serves to learn which music the dialog plays. It must be read from
    // the end of the history before the dialog closes and removes it.
    Open();
    const Ptr<SoundEventsChain> dialogMusic = background.History().back();
    AppController::Window()->CloseAllWindows();
    client.Run(1);
    const size_t music = MusicDepth();
    // Puts the dialog's music on by itself, which makes the depth music + 1 before the dialog
    // opens.
    ASSERT_TRUE(background.TransitionTo(dialogMusic));

    Open();
    // Still one more and not two, as nothing was pushed. After closing it must not fall back to
    // music either, for that entry is not the dialog's to remove.
    EXPECT_EQ(MusicDepth(), music + 1);
    AppController::Window()->CloseAllWindows();
    client.Run(1);
    EXPECT_FALSE(Dialog());
    EXPECT_EQ(MusicDepth(), music + 1);
    EXPECT_EQ(background.History().back(), dialogMusic);
}

DialogMessage Line(std::string title) {
    return {.Title = std::move(title)};
}

// Add-on 0 stands for none. An empty optional means an override without lines, which is not the
// same as one holding an empty list.
Ptr<DialogMessagesOverride> Override(uint32_t addon, std::optional<std::vector<DialogMessage>> messages) {
    const Ptr<DialogMessagesOverride> entry = Make<DialogMessagesOverride>();
    entry->Addon.Initialize(addon);
    entry->Messages = std::move(messages);
    return entry;
}

// The first override whose add-on is loaded wins; one without lines falls back to the dialog's own. No add-on at all
// counts as loaded, and the winter add-on is not, as its rule is not active.
TEST_F(Dialogs, TheFirstOverrideOfALoadedAddonGivesTheLines) {
    const Ref<DialogPresenterFactory> factory = AppContainerHolder::Get<DialogPresenterFactory>();
    const uint32_t winter = AssetResolver::MakeId("Assets/Editor/Configs/addons/WinterAddon.asset");
    DialogPresenterParameters parameters;
    parameters.Messages = std::vector{Line("base")};
    // Holds parameters by reference, so each call sees the overrides assigned last.
    const auto first = [&] { return factory->DialogMessages(parameters).at(0).Title; };
    EXPECT_EQ(first(), "base");
    // Winter is passed over because it is not loaded. The next two both qualify, and the earlier
    // one is taken.
    parameters.MessagesOverrides =
        std::vector{Override(winter, std::vector{Line("winter")}), Override(0, std::vector{Line("first")}),
                    Override(0, std::vector{Line("second")})};
    EXPECT_EQ(first(), "first");
    // The search stops at the first loaded entry even though it has no lines. The result is
    // "base", not "later".
    parameters.MessagesOverrides = std::vector{Override(0, std::nullopt), Override(0, std::vector{Line("later")})};
    EXPECT_EQ(first(), "base");
}

TEST(DialogContent, ADialogWithoutMessagesIsRefused) {
    TestContent content;
    // The whole sample content is copied, so the two added dialogs are compiled together with what
    // they refer to, such as the prefab dialog_window.
    content.Copy(SourceRoot() / "assets");
    // Beside the sample's own dialogs, which its tutorials open.
    content.Write("configs/silent_dialogs.yaml", "type: DialogPresenterConfig\n"
                                                 "records:\n"
                                                 "  Silent: {Prefab: dialog_window}\n"
                                                 "  Empty: {Messages: [], Prefab: dialog_window}\n");
    // A missing list and an empty one give the same message. The numbers 3 and 4 are the rows of
    // the two records in the text written above, counted from 1.
    EXPECT_EQ(content.Compile().Errors,
              (std::vector<std::string>{"configs/silent_dialogs.yaml:3: the dialog 'Silent' has no Messages",
                                        "configs/silent_dialogs.yaml:4: the dialog 'Empty' has no Messages"}));
}

} // namespace
} // namespace corvane
