#include "game/presentation/screens/dialog/dialog_presenter.h"

#include "base/fields/fields.h"
#include "engine/graphics/sprite.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/container.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/engine_utils/addons/i_addon_manager.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/foundation/sleep_utils.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/model/mechanics/tutorial/tutorial_config.h"
#include "game/presentation/lobby/lobby_manager.h"
#include "game/presentation/screens/lobby/battleship_click_router.h"
#include "game/presentation/screens/lobby/play_window.h"

namespace corvane {

void DialogMessage::Describe(Fields<DialogMessage>& f) {
    f("Title", &DialogMessage::Title);
    f("Description", &DialogMessage::Description);
    f("Visual", &DialogMessage::Visual);
    f("VisualPrefab", &DialogMessage::VisualPrefab);
    f("Position", &DialogMessage::Position);
    f("IsMirrored", &DialogMessage::IsMirrored);
}

void DialogMessagesOverride::Describe(Fields<DialogMessagesOverride>& f) {
    f("Addon", &DialogMessagesOverride::Addon);
    f("Messages", &DialogMessagesOverride::Messages);
}

void DialogPresenterConfig::Describe(Fields<DialogPresenterConfig>& f) {
    f.With(ConfigTypeId{417});
    f("Messages", &DialogPresenterConfig::Messages);
    f("MessagesOverrides", &DialogPresenterConfig::MessagesOverrides);
    f("OpenTutorial", &DialogPresenterConfig::OpenTutorial);
    f("CloseTutorial", &DialogPresenterConfig::CloseTutorial);
    f("MenuType", &DialogPresenterConfig::MenuType);
    f("CameraPointTag", &DialogPresenterConfig::CameraPointTag);
    DescribePrefab(f);
}

const Registered<DialogMessage, DialogMessagesOverride, DialogPresenterConfig> registered;

Ptr<DialogPresenterParameters> DialogPresenterConfig::Parameters() const {
    const Ptr<DialogPresenterParameters> parameters = Make<DialogPresenterParameters>();
    parameters->Messages = Messages;
    parameters->MessagesOverrides = MessagesOverrides;
    parameters->OpenTutorial = corvane::ConfigId<TutorialConfig>(OpenTutorial.ConfigId());
    parameters->CloseTutorial = corvane::ConfigId<TutorialConfig>(CloseTutorial.ConfigId());
    parameters->MenuType = MenuType;
    parameters->CameraPointTag = corvane::ConfigId<TagConfig>(CameraPointTag.ConfigId());
    return parameters;
}

void DialogPresenterFactory::Declare(Dependencies& needs) {
    needs.Inject(_viewManager, "_viewManager");
    needs.Inject(_windowManager, "_windowManager");
    needs.Inject(_addonManager, "_addonManager");
}

std::vector<DialogMessage> DialogPresenterFactory::DialogMessages(const DialogPresenterParameters& parameters) const {
    const std::vector<DialogMessage> base = parameters.Messages.value_or(std::vector<DialogMessage>());
    if (!parameters.MessagesOverrides || parameters.MessagesOverrides->empty() || !_addonManager)
        return base;
    for (const Ptr<DialogMessagesOverride>& entry : *parameters.MessagesOverrides) {
        if (entry && _addonManager->IsLoaded(ConfigId<AddonConfig>(entry->Addon.ConfigId())))
            return entry->Messages ? *entry->Messages : base;
    }
    return base;
}

bool DialogPresenterFactory::Open(PrefabId prefab, const Ptr<DialogPresenterParameters>& parameters,
                                  bool pushCurrentToStack) {
    const Ptr<IWindowPresenter<IDialogView>> presenter = Make<DialogPresenter>(parameters, DialogMessages(*parameters));
    return _viewManager->OpenWindow(prefab, presenter, pushCurrentToStack);
}

void DialogPresenterFactory::Preload(PrefabId prefab, const Ptr<DialogPresenterParameters>& parameters) {
    const Ref<SceneObject> window = Load(prefab);
    if (!window) {
        Log::Error("Error on preloading in dialogPresenterFactory - prefab can't be loaded");
        return;
    }
    if (const Ref<IPoolManager> pools = AppController::Pool(); pools && pools->UIPool())
        pools->UIPool()->EnsurePrefabPool(window, 1);
    for (const DialogMessage& message : DialogMessages(*parameters)) {
        if (message.Visual)
            message.Visual.Preload();
    }
}

DialogPresenter::DialogPresenter(Ptr<DialogPresenterParameters> parameters, std::vector<DialogMessage> dialogMessages)
    : _parameters(std::move(parameters)), _dialogMessages(std::move(dialogMessages)) {}

void DialogPresenter::OnOpen(IDialogView& view) {
    _view = &view;
    SleepUtils::Lock(this);
    view.NextMessageEvent.Add(this, &DialogPresenter::SetNextMessage);
    CompleteTutorial(_parameters->OpenTutorial);
    SetNextMessage();
    view.PlayOpenAnimation();
    view.ChangeMusic(false);
}

void DialogPresenter::OnClose(IDialogView& view) {
    SleepUtils::Unlock(this);
    view.NextMessageEvent.RemoveAll(this);
    CompleteTutorial(_parameters->CloseTutorial);
    TryOpenLobbyMenu();
    _view = nullptr;
}

void DialogPresenter::SetNextMessage() {
    IDialogView* view = _view.Get();
    if (!view)
        return;
    if (_index < _dialogMessages.size()) {
        view->SetMessage(_dialogMessages[_index]);
    } else {
        view->ChangeMusic(true);
        view->PlayCloseAnimation();
    }
    ++_index;
}

// A tutorial whose start rules pass counts as done; while the tutorial manager is not there, nothing is marked.
void DialogPresenter::CompleteTutorial(ConfigId<TutorialConfig> tutorial) {
    if (!tutorial.Valid())
        return;
    const Ref<ITutorialManager> tutorials = AppController::Tutorial();
    const Ptr<TutorialConfig> config = tutorials ? tutorial.Load() : nullptr;
    if (config && config->RuleData && config->RuleData->CanStart())
        tutorials->SendStatistics(*config);
}

void DialogPresenter::TryOpenLobbyMenu() {
    if (const Ref<ITutorialManager> tutorials = AppController::Tutorial(); tutorials && tutorials->HardStarted())
        return;
    const Ref<IWindowManager> windows = AppController::Window();
    const Ref<ScreenBehaviour> screen = windows ? windows->CurrentScreen() : nullptr;
    if (!screen || !screen->WindowData())
        return;
    if (_parameters->MenuType == BattleshipMenuType::None && !_parameters->CameraPointTag.Valid())
        return;
    // On the base menu the lobby turns to the menu or camera point; elsewhere the base menu opens on it.
    const bool onPlayWindow = screen->WindowData()->Prefab == PlayWindow::Prefab();
    if (!onPlayWindow) {
        if (_parameters->MenuType != BattleshipMenuType::None)
            BattleshipClickRouter::OpenBaseMenu(_parameters->MenuType);
        else
            BattleshipClickRouter::OpenBaseMenu(_parameters->CameraPointTag);
        return;
    }
    if (const Ref<LobbyManager> lobby = AppController::Lobby()) {
        if (_parameters->MenuType != BattleshipMenuType::None)
            lobby->ToLobbyMenu(_parameters->MenuType, false);
        else
            lobby->ToLobbyMenu(_parameters->CameraPointTag, false);
    }
}

} // namespace corvane
