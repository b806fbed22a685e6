#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/data/entry_point.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/services/i_social_manager.h"
#include "game/ground/windows/window_manager.h"
#include "game/presentation/screens/settings/settings_account.h"
#include "game/presentation/screens/settings/settings_main.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class AccountSettingsTest : public testing::Test {
protected:
    AccountSettingsTest() {
        Client.Boot();
        Client.Run(1);
        const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
        for (const Ref<WindowBehaviour>& opened : windows->OpenedWindows())
            windows->CloseWindow(*opened, true);
        Client.Run(0.5f);
        Client.Tap("Safe/Header/Settings");
        Client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<SettingsMain>(); });
        Client.Run(0.5f);
        Client.Tap("Safe/List/Viewport/Content/Account");
        Client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<SettingsAccount>(); });
        Client.Run(0.5f);
    }

    size_t HaldenOnServer() {
        std::optional<std::vector<EntryPoint>> points;
        AppContainerHolder::Get<IConnectionManager>()->ShowEntryPoints(
            SocialNetwork::Halden, {&Owner, [&](std::vector<EntryPoint> answer) { points = std::move(answer); }});
        Client.WaitUntil([&] { return points.has_value(); });
        return points->size();
    }

    bool SignedIn() {
        std::optional<bool> signedIn;
        AppController::Social()->IsLoggedIn(SocialNetwork::Halden, {&Owner, [&](bool on) { signedIn = on; }});
        Client.WaitUntil([&] { return signedIn.has_value(); });
        return *signedIn;
    }

    bool ShowsSignOut() { return Client.CanTap("Safe/List/Viewport/Content/Halden/SignOut"); }

    void SignIn() {
        Client.Tap("Safe/List/Viewport/Content/Halden/SignIn");
        Client.Run(2);
    }

    void UnlinkThroughTheWindow() {
        Client.Tap("Safe/List/Viewport/Content/Halden/SignOut");
        Client.WaitUntil([] { return !World::Current().FindComponents<LogoutWindow>().empty(); });
        Client.Run(0.5f);
        Client.Tap("Frame/Body/Unlink");
        Client.Run(2);
    }

    Object Owner;
    ClientDriver Client;
};

TEST_F(AccountSettingsTest, SigningInLinksHaldenAndSignOutAndUnlinkRemovesIt) {
    EXPECT_TRUE(Client.CanTap("Safe/List/Viewport/Content/Halden/SignIn"));
    SignIn();
    EXPECT_EQ(HaldenOnServer(), 1u);
    EXPECT_TRUE(ShowsSignOut());

    UnlinkThroughTheWindow();
    EXPECT_TRUE(World::Current().FindComponents<LogoutWindow>().empty());
    EXPECT_EQ(HaldenOnServer(), 0u);
    EXPECT_FALSE(SignedIn());
    EXPECT_TRUE(Client.CanTap("Safe/List/Viewport/Content/Halden/SignIn"));
}

// A refused unlink keeps the account reachable through the network, so the network stays signed in and shown so.
TEST_F(AccountSettingsTest, ARefusedUnlinkLeavesHaldenLinkedAndSignedIn) {
    SignIn();
    Client.Server().Plan("RemoveEntryPointRequest", Fault::Refuse);
    UnlinkThroughTheWindow();
    EXPECT_TRUE(World::Current().FindComponents<LogoutWindow>().empty());
    EXPECT_EQ(HaldenOnServer(), 1u);
    EXPECT_TRUE(SignedIn());
    EXPECT_TRUE(ShowsSignOut());
    // The buttons take taps again.
    EXPECT_TRUE(Client.CanTap("Safe/List/Viewport/Content/Halden/SignOut"));

    // Back in the window posts nothing and signs nothing out.
    Client.Tap("Safe/List/Viewport/Content/Halden/SignOut");
    Client.WaitUntil([] { return !World::Current().FindComponents<LogoutWindow>().empty(); });
    Client.Run(0.5f);
    Client.Tap("Frame/Body/Back");
    Client.Run(1);
    EXPECT_TRUE(SignedIn());
    EXPECT_TRUE(ShowsSignOut());
}

} // namespace
} // namespace corvane
