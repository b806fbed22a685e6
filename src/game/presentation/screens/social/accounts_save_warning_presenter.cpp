/*
 * Opens the account-save popup and links the player's progress to the account chosen there. The
 * factory receives its managers by injection, builds a presenter and hands it to the view manager
 * with the prefab. While the popup is open, each sign-in signal of the view goes through SignIn to
 * SocialUtils, and the answer comes back to OnSignedIn. _view is set from OnOpen to OnClose and so
 * also tells whether the popup is still there.
 */
#include "game/presentation/screens/social/accounts_save_warning_presenter.h"

#include "base/fields/fields.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/services/i_social_manager.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/model/social/social_utils.h"
#include "game/presentation/screens/system/warning_window.h"

namespace corvane {

void AccountsSaveWarningPresenterConfig::Describe(Fields<AccountsSaveWarningPresenterConfig>& f) {
    f.With(ConfigTypeId{396});
    DescribePrefab(f);
}

const Registered<AccountsSaveWarningPresenterConfig> registered;

// Open uses _viewManager without a null test, so the injection has to happen before the first
// Open.
void AccountsSaveWarningPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_socialManager, "_socialManager");
    needs.Inject(_viewManager, "_viewManager");
}

// The parameters and the stack flag are ignored. The result is true when the view manager returned
// a popup.
bool AccountsSaveWarningPresenterFactory::Open(PrefabId prefab, const Ptr<AccountsSaveWarningPresenterParameters>&,
                                               bool) {
    const Ptr<IWindowPresenter<IAccountsSaveWarningView>> presenter =
        Make<AccountsSaveWarningPresenter>(_socialManager);
    return _viewManager->OpenPopup(prefab, presenter, false) != nullptr;
}

AccountsSaveWarningPresenter::AccountsSaveWarningPresenter(Ref<ISocialManager> socialManager)
    : _socialManager(std::move(socialManager)) {}

void AccountsSaveWarningPresenter::OnOpen(IAccountsSaveWarningView& view) {
    _view = &view;
    view.SignInWithAppleEvent.Add(this, &AccountsSaveWarningPresenter::OnSignInWithApple);
    view.SignInWithFacebookEvent.Add(this, &AccountsSaveWarningPresenter::OnSignInWithFacebook);
    view.SignInWithGooglePlayEvent.Add(this, &AccountsSaveWarningPresenter::OnSignInWithGooglePlay);
    view.SignInWithGameCenterEvent.Add(this, &AccountsSaveWarningPresenter::OnSignInWithGameCenter);
    view.SignInWithHaldenEvent.Add(this, &AccountsSaveWarningPresenter::OnSignInWithHalden);
    // Each button is set explicitly, shown or hidden, so the result does not depend on how the
    // prefab was saved.
    view.SetAppleState(IsSupported(SocialNetwork::Apple));
    view.SetFacebookState(IsSupported(SocialNetwork::Facebook));
    view.SetGooglePlayState(IsSupported(SocialNetwork::GoogleGames));
    view.SetGameCenterState(IsSupported(SocialNetwork::GameCenter));
    view.SetHaldenState(IsSupported(SocialNetwork::Halden));
}

void AccountsSaveWarningPresenter::OnClose(IAccountsSaveWarningView& view) {
    // Removes by owner, so the handlers need not be named one by one as they are in OnOpen.
    view.SignInWithAppleEvent.RemoveAll(this);
    view.SignInWithFacebookEvent.RemoveAll(this);
    view.SignInWithGooglePlayEvent.RemoveAll(this);
    view.SignInWithGameCenterEvent.RemoveAll(this);
    view.SignInWithHaldenEvent.RemoveAll(this);
    _view = nullptr;
}

// Without a social manager no network counts as supported, and the popup shows none of its sign-in
// buttons.
bool AccountsSaveWarningPresenter::IsSupported(SocialNetwork network) const {
    return _socialManager && _socialManager->IsSupported(network);
}

void AccountsSaveWarningPresenter::SignIn(SocialNetwork network) {
    SocialUtils::LoginAndLink(network, {this, [this](bool success) { OnSignedIn(success); }});
}

void AccountsSaveWarningPresenter::OnSignedIn(bool success) {
    if (!Runner::Initialized() || !_view)
        return;
    // Success closes through the view. On failure the popup stays, so the player can try again or
    // pick another account.
    if (success) {
        _view->ActionClose();
        return;
    }
    WarningWindow::Show(Localized(LocalizationKeysConfig::Instance()->Social.SocialLoginErrorText), true);
}

} // namespace corvane
