/*
 * Walks through the settings, the mail and the profile as a player would, by taps and Back, and
 * saves a picture at each stop. A test boots its own client, closes the windows that stand open
 * and starts from the lobby. Pages are awaited as the current screen, popups as components in the
 * world, and a popup is closed before Back is pressed for the page under it. Where taps cannot
 * bring something about, the test makes it itself: the promo rewards are built by hand, and the
 * Cup letter is sent on the local server.
 */
#include "engine/scene/world.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/ground/windows/window_manager.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/currency/i_currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/social/mail/mail_config.h"
#include "game/presentation/screens/mail/mail_inbox.h"
#include "game/presentation/screens/profile/profile_screen.h"
#include "game/presentation/screens/settings/local_time_popup.h"
#include "game/presentation/screens/settings/promo_code_popup.h"
#include "game/presentation/screens/settings/promo_code_rewards_popup.h"
#include "game/presentation/screens/settings/settings_account.h"
#include "game/presentation/screens/settings/settings_common.h"
#include "game/presentation/screens/settings/settings_main.h"
#include "game/presentation/screens/settings/settings_notification.h"
#include "local_server/core/turn.h"
#include "local_server/social/post.h"
#include "shots/shot.h"
#include "shots/shot_steps.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Ends in a slash so that a row's name can follow directly: "General" gives
// Safe/List/Viewport/Content/General.
constexpr std::string_view SettingsRows = "Safe/List/Viewport/Content/";

// A row of the settings' list, and the page that it opens once it stands.
template <class T>
void OpenSettingsPage(ClientDriver& client, std::string_view row) {
    client.Tap(std::string(SettingsRows) + std::string(row));
    WaitForScreen<T>(client);
}

// Back from a page to the settings' list.
void BackToSettings(ClientDriver& client) {
    // One Back leaves one page, so a popup over the page has to be closed before this is called.
    client.Back();
    WaitForScreen<SettingsMain>(client);
}

// The settings from the header's gear, the general settings, the language choice, the notifications with their
// hours, the account, the about and help pages, and a refused promo code.
TEST(Shots, Settings) {
    ClientDriver client;
    client.Boot();
    client.Run(2);
    // Clears whatever opened after the start, so that the tap on the gear reaches the header.
    CloseOpenWindows(client);
    client.Tap("Safe/Header/Settings");
    WaitForScreen<SettingsMain>(client);
    Shot("settings");
    OpenSettingsPage<SettingsCommon>(client, "General");
    Shot("settings-general");
    client.Tap("Safe/List/Viewport/Content/ChangeLanguage");
    // The language choice is awaited as a component, since it opens over the general page instead
    // of replacing it as a screen.
    WaitForComponent<SettingsCommonLanguage>(client);
    Shot("settings-language");
    CloseOpenWindows(client);
    BackToSettings(client);
    OpenSettingsPage<SettingsNotification>(client, "Notifications");
    Shot("settings-notifications");
    client.Tap("Safe/List/Viewport/Content/ChangeTime");
    WaitForComponent<PushTimeNotify>(client);
    Shot("settings-notification-hours");
    CloseOpenWindows(client);
    BackToSettings(client);
    OpenSettingsPage<SettingsAccount>(client, "Account");
    Shot("settings-account");
    BackToSettings(client);
    client.Tap("Safe/List/Viewport/Content/About");
    // This page is recognised by its text, not by a screen type. The text is looked up by its key,
    // so the wait does not depend on the wording. The help page below works the same way.
    client.WaitUntil([&] { return client.Sees(Localized("settings_about_text")); });
    client.Run(1);
    Shot("settings-about");
    BackToSettings(client);
    client.Tap("Safe/List/Viewport/Content/Help");
    client.WaitUntil([&] { return client.Sees(Localized("settings_help_text")); });
    client.Run(1);
    Shot("settings-help");
    BackToSettings(client);
    client.Tap("Safe/List/Viewport/Content/PromoCode");
    WaitForComponent<PromoCodePopup>(client);
    client.Tap("Field");
    // Lets the tap on the field take effect before the typing starts.
    client.Step();
    client.Type("oldpilot2029");
    client.Run(0.3f);
    Shot("settings-promo-typing");
    // Ends the typing first; the code is then sent with the popup's own button.
    client.PressKey(KeyCode::Return);
    client.Run(0.2f);
    client.Tap("Choices/Submit");
    client.Run(1);
    Shot("settings-promo-refused");
}

// The questions that the settings ask before they act: the local time, a network's sign-out, the account's deletion
// and a new game.
TEST(Shots, SettingsQuestions) {
    ClientDriver client;
    client.Boot();
    client.Run(2);
    CloseOpenWindows(client);
    client.Tap("Safe/Header/Settings");
    WaitForScreen<SettingsMain>(client);
    OpenSettingsPage<SettingsCommon>(client, "General");
    client.Tap("Safe/List/Viewport/Content/LocalTime");
    WaitForComponent<LocalTimeSettingsPopup>(client);
    Shot("settings-local-time");
    CloseOpenWindows(client);
    BackToSettings(client);
    OpenSettingsPage<SettingsAccount>(client, "Account");
    client.Tap("Safe/List/Viewport/Content/Halden/SignIn");
    // The sign-out can only be asked for once the sign-in has gone through, so the test waits
    // until its button can be tapped.
    client.WaitUntil([&] { return client.CanTap("Safe/List/Viewport/Content/Halden/SignOut"); });
    client.Tap("Safe/List/Viewport/Content/Halden/SignOut");
    WaitForComponent<LogoutWindow>(client);
    Shot("settings-sign-out");
    // Leaves the question through its own button; the second that follows lets it go before the
    // next row is tapped.
    client.Tap("Frame/Body/Back");
    client.Run(1);
    client.Tap("Safe/List/Viewport/Content/Delete");
    WaitForComponent<AccountDeletionWindow>(client);
    Shot("settings-account-deletion");
    // The deletion is closed without an answer, so the account is still there for the new game
    // question.
    CloseOpenWindows(client);
    client.Tap("Safe/List/Viewport/Content/NewGame");
    WaitForComponent<NewGameWindow>(client);
    Shot("settings-new-game");
}

// The promo code's rewards window once its slots are all in.
TEST(Shots, PromoRewards) {
    ClientDriver client;
    client.Boot();
    client.Run(2);
    CloseOpenWindows(client);
    // Filled by hand, so no code has to be accepted by the server: 50 coins and 50 crystals, in
    // the order in which the currencies are listed.
    const Ptr<PromoCodeRewardsPopup::Data> data = Make<PromoCodeRewardsPopup::Data>();
    for (const Ptr<ICurrencyData>& currency : AppController::Currency()->Currencies())
        if (currency->Config()->Key == "coins" || currency->Config()->Key == "crystals")
            data->Rewards.push_back(
                Make<RewardResultCurrency>(currency->Config(), 50, std::vector<ConfigId<IRewardObject>>{}));
    AppController::Window()->OpenWindow(PromoCodeRewardsPopup::Prefab().Id(), data);
    WaitForComponent<PromoCodeRewardsPopup>(client);
    client.Run(1);
    Shot("settings-promo-rewards");
}

// The inbox with the welcome mail, the mail's own screen before and after its collection, and a letter without
// rewards.
TEST(Shots, Mail) {
    ClientDriver client;
    client.Boot();
    client.Run(2);
    CloseOpenWindows(client);
    client.Tap("Safe/Middle/Side/Mail");
    WaitForScreen<MailInbox>(client);
    Shot("mail-inbox");
    // Takes the first letter in the world, so the inbox must hold at least one; front() has no
    // meaning on an empty list.
    client.Tap(Ref<SceneObject>(&World::Current().FindComponents<MailInboxItem>().front()->Node()));
    WaitForScreen<MailInboxInfoView>(client);
    Shot("mail-welcome");
    // Collected: the rewards popup, and then what the mail brought.
    client.Tap("Safe/Footer/Collect");
    const Ref<WindowManager> windows = AppController::Window().As<WindowManager>();
    const PrefabId popup = UIPrefabConfig::Instance()->CommonRewardsPopup.Id();
    // The popup is looked up by its prefab among the orphan windows, and the loop below uses the
    // same lookup to see when it has gone.
    client.WaitUntil([&] { return bool(windows->GetOrphanWindow(popup)); });
    client.Run(1);
    // Presses Back until the popup has gone, eight times at most, or 4 seconds in all. Stopping as
    // soon as it is gone matters, because one more Back would leave the letter whose picture comes
    // next.
    for (int press = 0; press < 8 && windows->GetOrphanWindow(popup); ++press) {
        client.Back();
        client.Run(0.5f);
    }
    client.Run(1);
    Shot("mail-collected");

    // A letter that brings nothing, as a Cup's end sends a place that won no reward: the inbox with both, and the
    // letter's own screen, which answers with got it.
    client.Back();
    WaitForScreen<MailInbox>(client);
    const Ptr<MailTemplateConfig> result =
        ConfigId<MailTemplateConfig>(ConfigUtils::IdOf("mail_templates/TournamentNoReward")).Load();
    const int32_t me = AppContainerHolder::Container()->Get<IServerManager>()->Uid().Id;
    // Sent on the server to the client's own account while the inbox is open, so the list has to
    // take in the letter without being opened again.
    client.Server().Change(me, [&](Turn& turn) { Post::Send(turn, Post::System, me, *result, true); });
    // The letter is known by its English title, so this test needs the client to run in English.
    client.WaitUntil([] { return Hands::Sees("Your Cup result"); });
    client.Run(1);
    Shot("mail-inbox-result");
    // Tapped by title and not by place, since the inbox now holds two letters.
    client.Tap("Your Cup result");
    WaitForScreen<MailInboxInfoView>(client);
    Shot("mail-no-reward");
}

// The same screens in the sample's second language, whose words must fit as the English do.
TEST(Shots, SocialInRussian) {
    ClientDriver client;
    // Set before the boot, so that the client starts in this language.
    client.Options.Settings["Device.Language"] = "Russian";
    client.Boot();
    client.Run(2);
    CloseOpenWindows(client);
    client.Tap("Safe/Header/Settings");
    WaitForScreen<SettingsMain>(client);
    Shot("ru-settings");
    OpenSettingsPage<SettingsCommon>(client, "General");
    Shot("ru-settings-general");
    BackToSettings(client);
    OpenSettingsPage<SettingsNotification>(client, "Notifications");
    Shot("ru-settings-notifications");
    BackToSettings(client);
    OpenSettingsPage<SettingsAccount>(client, "Account");
    Shot("ru-settings-account");
    BackToSettings(client);
    client.Tap("Safe/List/Viewport/Content/PromoCode");
    WaitForComponent<PromoCodePopup>(client);
    Shot("ru-settings-promo");
    // First the popup goes, then Back leaves the settings for the lobby, where the mail button is.
    CloseOpenWindows(client);
    client.Back();
    client.Run(1.5f);
    client.Tap("Safe/Middle/Side/Mail");
    WaitForScreen<MailInbox>(client);
    // The letter is found by its component, so the tap needs no translated title.
    client.Tap(Ref<SceneObject>(&World::Current().FindComponents<MailInboxItem>().front()->Node()));
    WaitForScreen<MailInboxInfoView>(client);
    Shot("ru-mail-welcome");
    // Two steps back, from the letter to the inbox and from there to the lobby, whose side buttons
    // lead to the profile.
    client.Back();
    WaitForScreen<MailInbox>(client);
    client.Back();
    client.Run(1.5f);
    client.Tap("Safe/Middle/Side/Profile");
    WaitForScreen<Profile>(client);
    Shot("ru-profile");
    client.Tap("Safe/Tabs/Statistic");
    // A tab changes the page within the same screen, so there is no new screen to wait for, only
    // time to give.
    client.Run(1);
    Shot("ru-profile-records");
}

} // namespace
} // namespace corvane
