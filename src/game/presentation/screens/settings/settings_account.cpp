/*
 * Runs the account screen and the windows it opens for signing out, starting a new game and
 * deleting the account. UpdateAccounts asks the social manager about the networks, and
 * LoggedInCallback puts the answers into the views. A login turns the login buttons off until its
 * callback, while a sign-out is handed to LogoutWindow, which reports the network back after it
 * has closed. Answers can arrive late, so the screen's callbacks check _closed before they touch a
 * view.
 */
#include "game/presentation/screens/settings/settings_account.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/canvas/controls/toggle.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/app/storage/settings.h"
#include "game/ground/connection/account/account_deletion_manager.h"
#include "game/ground/connection/session/user_id_manager.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/services/i_social_manager.h"
#include "game/ground/services/nuvra_didomi_controller.h"
#include "game/ground/services/nuvra_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/social/social_utils.h"
#include "game/presentation/kit/widgets/buttons/button_controller.h"
#include "game/presentation/screens/system/load_window.h"
#include "game/presentation/screens/system/popup_yes_no.h"
#include "game/presentation/screens/system/warning_window.h"

namespace corvane {

void SettingsAccountSocialView::Describe(Fields<SettingsAccountSocialView>& f) {
    f("LoginButton", &SettingsAccountSocialView::_loginButton);
    f("LogoutButton", &SettingsAccountSocialView::_logoutButton);
    f("LoginText", &SettingsAccountSocialView::_loginText);
    f("LogInString", &SettingsAccountSocialView::_logInString);
    f("LogOutString", &SettingsAccountSocialView::_logOutString);
}

void SettingsAccount::SocialView::Describe(Fields<SocialView>& f) {
    f("Network", &SocialView::Network);
    f("View", &SocialView::View);
}

void SettingsAccount::Describe(Fields<SettingsAccount>& f) {
    f.Base<ScreenBehaviour>();
    f("SocialViews", &SettingsAccount::_views);
    f("SocialLoginErrorText", &SettingsAccount::_socialLoginErrorText);
    f("AppleLogoutDesc", &SettingsAccount::_appleLogoutDesc);
    f("AdsPreferencesBlock", &SettingsAccount::_adsPreferencesBlock);
    f("CcpaBlock", &SettingsAccount::_ccpaBlock);
    f("CcpaSlider", &SettingsAccount::_ccpaSlider);
    f.Method("ActionFacebookLogin", &SettingsAccount::ActionFacebookLogin);
    f.Method("ActionGoogleGamesLogin", &SettingsAccount::ActionGoogleGamesLogin);
    f.Method("ActionHaldenLogin", &SettingsAccount::ActionHaldenLogin);
    f.Method("ActionGameCenterLogin", &SettingsAccount::ActionGameCenterLogin);
    f.Method("ActionAppleLogin", &SettingsAccount::ActionAppleLogin);
    f.Method("ActionFacebookLogout", &SettingsAccount::ActionFacebookLogout);
    f.Method("ActionGoogleGamesLogout", &SettingsAccount::ActionGoogleGamesLogout);
    f.Method("ActionHaldenLogout", &SettingsAccount::ActionHaldenLogout);
    f.Method("ActionGameCenterLogout", &SettingsAccount::ActionGameCenterLogout);
    f.Method("ActionAppleLogout", &SettingsAccount::ActionAppleLogout);
    f.Method("ActionNewGame", &SettingsAccount::ActionNewGame);
    f.Method("ActionAccountDeletion", &SettingsAccount::ActionAccountDeletion);
    f.Method("OnCcpaToggled", &SettingsAccount::OnCcpaToggled);
    f.Method("AdsPreferencesClick", &SettingsAccount::AdsPreferencesClick);
    f.Method("OnBackClicked", &SettingsAccount::OnBackClicked);
}

void LogoutWindow::Describe(Fields<LogoutWindow>& f) {
    f.Base<WindowBehaviour>();
    f.Method("OnBackButtonClick", &LogoutWindow::OnBackButtonClick);
    f.Method("OnLogoutClick", &LogoutWindow::OnLogoutClick);
    f.Method("OnDeactivateClick", &LogoutWindow::OnDeactivateClick);
}

void NewGameWindow::Describe(Fields<NewGameWindow>& f) {
    f.Base<PopupContent>();
    f("NoAccountDescription", &NewGameWindow::NoAccountDescription);
    f("PopupHeader", &NewGameWindow::_popupHeader);
    f.Method("ActionNewGameClick", &NewGameWindow::ActionNewGameClick);
    f.Method("OnBackClick", &NewGameWindow::OnBackClick);
}

void AccountDeletionWindow::Describe(Fields<AccountDeletionWindow>& f) {
    f.Base<PopupContent>();
    f("PopupHeader", &AccountDeletionWindow::_popupHeader);
    f.Method("OnHelpClick", &AccountDeletionWindow::OnHelpClick);
    f.Method("OnDeleteClick", &AccountDeletionWindow::OnDeleteClick);
}

const Registered<SettingsAccountSocialView> registeredSettingsAccountSocialView;
const Registered<SettingsAccount> registeredSettingsAccount;
const Registered<LogoutWindow> registeredLogoutWindow;
const Registered<NewGameWindow> registeredNewGameWindow;
const Registered<AccountDeletionWindow> registeredAccountDeletionWindow;

namespace {

constexpr float LoadingLifetime = 999999; // Seconds: the restart ends it.

// The order in which the screen asks after the networks.
constexpr SocialNetwork CheckedNetworks[] = {SocialNetwork::Facebook, SocialNetwork::GoogleGames,
                                             SocialNetwork::GameCenter, SocialNetwork::Apple, SocialNetwork::Halden};

// The window that opens is the shared popup; the content's id and data travel inside Popup::Data.
// The data may be null for contents that read none, such as the new game window.
void OpenAccountPopup(const SceneObjectLinkSafe& content, Ptr<PopupContentData> data) {
    AppController::Window()->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(content.Id(), std::move(data)), false,
                                        false);
}

} // namespace

// A network's view.

void SettingsAccountSocialView::SetLoggedIn(bool signedIn) {
    if (_loginButton)
        _loginButton->Node().SetActive(!signedIn);
    if (_logoutButton)
        _logoutButton->Node().SetActive(signedIn);
    // The text names the action on offer, not the state: a signed-in network shows _logOutString.
    if (_loginText)
        _loginText->SetText(Localized(signedIn ? _logOutString : _logInString));
}

// Independent of SetLoggedIn, which picks the button that is shown; this one sets whether the
// login button works.
void SettingsAccountSocialView::SetLoginEnabled(bool enabled) {
    if (_loginButton)
        _loginButton->SetEnabled(enabled);
}

void SettingsAccountSocialView::SetLogoutEnabled(bool enabled) {
    if (_logoutButton)
        _logoutButton->SetEnabled(enabled);
}

// The screen.

const SceneObjectLinkSafe& SettingsAccount::Prefab() {
    return UIPrefabConfig::Instance()->SettingsAccount;
}

// The first entry for the network wins. Null comes back for a network without an entry and for an
// entry whose view is empty.
Ref<SettingsAccountSocialView> SettingsAccount::ViewOf(SocialNetwork network) const {
    for (const SocialView& view : _views)
        if (view.Network == network)
            return view.View;
    return nullptr;
}

void SettingsAccount::BeforeOpen() {
    ScreenBehaviour::BeforeOpen();
    // Has to be cleared before UpdateAccounts below: while it is set, that method leaves the views
    // alone and LoggedInCallback drops the answers.
    _closed = false;
    NuvraManager& nuvra = NuvraManager::Instance();
    if (_ccpaBlock)
        _ccpaBlock->SetActive(nuvra.ShouldShowCcpaButton());
    if (_ccpaSlider)
        _ccpaSlider->SetOnSilently(nuvra.IsCcpaEnabled());
    if (_adsPreferencesBlock)
        _adsPreferencesBlock->SetActive(NuvraDidomiController::Instance().IsConsentRequired());
    if (const Ref<ISocialManager> social = AppController::Social()) {
        // Removing first keeps a single subscription even if the screen opens again without
        // AfterClose in between; two would run the refresh twice for one logout.
        social->NetworkLogoutEvent.RemoveAll(this);
        social->NetworkLogoutEvent.Add(this, &SettingsAccount::OnNetworkLogout);
    }
    UpdateAccounts(SocialNetwork::Unkown);
}

void SettingsAccount::AfterClose() {
    _closed = true;
    if (const Ref<ISocialManager> social = AppController::Social())
        social->NetworkLogoutEvent.RemoveAll(this);
    ScreenBehaviour::AfterClose();
}

// The subscription lasts until AfterClose, so a logout can still reach UpdateAccounts after this.
// With _closed set it leaves the views alone, and LoggedInCallback ignores the answers.
void SettingsAccount::OnDisable() {
    ScreenBehaviour::OnDisable();
    _closed = true;
}

void SettingsAccount::EnableButtons() {
    for (const SocialView& view : _views)
        if (view.View) {
            view.View->SetLoginEnabled(true);
            view.View->SetLogoutEnabled(true);
        }
}

// After a logout, forced is the network just left, and it matters for GoogleGames alone:
// OnNetworkLogout(GoogleGames) marks that one signed out directly and asks about the other four,
// while a Facebook logout asks about all five.
void SettingsAccount::UpdateAccounts(SocialNetwork forced) {
    const Ref<ISocialManager> social = AppController::Social();
    if (!_closed) {
        EnableButtons();
        // Comes before the return below, so that a missing social manager hides the views rather
        // than leaving them as they were.
        for (const SocialView& view : _views)
            if (view.View)
                view.View->Node().SetActive(social && social->IsSupported(view.Network));
    }
    if (!Runner::Initialized() || !social)
        return;
    for (const SocialNetwork network : CheckedNetworks) {
        if (network == SocialNetwork::GoogleGames && forced == SocialNetwork::GoogleGames) {
            LoggedInCallback(network, false);
            continue;
        }
        // network is captured by value because the answer can come after the loop has moved on.
        social->IsLoggedIn(network, {this, [this, network](bool signedIn) { LoggedInCallback(network, signedIn); }});
    }
}

void SettingsAccount::LoggedInCallback(SocialNetwork network, bool signedIn) {
    // The answer may come after the screen has closed or when the Runner is no longer initialized;
    // it is then dropped.
    if (!Runner::Initialized() || _closed)
        return;
    Log::Warning("[SettingsAccount] Login status {0} is {1}", network, signedIn);
    if (const Ref<SettingsAccountSocialView> view = ViewOf(network))
        view->SetLoggedIn(signedIn);
}

// The login buttons of all networks go off together, so a second login can't start from them
// during the first. OnLoginCallback turns them on again; if the screen closes first, its next
// BeforeOpen does so through UpdateAccounts.
void SettingsAccount::Login(SocialNetwork network) {
    for (const SocialView& view : _views)
        if (view.View)
            view.View->SetLoginEnabled(false);
    SocialUtils::LoginAndLink(network, {this, &SettingsAccount::OnLoginCallback});
}

void SettingsAccount::OnLoginCallback(bool linked) {
    if (!Runner::Initialized() || _closed)
        return;
    for (const SocialView& view : _views)
        if (view.View)
            view.View->SetLoginEnabled(true);
    // Success asks about the networks afresh instead of setting one view from the flag; a failure
    // leaves the shown states and warns.
    if (linked)
        UpdateAccounts(SocialNetwork::Unkown);
    else
        WarningWindow::Show(LocalizedOrKey(_socialLoginErrorText), true);
}

void SettingsAccount::Logout(SocialNetwork network) {
    for (const SocialView& view : _views)
        if (view.View)
            view.View->SetLogoutEnabled(false);
    auto data = Make<LogoutWindow::Data>();
    data->Network = network;
    // The window calls this after it has closed with a sign-out. NetworkLogoutEvent leads to the
    // same method, so one logout may be reported twice; the refresh then simply runs again.
    data->Callback = {this, &SettingsAccount::OnNetworkLogout};
    AppController::Window()->OpenWindow(UIPrefabConfig::Instance()->LogoutWindow.Id(), data, false, false);
    // Back and a refused unlink post no result, and the window's shade takes every tap while it is up, so the buttons
    // are enabled again at once.
    for (const SocialView& view : _views)
        if (view.View)
            view.View->SetLogoutEnabled(true);
}

// No sign-out happens here: the popup just shows _appleLogoutDesc, and the network's state stays
// as it is.
void SettingsAccount::ActionAppleLogout() {
    auto question = Make<PopupYesNo::Data>();
    question->LocalizationData = _appleLogoutDesc;
    question->InfoMode = true;
    OpenAccountPopup(PopupYesNo::Prefab(), question);
}

void SettingsAccount::ActionNewGame() {
    OpenAccountPopup(UIPrefabConfig::Instance()->NewGameWindow, nullptr);
}

void SettingsAccount::ActionAccountDeletion() {
    OpenAccountPopup(UIPrefabConfig::Instance()->AccountDeletionWindow, nullptr);
}

void SettingsAccount::OnCcpaToggled(bool on) {
    NuvraManager::Instance().EnabledCcpa(on);
}

void SettingsAccount::AdsPreferencesClick() {
    NuvraDidomiController::Instance().ShowPreferences();
}

void SettingsAccount::OnBackClicked() {
    AppController::Window()->OpenScreen(UIPrefabConfig::Instance()->SettingsMain.Id(), nullptr, false, false);
}

void SettingsAccount::OnNetworkLogout(SocialNetwork network) {
    Log::Warning("[SettingsAccount] Logout from {0}", network);
    UpdateAccounts(network);
}

// The sign-out window.

void LogoutWindow::BeforeOpen() {
    WindowBehaviour::BeforeOpen();
    // Nothing else here lowers _busy, not even a refused unlink, so without this reset a window
    // opened again would ignore both sign-out buttons.
    _logout = false;
    _busy = false;
}

void LogoutWindow::OnBackButtonClick() {
    _logout = false;
    ActionClose();
}

void LogoutWindow::OnLogoutClick() {
    const Ptr<Data> data = GetData<Data>();
    const Ref<ISocialManager> social = AppController::Social();
    if (!data || !social || _busy)
        return;
    _busy = true;
    // The window stays up until the manager answers. _logout is raised before ActionClose since
    // AfterClose reads it to decide whether to post.
    social->Logout(data->Network, {this, [this] {
                                       _logout = true;
                                       ActionClose();
                                   }});
}

void LogoutWindow::OnDeactivateClick() {
    const Ptr<Data> data = GetData<Data>();
    const Ref<ISocialManager> social = AppController::Social();
    if (!data || !social || _busy)
        return;
    // Without an id there is nothing to unlink, so the window closes as after a sign-out and the
    // callback makes the screen ask for the states again.
    const std::optional<std::string> id = social->TryGetSocialId(data->Network);
    if (!id) {
        Log::Info("Can't logout and unlink network {0}: No profile", data->Network);
        _logout = true;
        return ActionClose();
    }
    _busy = true;
    // A refused unlink of a network that still opens the account leaves it signed in, so nothing is posted.
    SocialUtils::UnlinkAndLogout(data->Network, *id, {this, [this](bool untied) {
                                                          _logout = untied;
                                                          ActionClose();
                                                      }});
}

// The result is posted from here, once the window has closed, so both sign-out buttons and back
// share one way out, with _logout telling them apart.
void LogoutWindow::AfterClose() {
    WindowBehaviour::AfterClose();
    if (!_logout)
        return;
    // Lowered before the callback, so that closing again can't post the same result twice.
    _logout = false;
    const Ptr<Data> data = GetData<Data>();
    if (!data)
        return;
    Log::Warning("[LogoutWindow] Data {0} has callback {1}", data->Network, static_cast<bool>(data->Callback));
    if (data->Callback)
        data->Callback(data->Network);
}

// A new game.

void NewGameWindow::BeforeOpen() {
    if (SetPopupHeader)
        SetPopupHeader(_popupHeader);
    if (NoAccountDescription)
        NoAccountDescription->SetActive(!Settings::Instance()->GetIsLoggedInAnySocialNetwork());
}

// The order matters: the load window goes up, the networks are signed out, and restart runs when
// that is done. It removes the user id and clears the storages before restarting the app, so that
// the new run doesn't begin from them.
void NewGameWindow::ActionNewGameClick() {
    LoadWindow::Show({}, LoadingLifetime, {});
    const Ref<ISocialManager> social = AppController::Social();
    // Captures nothing and is handed over with no owner, so it doesn't depend on this window when
    // the answer comes.
    const auto restart = [] {
        Runner::SetIsFirstTimeLaunch(true);
        if (const Ref<IUserIdManager> ids = AppContainerHolder::GetOptional<IUserIdManager>())
            ids->DeleteUserId();
        Runner::ClearStorages();
        Runner::RestartApp(Localized(LocalizationKeysConfig::RestartApp));
    };
    if (!social)
        return restart();
    social->LogoutFromAllExcept(SocialNetwork::Unknown, Action(Owner::None(), restart));
}

// The account's deletion.

void AccountDeletionWindow::BeforeOpen() {
    if (SetPopupHeader)
        SetPopupHeader(_popupHeader);
    _deleteClick = false;
}

// Leaves the window open, so the player can still delete the account after asking for help.
void AccountDeletionWindow::OnHelpClick() {
    if (const Ref<IAccountDeletionManager> deletion = AppController::AccountDeletionManager())
        deletion->OpenSupport();
}

void AccountDeletionWindow::OnDeleteClick() {
    if (_deleteClick)
        return;
    // Raised before the request, so a second tap while the window closes doesn't send another.
    _deleteClick = true;
    if (const Ref<IAccountDeletionManager> deletion = AppController::AccountDeletionManager())
        deletion->SendAccountDeletionRequest();
    ActionClose();
}

} // namespace corvane
