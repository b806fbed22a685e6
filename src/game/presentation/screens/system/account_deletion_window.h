#pragma once

#include "base/signal.h"
#include "base/token.h"
#include "game/presentation/screens/system/system_window_view.h"

namespace corvane {

class IAccountDeletionManager;
class Label;

class IAccountDeletionProcessView : public ISystemView {
public:
    Signal<> StartNewGameEvent;
    Signal<> RestoreAccountEvent;
    virtual void SetTimerMessageState(bool isExpired) = 0;
    virtual void SetTime(std::string_view time) = 0;
    virtual void SetRestoreButtonState(bool value) = 0;
};

// While the account can still be restored, counts down to the end of that time and offers to restore it; after that
// counts down the 30 days until the deletion is complete. A new game on a fresh account is offered throughout.
class AccountDeletionProcessPresenter final : public Object, public ISystemPresenter<IAccountDeletionProcessView> {
public:
    static constexpr double DeletionDays = 30;

    explicit AccountDeletionProcessPresenter(IAccountDeletionManager& accountDeletionManager);

    void OnOpen(IAccountDeletionProcessView& view) override;
    void OnClose(IAccountDeletionProcessView& view) override;
    void UpdateTimer();
    void OnRestoreAccount();
    void OnStartNewGame();

private:
    Ref<IAccountDeletionManager> _accountDeletionManager;
    Ref<IAccountDeletionProcessView> _view;
    Token _timerToken;
    DateTime _expireTime;   // UTC.
    bool _extended = false; // The 30 days are added once.
};

class AccountDeletionProcessWindow final : public SystemWindowView<IAccountDeletionProcessView> {
public:
    static void Show(IAccountDeletionManager& deletion);

    static void Describe(Fields<AccountDeletionProcessWindow>& f);

    IAccountDeletionProcessView& View() override { return *this; }
    void ActionClose() override { SystemWindowView::ActionClose(); }

    void SetTimerMessageState(bool isExpired) override;
    void SetTime(std::string_view time) override;
    void SetRestoreButtonState(bool value) override;

    void OnNewGameClick() { StartNewGameEvent(); }
    void OnRestoreAccountClick() { RestoreAccountEvent(); }

private:
    Ref<Label> _timerMessage;
    Ref<SceneObject> _restoreButton;
    std::string _restoreAvailableKey;
    std::string _accountDeletionKey;
    std::string _currentTimeMessage;
};

} // namespace corvane
