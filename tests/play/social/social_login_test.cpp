#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/user_id_manager.h"
#include "game/ground/services/i_social_manager.h"
#include "game/ground/services/sdk/nuvra_authentication.h"
#include "game/model/carrier/fake_players_generator_config.h"
#include "game/model/social/social_manager_config.h"
#include "game/model/social/user_info.h"
#include "local_server/core/turn.h"
#include "platform/services/stand_in.h"
#include "support/client/client_driver.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

// Asks the container on each call, because every Start builds a new client and a reference kept
// from before would belong to the old one.
Ref<IConnectionManager> Link() {
    return AppContainerHolder::Container()->Get<IConnectionManager>();
}

std::string SocialId(SocialNetwork network) {
    return AppController::Social()->TryGetSocialId(network).value_or("");
}

bool AutoLogin(SocialNetwork network) {
    return Settings::Instance()->GetIsAutoLoginSocialNetwork(network);
}

// Launches on the same device, and so with the same server, as the last one did.
struct SocialLogin : testing::Test {
    // emplace destroys the previous client before it builds the next, so two never share the
    // folder. The settings go in before Boot and last for this launch only. Lines and ServiceCalls
    // are read from the new client, so checks after a Start speak of that launch.
    void Start(std::map<std::string, std::string> settings = {}) {
        Client.emplace(Device / "data");
        for (auto& [name, value] : settings)
            Client->Options.Settings[name] = value;
        Client->Boot();
    }

    // Declared before Client and so destroyed after it: the folder outlives the client that uses
    // it.
    const TempDir Device;
    std::optional<ClientDriver> Client;
};

TEST_F(SocialLogin, PlayOnAFirstStartUsesTheDeviceAndKeepsTheCountryWhenTheLookupFails) {
    Start({{"Services.GeoIp", "fail"}});
    EXPECT_EQ(Link()->EntryType(), SocialNetwork::Unknown);
    EXPECT_EQ(Link()->UserId(), AppContainerHolder::Container()->Get<IUserIdManager>()->Id());
    // With the lookup failing, the country stays at "us". In the second launch the service answers
    // "NO", which is stored in lower case as "no".
    EXPECT_EQ(AppController::Social()->Country(), "us");
    EXPECT_EQ(Client->ServiceCalls("login("), 0);

    // No menu on the second start, so its choice signs nobody in.
    Start({{"Debug.StartMenuChoice", "Halden"}, {"Services.Country", "NO"}});
    EXPECT_EQ(Link()->EntryType(), SocialNetwork::Unknown);
    EXPECT_EQ(AppController::Social()->Country(), "no");
    EXPECT_EQ(Client->ServiceCalls("login("), 0);
}

TEST_F(SocialLogin, AnAccountMadeByASignInIsSignedInToAgainByItself) {
    Start({{"Debug.StartMenuChoice", "Halden"}});
    const std::string halden = SocialId(SocialNetwork::Halden);
    ASSERT_FALSE(halden.empty());
    EXPECT_EQ(Link()->EntryType(), SocialNetwork::Halden);
    EXPECT_EQ(Link()->UserId(), halden);
    const PlayerId uid = Link()->Uid();
    // The link is reported some time after the boot. Waiting for it first lets the next check
    // cover the lines written while linking, which must not contain the player's social id.
    Client->WaitUntil([&] { return Client->Lines.Has("[SocialManager] Network Halden is linked"); });
    EXPECT_FALSE(Client->Lines.Has(halden));

    Start();
    // The sign-in is restored without a login call to the provider, yet the id and the account are
    // those of the first launch.
    EXPECT_EQ(Client->ServiceCalls("login("), 0);
    EXPECT_EQ(Link()->EntryType(), SocialNetwork::Halden);
    EXPECT_EQ(Link()->Uid(), uid);
    EXPECT_EQ(SocialId(SocialNetwork::Halden), halden);
    Client->WaitUntil([&] { return Client->Lines.Has("[SocialManager] Network Halden is linked"); });
    EXPECT_TRUE(Client->Lines.Has("[SocialManager] AutoLogin in Halden result=True"));
    EXPECT_FALSE(Client->Lines.Has(halden));
}

TEST_F(SocialLogin, AFailedChoiceShowsTheMenuAgainAndPlaysOnWithTheDevice) {
    Start({{"Debug.StartMenuChoice", "Halden"}, {"Services.SignInFails", "halden"}});
    // Exactly one call shows that the failed choice is not tried again when the menu comes back.
    EXPECT_EQ(Client->ServiceCalls("login(halden)"), 1);
    EXPECT_EQ(Link()->EntryType(), SocialNetwork::Unknown);
    EXPECT_FALSE(AutoLogin(SocialNetwork::Halden));
    EXPECT_FALSE(AppController::Social()->TryGetSocialId(SocialNetwork::Halden));
}

TEST_F(SocialLogin, ANetworkThatNoLongerOpensThisAccountIsSignedOut) {
    Start({{"Debug.StartMenuChoice", "Halden"}});
    std::optional<bool> googleGames;
    // Adds a second network to an account opened through Halden. The answer may come in a later
    // frame, so the optional keeps "no answer yet" apart from a refusal.
    AppController::Social()->Login(SocialNetwork::GoogleGames,
                                   {Owner::None(), [&](bool success, auto) { googleGames = success; }});
    Client->WaitUntil([&] { return googleGames.has_value(); });
    ASSERT_TRUE(*googleGames);

    // Both sign in again, and the last of them opens the account: the other one belongs to nobody.
    Start();
    EXPECT_EQ(Link()->EntryType(), SocialNetwork::Halden);
    Client->WaitUntil([&] { return Client->Lines.Has("[SocialManager] Network Halden is linked"); });
    // The two outcomes are logged separately and in no order that the test relies on, so each has
    // its own wait. The checks below need both to be finished.
    Client->WaitUntil([&] { return Client->Lines.Has("[SocialManager] Network GoogleGames is unlinked, logout"); });
    EXPECT_FALSE(AutoLogin(SocialNetwork::GoogleGames));
    EXPECT_TRUE(AutoLogin(SocialNetwork::Halden));
    EXPECT_FALSE(AppController::Social()->TryGetSocialId(SocialNetwork::GoogleGames));
    // The call log uses the provider's own name for the network, which differs from the one in the
    // client's log.
    EXPECT_EQ(Client->ServiceCalls("logout(google_play_games)"), 1);
}

TEST_F(SocialLogin, AProvidersOwnSignOutIsAppliedAndAnnounced) {
    Start({{"Debug.StartMenuChoice", "Halden"}});
    std::vector<SocialNetwork> announced;
    AppController::Social()->NetworkLogoutEvent.Add(Owner::None(),
                                                    [&](SocialNetwork network) { announced.push_back(network); });
    StandIns::SignOut("halden");
    // The notice reaches the client in a later frame, so the flag and the id are checked only
    // after the event has fired.
    Client->WaitUntil([&] { return !announced.empty(); });
    EXPECT_EQ(announced, std::vector{SocialNetwork::Halden});
    EXPECT_FALSE(AutoLogin(SocialNetwork::Halden));
    EXPECT_FALSE(AppController::Social()->TryGetSocialId(SocialNetwork::Halden));

    // Each provider's notice names its own network, signed in here or not.
    announced.clear();
    // Halden was signed out above and is still announced again, as are networks that never signed
    // in here. The expected order below is the order of the provider list.
    for (const NuvraAuthentication& provider : NuvraAuthenticationProviders)
        StandIns::SignOut(provider.SocialId());
    Client->WaitUntil([&] { return announced.size() == 5; });
    EXPECT_THAT(announced,
                testing::ElementsAre(SocialNetwork::Facebook, SocialNetwork::GoogleGames, SocialNetwork::GameCenter,
                                     SocialNetwork::Halden, SocialNetwork::Apple));

    // Nobody is signed in at the next start, which opens an account of its own.
    const PlayerId uid = Link()->Uid();
    Start();
    EXPECT_EQ(Link()->EntryType(), SocialNetwork::Unknown);
    EXPECT_NE(Link()->Uid(), uid);
}

TEST_F(SocialLogin, OnlySupportedNetworksSignInAndAnUnsupportedOneStaysInTheList) {
    Start();
    const Ref<ISocialManager> social = AppController::Social();
    EXPECT_TRUE(social->IsSupported(SocialNetwork::GoogleGames));
    EXPECT_TRUE(social->IsSupported(SocialNetwork::Halden));
    for (const SocialNetwork network : {SocialNetwork::Facebook, SocialNetwork::GameCenter, SocialNetwork::Apple}) {
        EXPECT_FALSE(social->IsSupported(network));
        std::optional<bool> result;
        social->Login(network, {Owner::None(), [&](bool success, auto id) { result = success && !id; }});
        // No frame runs between the call and this check, so the refusal has to arrive before Login
        // returns. An optional left empty is not equal to false, so a callback that never ran
        // would fail too.
        EXPECT_EQ(result, false);
    }
    EXPECT_EQ(Client->ServiceCalls("login("), 0);

    // Sets the flag by hand, as no sign-in could do it on this platform. The next launch has to
    // keep the flag and still make no attempt to log in.
    Settings::Instance()->SetAutoLoginSocialNetwork(SocialNetwork::GameCenter, true);
    Start();
    EXPECT_TRUE(AutoLogin(SocialNetwork::GameCenter));
    EXPECT_FALSE(Client->Lines.Has("AutoLogin in GameCenter"));

    bool done = false;
    // Unknown names no real network, so no supported one is spared. The callback has to run before
    // the call returns, and the unsupported network keeps its flag even so.
    AppController::Social()->LogoutFromAllExcept(SocialNetwork::Unknown, {Owner::None(), [&] { done = true; }});
    EXPECT_TRUE(done);
    EXPECT_TRUE(AutoLogin(SocialNetwork::GameCenter));
}

TEST_F(SocialLogin, GeneratedPlayersWearOnlyTheAvatarsThatAreNotReservedAndKeepAStoryProgress) {
    Start();
    const Ptr<SocialManagerConfig>& config = SocialManagerConfig::Instance();
    EXPECT_EQ(config->DefaultAvatars->size(), 5u);
    EXPECT_TRUE(config->GetGameAvatar(0));
    EXPECT_TRUE(config->GetCountry(0));
    // Five default avatars exist, but generated players get only 1 to 4. Avatar 5 is the one held
    // back, which the end of the test checks again on the players themselves.
    EXPECT_EQ(AppController::Social()->FakeAvatars(),
              (std::vector{AvatarId(1), AvatarId(2), AvatarId(3), AvatarId(4)}));
    EXPECT_EQ(config->GetEmoji(3), "Well flown!");
    const std::vector<std::string>& names = *FakePlayersGeneratorConfig::Instance()->Names;
    EXPECT_FALSE(names.empty());

    std::set<int> avatars;
    std::set<int32_t> progress;
    for (const int32_t id : {-3, -4, -5, -6, -7, -8, -9, -10, -11, -12, INT32_MIN}) {
        // Two objects made from the same id have to agree on every trait, so the traits must
        // follow from the id and not from chance.
        FakeUserInfo one{PlayerId(id)}, again{PlayerId(id)};
        // The name is picked by the id without its sign, modulo the number of names: -3 takes
        // entry 3 if there are more than three. The id is widened to 64 bits first, because
        // negating INT32_MIN overflows in 32 bits.
        EXPECT_EQ(one.Nickname(), names[static_cast<size_t>(-static_cast<int64_t>(id)) % names.size()]);
        EXPECT_EQ(one.Nickname(), again.Nickname());
        EXPECT_EQ(one.Avatar(), again.Avatar());
        EXPECT_EQ(one.Country(), again.Country());
        EXPECT_TRUE(config->GetAvatar(one.Avatar().Id));
        EXPECT_LE(DateTime::Now() - one.LastAccess(), TimeSpan::FromDays(9.5));
        avatars.insert(one.Avatar().Id);
        EXPECT_EQ(one.Progress(), again.Progress());
        EXPECT_THAT(one.Progress(), testing::AllOf(testing::Ge(0), testing::Lt(20))) << "below the story's MaxPoint";
        progress.insert(one.Progress());
    }
    // A constant would pass the range check above, so at least two different values are required,
    // here and for the avatars.
    EXPECT_GT(progress.size(), 1u);
    EXPECT_FALSE(avatars.contains(5));
    EXPECT_GT(avatars.size(), 1u);
}

} // namespace
} // namespace corvane
