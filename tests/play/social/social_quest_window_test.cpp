/*
 * Drives the social quest popup in a booted client and checks its texts, its reward lines and when
 * its quest completes. The fixture boots the client and closes whatever the start opened; Open
 * then puts the window up and waits until it is ready, while Opened looks it up afresh in the
 * window manager, so that it also shows when the window has gone. The quest is VisitSite
 * throughout, and the tests vary only the action type.
 */
#include "game/presentation/screens/social/social_quest_window.h"

#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/quests/i_quest_manager.h"
#include "game/model/quests/quest_config.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

PrefabId WindowPrefab() {
    return PrefabId(AssetResolver::MakeId("Assets/Bundles/ui/screens/social/social_quest_window.template"));
}

Ref<WindowManager> QuestWindows() {
    return AppController::Window().As<WindowManager>();
}

// Finds the window in whatever state it is, so one that is still opening counts too; null means
// that the manager does not list it.
Ref<SocialQuestWindow> Opened() {
    for (const Ref<WindowBehaviour>& window : QuestWindows()->OpenedWindows())
        if (const Ref<SocialQuestWindow> social = window.As<SocialQuestWindow>())
            return social;
    return nullptr;
}

std::vector<std::string> Lines(const SocialQuestWindow& window) {
    std::vector<std::string> lines;
    for (const Ref<SocialQuestRewardItem>& item : window.RewardItems())
        lines.emplace_back(item->Node().Find("Text")->GetComponent<Label>()->Text());
    return lines;
}

class SocialQuestWindowTest : public testing::Test {
protected:
    SocialQuestWindowTest() {
        Client.Boot();
        Client.Run(1);
        CloseOpenWindows(Client);
    }

    // Opened over the base menu for the link quest, as the quest manager registers it.
    Ref<SocialQuestWindow> Open(SocialQuestType type) {
        const Ptr<IQuestData> quest = AppContainerHolder::Container()->Get<IQuestManager>()->Quest(
            ConfigId<IQuestConfig>(ConfigUtils::IdOf("quests/VisitSite")));
        // Not ASSERT_TRUE: GoogleTest's fatal checks return without a value, which a function
        // returning a Ref cannot do.
        EXPECT_TRUE(quest);
        AppController::Window()->OpenWindow(
            WindowPrefab(), Make<WindowViewData<ISocialQuestView>>(Make<SocialQuestPresenter>(type, quest)), false);
        // Being listed is not enough, as a window can be found before it has finished opening, so
        // its state is asked for too.
        Client.WaitUntil([] { return Opened() && Opened()->State() == WindowState::Open; });
        return Opened();
    }

    ClientDriver Client;
};

TEST_F(SocialQuestWindowTest, ShowsOnlyTheEntryOfItsActionAndASecondChoiceReplacesTheFirst) {
    const Ref<SocialQuestWindow> window = Open(SocialQuestType::VKInvite);
    EXPECT_EQ(Client.Get<Label>("Frame/Body/Buttons/Connect/Content/Text")->Text(),
              Localized("social_quest_btn_invite"));
    EXPECT_EQ(Lines(*window), (std::vector<std::string>{Localized("social_quest_reward_coins"),
                                                        Localized("social_quest_reward_friends")}));
    // The switch is made on the open window. The whole list is compared below, so a line left over
    // from the first action, such as the coins, would fail the test.
    window->SetQuestType(SocialQuestType::FacebookLogin);
    Client.Run(0.2f);
    EXPECT_EQ(Lines(*window), (std::vector<std::string>{Localized("social_quest_reward_crystals"),
                                                        Localized("social_quest_reward_safe")}));
    const Ptr<IQuestData> quest = AppContainerHolder::Container()->Get<IQuestManager>()->Quest(
        ConfigId<IQuestConfig>(ConfigUtils::IdOf("quests/VisitSite")));
    // Only the action has changed; the quest given to the presenter is still VisitSite, and the
    // title is its name.
    EXPECT_EQ(Client.Get<Label>("Frame/Top/Title")->Text(), quest->Config()->NameFormattedLocalized());
}

TEST_F(SocialQuestWindowTest, LaterOnlyClosesAndConfirmStartsTheQuestOnceAndCloses) {
    Ref<SocialQuestWindow> window = Open(SocialQuestType::FacebookInvite);
    window->ActionLater();
    Client.WaitUntil([] { return !Opened(); });
    const Ptr<IQuestData> quest = AppContainerHolder::Container()->Get<IQuestManager>()->Quest(
        ConfigId<IQuestConfig>(ConfigUtils::IdOf("quests/VisitSite")));
    EXPECT_FALSE(quest->Completed()) << "later leaves the quest alone";

    window = Open(SocialQuestType::FacebookInvite);
    window->ActionConnect();
    Client.WaitUntil([&] { return !Opened() && quest->Completed(); });
    EXPECT_TRUE(quest->Completed()) << "the link quest's go-to counts it";
}

// The window manager takes no taps while a window opens, and a popup looks open a little before its growth ends: a
// player who taps then loses the tap. So the whole opening keeps to the look's budget for a popup, about 0.2 s and a
// frame or two, where it took twice that.
TEST_F(SocialQuestWindowTest, LaterTakesATapThreeTenthsOfASecondAfterThePopupIsAskedFor) {
    const Ptr<IQuestData> quest = AppContainerHolder::Container()->Get<IQuestManager>()->Quest(
        ConfigId<IQuestConfig>(ConfigUtils::IdOf("quests/VisitSite")));
    // Opened here directly, because Open would wait for the window to be ready and so hide how
    // long the opening takes.
    AppController::Window()->OpenWindow(
        WindowPrefab(),
        Make<WindowViewData<ISocialQuestView>>(Make<SocialQuestPresenter>(SocialQuestType::FacebookInvite, quest)),
        false);
    Client.Run(0.3f);
    // Tells only that the window is listed. If it were still opening, the tap would be lost and
    // the last check would fail.
    ASSERT_TRUE(Opened());
    Client.TapAt(Client.PointOf(Client.FindControl("Frame/Body/Buttons/Later")));
    Client.Run(0.3f);
    EXPECT_FALSE(Opened()) << "the first tap on later closes the popup";
}

} // namespace
} // namespace corvane
