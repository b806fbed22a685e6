#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/services/i_social_manager.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/quests/i_quest_manager.h"
#include "game/model/quests/quest_config.h"
#include "game/presentation/kit/widgets/currency/currency_item.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "game/presentation/screens/social/social_quest_window.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The sample game, with its prologue counted as flown; `showOnce` shows the invitation once only.
SampleVariant Game(bool showOnce = false) {
    SampleVariant::Sources changes = {{"configs/story_window_rules.yaml", R"(
type: CheckConfig
records:
  AfterPrologue: {RuleData: {Rules: [{ForceResult: true, ForceResultValue: true}]}}
)"}};
    if (showOnce)
        changes.emplace_back("configs/QuestManagerConfig.yaml", R"(
DailyLimitConfig: DailyQuests
Chains: [HunterChain]
GroupInvite:
  Quests: [InviteWingmates]
  OpenRule: {Version: 1, Priority: 30, OpenWindow: social/social_quest_window, Rule: AfterPrologue, MaxShowCount: 1}
  FakeShopForFail: SocialConsolation
)");
    return SampleVariant(changes);
}

Ref<WindowManager> Manager() {
    return AppController::Window().As<WindowManager>();
}

// The social quest window over the base menu once the start has settled, with whatever else opened by itself
// closed; none if it did not come.
Ref<SocialQuestWindow> Offered(ClientDriver& client) {
    for (int i = 0; i < 6; ++i) {
        client.Run(0.5f);
        for (const Ref<WindowBehaviour>& window : Manager()->OpenedWindows()) {
            if (const Ref<SocialQuestWindow> social = window.As<SocialQuestWindow>();
                social && social->State() == WindowState::Open)
                return social;
            if (!window.As<SocialQuestWindow>() && window->State() == WindowState::Open)
                Manager()->CloseWindow(*window, true);
        }
    }
    return nullptr;
}

ConfigId<IQuestConfig> Named(std::string_view name) {
    return ConfigId<IQuestConfig>(ConfigUtils::IdOf(Args("quests/{0}", name)));
}

int32_t OfferCoins() {
    return AppController::Currency()->Count(ConfigId<CurrencyConfig>(ConfigUtils::IdOf("currencies/Coins")));
}

void Restart(ClientDriver& client) {
    Runner::RestartApp("next start");
    client.WaitForRestart();
}

// Facebook is never a way of signing in here, so the sign-in quest is passed over and the invitation, a link quest, is
// what the window offers.
TEST(SocialQuestOffer, FromTheSecondStartTheInvitationOpensOverTheBaseMenuAndConfirmingPaysOnce) {
    const SampleVariant game = Game();
    ClientDriver client;
    client.Options.Package = client.ServerSetup.Package = game.Package();
    client.Boot();
    EXPECT_FALSE(Offered(client)) << "not on the first start";

    Restart(client);
    Ref<SocialQuestWindow> window = Offered(client);
    ASSERT_TRUE(window);
    EXPECT_EQ(Manager()->CurrentScreen()->WindowData()->Prefab, PlayWindow::Prefab()) << "over the base menu";
    EXPECT_EQ(client.Get<Label>("Frame/Body/Buttons/Connect/Content/Text")->Text(),
              Localized("social_quest_btn_invite"));
    EXPECT_EQ(client.Get<Label>("Frame/Top/Title")->Text(), Localized("social_quest_invite_title"));
    const int32_t coins = OfferCoins();
    int finishes = 0;
    Object listener;
    AppController::Quests()->FinishEvent.Add(
        &listener, [&](const Ptr<IQuestData>&, const RewardResultBase::List&) { ++finishes; });
    LogCapture lines;
    client.Tap(Ref<SceneObject>(window->Node().Find("Frame/Body/Buttons/Connect")));
    client.WaitUntil([&] { return finishes > 0; });
    client.Run(2);
    EXPECT_EQ(lines.Count("[Device] Link: https://corvane.example/squadron"), 1);
    EXPECT_EQ(finishes, 1) << "the invitation pays once";
    EXPECT_TRUE(AppController::Quests()->IsCompleted(Named("InviteWingmates")));
    EXPECT_GT(OfferCoins(), coins);
    // No screen of the quest's shows what it paid: the coins fly to the base menu's counter, which waits for them.
    const Ref<UICurrencyItem> counter =
        Manager()->CurrentScreen()->Node().Find("Safe/Header/Coins")->GetComponent<UICurrencyItem>();
    ASSERT_TRUE(counter);
    client.WaitUntil([&] { return counter->Value() == OfferCoins(); }, 5);
    EXPECT_FALSE(Offered(client)) << "the window went with the quest";

    // Every social quest that can be offered is done.
    Restart(client);
    EXPECT_EQ(Settings::Instance()->SocialQuestCount(), 4);
    EXPECT_FALSE(Offered(client));
}

// "Later" puts the invitation off: it does not come back in the same run, but at a start a day on.
TEST(SocialQuestOffer, LaterPutsTheInvitationOffUntilADayHasPassed) {
    const SampleVariant game = Game();
    ClientDriver client;
    client.Options.Package = client.ServerSetup.Package = game.Package();
    client.Boot();
    Restart(client);
    const Ref<SocialQuestWindow> window = Offered(client);
    ASSERT_TRUE(window);
    client.Tap(Ref<SceneObject>(window->Node().Find("Frame/Body/Buttons/Later")));
    client.Run(1);
    EXPECT_FALSE(Offered(client)) << "not again at once";
    Restart(client);
    EXPECT_FALSE(Offered(client)) << "nor at the next start on the same day";

    client.Clock.Set(client.Clock.UtcNow() + TimeSpan::FromDays(1) + TimeSpan::FromMinutes(1));
    Restart(client);
    EXPECT_TRUE(Offered(client)) << "a day on";
    EXPECT_FALSE(AppController::Quests()->IsCompleted(Named("InviteWingmates")));
}

// For a player who is signed in already, the manager claims the sign-in quest by itself, and no screen of the quest's
// shows what it paid either: its crystals fly to the base menu's counter, which waits for them.
TEST(SocialQuestOffer, TheSignInQuestClaimedWithoutAScreenFliesItsCrystalsToTheBaseMenusCounter) {
    ClientDriver client;
    client.Boot();
    ASSERT_EQ(Manager()->CurrentScreen()->WindowData()->Prefab, PlayWindow::Prefab());
    const Ptr<IQuestData> signIn = AppController::Quests()->Quest(Named("SignIn"));
    ASSERT_TRUE(signIn);
    const auto crystals = [] {
        return AppController::Currency()->Count(ConfigId<CurrencyConfig>(ConfigUtils::IdOf("currencies/Crystals")));
    };
    const int32_t before = crystals();
    int finishes = 0;
    Object listener;
    AppController::Quests()->FinishEvent.Add(
        &listener, [&](const Ptr<IQuestData>&, const RewardResultBase::List&) { ++finishes; });
    AppController::Quests()->SetQuestCounter(signIn, 1,
                                             {&listener, [signIn] { AppController::Quests()->Finish(signIn); }});
    client.WaitUntil([&] { return finishes > 0; });
    ASSERT_GT(crystals(), before);
    const Ref<UICurrencyItem> counter =
        Manager()->CurrentScreen()->Node().Find("Safe/Header/Crystals")->GetComponent<UICurrencyItem>();
    ASSERT_TRUE(counter);
    client.WaitUntil([&] { return counter->Value() == crystals(); }, 5);
}

// Put off as often as its rule allows, the window goes for good and the quest is granted with the consolation.
TEST(SocialQuestOffer, PutOffUntilItsLastShowTheQuestIsGrantedWithTheConsolation) {
    const SampleVariant game = Game(true);
    ClientDriver client;
    client.Options.Package = client.ServerSetup.Package = game.Package();
    client.Boot();
    Restart(client);
    const Ref<SocialQuestWindow> window = Offered(client);
    ASSERT_TRUE(window);
    const int32_t coins = OfferCoins();
    int finishes = 0;
    Object listener;
    AppController::Quests()->FinishEvent.Add(
        &listener, [&](const Ptr<IQuestData>&, const RewardResultBase::List&) { ++finishes; });
    client.Tap(Ref<SceneObject>(window->Node().Find("Frame/Body/Buttons/Later")));
    client.WaitUntil([&] { return finishes > 0; });
    client.Run(2);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(AppController::Quests()->IsCompleted(Named("InviteWingmates")));
    EXPECT_EQ(OfferCoins(), coins + 200) << "the consolation's pouch and the quest's";
    // Both fly to the base menu's counter, which waits for them.
    const Ref<UICurrencyItem> counter =
        Manager()->CurrentScreen()->Node().Find("Safe/Header/Coins")->GetComponent<UICurrencyItem>();
    ASSERT_TRUE(counter);
    client.WaitUntil([&] { return counter->Value() == OfferCoins(); }, 5);
    EXPECT_FALSE(Offered(client));
}

} // namespace
} // namespace corvane
