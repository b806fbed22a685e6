/*
 * Drives the mail screens as a player would, by taps and the back key, and compares what they show
 * with what the local server keeps. The fixture boots a client whose account already has one
 * unread welcome mail; tests add further mails on the server and let the client run so that they
 * arrive. From there they follow a mail from the inbox row to its own screen and back, including
 * collecting, a mail without rewards and opening by a push. The last test measures instead: it
 * scrolls a long list and rebinds a row while counting allocations.
 */
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/assets/i_asset_manager.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/unislot_data.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/model/social/mail/mail_config.h"
#include "game/model/social/notifications/remote_push_configs.h"
#include "game/presentation/kit/slots/uni_slot.h"
#include "game/presentation/kit/slots/uni_slot_view.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/kit/widgets/scroll/smart_scroll.h"
#include "game/presentation/screens/mail/mail_inbox.h"
#include "local_server/core/turn.h"
#include "local_server/social/post.h"
#include "local_server/store/account_store.h"
#include "support/allocations.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

class MailScreensTest : public testing::Test {
protected:
    // Windows that open by themselves after the boot are closed here, since they would lie over
    // the main screen whose mail button the tests tap.
    MailScreensTest() {
        Client.Boot();
        Client.Run(1);
        CloseOpenWindows(Client);
    }

    template <class T>
    void WaitForScreen() {
        // The screen counts as current before it has settled, so the client runs on a little
        // before a test taps or reads anything on it.
        Client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<T>(); });
        Client.Run(0.5f);
    }

    static int32_t Me() { return AppContainerHolder::Container()->Get<IServerManager>()->Uid().Id; }

    // What the server keeps of the player's system mails: unread ones.
    int UnreadOnServer() {
        // Counted inside Change, which gives access to the account's store on the server. Mails
        // from other senders are left out, and each match adds 1 because the condition is a bool.
        int unread = 0;
        const int32_t me = Me();
        Client.Server().Change(me, [&](Turn& turn) {
            for (const AccountStore::StoredMail& mail : turn.Store().MailsTo(me))
                unread += mail.Sender == Post::System && !mail.Read;
        });
        return unread;
    }

    void SendSystemMails(int count) {
        const Ptr<MailTemplateConfig> welcome =
            ConfigId<MailTemplateConfig>(ConfigUtils::IdOf("mail_templates/WelcomeMail")).Load();
        const int32_t me = Me();
        // All mails go out in one change of the account. The last argument is true for the final
        // mail only: a count of 3 passes false, false, true, and a count of 1 passes true.
        Client.Server().Change(me, [&](Turn& turn) {
            for (int i = 0; i < count; ++i)
                Post::Send(turn, Post::System, me, *welcome, i + 1 == count);
        });
        Client.Run(1);
    }

    ClientDriver Client;
};

TEST_F(MailScreensTest, TheMailButtonListsTheWelcomeMailWhoseScreenCollectsItsCrystalsOnce) {
    EXPECT_TRUE(Client.Find("Safe/Middle/Side/Mail/Badge")->IsActiveInHierarchy());
    Client.Tap("Safe/Middle/Side/Mail");
    WaitForScreen<MailInbox>();
    const Ref<SmartScrollBase> list = Client.Get<SmartScrollBase>("Safe/List");
    ASSERT_EQ(list->Data().size(), 1u);
    const Ref<MailInboxItem> row = list->ViewOf(0).As<MailInboxItem>();
    ASSERT_TRUE(row);
    // The row shows the finished text, with the player's nickname already put into the title.
    EXPECT_EQ(row->Node().Find("Words/Title")->GetComponent<Label>()->Text(),
              "Welcome aboard, " + AppController::Player()->Nickname() + "!");
    EXPECT_FALSE(Client.Find("Safe/Empty")->IsActiveInHierarchy());

    Client.Tap(Ref<SceneObject>(&row->Node()));
    WaitForScreen<MailInboxInfoView>();
    EXPECT_EQ(Client.Get<Label>("Safe/Page/Body/Words")->Text(), Localized("mail_welcome_desc"));
    EXPECT_EQ(Client.Get<Label>("Safe/Footer/Collect/Content/Text")->Text(), Localized("mail_collect"));
    EXPECT_EQ(World::Current().FindComponents<MailInboxInfoView>().front()->Slots().size(), 1u);
    EXPECT_EQ(Client.Get<Label>("Safe/Page/Body/Rewards/Caption")->Text(), Localized("mail_rewards"));
    // Read just before the tap, so that the difference of 10 comes from this mail alone. The
    // server's own balance is compared, not a number on the screen.
    const int32_t before = CurrencyOnServer(Client, "Crystals");
    Client.Tap("Safe/Footer/Collect");
    Client.Run(1);
    EXPECT_EQ(CurrencyOnServer(Client, "Crystals"), before + 10);
    EXPECT_EQ(UnreadOnServer(), 0);
    // With the button out of reach after the first tap, the reward cannot be asked for again from
    // this screen.
    EXPECT_FALSE(Client.CanTap("Safe/Footer/Collect"));

    // The rewards popup shows what came, and the back key takes it through to its end; back in the inbox nothing is
    // left to read.
    const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
    // The popup is not the current screen but a window beside the stack of screens, so it is
    // looked up by its prefab.
    const PrefabId popup = UIPrefabConfig::Instance()->CommonRewardsPopup.Id();
    ASSERT_TRUE(windows->GetOrphanWindow(popup));
    // How many presses the popup takes depends on its steps. The limit of 8 makes a popup that
    // never closes fail at the check below instead of hanging the test.
    for (int press = 0; press < 8 && windows->GetOrphanWindow(popup); ++press) {
        Client.Back();
        Client.Run(0.5f);
    }
    ASSERT_FALSE(windows->GetOrphanWindow(popup));
    // The mail's screen then shows what was received, no longer as attached.
    EXPECT_EQ(World::Current().FindComponents<MailInboxInfoView>().front()->Slots().size(), 1u);
    EXPECT_EQ(Client.Get<Label>("Safe/Page/Body/Rewards/Caption")->Text(), Localized("mail_received"));
    Client.Back();
    WaitForScreen<MailInbox>();
    EXPECT_TRUE(Client.Find("Safe/Empty")->IsActiveInHierarchy());
    EXPECT_TRUE(Client.Get<SmartScrollBase>("Safe/List")->Data().empty());
}

// A letter that carries nothing, as the end of a Cup sends a place that won no reward, answers with got it, not
// collect, and reading it marks it read.
TEST_F(MailScreensTest, ALetterWithoutRewardsAnswersWithGotIt) {
    const Ptr<MailTemplateConfig> result =
        ConfigId<MailTemplateConfig>(ConfigUtils::IdOf("mail_templates/TournamentNoReward")).Load();
    ASSERT_TRUE(result);
    const int32_t me = Me();
    Client.Server().Change(me, [&](Turn& turn) { Post::Send(turn, Post::System, me, *result, true); });
    Client.Run(1);
    Client.Tap("Safe/Middle/Side/Mail");
    WaitForScreen<MailInbox>();
    // The inbox now holds two mails, so the row is found by its title and not by its place in the
    // list.
    Client.Tap(Localized("mail_tournament_result_title"));
    WaitForScreen<MailInboxInfoView>();
    EXPECT_EQ(Client.Get<Label>("Safe/Page/Body/Words")->Text(), Localized("mail_tournament_no_reward_desc"));
    EXPECT_FALSE(Client.Find("Safe/Page/Body/Rewards")->IsActiveInHierarchy());
    EXPECT_EQ(Client.Get<Label>("Safe/Footer/Collect/Content/Text")->Text(), Localized("mail_got_it"));
    // Opening the letter does not mark it read: both it and the welcome mail still count, and only
    // the button brings the number down to 1.
    EXPECT_EQ(UnreadOnServer(), 2);
    Client.Tap("Safe/Footer/Collect");
    Client.Run(1);
    EXPECT_EQ(UnreadOnServer(), 1) << "the welcome mail is left";
    EXPECT_FALSE(Client.CanTap("Safe/Footer/Collect"));
}

TEST_F(MailScreensTest, AReturningPushOpensTheInboxAndThenTheNewestMailOfItsTemplateOnce) {
    // A second mail of the welcome template, so that the push has more than one to choose from and
    // the inbox must list two.
    SendSystemMails(1);
    const Ptr<RemotePushConfig> push =
        ConfigId<RemotePushConfig>(ConfigUtils::IdOf("remote_pushes/ComeBackToTheWelcome")).Load();
    ASSERT_TRUE(push);
    const Ptr<WindowData> data = push->GetWindowData();
    ASSERT_TRUE(data);
    AppController::Window()->OpenScreen(data->Prefab, data, false, true);
    // The wait is for the mail's own screen although the push opens the inbox: the inbox goes on
    // to the mail by itself, and stays below it for the back key.
    WaitForScreen<MailInboxInfoView>();
    const Ref<MailInboxInfoView> info = World::Current().FindComponents<MailInboxInfoView>().front();
    Client.Back();
    WaitForScreen<MailInbox>();
    EXPECT_EQ(Client.Get<SmartScrollBase>("Safe/List")->Data().size(), 2u);
    // The inbox came back from the stack with its presenter, which opens no mail a second time.
    const auto presenter = data.As<WindowViewData<IMailInboxView>>()->Presenter.As<MailInboxPresenter>();
    ASSERT_TRUE(presenter);
    // The id is 0 once the mail has been opened. If it were kept, the inbox would open the same
    // mail again on each return, and the player could not get back to the list.
    EXPECT_EQ(presenter->MailTemplateId(), 0u);
    Client.Run(1);
    EXPECT_TRUE(AppController::Window()->CurrentScreen().Is<MailInbox>());
}

// A thousand mails keep only the rows in view. A row makes its date and its slot's data on its first showing, and its
// slot looks up its pictures once, so that scrolling back over the rows again allocates nothing.
TEST_F(MailScreensTest, AThousandMailsKeepOnlyTheRowsInViewAndScrollWithoutAllocating) {
    // Together with the welcome mail this makes the 1000 entries expected below.
    SendSystemMails(999);
    Client.Tap("Safe/Middle/Side/Mail");
    WaitForScreen<MailInbox>();
    SmartScrollBase& list = *Client.Get<SmartScrollBase>("Safe/List");
    EXPECT_EQ(list.Data().size(), 1000u);
    const int views = list.ViewCount();
    EXPECT_LT(views, 20);

    const Ref<RectTransform> content = &RectTransform::Of(*list.Node().Find("Viewport/Content"));
    // Each position moves the content by half a row, so the 121 positions end 60 rows down and
    // also cover rows that are cut by the edge of the view.
    const float step = list.ItemSize() + list.Spacing;
    // This first pass is not counted: it makes the dates, slot data and pictures that the second
    // pass must find ready. The list is ticked directly in both, so no other part of a frame adds
    // to the count.
    for (int row = 0; row <= 120; ++row) {
        content->SetAnchoredPosition({0, step * 0.5f * static_cast<float>(row)});
        list.OnLateTick();
    }
    size_t allocations = 0;
    for (int row = 0; row <= 120; ++row) {
        content->SetAnchoredPosition({0, step * 0.5f * static_cast<float>(row)});
        allocations += AllocationsOf([&] { list.OnLateTick(); });
    }
    fprintf(stderr, "[measure] allocations over 121 scroll positions of the inbox: %zu\n", allocations);
    EXPECT_EQ(allocations, 0u);
    // Without this the zero could come from a list that never moved. The last position is 60 rows
    // down, which leaves some room above the limit of 50.
    EXPECT_GE(list.StartIndex(), 50) << "the list has scrolled";
    EXPECT_EQ(list.ViewCount(), views) << "and keeps the rows it had";

    // A row shown again with another mail rebinds its slot, whose pictures are already loaded.
    const std::vector<Ref<MailInboxItem>> rows = World::Current().FindComponents<MailInboxItem>();
    ASSERT_FALSE(rows.empty());
    MailInboxItem& row = *rows.front();
    const Ptr<MailInboxItemData> first = list.Data()[0].As<MailInboxItemData>();
    const Ptr<MailInboxItemData> second = list.Data()[1].As<MailInboxItemData>();
    // Both mails are bound once before the count, so that their slot data exists and the pictures
    // are loaded. The measured calls then repeat the same two bindings.
    row.SetData(first, 0);
    row.SetData(second, 1);
    ASSERT_TRUE(first->Slot && second->Slot);
    EXPECT_EQ(first->Date, MailInboxItem::FormatDate(first->Time));
    EXPECT_EQ(AllocationsOf([&] {
                  row.SetData(first, 0);
                  row.SetData(second, 1);
              }),
              0u);
    const Ref<UniSlotView> slot = row.Node().GetComponentInChildren<UniSlotView>();
    ASSERT_TRUE(slot && slot->IconImage());
    const Ptr<Sprite> shown = slot->IconImage()->Sprite();
    ASSERT_TRUE(shown) << "the rebound slot still shows its mail's picture";

    // An add-on that puts another picture in the mail icon's place is followed at the next binding, and so is its end.
    const Ref<IAssetManager> assets = AppController::Assets();
    const uint32_t icon = second->Slot->Icon().Id;
    // The mail keeps its own icon id. Only what that id leads to changes, so loading the old id
    // below gives the replacement, and clearing it brings the first picture back.
    assets->ReplaceId(icon, AssetResolver::MakeId("Assets/Resources/kit/icons/signs/icon_star_empty.svg"));
    row.SetData(second, 1);
    const Ptr<Sprite> replaced = slot->IconImage()->Sprite();
    ASSERT_TRUE(replaced);
    EXPECT_FALSE(replaced == shown);
    EXPECT_TRUE(replaced == assets->Load(AssetId<Sprite>(icon)));
    assets->ClearReplacedId();
    row.SetData(second, 1);
    EXPECT_TRUE(slot->IconImage()->Sprite() == shown);
}

} // namespace
} // namespace corvane
