/*
 * Collects the daily bonus day after day on a client whose clock is moved by hand, then pictures
 * the calendar and the social quest window. The windows are opened directly from their templates,
 * not by way of the lobby. The days must be played before the calendar opens, since the progress
 * they leave is what the picture shows.
 */
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/bonuses/i_daily_bonus_manager.h"
#include "game/model/quests/i_quest_manager.h"
#include "game/model/quests/quest_config.h"
#include "game/model/quests/social_quest_presenter.h"
#include "shots/shot.h"
#include "shots/shot_steps.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The calendar well into its month, scrolled to the day that is due, and the social quest's invitation.
TEST(Shots, DailyAndSocial) {
    ClientDriver client;
    client.Boot();
    client.Run(1);
    CloseOpenWindows(client);
    const Ref<IDailyBonusManager> bonus = AppController::DailyBonus();
    // Seventeen rewards are requested, one a day, so the loop ends on the eighteenth day with its
    // reward still to collect. The Collect tap further down relies on that.
    for (int day = 0; day < 17; ++day) {
        bool answered = false;
        bonus->RequestReward({Owner::None(), [&](bool, const RewardResultBase::List&) { answered = true; }});
        client.WaitUntil([&] { return answered; });
        const DateTime now = AppContainerHolder::Container()->Get<ITimeManager>()->SystemTimeUTC();
        // Moves to five seconds past the next UTC midnight: at 22:00:00 the step is 2 h 0 min 5 s,
        // giving 00:00:05.
        client.Clock.Advance(now.Date().AddDays(1) - now + TimeSpan::FromSeconds(5));
        client.Run(2);
        // Closes whatever the new day opened by itself.
        CloseOpenWindows(client);
    }
    const PrefabId daily(AssetResolver::MakeId("Assets/Bundles/ui/screens/daily/daily_reward_popup.template"));
    AppController::Window()->OpenWindow(daily, nullptr, false, false);
    client.Run(1);
    Shot("daily");
    Shot("daily-wide", {1920, 1080});
    // The day's supplies as they are received, over the calendar.
    client.Tap("Collect");
    client.Run(1.5f);
    Shot("daily-received");
    CloseOpenWindows(client);

    const Ptr<IQuestData> invite =
        AppController::Quests()->Quest(ConfigId<IQuestConfig>(ConfigUtils::IdOf("quests/InviteWingmates")));
    const PrefabId social(AssetResolver::MakeId("Assets/Bundles/ui/screens/social/social_quest_window.template"));
    AppController::Window()->OpenWindow(
        social,
        Make<WindowViewData<ISocialQuestView>>(Make<SocialQuestPresenter>(SocialQuestType::FacebookInvite, invite)),
        false, false);
    client.Run(1);
    Shot("social-quest");
}

} // namespace
} // namespace corvane
