/*
 * Drives the account-saving screens through a booted client and judges them by what can be seen
 * and tapped. The fixture loads the ui bundle and the lobby, and its helpers then open either the
 * sign-in warning or the window that compares two pilots. A choice in that window comes back
 * through a callback that appends to answers, so one vector shows both which way the player went
 * and how often the window replied. Client time has to run after an opening or a closing before
 * the state is read.
 */
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/i_asset_manager.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/foundation/launch_settings.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/presentation/screens/social/accounts_save_warning_view.h"
#include "game/presentation/screens/social/save_window.h"
#include "game/presentation/screens/system/warning_window.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class AccountSave : public testing::Test {
protected:
    AccountSave() {
        client.Boot();
        // Filled by the callback through a reference, so the constructor must not return before it
        // has fired. The wait ends on failure as well as on success, because has_value() is also
        // true for an optional that holds false.
        std::optional<bool> loaded;
        AppController::Assets()->LoadBundle("ui", {Owner::None(), [&](bool success) { loaded = success; }});
        client.WaitUntil([&] { return loaded.has_value(); });
        client.LoadScene("Lobby");
        client.Run(0.5f);
    }

    // Searches the current world for the component instead of asking the window manager, so a
    // window counts as up for as long as the search finds it.
    template <class T>
    static bool Up() {
        return !World::Current().FindComponents<T>().empty();
    }

    // A failed ASSERT leaves only this helper; the test that called it carries on with its next
    // statement.
    void OpenWarning() {
        ASSERT_TRUE(PresenterConfigExtensions::Open(
            ConfigId<AbstractPresenterConfig>(
                AssetResolver::MakeId("Assets/Editor/Configs/accounts_save_warning/AccountsSaveWarning.asset")),
            false));
        client.Run(0.5f);
        ASSERT_TRUE(Up<AccountsSaveWarningView>());
    }

    // The reply is true when this device's pilot is kept and false when the account's pilot is
    // taken. Replies of several windows in one test add up in answers, in the order in which they
    // came.
    void OpenSave(SocialNetwork network, const PlayerInfo& local, const PlayerInfo& remote) {
        SaveWindow::Show(network, local, remote,
                         {Owner::None(), [this](bool keepLocal) { answers.push_back(keepLocal); }});
        client.Run(0.5f);
        ASSERT_TRUE(Up<SaveWindow>());
    }

    // Two pilots differ only in name, avatar, premium level and progress. The window prints the
    // last two: level 3 reads "Premium 3" and progress 42 reads "Missions: 42".
    static PlayerInfo Pilot(std::string name, int32_t vipLevel, int32_t progress, AvatarId avatar = AvatarId(1)) {
        return PlayerInfo(PlayerId(), avatar, CountryId(), std::move(name), 10, vipLevel, progress, 1, 0, {});
    }

    ClientDriver client;
    std::vector<bool> answers;
};

// The device of the tests has Google Play and the maker's account, and neither Game Center, Apple nor Facebook.
TEST_F(AccountSave, TheWarningOffersOnlyTheSignInsThatThisDeviceSupports) {
    OpenWarning();
    EXPECT_TRUE(client.Sees("Save your progress"));
    EXPECT_TRUE(client.CanTap("Buttons/Halden"));
    EXPECT_TRUE(client.CanTap("Buttons/GooglePlay"));
    EXPECT_FALSE(client.CanTap("Buttons/GameCenter"));
    EXPECT_FALSE(client.CanTap("Buttons/Apple"));
    EXPECT_FALSE(client.CanTap("Buttons/Facebook"));
}

// A sign-in that does not go through leaves the warning up, with a toast that says so.
TEST_F(AccountSave, AFailedSignInKeepsTheWarningOpenWithAToast) {
    OpenWarning();
    // Set before the tap, so that the sign-in started by it already finds the setting.
    LaunchSettings::Set("Services.SignInFails", "google_play_games");
    client.Tap("Buttons/GooglePlay");
    client.Run(0.5f);
    EXPECT_TRUE(Up<AccountsSaveWarningView>());
    const auto toasts = World::Current().FindComponents<WarningWindow>();
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.front()->WarningText->Text(), "The sign-in did not go through. Try again later.");
}

// The take button has the look of the account's network, and no other.
TEST_F(AccountSave, TheSaveWindowShowsOnlyTheButtonOfTheAccountsNetwork) {
    // Serves both loops: as the network to open with and as the list of buttons to look for, which
    // makes 25 combinations. For Apple, "Choices/Apple" must be tappable and the other four must
    // not.
    const std::pair<SocialNetwork, std::string_view> networks[] = {
        {SocialNetwork::Apple, "Apple"},
        {SocialNetwork::Facebook, "Facebook"},
        {SocialNetwork::GoogleGames, "GooglePlay"},
        {SocialNetwork::GameCenter, "GameCenter"},
        {SocialNetwork::Halden, "Halden"},
    };
    for (const auto& [network, shown] : networks) {
        OpenSave(network, Pilot("Here", 0, 3), Pilot("There", 0, 5));
        for (const auto& [other, button] : networks)
            EXPECT_EQ(client.CanTap(std::string("Choices/") + std::string(button)), button == shown)
                << shown << " " << button;
        // Closes this window before the next network opens its own, and adds one true to answers;
        // five passes give the five checked after the loop.
        client.Tap("Choices/Local");
        client.Run(0.5f);
        EXPECT_FALSE(Up<SaveWindow>()) << shown;
    }
    EXPECT_EQ(answers, std::vector<bool>(5, true));
}

// Both pilots side by side; premium shows only where there is some, and each way out answers once.
TEST_F(AccountSave, TheSaveWindowComparesThePilotsAndAnswersOnceHoweverItCloses) {
    OpenSave(SocialNetwork::Halden, Pilot("Local Lark", 0, 7, AvatarId(2)), Pilot("Remote Vega", 3, 42, AvatarId(3)));
    const Ref<SaveWindow> window = World::Current().FindComponents<SaveWindow>().front();
    EXPECT_TRUE(client.Sees("Remote Vega"));
    EXPECT_TRUE(client.Sees("Local Lark"));
    EXPECT_TRUE(client.Sees("Missions: 42"));
    EXPECT_TRUE(client.Sees("Missions: 7"));
    EXPECT_TRUE(client.Sees("Premium 3"));
    EXPECT_TRUE(window->Node().Find("Frame/Body/Profiles/Remote/Status")->IsActiveInHierarchy());
    EXPECT_FALSE(window->Node().Find("Frame/Body/Profiles/Local/Status")->IsActiveInHierarchy());
    // Reads the sprite that the image really holds. The pilots have avatars 2 and 3, so pictures
    // on the wrong sides would fail both comparisons.
    const auto avatar = [&](std::string_view side) {
        return window->Node()
            .Find(std::string("Frame/Body/Profiles/") + std::string(side) + "/Avatar")
            ->GetComponent<Image>()
            ->Sprite();
    };
    EXPECT_EQ(avatar("Remote"), AvatarId(3).Icon().Config());
    EXPECT_EQ(avatar("Local"), AvatarId(2).Icon().Config());

    // Taking the account's pilot: a second tap while it closes gives no second answer.
    client.Tap("Choices/Halden");
    // Calls the handler directly, so the second press reaches the window even if its button no
    // longer takes taps.
    window->OnSocialClick();
    client.Run(0.5f);
    EXPECT_EQ(answers, std::vector{false});

    // The back key keeps this device's pilot, as the back button does.
    OpenSave(SocialNetwork::Halden, Pilot("Local Lark", 0, 7), Pilot("Remote Vega", 3, 42));
    client.Back();
    client.Run(0.5f);
    EXPECT_FALSE(Up<SaveWindow>());
    // The vector is not cleared in between: false is from the first window, true from the back
    // key. The extra parentheses keep the macro from splitting its argument at the comma.
    EXPECT_EQ(answers, (std::vector{false, true}));
}

} // namespace
} // namespace corvane
