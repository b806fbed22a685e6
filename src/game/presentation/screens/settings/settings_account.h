#pragma once

#include "game/ground/services/social_network.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/popup_yes_no_data.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/window_behaviour.h"

#include <string>
#include <vector>

namespace corvane {

class ButtonController;
class Label;
class Toggle;

// The sign-in and sign-out of one social network on the account screen.
class SettingsAccountSocialView final : public Component {
public:
    static void Describe(Fields<SettingsAccountSocialView>& f);

    void SetLoggedIn(bool signedIn);
    void SetLoginEnabled(bool enabled);
    void SetLogoutEnabled(bool enabled);

private:
    Ref<ButtonController> _loginButton;
    Ref<ButtonController> _logoutButton;
    Ref<Label> _loginText;
    std::string _logInString;
    std::string _logOutString;
};

// The account settings: a view for each social network the platform has, the privacy controls, a new game and the
// account's deletion. Answers that come after the screen has closed change nothing.
class SettingsAccount final : public ScreenBehaviour {
public:
    struct SocialView {
        SocialNetwork Network = SocialNetwork::Unknown;
        Ref<SettingsAccountSocialView> View;

        static void Describe(Fields<SocialView>& f);
    };

    static const SceneObjectLinkSafe& Prefab();
    static void Describe(Fields<SettingsAccount>& f);

    void ActionFacebookLogin() { Login(SocialNetwork::Facebook); }
    void ActionGoogleGamesLogin() { Login(SocialNetwork::GoogleGames); }
    void ActionHaldenLogin() { Login(SocialNetwork::Halden); }
    void ActionGameCenterLogin() { Login(SocialNetwork::GameCenter); }
    void ActionAppleLogin() { Login(SocialNetwork::Apple); }
    void ActionFacebookLogout() { Logout(SocialNetwork::Facebook); }
    void ActionGoogleGamesLogout() { Logout(SocialNetwork::GoogleGames); }
    void ActionHaldenLogout() { Logout(SocialNetwork::Halden); }
    void ActionGameCenterLogout() { Logout(SocialNetwork::GameCenter); }
    void ActionAppleLogout();
    void ActionNewGame();
    void ActionAccountDeletion();
    void OnCcpaToggled(bool on);
    void AdsPreferencesClick();
    void OnBackClicked();

    void UpdateAccounts(SocialNetwork forced);
    void LoggedInCallback(SocialNetwork network, bool signedIn);
    void OnLoginCallback(bool linked);
    void OnNetworkLogout(SocialNetwork network);

    Ref<SettingsAccountSocialView> ViewOf(SocialNetwork network) const;

protected:
    void BeforeOpen() override;
    void AfterClose() override;
    void OnDisable() override;

private:
    void Login(SocialNetwork network);
    void Logout(SocialNetwork network);
    void EnableButtons();

    std::vector<SocialView> _views;
    std::string _socialLoginErrorText;
    PopupYesNoLocalizationData _appleLogoutDesc;
    Ref<SceneObject> _adsPreferencesBlock;
    Ref<SceneObject> _ccpaBlock;
    Ref<Toggle> _ccpaSlider;
    bool _closed = true;
};

// Signs out of one network, and on request unlinks it from the account on the server too. A result is posted after
// the window has closed, and only once a sign-out ran.
class LogoutWindow final : public WindowBehaviour {
public:
    class Data final : public corvane::WindowData {
    public:
        SocialNetwork Network = SocialNetwork::Unknown;
        Callback<void(SocialNetwork)> Callback;
    };

    static void Describe(Fields<LogoutWindow>& f);

    void OnBackButtonClick();
    void OnLogoutClick();
    void OnDeactivateClick();

protected:
    void BeforeOpen() override;
    void AfterClose() override;

private:
    bool _logout = false;
    bool _busy = false;
};

// Starts again as a new pilot: signs out of every network, forgets this device's pilot and restarts.
class NewGameWindow final : public PopupContent {
public:
    static void Describe(Fields<NewGameWindow>& f);

    void ActionNewGameClick();
    void OnBackClick() { ActionClose(); }

    void BeforeOpen() override;

private:
    Ref<SceneObject> NoAccountDescription;
    std::string _popupHeader;
};

// Asks support to delete the account, once an opening.
class AccountDeletionWindow final : public PopupContent {
public:
    static void Describe(Fields<AccountDeletionWindow>& f);

    void OnHelpClick();
    void OnDeleteClick();

    void BeforeOpen() override;

private:
    std::string _popupHeader;
    bool _deleteClick = false;
};

} // namespace corvane
