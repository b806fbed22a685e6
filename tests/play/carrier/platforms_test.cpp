/*
 * Tests the client's platform manager directly, without screens, against the local server. Edits
 * change a local draft at once and travel to the server in requests that are sent one at a time,
 * so the tests compare the draft with the server's own turret list. Other tests move the platform
 * count across the limit of 20 and watch the locks on the shop and coop follow it, through a sale
 * and through a restart. The fixture does not boot the client: each test calls Boot first, and the
 * helpers that need a user id work only after that.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/events/carrier_events.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/coop/coop_manager.h"
#include "game/model/economy/currency/buy_currency_manager.h"
#include "local_server/carrier/carrier.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "local_server/faults.h"
#include "support/client/client_driver.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

// Turns a config path into its id and loads the config as a T, so T must match the kind of config
// found at the path.
template <class T>
Ptr<T> Named(std::string_view path) {
    return ConfigId<T>(ConfigUtils::IdOf(path)).Load();
}

// Works for any config path, not just platforms: the coin currency is looked up with it as well.
ResourceId PlatformIdOf(std::string_view path) {
    return ResourceId(ConfigUtils::IdOf(path));
}

// A new account owns one Bastion on stage 0, id 1: three slots and 6 + 2 energy; a hammer, unlocked and for sale,
// takes 3.
class Platforms : public testing::Test {
protected:
    static int32_t Uid() { return AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id; }

    // Reads the list the server has stored, not the client's draft. A platform whose turrets were
    // never set gives an empty list, while after an update there is one entry per slot, with an
    // empty id for a free one.
    std::vector<ResourceId> TurretsOnServer(PlatformId id) {
        std::vector<ResourceId> turrets;
        client.Server().Change(Uid(),
                               [&](Turn& turn) { turrets = OrEmpty(Carrier::Owned(turn.Me().Model(), id).turrets); });
        return turrets;
    }

    int32_t CoinsOnServer() {
        int32_t coins = -1;
        client.Server().Change(Uid(),
                               [&](Turn& turn) { coins = Wallet::Count(turn, PlatformIdOf("currencies/Coins")); });
        return coins;
    }

    // Each test gets its own driver and boots it itself, so platforms and edits do not carry over.
    ClientDriver client;
};

TEST_F(Platforms, EditsReachTheServerOneRequestAtATimeAndATurretThatDoesNotFitSendsNothing) {
    client.Boot();
    const Ref<IPlatformManager> platforms = AppController::Platform();
    ASSERT_EQ(platforms->PlatformCount(), 1);
    const PlatformId bastion(1);
    EXPECT_EQ(platforms->GetPlatform(bastion)->HitPoints(), 500);
    EXPECT_EQ(platforms->GetPlatform(bastion)->GetEnergyCapacity(), 8);
    const Ptr<TurretConfig> cannon = Named<TurretConfig>("turrets/Hammer");
    const ResourceId c = cannon->ToResourceId();
    // The server answers each request with one update.
    int answers = 0;
    // Subscribed after the boot and before the first edit, so that the count covers the answers to
    // these edits.
    const Token counting = AppController::Server()->AddEventListener<PlatformUpdateEventResponse>(
        {Owner::None(), [&](const PlatformUpdateEventResponse&) { ++answers; }});

    // The first edit goes out at once with the turret in slot 0. The second, for slot 2, is held
    // back while that request is under way, and the third empties slot 0 in the same waiting
    // draft. The second request therefore carries just the turret in slot 2.
    EXPECT_TRUE(platforms->PlatformUpdate(bastion, cannon, 0));
    EXPECT_TRUE(platforms->PlatformUpdate(bastion, cannon, 2)) << "waits for the first answer";
    EXPECT_TRUE(platforms->PlatformUpdate(bastion, nullptr, 0)) << "joins the second";
    EXPECT_EQ(platforms->GetPlatform(bastion)->Turrets(), (std::vector<ResourceId>{ResourceId(), ResourceId(), c}))
        << "the draft shows the edits at once";
    const std::vector<ResourceId> final{ResourceId(), ResourceId(), c};
    client.WaitUntil([&] { return TurretsOnServer(bastion) == final; });
    // The extra steps let the second answer come in, and would also let an unwanted third one show
    // up in the count.
    client.Step(10);
    EXPECT_EQ(answers, 2) << "three quick edits, two requests";

    // Two hammers take 3 + 3 = 6 of the 8 energy, which leaves 2. A third would need 9 and is
    // turned down by the client itself.
    EXPECT_TRUE(platforms->PlatformUpdate(bastion, cannon, 0));
    client.WaitUntil([&] { return answers == 3; });
    EXPECT_FALSE(platforms->PlatformUpdate(bastion, cannon, 1)) << "9 energy of 8";
    // The expected log line is announced before the call that writes it. Slots run from 0 to 2, so
    // 3 is the first index out of range.
    client.ExpectLog("Incorret turrets slot 3");
    EXPECT_FALSE(platforms->PlatformUpdate(bastion, cannon, 3)) << "there is no fourth slot";
    client.Step(10);
    EXPECT_EQ(answers, 3) << "a turret that does not fit sends nothing";
    const std::vector<ResourceId> two{c, ResourceId(), c};
    EXPECT_EQ(platforms->GetPlatform(bastion)->Turrets(), two);
    EXPECT_EQ(TurretsOnServer(bastion), two);
    EXPECT_EQ(platforms->GetPlatform(bastion)->GetEnergyLeft(), 2);

    Runner::RestartApp("");
    client.WaitForRestart();
    // The manager is fetched again, as the one held above was obtained before the restart. The
    // turrets must now come from what the server stored.
    EXPECT_EQ(AppController::Platform()->GetPlatform(bastion)->Turrets(), two) << "after a restart";
}

TEST_F(Platforms, AnEditAMinuteAfterALostRequestSendsItsPlatformsAgain) {
    client.Boot();
    const Ref<IPlatformManager> platforms = AppController::Platform();
    const PlatformId bastion(1);
    const Ptr<TurretConfig> hammer = Named<TurretConfig>("turrets/Hammer");
    // An unauthorized answer never reaches the caller: the request is lost.
    client.Server().Plan("PlatformUpdateRequest", Fault::Unauthorized);
    // True means that the draft accepted the edit, not that the server received it; this request
    // is the one that gets lost.
    EXPECT_TRUE(platforms->PlatformUpdate(bastion, hammer, 0));
    client.Run(1);
    EXPECT_TRUE(platforms->PlatformUpdate(bastion, hammer, 2));
    client.Run(1);
    EXPECT_EQ(TurretsOnServer(bastion), std::vector<ResourceId>()) << "within the minute the edit waits";

    // Moves the clock just past the minute for which a request without an answer holds back later
    // edits.
    client.Clock.Advance(TimeSpan::FromSeconds(61));
    // This edit only empties slot 2, yet the server must end up with the hammer in slot 0 from the
    // lost request. That shows the platform's whole turret list being sent again, not the latest
    // change alone.
    EXPECT_TRUE(platforms->PlatformUpdate(bastion, nullptr, 2));
    const std::vector<ResourceId> final{hammer->ToResourceId(), ResourceId(), ResourceId()};
    client.WaitUntil([&] { return TurretsOnServer(bastion) == final; });
    client.Run(1);
    EXPECT_EQ(platforms->GetPlatform(bastion)->Turrets(), final);
}

TEST_F(Platforms, PastTheLimitCoopAndTheShopLockUntilASaleBringsTheCountBack) {
    client.Boot();
    const Ref<IPlatformManager> platforms = AppController::Platform();
    // 19 spares and the first Bastion make exactly 20, with ids up to 20. The limit itself must
    // not lock anything.
    client.Server().Change(Uid(), [](Turn& turn) {
        for (int i = 0; i < 19; ++i)
            Carrier::Add(turn, PlatformIdOf("platforms/BastionGeometry"), PlatformIdOf("platform_stats/BastionStats"),
                         1, -1);
    });
    client.WaitUntil([&] { return platforms->PlatformCount() == 20; });
    EXPECT_FALSE(platforms->TryLockRecyclePlatform()) << "20 is the limit itself";
    EXPECT_FALSE(AppController::BuyCurrency()->IsShopLocked());
    EXPECT_TRUE(platforms->IsNewPlatform(PlatformId(20)));
    EXPECT_FALSE(platforms->IsNewPlatform(PlatformId(1))) << "loaded at login";

    // The 21st platform tips the count over the limit, and both locks are expected without any
    // call from the test.
    client.Server().Change(Uid(), [](Turn& turn) {
        Carrier::Add(turn, PlatformIdOf("platforms/CitadelGeometry"), PlatformIdOf("platform_stats/CitadelStats"), 2,
                     -1);
    });
    client.WaitUntil([&] { return platforms->PlatformCount() == 21; });
    EXPECT_TRUE(AppController::BuyCurrency()->IsShopLocked());
    EXPECT_TRUE(AppController::Coop()->IsLocked());
    EXPECT_EQ(platforms->GetNewMaxHitpoints(), 900) << "the Citadel";

    const int32_t coins = CoinsOnServer();
    std::optional<bool> sold;
    platforms->Sell({PlatformId(21)}, {Owner::None(), [&](bool ok) { sold = ok; }});
    EXPECT_TRUE(platforms->IsSelling(PlatformId(21)));
    std::optional<bool> twice;
    // Sent before the first sale is answered. The callback reports false with no step of the
    // client in between, so the refusal comes from the manager and not from the server.
    platforms->Sell({PlatformId(21)}, {Owner::None(), [&](bool ok) { twice = ok; }});
    EXPECT_EQ(twice, false) << "already selling";
    // The optional keeps "not answered yet" apart from a sale that failed, which would be a false
    // inside it.
    client.WaitUntil([&] { return sold.has_value(); });
    EXPECT_TRUE(*sold);
    EXPECT_EQ(platforms->PlatformCount(), 20);
    EXPECT_FALSE(platforms->HasPlatform(PlatformId(21)));
    EXPECT_EQ(CoinsOnServer(), coins + platforms->GetSellPrice(Rank::B));
    EXPECT_EQ(platforms->GetSellPrice(Rank::B), 90);
    EXPECT_EQ(platforms->MaxEnergyLevel(), 3);
    EXPECT_EQ(platforms->GetUpgradeEnergyPrice(Rank::C, 0), 100);
    // With a highest level of 3 there is no further step to pay for. A missing price is returned
    // as INT32_MAX, so it can never pass for a free upgrade; the sell price of a rank without an
    // entry behaves the same way.
    client.ExpectLog("Not found price for upgrade platform: rank C level 3");
    EXPECT_EQ(platforms->GetUpgradeEnergyPrice(Rank::C, 3), INT32_MAX) << "past the highest level no balance suffices";
    client.ExpectLog("Not found price for sell platform: rank S");
    EXPECT_EQ(platforms->GetSellPrice(Rank::S), INT32_MAX);
    // The sale brought the count back to 20, and both locks are gone without being released by the
    // test.
    EXPECT_FALSE(AppController::BuyCurrency()->IsShopLocked());
    EXPECT_FALSE(AppController::Coop()->IsLocked());
}

// A lobby loaded while the player holds more platforms than the limit takes the recycling lock itself, as its recycling
// screen will; the platforms that came in before the restart locked nothing of the new session.
TEST_F(Platforms, ALobbyLoadedPastTheLimitHoldsTheRecyclingLock) {
    client.Boot();
    client.Server().Change(Uid(), [](Turn& turn) {
        for (int i = 0; i < 20; ++i)
            Carrier::Add(turn, PlatformIdOf("platforms/BastionGeometry"), PlatformIdOf("platform_stats/BastionStats"),
                         1, -1);
    });
    // The client must have received the platforms before it restarts. The manager is fetched
    // inside the lambda and not kept, as the restart begins a new session.
    client.WaitUntil([&] { return AppController::Platform()->PlatformCount() == 21; });
    Runner::RestartApp("");
    client.WaitForRestart();
    // The lock is taken while the lobby loads, so it is checked only once the new session has
    // booted.
    client.WaitUntil(&ClientDriver::IsBooted);
    EXPECT_TRUE(AppController::BuyCurrency()->IsShopLocked());
    EXPECT_TRUE(AppController::Coop()->IsLocked());
}

} // namespace
} // namespace corvane
