#include "base/format.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/connection/data/account_records.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/social/notifications/notification_helper.h"
#include "game/presentation/kit/widgets/scroll/smart_scroll.h"
#include "game/presentation/screens/settings/settings_main.h"
#include "game/presentation/screens/settings/settings_notification.h"
#include "local_server/core/account.h"
#include "local_server/core/turn.h"
#include "support/client/client_driver.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(NotificationWindowText, ShowsTheHoursOfBothEnds) {
    EXPECT_EQ(SettingsNotification::FormatWindow(540, 1320), "09:00-22:00");
    EXPECT_EQ(SettingsNotification::FormatWindow(1320, 480), "22:00-08:00");
    EXPECT_EQ(SettingsNotification::FormatWindow(0, 1440), "00:00-00:00");
}

class NotificationSettingsTest : public testing::Test {
protected:
    NotificationSettingsTest() {
        Client.Boot();
        Client.Run(1);
        CloseOpenWindows(Client);
        Client.Tap("Safe/Header/Settings");
        Client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<SettingsMain>(); });
        Client.Run(0.5f);
        Client.Tap("Safe/List/Viewport/Content/Notifications");
        Client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<SettingsNotification>(); });
        Client.Run(0.5f);
    }

    bool On(std::string_view name) {
        return Client.Get<Toggle>("Safe/List/Viewport/Content/" + std::string(name))->IsOn();
    }
    void Switch(std::string_view name) {
        Client.Tap("Safe/List/Viewport/Content/" + std::string(name));
        Client.Run(0.3f);
    }
    std::string Window() { return Client.Get<Label>("Safe/List/Viewport/Content/Window/Time")->Text(); }

    // Turns a picker to its entry of the hour and lets it settle.
    void Pick(int fromHour, int toHour) {
        const Ref<PushTimeNotify> window = World::Current().FindComponents<PushTimeNotify>().front();
        window->Scroll(true, fromHour);
        window->Scroll(false, toHour);
        Client.Run(1);
    }

    NotificationSettings OnServer() {
        NotificationSettings record;
        const int32_t uid = AppContainerHolder::Container()->Get<IServerManager>()->Uid().Id;
        Client.Server().Change(uid, [&](Turn& turn) {
            record = turn.Me().Player().NotificationSettings.value_or(NotificationSettings{});
        });
        return record;
    }

    ClientDriver Client;
};

TEST_F(NotificationSettingsTest, AKindOffLeavesTheServerWithoutItsBitAndANewWindowAfterBack) {
    for (const std::string_view name : {"Main", "Robbery", "Energy", "TechPoints", "Events", "Tournaments"})
        EXPECT_TRUE(On(name)) << name;
    EXPECT_EQ(Window(), "09:00-22:00");

    Switch("Events");
    EXPECT_FALSE(NotificationHelper::IsEnable(NotificationType::Events));
    EXPECT_TRUE(NotificationHelper::IsEnable(NotificationType::Robbery));
    EXPECT_TRUE(On("Main"));

    Client.Tap("Safe/List/Viewport/Content/ChangeTime");
    Client.WaitUntil([] { return !World::Current().FindComponents<PushTimeNotify>().empty(); });
    Client.Run(0.5f);
    // The same hour at both ends is refused, and the window stays.
    Pick(8, 8);
    Client.Tap("Save");
    Client.Run(0.5f);
    EXPECT_TRUE(Client.Sees(Localized("notify_time_same")));
    EXPECT_FALSE(World::Current().FindComponents<PushTimeNotify>().empty());
    Pick(22, 8);
    Client.Tap("Save");
    Client.Run(1);
    EXPECT_EQ(Window(), "22:00-08:00");
    EXPECT_EQ(Settings::Instance()->PushNotifyStart(), 1320);
    EXPECT_EQ(Settings::Instance()->PushNotifyEnd(), 480);

    Client.Back();
    Client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<SettingsMain>(); });
    Client.Run(1);
    const auto record = OnServer();
    EXPECT_EQ(record.From, 1320);
    EXPECT_EQ(record.To, 480);
    EXPECT_EQ(static_cast<uint32_t>(record.Mask) & (1u << 4), 0u);
    EXPECT_NE(static_cast<uint32_t>(record.Mask) & 1u, 0u);
}

TEST_F(NotificationSettingsTest, TheMainSwitchTurnsEveryKindOffAndOnAndAKindComesBackAlone) {
    Switch("Main");
    EXPECT_EQ(Settings::Instance()->EnabledNotifications(), 0u);
    for (const std::string_view name : {"Robbery", "Energy", "TechPoints", "Events", "Tournaments"})
        EXPECT_FALSE(On(name)) << name;
    // The hours cannot change while notifications are off.
    Client.Tap("Safe/List/Viewport/Content/ChangeTime");
    Client.Run(0.5f);
    EXPECT_TRUE(Client.Sees(Localized("notify_turn_on_first")));
    EXPECT_TRUE(World::Current().FindComponents<PushTimeNotify>().empty());

    Switch("Main");
    EXPECT_EQ(Settings::Instance()->EnabledNotifications(), UINT32_MAX);
    for (const std::string_view name : {"Robbery", "Energy", "TechPoints", "Events", "Tournaments"})
        EXPECT_TRUE(On(name)) << name;

    // A kind off and on again brings back only its own bit.
    Switch("Robbery");
    Switch("Events");
    Switch("Events");
    EXPECT_TRUE(NotificationHelper::IsEnable(NotificationType::Events));
    EXPECT_FALSE(NotificationHelper::IsEnable(NotificationType::Robbery));
    EXPECT_TRUE(On("Main"));
}

// The mask starts with every bit set, the five kinds' and the rest; the last kind turned off still turns the main
// switch off, and the main switch on brings every kind back.
TEST_F(NotificationSettingsTest, TheLastKindOffTurnsTheMainSwitchOff) {
    for (const std::string_view name : {"Robbery", "Energy", "TechPoints", "Events", "Tournaments"})
        Switch(name);
    EXPECT_FALSE(On("Main"));
    EXPECT_EQ(Settings::Instance()->EnabledNotifications(), 0u);
    Switch("Main");
    for (const std::string_view name : {"Robbery", "Energy", "TechPoints", "Events", "Tournaments"})
        EXPECT_TRUE(On(name)) << name;
}

// What each picker shows under its mark is the hour that it holds: the saved hours when it opens, and after a drag the
// hour that it settles on, which is what Save keeps.
TEST_F(NotificationSettingsTest, TheHourUnderEachPickersMarkIsTheHourThatIsSaved) {
    Client.Tap("Safe/List/Viewport/Content/ChangeTime");
    Client.WaitUntil([] { return !World::Current().FindComponents<PushTimeNotify>().empty(); });
    Client.Run(1);
    const Ref<PushTimeNotify> window = World::Current().FindComponents<PushTimeNotify>().front();
    // The hour whose row stands in the middle of the list's mark, or empty.
    const auto underMark = [&](std::string_view list) {
        const Ref<SceneObject> picker = window->Node().Find(Args("Frame/Body/Lists/{0}/List", list));
        const Rect mark = RectTransform::On(*picker->Find("Mark"))->ScreenRect();
        std::string hour;
        for (const Ref<Label>& label : picker->GetComponentsInChildren<Label>()) {
            const Rect row = RectTransform::On(*label->Node().Parent())->ScreenRect();
            if (std::abs(row.Center().y - mark.Center().y) < 4 && mark.Contains(row.Center()))
                hour = label->Text();
        }
        return hour;
    };
    EXPECT_EQ(underMark("From"), "9:00");
    EXPECT_EQ(underMark("To"), "22:00");

    // Two rows on in the first list, as a player's thumb would turn it.
    const Rect from = RectTransform::On(*window->Node().Find("Frame/Body/Lists/From/List"))->ScreenRect();
    Client.DragAt(from.Center(), {0, 2 * 56.0f * from.height / 168});
    Client.Run(2);
    const std::string shown = underMark("From");
    EXPECT_EQ(shown, "11:00");
    Client.Tap("Save");
    Client.Run(1);
    EXPECT_EQ(Window(), (shown.size() < 5 ? "0" : "") + shown + "-22:00");
}

} // namespace
} // namespace corvane
