/*
 * Describes the popup's button references and click actions under fixed names and switches the
 * buttons on or off. The actions and setters themselves are inline in the header.
 */
#include "game/presentation/screens/social/accounts_save_warning_view.h"

#include "base/fields/fields.h"
#include "engine/scene/scene_object.h"

namespace corvane {

// The strings are independent of the C++ names, so renaming a member leaves the described name as
// it was. A new kind of account needs both a button entry and a method entry here.
void AccountsSaveWarningView::Describe(Fields<AccountsSaveWarningView>& f) {
    f.Base<PopupContentView<IAccountsSaveWarningView>>();
    f("SignInWithApple", &AccountsSaveWarningView::_signInWithApple).Required();
    f("SignInWithFacebook", &AccountsSaveWarningView::_signInWithFacebook).Required();
    f("SignInWithGooglePlay", &AccountsSaveWarningView::_signInWithGooglePlay).Required();
    f("SignInWithGameCenter", &AccountsSaveWarningView::_signInWithGameCenter).Required();
    f("SignInWithHalden", &AccountsSaveWarningView::_signInWithHalden).Required();
    f.Method("ActionSignInWithApple", &AccountsSaveWarningView::ActionSignInWithApple);
    f.Method("ActionSignInWithFacebook", &AccountsSaveWarningView::ActionSignInWithFacebook);
    f.Method("ActionSignInWithGooglePlay", &AccountsSaveWarningView::ActionSignInWithGooglePlay);
    f.Method("ActionSignInWithGameCenter", &AccountsSaveWarningView::ActionSignInWithGameCenter);
    f.Method("ActionSignInWithHalden", &AccountsSaveWarningView::ActionSignInWithHalden);
}

const Registered<AccountsSaveWarningView> registered;

// The button is used without a null test, which relies on the references described as Required
// above.
void AccountsSaveWarningView::SetState(const Ref<SceneObject>& button, bool show) {
    button->SetActive(show);
}

} // namespace corvane
