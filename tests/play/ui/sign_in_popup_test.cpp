/*
 * Opens the Facebook sign-in popup in the lobby and checks its words, its reward line and what a
 * failed sign-in leaves behind. The fixture boots a client, loads the interface bundle and then
 * the lobby scene. Each test opens the popup through the window manager and reads the result from
 * the scene by visible text or node name.
 */
#include "engine/canvas/graphics/label.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/i_asset_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/quests/quest_config.h"
#include "game/presentation/screens/social/facebook_login_popup.h"
#include "game/presentation/screens/system/warning_window.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class SignInPopup : public testing::Test {
protected:
    SignInPopup() {
        client.Boot();
        std::optional<bool> loaded;
        AppController::Assets()->LoadBundle("ui", {Owner::None(), [&](bool success) { loaded = success; }});
        client.WaitUntil([&] { return loaded.has_value(); });
        client.LoadScene("Lobby");
        client.Run(0.5f);
    }

    // Two prefabs take part: the general popup is the window that opens, and its data names the
    // sign-in content to put inside along with the record for it. The half second lets it open.
    void Open(bool friends) {
        const Ptr<FacebookLoginPopup::Data> data = Make<FacebookLoginPopup::Data>();
        data->FriendsMode = friends;
        AppController::Window()->OpenWindow(Popup::Prefab().Id(),
                                            Make<Popup::Data>(FacebookLoginPopup::Prefab().Id(), data));
        client.Run(0.5f);
    }

    // Looks for the component in the scene, so it turns false only when the popup's content is
    // gone.
    static bool Up() { return !World::Current().FindComponents<FacebookLoginPopup>().empty(); }

    ClientDriver client;
};

// Without a quest to claim there is no reward line; the words follow the data.
TEST_F(SignInPopup, ShowsTheWordsOfItsModeAndNoRewardWithoutAQuest) {
    Open(true);
    EXPECT_TRUE(client.Sees("Keep your progress"));
    EXPECT_TRUE(client.Sees("Sign in to find friends who already fly, trade gifts and call them in as wingmates."));
    EXPECT_FALSE(client.Sees("Sign in to keep your pilot, ships and carrier safe, and to fly them on any device."));
    EXPECT_FALSE(client.Find("Reward")->IsActiveInHierarchy());
    // The first popup must go before the second opens, as the checks search for words on the whole
    // screen.
    client.Back();
    client.Run(0.5f);

    Open(false);
    EXPECT_TRUE(client.Sees("Sign in to keep your pilot, ships and carrier safe, and to fly them on any device."));
}

// The reward line promises what the sign-in quest gives.
TEST_F(SignInPopup, PromisesTheRewardOfItsQuest) {
    // A reference into the shared config, so the assignment below changes what the popup reads.
    // The old link is put back straight after the opening, so that later tests find the config as
    // it was.
    IQuestConfigLink& quest = MechanicConfig::Instance()->FacebookQuestConfig;
    const IQuestConfigLink before = quest;
    quest = IQuestConfigLink(ConfigId<IQuestConfig>(ConfigUtils::IdOf("quests/SignIn")));
    Open(false);
    quest = before;
    EXPECT_TRUE(client.Find("Reward")->IsActiveInHierarchy());
    EXPECT_TRUE(client.Sees("For your first sign-in: 10"));
}

// A sign-in that does not go through closes the popup with its warning, and nothing waits behind it.
TEST_F(SignInPopup, AFailedSignInClosesWithAWarning) {
    // Facebook is no way of signing in on this device.
    Open(false);
    client.Tap("SignIn");
    client.Run(0.5f);
    EXPECT_FALSE(Up());
    const auto toasts = World::Current().FindComponents<WarningWindow>();
    // Asserted and not just expected, because the next line takes the first element.
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.front()->WarningText->Text(), "The sign-in did not go through. Try again later.");
}

} // namespace
} // namespace corvane
