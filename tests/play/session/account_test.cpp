#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/account/account_deletion_manager.h"
#include "game/ground/connection/account/chunk_manager.h"
#include "game/ground/connection/data/server_data.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/resource_system.h"
#include "game/ground/content/configs/tag_config.h"
#include "game/presentation/screens/system/server_error_window.h"
#include "support/client/client_driver.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

Ptr<ConfigBase> ConfigWithId(uint32_t id) {
    return ConfigBase::Create(ClassOf<TagConfig>(), id, "");
}

// The sample content gives a new pilot the Kestrel in slot 0, a drone, two boosters in the booster slot 3, 500 coins,
// 20 crystals and 30 energy.
TEST(ANewAccount, ArrivesWithTheSampleContentsStartAndIsFollowedByItsLastEvent) {
    ClientDriver client;
    client.Boot();
    const Ptr<ServerData>& model = AppController::Server()->Data();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->uid, AppContainerHolder::Container()->Get<IConnectionManager>()->Uid());
    EXPECT_TRUE(model->uid.IsReal());

    ASSERT_EQ(model->items.value().size(), 3u);
    EXPECT_THAT(ResourceSystem::NameOf(model->items->at(0).Config.Id), testing::HasSubstr("Kestrel"));
    ASSERT_EQ(model->slots.value().size(), 2u);
    EXPECT_EQ(model->slots->at(0).id, 0);
    EXPECT_EQ(model->slots->at(0).item, model->items->at(0).Id);
    EXPECT_THAT(ResourceSystem::NameOf(model->items->at(2).Config.Id), testing::HasSubstr("ShieldBooster"));
    EXPECT_EQ(model->slots->at(1).id, 3);
    EXPECT_EQ(model->slots->at(1).item, model->items->at(2).Id);

    std::vector<std::pair<std::string, int32_t>> balances;
    for (const ServerData::Currency& currency : model->currencies.value())
        balances.emplace_back(ResourceSystem::NameOf(currency.config.Id), currency.count);
    EXPECT_THAT(balances, testing::ElementsAre(testing::Pair(testing::HasSubstr("Coins"), 500),
                                               testing::Pair(testing::HasSubstr("Crystals"), 20),
                                               testing::Pair(testing::HasSubstr("Energy"), 30)));

    EXPECT_GE(model->LastEvent(), 1u);
    // The raid logs follow the login's answer as one more event.
    EXPECT_TRUE(client.Lines.Has(Args(R"("cm":{0},"request":"Ping","requestId":2)", model->LastEvent() + 1)));
}

TEST(Chunks, FavouritesOutliveClientAndServerAndAConfirmationUndoesNoLaterSave) {
    const TempDir device;
    {
        ClientDriver client(device / "data");
        client.Boot();
        const Ref<ChunkManager> chunks = AppController::Chunks();
        const auto first = Make<FavoriteChunk>();
        bool confirmed = false;
        chunks->UpdateChunks(ChunkType::Favorite, first, {Owner::None(), [&](auto&&...) { confirmed = true; }});
        chunks->AddFavorite({ConfigWithId(101)});
        client.WaitUntil([&] { return confirmed; });
        chunks->AddFavorite({ConfigWithId(102), ConfigWithId(101)});
        chunks->AddFavorite({ConfigWithId(101), ConfigWithId(103)});
        client.Run(1);
    }

    ClientDriver client(device / "data");
    client.Boot();
    EXPECT_EQ(AppController::Server()->Data()->Chunks->at(0).Data,
              R"({"resources":[101,102],"@type":"FavoriteChunk"})");
    EXPECT_TRUE(AppController::Chunks()->IsFavorite(101));
    EXPECT_TRUE(AppController::Chunks()->IsFavorite(102));
}

TEST(Chunks, OneThatCannotBeReadDoesNotStopTheStart) {
    ClientDriver client;
    client.ServerSetup.ShapeNewAccount = [](ServerData& model) {
        model.Chunks = {{{ChunkType::PlatformDestroy, R"({"restoreTime":-5})"}}};
    };
    client.ExpectLog("UnixTime incorrect!");
    client.Boot();
    EXPECT_EQ(AppController::Chunks()->GetChunk<PlatformDestroyChunk>(ChunkType::PlatformDestroy)->RestoreTime,
              TimeUtils::Epoch);
}

TEST(DeletingAnAccount, HoldsTheNextStartUntilItIsCalledOff) {
    ClientDriver client;
    client.Boot();
    AppController::AccountDeletionManager()->SendAccountDeletionRequest();
    client.WaitUntil([&] { return client.Lines.Has("[AccountDeletionManager] Cached id 1"); });
    client.Run(2);
    EXPECT_FALSE(Runner::Initialized());
    EXPECT_TRUE(client.CanTap("Choices/Restore"));
    EXPECT_TRUE(client.Sees("Account deletion"));

    client.Tap("Choices/Restore");
    client.WaitUntil(&Runner::Initialized);
    EXPECT_FALSE(AppController::AccountDeletionManager()->IsInProgress());
}

// A restore whose request the connection lost on its way, before the server had it or after it had applied it, goes
// again behind the silent retry's sign-in, with no second tap: the server takes it, or answers the repeat of one that
// it applied, and the game starts again.
class RestoringAnAccount : public testing::TestWithParam<Fault> {};

INSTANTIATE_TEST_SUITE_P(DeletingAnAccount, RestoringAnAccount, testing::Values(Fault::DropRequest, Fault::DropAnswer));

TEST_P(RestoringAnAccount, ARestoreLostOnItsWayIsSentAgainBehindTheNewSignIn) {
    ClientDriver client;
    client.Boot();
    AppController::AccountDeletionManager()->SendAccountDeletionRequest();
    client.WaitUntil([&] { return client.CanTap("Choices/Restore"); });
    client.Server().Plan("RemoveAccountDeletionRequest", GetParam());
    client.Tap("Choices/Restore");
    client.WaitUntil(&Runner::Initialized);
    EXPECT_FALSE(AppController::AccountDeletionManager()->IsInProgress());
    EXPECT_EQ(client.Server().FaultTally().Struck.at("RemoveAccountDeletionRequest"), 1);
    EXPECT_EQ(client.Lines.Count("A deletion is in progress"), 1) << "one window";
    EXPECT_FALSE(ServerErrorWindow::Top());
}

// The connection lost on the restore's way a second time, once the first loss's sign-in has taken the silent retry:
// the game asks the player to reconnect. The question stands over the deletion's window, which start-up keeps up, so
// that the player can answer it, and the answer takes the restore to the server.
TEST(DeletingAnAccount, TheQuestionOfAConnectionLostOnTheRestoresWayStandsOverTheWindow) {
    ClientDriver client;
    client.Boot();
    AppController::AccountDeletionManager()->SendAccountDeletionRequest();
    client.WaitUntil([&] { return client.CanTap("Choices/Restore"); });
    client.Server().Plan("RemoveAccountDeletionRequest", Fault::DropRequest, 2);
    client.Tap("Choices/Restore");
    client.WaitUntil([] { return ServerErrorWindow::Top() != nullptr; });
    client.Run(0.5f);
    ASSERT_FALSE(Runner::Initialized()) << "the deletion's window stands";
    constexpr std::string_view reconnect = "ServerErrorWindow/Popup/Frame/Body/Choices/Ok";
    ASSERT_TRUE(client.CanTap(reconnect));
    client.Tap(reconnect);
    client.WaitUntil(&Runner::Initialized);
    EXPECT_FALSE(AppController::AccountDeletionManager()->IsInProgress());
    EXPECT_EQ(client.Server().FaultTally().Struck.at("RemoveAccountDeletionRequest"), 2);
}

// A restore that never reached the server, as when the game went down under that question, is sent again from the
// window of the next start, though the support has cancelled its ticket already and refuses to do so again.
TEST(DeletingAnAccount, ARestoreThatNeverReachedTheServerIsSentAgainFromTheNextStartsWindow) {
    const TempDir device;
    {
        ClientDriver client(device / "data");
        client.Boot();
        AppController::AccountDeletionManager()->SendAccountDeletionRequest();
        client.WaitUntil([&] { return client.CanTap("Choices/Restore"); });
        client.Server().Plan("RemoveAccountDeletionRequest", Fault::DropRequest, 2);
        client.Tap("Choices/Restore");
        client.WaitUntil([] { return ServerErrorWindow::Top() != nullptr; });
    }
    ClientDriver client(device / "data");
    client.Launch();
    client.WaitUntil([&] { return client.CanTap("Choices/Restore"); });
    client.Tap("Choices/Restore");
    client.WaitUntil(&Runner::Initialized);
    EXPECT_FALSE(AppController::AccountDeletionManager()->IsInProgress());
}

// Past the restore period the window counts the 30 days of the deletion once, and then stays at zero.
TEST(DeletingAnAccount, TheWindowCountsTheRestorePeriodAndThenTheDeletionOnce) {
    ClientDriver client;
    client.Boot();
    AppController::AccountDeletionManager()->SendAccountDeletionRequest();
    client.WaitUntil([&] { return client.CanTap("Choices/Restore"); });
    const auto message = [&] { return client.Get<Label>("Frame/Body/Message")->Text(); };
    EXPECT_TRUE(message().starts_with("Your account is about to be deleted.")) << message();

    const TimeSpan restore = AppController::AccountDeletionManager()->RestoreExpireTime() - DateTime::UtcNow();
    client.Clock.Advance(restore + TimeSpan::FromSeconds(1));
    client.Run(1.5f);
    EXPECT_FALSE(client.CanTap("Choices/Restore"));
    EXPECT_EQ(message(), "Your account is being deleted. This completes in 29 d 23 h.");

    client.Clock.Advance(TimeSpan::FromDays(31));
    client.Run(1.5f);
    EXPECT_EQ(message(), "Your account is being deleted. This completes in 0 s.");
}

} // namespace
} // namespace corvane
