/*
 * Shows the sign-in buttons and passes their clicks on as signals, with no decision of its own.
 * The presenter calls the setters when the popup opens, and a click travels back through an action
 * to the signal that the presenter listens to.
 */
#pragma once

#include "game/ground/windows/popup_content_view.h"
#include "game/presentation/screens/social/accounts_save_warning_presenter.h"

namespace corvane {

// The content of the account-save popup: a sign-in button for each kind of account, shown as the presenter decides.
class AccountsSaveWarningView final : public PopupContentView<IAccountsSaveWarningView> {
public:
    static void Describe(Fields<AccountsSaveWarningView>& f);

    // The setters share SetState, so a change to how a button is hidden has to be made in one
    // place.
    void SetAppleState(bool show) override { SetState(_signInWithApple, show); }
    void SetFacebookState(bool show) override { SetState(_signInWithFacebook, show); }
    void SetGooglePlayState(bool show) override { SetState(_signInWithGooglePlay, show); }
    void SetGameCenterState(bool show) override { SetState(_signInWithGameCenter, show); }
    void SetHaldenState(bool show) override { SetState(_signInWithHalden, show); }

    // Each action just raises its signal, so a click while no presenter is subscribed starts no
    // sign-in.
    void ActionSignInWithApple() { SignInWithAppleEvent(); }
    void ActionSignInWithFacebook() { SignInWithFacebookEvent(); }
    void ActionSignInWithGooglePlay() { SignInWithGooglePlayEvent(); }
    void ActionSignInWithGameCenter() { SignInWithGameCenterEvent(); }
    void ActionSignInWithHalden() { SignInWithHaldenEvent(); }

private:
    static void SetState(const Ref<SceneObject>& button, bool show);

    // Filled through Describe rather than by a constructor, so the setters must not run before
    // that.
    Ref<SceneObject> _signInWithApple;
    Ref<SceneObject> _signInWithFacebook;
    Ref<SceneObject> _signInWithGooglePlay;
    Ref<SceneObject> _signInWithGameCenter;
    Ref<SceneObject> _signInWithHalden;
};

} // namespace corvane
