/*
 * Shows the quest screen in two states: with a quest completed on the server, and with a card
 * reward rolling over the list. Both tests go to the screen through BattleshipClickRouter instead
 * of tapping a lobby button, after closing the windows of the first start. The first changes the
 * account before the screen opens, so the list is built with the progress in place. The second
 * leaves the account alone and starts a row's completion animation with a reward that it builds
 * itself.
 */
#include "local_server/quests/quests.h"

#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/quests/quest_config.h"
#include "game/presentation/kit/rewards/carousel/carousel_reward_block.h"
#include "game/presentation/kit/rewards/carousel/carousel_reward_window.h"
#include "game/presentation/kit/rewards/common_rewards_popup.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "game/presentation/screens/quests/quest_items.h"
#include "game/presentation/screens/quests/quest_window.h"
#include "local_server/core/turn.h"
#include "shots/shot.h"
#include "shots/shot_steps.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(Shots, Quests) {
    ClientDriver client;
    client.Boot();
    // A completed quest above the pinned one, under the daily reward that a new account finds waiting.
    const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
    // The function gives the amount to count for a quest: 10 for DailyKills and 0 for the rest, so
    // only that quest moves forward.
    client.Server().Change(uid, [](Turn& turn) {
        Quests::Count(turn,
                      [](const IQuestConfig& config) { return config.ShortName() == "DailyKills" ? 10.0f : 0.0f; });
    });
    // The welcome that the lobby opens by itself on a first start.
    client.Run(2);
    CloseOpenWindows();
    BattleshipClickRouter::OpenByType(BattleshipMenuType::Quests);
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<QuestWindow>(); });
    client.Run(1);
    Shot("quests");
}

// A quest whose loot holds only cards: its claim rolls the card carousel over the list.
TEST(Shots, QuestCardCarousel) {
    ClientDriver client;
    client.Boot();
    client.Run(2);
    CloseOpenWindows();
    const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
    BattleshipClickRouter::OpenByType(BattleshipMenuType::Quests);
    client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<QuestWindow>(); });
    client.Run(1);
    const Ref<QuestWindow> screen = AppController::Window()->CurrentScreen().As<QuestWindow>();
    // Ends as the first item that both has quest data and is a QuestItem. Items without data are
    // skipped, and a failed cast leaves it null, so the search goes on.
    QuestItem* row = nullptr;
    for (const Ref<BaseQuestItem>& item : screen->Items())
        if (!row && item->QuestData())
            row = dynamic_cast<QuestItem*>(item.Get());
    ASSERT_TRUE(row);
    // One Nebula Ring card with its card draw as the only reward object, so nothing but a card
    // reaches the popup and the carousel is what it shows.
    const auto card =
        Make<RewardResultItem>(ConfigId<ItemConfig>(ConfigUtils::IdOf("card_decks/NebulaRing")), 1,
                               std::vector{ConfigId<IRewardObject>(ConfigUtils::IdOf("rewards/NebulaCardDraw"))});
    row->StartCompleteAnimation({card}, nullptr);
    // Looks the carousel up afresh on every call, because the rewards popup opens some time after
    // the animation starts. It gives null while there is no such popup or while the popup's
    // current item is something else.
    const auto entry = [&]() -> Ref<CarouselRewardWindow> {
        for (const Ref<WindowBehaviour>& window : windows->OpenedWindows())
            if (const auto popup = dynamic_cast<CommonRewardsPopup*>(window.Get()))
                return popup->CurrentItem().As<CarouselRewardWindow>();
        return nullptr;
    };
    client.WaitUntil([&] { return entry() != nullptr; });
    // Kept short so that the first picture catches the carousel still rolling.
    client.Run(0.6f);
    Shot("quest-card-carousel-roll");
    // The roll counts as over once a slot has dropped, with 15 as the limit. The result of entry
    // is dereferenced directly here, which relies on the wait above and on the popup keeping the
    // carousel as its current item.
    client.WaitUntil([&] { return !entry()->Block()->DroppedSlots().empty(); }, 15);
    client.Run(1);
    Shot("quest-card-carousel");
}

} // namespace
} // namespace corvane
