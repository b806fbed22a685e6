#pragma once

#include "game/ground/services/social_network.h"
#include "game/ground/windows/presenter_config.h"

namespace corvane {

class ISocialManager;
class IViewManager;

// The popup that urges the player to keep the progress safe with an account: one sign-in button for each kind.
class IAccountsSaveWarningView : public IWindowView {
public:
    Signal<> SignInWithAppleEvent;
    Signal<> SignInWithFacebookEvent;
    Signal<> SignInWithGooglePlayEvent;
    Signal<> SignInWithGameCenterEvent;
    Signal<> SignInWithHaldenEvent;

    virtual void SetAppleState(bool show) = 0;
    virtual void SetFacebookState(bool show) = 0;
    virtual void SetGooglePlayState(bool show) = 0;
    virtual void SetGameCenterState(bool show) = 0;
    virtual void SetHaldenState(bool show) = 0;
};

struct AccountsSaveWarningPresenterParameters : Object, IPresenterParameters {};

// Offers the sign-ins that this device supports. A successful one closes the popup; a failed one leaves it open with a
// warning. An answer that comes after the popup has gone, or before the game has started, is dropped.
class AccountsSaveWarningPresenter final : public Object, public IWindowPresenter<IAccountsSaveWarningView> {
public:
    explicit AccountsSaveWarningPresenter(Ref<ISocialManager> socialManager);

    void OnOpen(IAccountsSaveWarningView& view) override;
    void OnClose(IAccountsSaveWarningView& view) override;

    void SignIn(SocialNetwork network);

    void OnSignInWithApple() { SignIn(SocialNetwork::Apple); }
    void OnSignInWithFacebook() { SignIn(SocialNetwork::Facebook); }
    void OnSignInWithGooglePlay() { SignIn(SocialNetwork::GoogleGames); }
    void OnSignInWithGameCenter() { SignIn(SocialNetwork::GameCenter); }
    void OnSignInWithHalden() { SignIn(SocialNetwork::Halden); }

private:
    void OnSignedIn(bool success);
    bool IsSupported(SocialNetwork network) const;

    Ref<ISocialManager> _socialManager;
    Ref<IAccountsSaveWarningView> _view;
};

class AccountsSaveWarningPresenterFactory final : public Object,
                                                  public IPresenterFactory<AccountsSaveWarningPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<AccountsSaveWarningPresenterParameters>&) override {
        return prefab.Valid();
    }
    // As a popup, never queued.
    bool Open(PrefabId prefab, const Ptr<AccountsSaveWarningPresenterParameters>& parameters,
              bool pushCurrentToStack) override;

private:
    Ref<ISocialManager> _socialManager;
    Ref<IViewManager> _viewManager;
};

// Its Prefab is the content of the popup.
class AccountsSaveWarningPresenterConfig final
    : public PresenterConfig<AccountsSaveWarningPresenterParameters, AccountsSaveWarningPresenterFactory> {
public:
    static void Describe(Fields<AccountsSaveWarningPresenterConfig>& f);

protected:
    Ptr<AccountsSaveWarningPresenterParameters> Parameters() const override {
        return Make<AccountsSaveWarningPresenterParameters>();
    }
};

} // namespace corvane
