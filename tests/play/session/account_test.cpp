#include "game/app/app_controller.h"
#include "game/app/runner.h"
#include "game/content/configs/resource_system.h"
#include "game/content/configs/tag_config.h"
#include "game/server/account/account_deletion_manager.h"
#include "game/server/account/chunk_manager.h"
#include "game/server/data/server_data.h"
#include "game/server/session/i_server_manager.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

Ptr<ConfigBase> ConfigWithId(uint32_t id) {
    return ConfigBase::Create(ClassOf<TagConfig>(), id, "");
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
    client.AllowLog("the window of a pending account deletion");
    client.Boot();
    AppController::AccountDeletionManager()->SendAccountDeletionRequest();
    client.WaitUntil([&] { return client.Lines.Has("[AccountDeletionManager] Cached id 1"); });
    client.Run(2);
    EXPECT_FALSE(Runner::Initialized());

    AppController::AccountDeletionManager()->SendAccountDeletionCancelRequest();
    client.WaitUntil(&Runner::Initialized);
    EXPECT_FALSE(AppController::AccountDeletionManager()->IsInProgress());
}

} // namespace
} // namespace corvane
