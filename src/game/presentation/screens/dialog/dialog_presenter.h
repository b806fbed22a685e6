#pragma once

#include "game/ground/windows/battleship_menu_type.h"
#include "game/ground/windows/presenter_config.h"
#include "game/presentation/screens/dialog/dialog_message.h"

namespace corvane {

class IAddonManager;
class IViewManager;
class TagConfig;
class TutorialConfig;

// What the dialog window shows; the presenter decides what comes next.
class IDialogView : public IWindowView {
public:
    // A tap that asks for the next line.
    Signal<> NextMessageEvent;

    virtual void SetMessage(const DialogMessage& message) = 0;
    // To the dialog's music, or back to what played before it.
    virtual void ChangeMusic(bool previous) = 0;
    virtual void PlayOpenAnimation() = 0;
    // Fades out and then closes the window.
    virtual void PlayCloseAnimation() = 0;
};

struct DialogPresenterParameters : Object, IPresenterParameters {
    std::optional<std::vector<DialogMessage>> Messages;
    std::optional<std::vector<Ptr<DialogMessagesOverride>>> MessagesOverrides;
    ConfigId<TutorialConfig> OpenTutorial;                  // Marked done when the dialog opens.
    ConfigId<TutorialConfig> CloseTutorial;                 // And this one when it closes.
    BattleshipMenuType MenuType = BattleshipMenuType::None; // Where the lobby goes afterwards, or
    ConfigId<TagConfig> CameraPointTag;                     // the camera point that it goes to.
};

// A short conversation over the lobby: line after line, each finished or passed by a tap, and then it fades out. The
// screen stays awake while it is open, and the tutorials that it names are marked at its start and its end.
class DialogPresenter final : public Object, public IWindowPresenter<IDialogView> {
public:
    DialogPresenter(Ptr<DialogPresenterParameters> parameters, std::vector<DialogMessage> dialogMessages);

    void OnOpen(IDialogView& view) override;
    void OnClose(IDialogView& view) override;

    // The next line, or the end after the last.
    void SetNextMessage();
    void TryOpenLobbyMenu();

private:
    static void CompleteTutorial(ConfigId<TutorialConfig> tutorial);

    Ptr<DialogPresenterParameters> _parameters;
    std::vector<DialogMessage> _dialogMessages;
    Ref<IDialogView> _view;
    size_t _index = 0;
};

class DialogPresenterFactory final : public Object, public IPresenterFactory<DialogPresenterParameters> {
public:
    void Declare(Dependencies& needs) override;

    bool CanOpen(PrefabId prefab, const Ptr<DialogPresenterParameters>&) override { return prefab.Valid(); }
    // `pushCurrentToStack` queues the dialog behind the windows that are open.
    bool Open(PrefabId prefab, const Ptr<DialogPresenterParameters>& parameters, bool pushCurrentToStack) override;
    // Readies one window and every portrait, so that tapping through loads nothing.
    void Preload(PrefabId prefab, const Ptr<DialogPresenterParameters>& parameters) override;

    // The base lines, or those of the first override whose add-on is loaded.
    std::vector<DialogMessage> DialogMessages(const DialogPresenterParameters& parameters) const;

private:
    Ref<IViewManager> _viewManager;
    Ref<IWindowManager> _windowManager;
    Ref<IAddonManager> _addonManager;
};

class DialogPresenterConfig final : public PresenterConfig<DialogPresenterParameters, DialogPresenterFactory> {
public:
    std::optional<std::vector<DialogMessage>> Messages;
    std::optional<std::vector<Ptr<DialogMessagesOverride>>> MessagesOverrides;
    TutorialConfigLink OpenTutorial;
    TutorialConfigLink CloseTutorial;
    BattleshipMenuType MenuType = BattleshipMenuType::None;
    TagConfigLink CameraPointTag;

    static void Describe(Fields<DialogPresenterConfig>& f);

protected:
    Ptr<DialogPresenterParameters> Parameters() const override;
};

} // namespace corvane
