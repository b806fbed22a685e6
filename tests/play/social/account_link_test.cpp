#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/connection/data/entry_point.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/services/i_social_manager.h"
#include "game/model/social/social_utils.h"
#include "support/client/client_driver.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class AccountLink : public testing::Test {
protected:
    AccountLink() { Client.Boot(); }

    std::optional<bool> Link(SocialNetwork network) {
        std::optional<bool> linked;
        SocialUtils::LoginAndLink(network, {&Owner, [&](bool success) { linked = success; }});
        Client.WaitUntil([&] { return linked.has_value(); });
        return linked;
    }

    std::vector<EntryPoint> Listed(SocialNetwork network) {
        std::optional<std::vector<EntryPoint>> points;
        AppContainerHolder::Get<IConnectionManager>()->ShowEntryPoints(
            network, {&Owner, [&](std::vector<EntryPoint> answer) { points = std::move(answer); }});
        Client.WaitUntil([&] { return points.has_value(); });
        return *points;
    }

    Object Owner;
    ClientDriver Client;
};

TEST_F(AccountLink, ASignInIsTiedToTheAccountOnceAndFoundTiedTheNextTime) {
    LogCapture lines;
    EXPECT_EQ(Link(SocialNetwork::Halden), true);
    EXPECT_EQ(lines.Count("[Social] Network Halden entry point added"), 1);
    const std::vector<EntryPoint> points = Listed(SocialNetwork::Halden);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].UserId, AppController::Social()->TryGetSocialId(SocialNetwork::Halden).value_or(""));
    EXPECT_EQ(lines.Count(points[0].UserId), 0) << "the social user id is never logged";

    EXPECT_EQ(Link(SocialNetwork::Halden), true);
    EXPECT_EQ(lines.Count("[Social] User already has account Halden connected"), 1);
    EXPECT_EQ(lines.Count("[Social] Try to append"), 1) << "no second append";
}

TEST_F(AccountLink, AFailedOrUnsupportedSignInLinksNothing) {
    Client.AllowLog("[Social] Can't login");
    EXPECT_EQ(Link(SocialNetwork::Facebook), false);
    EXPECT_TRUE(Listed(SocialNetwork::Facebook).empty());
}

// A sign-in whose link the game has not heard the end of is not the next start's way in, since the network may open no
// account yet, and the login service would make one for it: the device's own entry point opens the account, and the
// network is then found tied to it and kept, or found untied and signed out.
struct UnheardLink {
    const char* Name;
    const char* Held; // The request after whose arrival the game starts again.
    bool Tied;
};

class AnUnheardLink : public AccountLink, public testing::WithParamInterface<UnheardLink> {};

INSTANTIATE_TEST_SUITE_P(AccountLink, AnUnheardLink,
                         testing::Values(UnheardLink{"BeforeTheAppend", "ShowEntryPointsRequest", false},
                                         UnheardLink{"AfterTheAppend", "AppendEntryPointRequest", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_P(AnUnheardLink, LeavesTheNextStartOnTheDevicesAccount) {
    const PlayerId me = AppContainerHolder::Get<IConnectionManager>()->Uid();
    Client.Server().Plan(GetParam().Held, Fault::Hold);
    SocialUtils::LoginAndLink(SocialNetwork::Halden, {});
    Client.WaitUntil([&] { return Client.Server().FaultTally().Struck.contains(GetParam().Held); });
    Runner::RestartApp("next start");
    Client.WaitForRestart();
    EXPECT_EQ(AppContainerHolder::Get<IConnectionManager>()->Uid().ToString(), me.ToString());
    Client.WaitUntil([&] {
        return Client.Lines.Has(GetParam().Tied ? "[SocialManager] Network Halden is linked"
                                                : "[SocialManager] Network Halden is unlinked, logout");
    });
    EXPECT_EQ(Listed(SocialNetwork::Halden).size(), GetParam().Tied ? 1u : 0u);
    EXPECT_EQ(Settings::Instance()->GetIsAutoLoginSocialNetwork(SocialNetwork::Halden), GetParam().Tied);

    // A network found tied opens the account again from the start after.
    Runner::RestartApp("next start");
    Client.WaitForRestart();
    EXPECT_EQ(AppContainerHolder::Get<IConnectionManager>()->Uid().ToString(), me.ToString());
    EXPECT_EQ(AppContainerHolder::Get<IConnectionManager>()->EntryType(),
              GetParam().Tied ? SocialNetwork::Halden : SocialNetwork::Unknown);
}

} // namespace
} // namespace corvane
