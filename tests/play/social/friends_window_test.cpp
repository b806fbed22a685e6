#include "game/presentation/screens/friends/friends_window.h"

#include "base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/model/social/friends/i_friends_manager.h"
#include "game/model/social/mail/mail_config.h"
#include "game/model/social/user_info.h"
#include "game/presentation/kit/widgets/buttons/toggles.h"
#include "game/presentation/kit/widgets/scroll/smart_scroll.h"
#include "game/presentation/screens/friends/friend_popups.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "game/presentation/screens/system/warning_window.h"
#include "local_server/core/turn.h"
#include "local_server/social/post.h"
#include "local_server/store/account_store.h"
#include "support/allocations.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"
#include "support/client/screen_ways.h"
#include "support/hands.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

template <class T>
T* FriendsScreenAs() {
    const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
    return screen ? dynamic_cast<T*>(screen.Get()) : nullptr;
}

template <class T>
T* FriendsPopupOf() {
    for (const Ref<WindowBehaviour>& window : AppController::Window()->OpenedWindows())
        if (const auto* popup = dynamic_cast<Popup*>(window.Get()); popup && popup->Inner())
            if (auto* content = dynamic_cast<T*>(popup->Inner().Get()))
                return content;
    return nullptr;
}

// Two pilots on their own devices who take turns on one server.
class FriendsScreen : public testing::Test {
protected:
    ClientDriver& Play(const std::string& device) {
        client.reset();
        client.emplace(shared / device);
        client->ServerSetup.DataDir = shared / "server";
        client->Boot();
        client->WaitUntil([] { return FriendsScreenAs<PlayWindow>() != nullptr; });
        // What opens by itself on the base menu is not what these scenarios play.
        client->Run(2);
        CloseOpenWindows(*client);
        return *client;
    }

    static PlayerId Me() { return AppContainerHolder::Container()->Get<IServerManager>()->Uid(); }
    static std::string MyName() { return AppContainerHolder::Container()->Get<IPlayerManager>()->Nickname(); }

    void OpenFriends() {
        client->WaitUntil([&] { return client->CanTap("Side/Friends"); });
        client->Tap("Side/Friends");
        client->WaitUntil([] { return FriendsScreenAs<FriendsWindow>() && !AppController::Window()->IsInputLocked(); });
        client->Run(1);
    }

    void OpenAddFriend() {
        client->Tap("Safe/Bar/Invite");
        client->WaitUntil(
            [] { return FriendsScreenAs<FriendsAddWindow>() && !AppController::Window()->IsInputLocked(); });
        client->Run(1);
    }

    // The rows that the list shows, by nickname.
    std::vector<std::string> Rows() {
        std::vector<std::string> names;
        for (const Ptr<Object>& data : FriendsScreenAs<FriendsWindow>()->List()->Data())
            names.push_back(data.As<FriendsItemData>()->User->Nickname());
        return names;
    }

    // Through the add-friend screen's dialog, as typed.
    void InviteByName(const std::string& name) {
        client->Tap("Safe/Body/Invite");
        client->Step();
        client->Type(name);
        client->PressKey(KeyCode::Return);
        client->Run(1);
    }

    // The toast on screen, if any.
    static const WarningWindow* Toast() {
        for (const Ref<WarningWindow>& toast : World::Current().FindComponents<WarningWindow>())
            if (toast->Node().IsActiveInHierarchy())
                return toast.Get();
        return nullptr;
    }

    // The toast's sign, in its colour, and the player's own name left in sight.
    void ExpectToast(Color sign) {
        const WarningWindow* toast = Toast();
        ASSERT_NE(toast, nullptr);
        const Ref<SceneObject> icon = toast->Node().Find("Toast/Icon");
        ASSERT_TRUE(icon && icon->GetComponent<Image>());
        EXPECT_EQ(icon->GetComponent<Image>()->Color(), sign);
        const Rect shown = RectTransform::On(*toast->Node().Find("Toast"))->ScreenRect();
        const Ref<SceneObject> mine = FriendsScreenAs<FriendsAddWindow>()->Node().Find("Safe/Body/Mine");
        ASSERT_TRUE(mine);
        EXPECT_FALSE(shown.Overlaps(RectTransform::On(*mine)->ScreenRect())) << shown.ToString();
    }

    int InviteRequests() { return client->Lines.Count(R"("request":"InviteFriendRequest","requestId")"); }

    int32_t StatusOnServer(PlayerId from, PlayerId to) {
        int32_t status = -1;
        client->Server().Change(from.Id, [&](Turn& turn) { status = turn.Store().FriendStatus(from.Id, to.Id); });
        return status;
    }

    TempDir shared;
    std::optional<ClientDriver> client;
};

// The second pilot invites the first by name from the add-friend screen; the first accepts from the list and sends a
// gift from the gifts tab, which the second collects once, and the server holds each step.
TEST_F(FriendsScreen, TwoPilotsBefriendByNameAndTradeAGiftByTaps) {
    Play("one");
    const PlayerId one = Me();
    const std::string oneName = MyName();

    Play("two");
    const PlayerId two = Me();
    const std::string twoName = MyName();
    OpenFriends();
    EXPECT_TRUE(client->Sees("No wingmates yet. Add a pilot by name to fly and trade gifts together."));
    EXPECT_TRUE(client->Sees("0 / 20"));
    // The texts hold the limit itself, not what a dangling argument left.
    EXPECT_EQ(FriendsText::LimitWarning(), "You already have 20 friends, the most you can have.");
    OpenAddFriend();
    EXPECT_TRUE(client->Sees(twoName)) << "the player's own name, to copy";

    // An empty answer names nobody: it sends nothing and says nothing, and spaces alone are as empty. The dialog goes
    // all the same, and a dialog put away with the back key gives no answer, whatever was typed.
    const int untouched = InviteRequests();
    for (const char* empty : {"", "   "}) {
        InviteByName(empty);
        EXPECT_EQ(Toast(), nullptr) << "answered '" << empty << "'";
        EXPECT_TRUE(client->CanTap("Safe/Body/Invite")) << "the dialog stayed after '" << empty << "'";
    }
    client->Tap("Safe/Body/Invite");
    client->Step();
    client->Type("nobody here");
    client->PressKey(KeyCode::Escape);
    client->Run(1);
    EXPECT_EQ(Toast(), nullptr) << "a cancelled dialog";
    EXPECT_TRUE(client->CanTap("Safe/Body/Invite"));
    EXPECT_EQ(InviteRequests(), untouched);

    InviteByName("nobody here");
    EXPECT_TRUE(client->Sees("No pilot goes by that name."));
    ExpectToast(Color::Parse("#FFB627"));
    const int before = InviteRequests();
    InviteByName("a name far too long for any pilot");
    EXPECT_TRUE(client->Sees("That name is too long for a pilot."));
    EXPECT_EQ(InviteRequests(), before) << "a refused name sends nothing";
    // Spaces typed around a name are no part of it.
    InviteByName(" " + twoName + "  ");
    EXPECT_TRUE(client->Sees("That is your own name: give it to a wingmate, who can invite you by it."));
    EXPECT_EQ(InviteRequests(), before) << "nor does one's own";
    InviteByName("  " + oneName + " ");
    EXPECT_TRUE(client->Sees("Invitation sent."));
    ExpectToast(Color::Parse("#FFB627")); // The same warning toast as for a name that nobody has.
    client->Tap("Safe/Body/Mine/Copy");
    client->Run(1);
    EXPECT_TRUE(client->Sees("Your name is copied."));
    ExpectToast(Color::Parse("#FFB627"));
    EXPECT_EQ(StatusOnServer(two, one), 2) << "invited by two";

    client->Back();
    client->WaitUntil([] { return FriendsScreenAs<FriendsWindow>() != nullptr; });
    client->Run(1);
    EXPECT_EQ(Rows(), std::vector<std::string>{oneName});
    EXPECT_FALSE(client->CanTap("Accept")) << "a sent invitation waits, and cannot be accepted by its sender";

    Play("one");
    OpenFriends();
    ASSERT_EQ(Rows(), std::vector<std::string>{twoName});
    client->Tap("Accept");
    client->WaitUntil([&] { return AppController::Friends()->GetFriendStatus(two) == UserFriendStatus::Friends; });
    EXPECT_EQ(StatusOnServer(one, two), 3);
    EXPECT_EQ(StatusOnServer(two, one), 3);
    client->Run(1);
    EXPECT_TRUE(client->Sees("1 / 20"));

    client->Tap("Safe/Tabs/Gifts");
    client->Run(1);
    ASSERT_TRUE(client->CanTap("Safe/Gifts/Send"));
    client->Tap("Safe/Gifts/Send");
    client->WaitUntil([] { return !AppController::Window()->IsInputLocked(); });
    client->Run(1);
    EXPECT_FALSE(client->CanTap("Safe/Gifts/Send")) << "one gift a friend a day";
    EXPECT_TRUE(client->Sees("Gifts sent to everyone"));
    // The quiet words of the done marks stand on the plain ground: no light behind them washes them out.
    for (const char* mark : {"Safe/Gifts/AllSent", "Safe/Gifts/AllCollected"}) {
        const Ref<SceneObject> shown = FriendsScreenAs<FriendsWindow>()->Node().Find(mark);
        ASSERT_TRUE(shown && shown->IsActiveInHierarchy()) << mark;
        const Rect words = RectTransform::On(*shown->Find("Text"))->ScreenRect();
        for (const Ref<Image>& image : shown->GetComponentsInChildren<Image>())
            EXPECT_FALSE(RectTransform::On(image->Node())->ScreenRect().Overlaps(words))
                << image->Node().Name() << " lies over the words of " << mark;
    }
    int giftsOnServer = 0;
    client->Server().Change(two.Id, [&](Turn& turn) {
        for (const AccountStore::StoredMail& mail : turn.Store().MailsTo(two.Id))
            giftsOnServer += mail.Sender == one.Id && !mail.Read;
    });
    EXPECT_EQ(giftsOnServer, 1);

    Play("two");
    OpenFriends();
    client->Tap("Safe/Tabs/Gifts");
    client->Run(1);
    EXPECT_TRUE(client->Sees("x1"));
    const int32_t coins = CurrencyOnServer(*client, "Coins");
    client->Tap("Safe/Gifts/Collect");
    client->WaitUntil([] { return !AppController::Window()->IsInputLocked(); });
    client->Run(1);
    EXPECT_EQ(CurrencyOnServer(*client, "Coins"), coins + 100);
    EXPECT_FALSE(client->CanTap("Safe/Gifts/Collect"));
    EXPECT_TRUE(client->Sees("Nothing to collect"));
}

// A received invitation comes before a sent one and before friends; the card of the inviter offers accept, and
// declining there closes the card and drops the invitation on both sides.
TEST_F(FriendsScreen, InvitationsLeadTheListAndTheCardDeclinesOne) {
    Play("one");
    const PlayerId one = Me();
    const std::string oneName = MyName();
    Play("two");
    const PlayerId two = Me();
    const std::string twoName = MyName();
    OpenFriends();
    OpenAddFriend();
    InviteByName(oneName);

    Play("one");
    OpenFriends();
    OpenAddFriend();
    InviteByName("Orion"); // A rival of the server's, who accepts at once.
    client->Back();
    client->WaitUntil([] { return FriendsScreenAs<FriendsWindow>() != nullptr; });
    client->Run(1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{twoName, "Orion"})) << "the invitation to the player first";

    client->Tap(twoName);
    client->WaitUntil([] { return FriendsPopupOf<FriendsInfoPopup>() != nullptr; });
    client->Run(1);
    EXPECT_TRUE(client->CanTap("Controls/Accept"));
    EXPECT_FALSE(client->CanTap("Remove/Button")) << "no removal while an invitation stands";
    client->Tap("Controls/Decline");
    client->WaitUntil([] { return FriendsPopupOf<FriendsInfoPopup>() == nullptr; });
    EXPECT_EQ(StatusOnServer(one, two), 0);
    EXPECT_EQ(StatusOnServer(two, one), 0);
}

// The chosen tab takes no tap, yet reads as chosen: its face is lit, not dimmed like a disabled button.
TEST_F(FriendsScreen, TheChosenTabIsLitNotDimmed) {
    Play("one");
    OpenFriends();
    SceneObject& tabs = *FriendsScreenAs<FriendsWindow>()->Node().Find("Safe/Tabs");
    const auto tint = [&](std::string_view tab) {
        return tabs.Find(std::string(tab) + "/Face")->GetComponent<Image>()->StateTint;
    };
    for (const std::string_view chosen : {"Friends", "Gifts"}) {
        SCOPED_TRACE(chosen);
        if (chosen == "Gifts") {
            client->Tap("Safe/Tabs/Gifts");
            client->Run(1);
        }
        const std::string_view other = chosen == "Friends" ? "Gifts" : "Friends";
        EXPECT_EQ(tabs.GetComponent<TabController>()->TabName(), chosen);
        EXPECT_EQ(tint(chosen), Color::White);
        EXPECT_FALSE(tabs.Find(chosen)->GetComponent<Button>()->Interactable());
        EXPECT_TRUE(tabs.Find(other)->GetComponent<Button>()->Interactable());
    }
}

// A name is shown as the pilot wrote it: its tags are not applied, in the row, on the card and in the question of the
// removal.
TEST_F(FriendsScreen, AFriendsNameShowsItsTagsAsWritten) {
    Play("one");
    OpenFriends();
    const std::string name = "<color=red><size=300%>Ace</noparse>";
    const auto row = Make<FriendsItemData>();
    row->User = Make<UserInfo>(PlayerId(-7), AvatarId(), CountryId(), name, DateTime::UtcNow());
    FriendsScreenAs<FriendsWindow>()->SetData({row});
    client->Run(0.5f);
    EXPECT_TRUE(client->Sees(name)) << Text::Join(" | ", Hands::Texts());

    const auto presenter = Make<FriendsInfoPopupPresenter>(AppController::Friends(), row->User, nullptr);
    AppController::View()->OpenPopup(UIPrefabConfig::Instance()->FriendsInfoPopup.Id(),
                                     Ptr<IWindowPresenter<IFriendsInfoPopupView>>(presenter), false);
    client->WaitUntil([] { return FriendsPopupOf<FriendsInfoPopup>() != nullptr; });
    client->Run(1);
    EXPECT_TRUE(client->Sees(name)) << "on the card";
    presenter->RemoveFriend();
    client->WaitUntil([] { return FriendsPopupOf<FriendRemovePopup>() != nullptr; });
    client->Run(1);
    EXPECT_TRUE(client->Sees(name)) << "in the question";
}

// A thousand friends keep only the rows in view, and scrolling through them allocates nothing once it is warm.
TEST_F(FriendsScreen, AThousandFriendsScrollWithoutAllocating) {
    Play("one");
    OpenFriends();
    FriendsWindow& window = *FriendsScreenAs<FriendsWindow>();
    std::vector<Ptr<FriendsItemData>> rows;
    for (int i = 1; i <= 1000; ++i) {
        const auto row = Make<FriendsItemData>();
        row->User = Make<FakeUserInfo>(PlayerId(-i));
        row->Position = i - 1;
        rows.push_back(row);
    }
    window.SetData(rows);
    client->Step();
    SmartScrollBase& list = *window.List();
    const Ref<RectTransform> content = &RectTransform::Of(*list.Node().Find("Viewport/Content"));
    const float step = list.ItemSize() + list.Spacing;
    // The names and pictures are made on their first showing; scrolling back over them again costs nothing.
    for (int row = 0; row <= 60; ++row) {
        content->SetAnchoredPosition({0, step * 0.5f * static_cast<float>(row)});
        list.OnLateTick();
    }
    size_t allocations = 0;
    for (int row = 0; row <= 60; ++row) {
        content->SetAnchoredPosition({0, step * 0.5f * static_cast<float>(row)});
        allocations += AllocationsOf([&] { list.OnLateTick(); });
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_GE(list.StartIndex(), 25) << "the list has scrolled";
    EXPECT_LE(list.ViewCount(), 12);
    EXPECT_EQ(list.Data().size(), 1000u);
}

// Empty, overlong, control-laden and malformed names are refused before anything is sent; any script passes.
TEST(FriendNames, AreCheckedBeforeTheyAreSent) {
    using P = FriendName::Problem;
    const std::pair<std::string, P> cases[] = {
        {"", P::Empty},
        {"   ", P::Empty},
        {"Orion", P::None},
        {"Пилот", P::None},
        {"飛行士", P::None},
        {"ace\tpilot", P::BadCharacters},
        {"ace\npilot", P::BadCharacters},
        {"ace\u202Epilot", P::BadCharacters},
        {"ace\x7F", P::BadCharacters},
        {std::string("ace\xC3", 4), P::BadCharacters},
        {std::string(16, 'a'), P::None},
        {std::string(17, 'a'), P::TooLong},
        // Sixteen 16-bit units: eight characters beyond the first plane.
        {"\U0001F680\U0001F680\U0001F680\U0001F680\U0001F680\U0001F680\U0001F680\U0001F680", P::None},
        {"\U0001F680\U0001F680\U0001F680\U0001F680\U0001F680\U0001F680\U0001F680\U0001F680a", P::TooLong},
    };
    for (const auto& [name, problem] : cases) {
        EXPECT_EQ(FriendName::Check(name, 16), problem) << name;
        EXPECT_EQ(FriendName::WarningKey(problem).empty(), problem == P::None) << name;
    }
}

} // namespace
} // namespace corvane
