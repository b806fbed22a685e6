#include "base/text.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_data.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/social/notifications/i_notification_manager.h"
#include "game/model/social/notifications/remote_push_configs.h"
#include "local_server/core/turn.h"
#include "platform/services/stand_in.h"
#include "support/client/client_driver.h"
#include "support/test_content.h"

#include <gmock/gmock.h>

namespace corvane {
namespace {

// The player starts five units of energy short of a full bar, on a device at UTC.
class LocalPushes : public testing::Test {
protected:
    // The hook shapes the account when it is made, so it has to be set before Boot, which each
    // test calls itself. With a full bar of 30, as the push's text has it, the player starts at
    // 25.
    LocalPushes() {
        client.ServerSetup.ShapeNewAccount = [](ServerData& model) {
            const ResourceId energy(CurrencyManagerConfig::Instance()->EnergyCurrency.Id().Id);
            for (ServerData::Currency& currency : *model.currencies)
                currency.count -= currency.config == energy ? 5 : 0;
        };
    }

    // Selects by the text of the body and returns copies, so a result stays as it was when later
    // frames change the pending list.
    static std::vector<NuvraNotification> Pending(std::string_view about = "") {
        std::vector<NuvraNotification> pending;
        for (const auto& [id, notification] : StandIns::Current().PendingNotifications)
            if (Text::Contains(notification.Body, about))
                pending.push_back(notification);
        return pending;
    }
    static std::vector<NuvraNotification> Energy() { return Pending("energy"); }

    // Dereferences the settings stored for the player, so the client must have run long enough for
    // its request to reach the server. The callers run it for a moment first.
    NotificationSettings OnServer() {
        NotificationSettings settings;
        const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
        client.Server().Change(uid, [&](Turn& turn) { settings = *turn.Me().Player().NotificationSettings; });
        return settings;
    }

    ClientDriver client;
};

TEST_F(LocalPushes, AnnounceAFullBarOfEnergyOnlyWhileTheGameIsAway) {
    client.Boot();
    client.Run(2);
    EXPECT_THAT(Energy(), testing::IsEmpty()) << "energy is a dynamic source";

    client.StayInBackground({});
    // Read before another frame runs, because the return to the game soon withdraws the push.
    const std::vector<NuvraNotification> pending = Energy();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].Body, "5 energy has refilled and you are back to 30. Time to fly!");
    const DateTime now = client.Clock.UtcNow();
    EXPECT_GT(pending[0].Trigger.Date, now);
    // Five units in thirty minutes is six minutes each. The extra minute leaves room for moving
    // the time to a whole minute.
    EXPECT_LE(pending[0].Trigger.Date, now + TimeSpan::FromMinutes(31)) << "five units refill in half an hour";
    EXPECT_EQ(pending[0].Trigger.Date.Second(), 0) << "rounded to the push's minute";

    client.Step(1);
    EXPECT_EQ(Energy().size(), 1u);
    client.Step(1);
    EXPECT_THAT(Energy(), testing::IsEmpty()) << "withdrawn two frames after the return";
}

TEST_F(LocalPushes, WaitForTheWindowOutsideTheQuietHours) {
    client.Boot();
    // The bar is full at about half past noon, after the window has closed.
    Settings::Instance()->SetPushNotifyEnd(12 * 60);
    AppController::Notification()->UpdatePushes();
    client.Run(1);
    // The end of the window is kept in minutes after midnight, so noon is 720.
    EXPECT_EQ(OnServer().To, 12 * 60);
    client.StayInBackground({});
    const std::vector<NuvraNotification> pending = Energy();
    ASSERT_EQ(pending.size(), 1u);
    // The push would be due at about 12:30, past the end at 12:00, so it moves to the next
    // opening: midnight of the following day plus nine hours.
    EXPECT_EQ(pending[0].Trigger.Date, ClientDriver::Epoch.Date().AddDays(1).AddHours(9));
}

TEST_F(LocalPushes, SwitchedOffLeaveNothingPendingAndTellTheServer) {
    client.Boot();
    client.Run(1);
    // Without something pending at this point, the empty list checked after the switch would prove
    // nothing.
    ASSERT_THAT(Pending(), testing::Not(testing::IsEmpty())) << "the game events' pushes, planned while the game runs";
    Settings::Instance()->SetEnabledNotifications(0);
    client.RunAt(10, 61);
    EXPECT_THAT(Pending(), testing::IsEmpty());
    client.Run(1); // The settings' request is on its way.
    EXPECT_EQ(OnServer().Mask, 0);
}

// The two records differ only in their period, 1 and 0. The expected list holds a single error, so
// the test also shows that a period of 1 is accepted. The 4 in the message is the line of the
// Never record in the written file.
TEST(PushContent, APeriodUnderASecondIsRefused) {
    TestContent content;
    content.Copy(SourceRoot() / "assets");
    content.Write("configs/pushes.yaml", "type: PushNotificationConfig\n"
                                         "records:\n"
                                         "  Fine: {Type: Events, NotifyPeriod: 1}\n"
                                         "  Never: {Type: Events, NotifyPeriod: 0}\n");
    EXPECT_EQ(content.Compile().Errors,
              std::vector<std::string>{"configs/pushes.yaml:4: a push's NotifyPeriod must be at least 1 second"});
}

// Takes an SdkValue so that a test can also pass an empty value or one of the wrong type.
NuvraNotification Tapped(SdkValue pushConfigId) {
    NuvraNotification notification = NuvraNotification::Create(7);
    notification.DeveloperPayload.Set("PushConfigId", std::move(pushConfigId));
    return notification;
}

TEST(TappedNotifications, OpenNothingWithoutAPayloadThatNamesAPushConfig) {
    ClientDriver client;
    client.AllowLog("Push notification without payload");
    client.AllowLog("5/4/12345.json"); // The config store's own report of an id that it lacks.
    client.Boot();
    // Counted from here, so that a line already logged during the boot does not matter.
    const int before = client.Lines.Count("Push notification without payload");
    for (const SdkValue& id : {SdkValue(), SdkValue(std::string("1")), SdkValue(int64_t{5})})
        StandIns::TapNotification(Tapped(id));
    NuvraNotification local = NuvraNotification::Create(8);
    StandIns::TapNotification(local);
    client.Step(1);
    // Four taps, four lines: an empty value, a string, an int64_t, and a notification with no
    // PushConfigId set.
    EXPECT_EQ(client.Lines.Count("Push notification without payload") - before, 4);

    StandIns::TapNotification(Tapped(ConfigUtils::IdOf("robbery_pushes/CarrierRaided")));
    client.Step(1);
    EXPECT_EQ(client.Lines.Count("no battle log window for a robbery push"), 0);
    // A uint32_t passes as an id, so this tap adds no line about a missing payload and fails only
    // when the config is looked up.
    StandIns::TapNotification(Tapped(uint32_t{12345}));
    client.Step(1);
    EXPECT_EQ(client.Lines.Count("Push notification without payload") - before, 4) << "an unknown id opens nothing";
}

// A robbery push leads to the raids screen, with no data of its own.
TEST(TappedNotifications, ARobberyPushLeadsToTheRaidsScreen) {
    ClientDriver client;
    client.Boot();
    const AssetId<SceneObject> log = UIPrefabConfig::Instance()->LogWindow.Id();
    // Two unset ids could compare equal, so the prefab check at the end means something only if
    // this one is valid.
    ASSERT_TRUE(log.Valid());
    const Ptr<WindowData> data =
        NotificationHelper::GetNotificationWindowData(Tapped(ConfigUtils::IdOf("robbery_pushes/CarrierRaided")));
    ASSERT_TRUE(data);
    const WindowData& plain = *data;
    // typeid gives the dynamic type of a polymorphic object, so window data of a derived class
    // would fail here.
    EXPECT_EQ(typeid(plain), typeid(WindowData));
    EXPECT_EQ(data->Prefab, log);
}

} // namespace
} // namespace corvane
