/*
 * Drives one booted client through a new account's screens and checks the outcome in two places:
 * the client's own Settings and the account held by the local server. The fixture's helpers wait
 * for a screen or popup by its C++ type, while the taps find their targets by scene path or by
 * node. The steps form a chain in which each starts on the screen where the one before it ended,
 * so moving or removing one breaks those after it. Crystals are compared with a count taken at the
 * start.
 */
#include "engine/canvas/controls/slider.h"
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/strings/i_string_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/window_manager.h"
#include "game/presentation/screens/mail/mail_inbox.h"
#include "game/presentation/screens/profile/profile_popups.h"
#include "game/presentation/screens/profile/profile_screen.h"
#include "game/presentation/screens/settings/promo_code_popup.h"
#include "game/presentation/screens/settings/settings_common.h"
#include "game/presentation/screens/settings/settings_main.h"
#include "game/presentation/screens/settings/settings_notification.h"
#include "local_server/core/account.h"
#include "local_server/core/turn.h"
#include "support/client/client_driver.h"
#include "support/client/currencies.h"
#include "support/client/screen_ways.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A new pilot goes through the account's screens by taps alone: the settings with the sound and the language, a
// notifications, a promo code, the welcome mail, and the profile's name, avatar and flag.
class NewPilotAccount : public testing::Test {
protected:
    // Windows that open after the boot would lie over the home screen, so they are closed before a
    // test makes its first tap.
    NewPilotAccount() {
        Client.Boot();
        Client.Run(2);
        CloseOpenWindows(Client);
    }

    // Waits for the type of the current screen, then runs on for a moment so that the next tap
    // meets a settled screen.
    template <class T>
    void WaitForScreen() {
        Client.WaitUntil([] { return AppController::Window()->CurrentScreen().Is<T>(); });
        Client.Run(0.5f);
    }

    // Searches the whole world for the component, because a popup is not the current screen. A
    // popup of the same type left open would end the wait at once, so close the old one first. The
    // result is the first one found.
    template <class T>
    Ref<T> WaitForPopup() {
        Client.WaitUntil([] { return !World::Current().FindComponents<T>().empty(); });
        Client.Run(0.5f);
        return World::Current().FindComponents<T>().front();
    }

    // Expects a text dialog to be opening. The twenty backspaces clear the old text, so a field
    // holding more than twenty characters would keep a remainder in front of the new one.
    void TypeInDialog(std::string_view text) {
        Client.Step();
        for (int i = 0; i < 20; ++i)
            Client.PressKey(KeyCode::Backspace);
        Client.Type(std::string(text));
        Client.PressKey(KeyCode::Return);
        Client.Run(0.5f);
    }

    // Starts and ends on the SettingsCommon screen. Selecting a language restarts the client, so
    // the waits go in order: the restart, the finished boot, then the screen. The popup belongs to
    // the time before the restart and must not be used after it.
    void ChooseLanguage(size_t index) {
        Client.Tap("Safe/List/Viewport/Content/ChangeLanguage");
        const Ref<SettingsCommonLanguage> popup = WaitForPopup<SettingsCommonLanguage>();
        Client.Tap(Ref<SceneObject>(&popup->Items().at(index)->Node()));
        Client.Tap("Select");
        Client.WaitForRestart();
        Client.WaitUntil([] { return ClientDriver::IsBooted(); });
        WaitForScreen<SettingsCommon>();
    }

    // Copies the player out of a server turn, so the checks see what the server has stored and not
    // what the client shows. The lambda writes to a local variable, which relies on Change running
    // it before returning.
    ServerData::Player OnServer() {
        ServerData::Player player;
        const int32_t uid = AppContainerHolder::Container()->Get<IServerManager>()->Uid().Id;
        Client.Server().Change(uid, [&](Turn& turn) { player = turn.Me().Player(); });
        return player;
    }

    ClientDriver Client;
};

TEST_F(NewPilotAccount, GoesThroughSettingsPromoCodeMailAndProfile) {
    const int32_t crystals = CurrencyOnServer(Client, "Crystals");

    // Settings: the sound off and back on, the language switched and back.
    Client.Tap("Safe/Header/Settings");
    WaitForScreen<SettingsMain>();
    Client.Tap("Safe/List/Viewport/Content/General");
    WaitForScreen<SettingsCommon>();
    Client.Drag("Safe/List/Viewport/Content/Sound/Slider", {-600, 0});
    Client.Run(0.3f);
    EXPECT_FALSE(Settings::Instance()->IsSoundEnable());
    Client.Drag("Safe/List/Viewport/Content/Sound/Slider", {600, 0});
    Client.Run(0.3f);
    // The volume is compared with exactly 1, so the drag has to carry the handle right to the end
    // of the slider.
    EXPECT_EQ(Settings::Instance()->SoundVolume(), 1);
    ChooseLanguage(2);
    EXPECT_EQ(StringSystem::Strings->CurrentLanguage(), DeviceLanguage::Russian);
    ChooseLanguage(0);
    // Entry 0 stores no particular language, so the check reads the stored choice and not the
    // language in use.
    EXPECT_EQ(Settings::Instance()->SelectedLanguage(), DeviceLanguage::Unknown);

    // Notifications off.
    Client.Back();
    WaitForScreen<SettingsMain>();
    Client.Tap("Safe/List/Viewport/Content/Notifications");
    WaitForScreen<SettingsNotification>();
    Client.Tap("Safe/List/Viewport/Content/Main");
    Client.Run(0.3f);
    // One tap on the main switch has to clear the whole mask, not a single kind of notification.
    EXPECT_EQ(Settings::Instance()->EnabledNotifications(), 0u);
    Client.Back();
    WaitForScreen<SettingsMain>();

    // A promo code, taken once and refused the second time.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Client.Tap("Safe/List/Viewport/Content/PromoCode");
        WaitForPopup<PromoCodePopup>();
        Client.Tap("Field");
        TypeInDialog("pilot-welcome");
        Client.Tap("Choices/Submit");
        Client.Run(1);
        // Only the first attempt closes its windows, which frees the list for the next tap. After
        // the second they stay open, because the refusal's text is looked for on the screen below.
        if (attempt == 0)
            CloseOpenWindows(Client);
    }
    EXPECT_TRUE(Client.Sees(Localized("promo_error_used")));
    // Two accepted attempts would have added 100, so 50 also shows that the refused one paid
    // nothing.
    EXPECT_EQ(CurrencyOnServer(Client, "Crystals"), crystals + 50);
    CloseOpenWindows(Client);

    // The welcome mail's crystals.
    Client.Back();
    Client.WaitUntil([] { return !AppController::Window()->CurrentScreen().Is<SettingsMain>(); });
    Client.Run(1);
    Client.Tap("Safe/Middle/Side/Mail");
    WaitForScreen<MailInbox>();
    // Takes the first item in the inbox, so the welcome mail has to be at the top of a new
    // account's list.
    Client.Tap(Ref<SceneObject>(&World::Current().FindComponents<MailInboxItem>().front()->Node()));
    WaitForScreen<MailInboxInfoView>();
    Client.Tap("Safe/Footer/Collect");
    Client.Run(1);
    // The total counts from the start: 50 from the promo code and 10 from the mail.
    EXPECT_EQ(CurrencyOnServer(Client, "Crystals"), crystals + 60);
    CloseOpenWindows(Client);
    Client.Back();
    WaitForScreen<MailInbox>();
    Client.Back();
    Client.Run(1);

    // The profile: a new name, avatar and flag.
    Client.Tap("Safe/Middle/Side/Profile");
    WaitForScreen<Profile>();
    Client.Tap("Name/Change");
    TypeInDialog("Starling");
    Client.Tap("Portrait/Avatar/Change");
    const Ref<ProfileChangeAvatar> avatars = WaitForPopup<ProfileChangeAvatar>();
    // Index 3 is the fourth avatar on offer, which the server stores as 4. The tap alone applies
    // it, while the flag below needs Apply as well.
    Client.Tap(Ref<SceneObject>(&avatars->Available().at(3)->Node()));
    Client.Run(1);
    Client.Tap("Portrait/Flag/Change");
    WaitForPopup<ProfileChangeFlag>();
    Client.Tap("France");
    Client.Tap("Apply");
    Client.Run(1);
    const ServerData::Player player = OnServer();
    EXPECT_EQ(player.Nickname, "Starling");
    EXPECT_EQ(player.Avatar, 4);
    EXPECT_EQ(player.Country, 3);
}

} // namespace
} // namespace corvane
