#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/data/entry_point.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/services/i_social_manager.h"
#include "game/ground/windows/window_manager.h"
#include "game/presentation/screens/settings/settings_account.h"
#include "game/presentation/screens/settings/settings_main.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class AccountSettingsTest : public testing::Test {
protected:
    // A first start that signs in through the network makes the account with that network alone.
    explicit AccountSettingsTest(std::string_view startMenuChoice = "") {
        if (!startMenuChoice.empty())
            Client.Options.Settings["Debug.StartMenuChoice"] = std::string(startMenuChoice);
        Client.Boot();
        OpenTheScreen();
    }

    void OpenTheScreen() {
        Client.Run(1);
        CloseOpenWindows(Client);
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

    void Restart() {
        Runner::RestartApp("next start");
        Client.WaitForRestart();
        OpenTheScreen();
    }

    static Ref<IConnectionManager> Connection() { return AppContainerHolder::Get<IConnectionManager>(); }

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

// An unlink that the server refuses because the network no longer opens this account (another device of the
// player's unlinked it) leaves the network signed out: signed in to it again, the next start would sign in through a
// social user that the server no longer ties to the account, and be given another.
TEST_F(AccountSettingsTest, AnUnlinkRefusedForANetworkAlreadyUntiedLeavesItSignedOutAndTheAccountInPlace) {
    const PlayerId me = Connection()->Uid();
    SignIn();
    const std::optional<std::string> id = AppController::Social()->TryGetSocialId(SocialNetwork::Halden);
    ASSERT_TRUE(id);
    std::optional<bool> untied;
    Connection()->RemoveEntryPoint(SocialNetwork::Halden, *id, {&Owner, [&](bool removed) { untied = removed; }});
    Client.WaitUntil([&] { return untied.has_value(); });
    ASSERT_TRUE(*untied);
    ASSERT_TRUE(SignedIn()) << "this device has not heard of it yet";

    UnlinkThroughTheWindow();
    EXPECT_TRUE(World::Current().FindComponents<LogoutWindow>().empty());
    EXPECT_FALSE(SignedIn());
    EXPECT_TRUE(Client.CanTap("Safe/List/Viewport/Content/Halden/SignIn"));

    Restart();
    EXPECT_EQ(Connection()->Uid().ToString(), me.ToString());
    EXPECT_EQ(Connection()->EntryType(), SocialNetwork::Unknown);
}

// An unlink that the server applied and whose answer never came back leaves the device on its account: signed out of
// the network, which no longer opens it, whether the game signed in through the network or through the device, and
// whether the connection asks again or the game starts again before the answer is heard.
struct LostUnlink {
    const char* Name;
    bool SignedInThroughHalden;
    Fault Lost;
    bool RestartsBeforeTheAnswer;
};

class AnUnlinkWhoseAnswerIsLost : public AccountSettingsTest, public testing::WithParamInterface<LostUnlink> {};

INSTANTIATE_TEST_SUITE_P(AccountSettingsTest, AnUnlinkWhoseAnswerIsLost,
                         testing::Values(LostUnlink{"AskedAgainThroughTheDevice", false, Fault::DropAnswer, false},
                                         LostUnlink{"AskedAgainThroughTheNetwork", true, Fault::DropAnswer, false},
                                         LostUnlink{"RestartedThroughTheDevice", false, Fault::Hold, true},
                                         LostUnlink{"RestartedThroughTheNetwork", true, Fault::Hold, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_P(AnUnlinkWhoseAnswerIsLost, LeavesTheDeviceOnItsAccountAndSignedOut) {
    const PlayerId me = Connection()->Uid();
    SignIn();
    ASSERT_EQ(HaldenOnServer(), 1u);
    if (GetParam().SignedInThroughHalden) {
        Restart();
        ASSERT_EQ(Connection()->EntryType(), SocialNetwork::Halden);
        ASSERT_EQ(Connection()->Uid(), me);
    }

    Client.Server().Plan("RemoveEntryPointRequest", GetParam().Lost);
    UnlinkThroughTheWindow();
    ASSERT_TRUE(Client.Server().FaultTally().Struck.contains("RemoveEntryPointRequest"));
    if (GetParam().RestartsBeforeTheAnswer)
        Restart();
    EXPECT_EQ(Connection()->Uid().ToString(), me.ToString());
    EXPECT_EQ(HaldenOnServer(), 0u);
    EXPECT_FALSE(SignedIn());

    Restart();
    EXPECT_EQ(Connection()->Uid().ToString(), me.ToString());
    EXPECT_EQ(Connection()->EntryType(), SocialNetwork::Unknown);
    EXPECT_FALSE(SignedIn());
    EXPECT_TRUE(Client.CanTap("Safe/List/Viewport/Content/Halden/SignIn"));
}

// Without the device's entry point the network is the account's one way in, which the server does not let go: the
// device stays on its account through the network when the refusal's answer is lost, whether the connection signs in
// again or the game starts again before it is heard.
class AnAccountMadeThroughHalden : public AccountSettingsTest, public testing::WithParamInterface<LostUnlink> {
protected:
    AnAccountMadeThroughHalden() : AccountSettingsTest("Halden") {}
};

INSTANTIATE_TEST_SUITE_P(AccountSettingsTest, AnAccountMadeThroughHalden,
                         testing::Values(LostUnlink{"AskedAgain", true, Fault::DropAnswer, false},
                                         LostUnlink{"Restarted", true, Fault::Hold, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_P(AnAccountMadeThroughHalden, KeepsTheNetworkWhoseUnlinkTheServerRefuses) {
    const PlayerId me = Connection()->Uid();
    ASSERT_EQ(Connection()->EntryType(), SocialNetwork::Halden);
    Client.Server().Plan("RemoveEntryPointRequest", GetParam().Lost);
    UnlinkThroughTheWindow();
    ASSERT_TRUE(Client.Server().FaultTally().Struck.contains("RemoveEntryPointRequest"));
    if (GetParam().RestartsBeforeTheAnswer)
        Restart();
    EXPECT_EQ(Connection()->Uid().ToString(), me.ToString());
    EXPECT_EQ(HaldenOnServer(), 1u);
    EXPECT_TRUE(SignedIn());

    Restart();
    EXPECT_EQ(Connection()->Uid().ToString(), me.ToString());
    EXPECT_EQ(Connection()->EntryType(), SocialNetwork::Halden);
    EXPECT_TRUE(ShowsSignOut());
}

} // namespace
} // namespace corvane
