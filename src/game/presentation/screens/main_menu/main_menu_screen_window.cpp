/*
 * Puts the sign-in menu on the loading canvas and passes the player's choice to the caller's
 * callback. Show either answers from the launch setting or instantiates the prefab, and it fills
 * in the callback and the error flag only after that. OnStart, which reads the error flag, has to
 * run after Show has set it. Every button action ends in Callback, which answers and destroys the
 * menu, while CloseAll removes menus without answering.
 */
#include "game/presentation/screens/main_menu/main_menu_screen_window.h"

#include "base/fields/enum_info.h"
#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/assets/asset_library.h"
#include "engine/canvas/canvas_element.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/world.h"
#include "engine/tweens/tweens.h"
#include "game/ground/app/constants.h"
#include "game/ground/foundation/dispatcher/main_thread.h"
#include "game/ground/foundation/launch_settings.h"
#include "game/ground/services/sdk/nuvra_authentication.h"
#include "game/presentation/scenes/loading_canvas.h"

namespace corvane {
namespace {

constexpr float FadeSeconds = 0.5f;
constexpr float HoldSeconds = 2;

// A prefab may leave any of the buttons out; a null one is skipped.
void Shown(const Ref<SceneObject>& button, bool shown) {
    if (button)
        button->SetActive(shown);
}

} // namespace

void MainMenuScreenWindow::Describe(Fields<MainMenuScreenWindow>& f) {
    f("WarningGroup", &MainMenuScreenWindow::WarningGroup);
    f("WarningCanvasGroup", &MainMenuScreenWindow::WarningCanvasGroup);
    f("PlayButton", &MainMenuScreenWindow::PlayButton);
    f("FacebookButton", &MainMenuScreenWindow::FacebookButton);
    f("GoogleGamesButton", &MainMenuScreenWindow::GoogleGamesButton);
    f("GameCenterButton", &MainMenuScreenWindow::GameCenterButton);
    f("AppleButton", &MainMenuScreenWindow::AppleButton);
    f.Method("ActionPlay", &MainMenuScreenWindow::ActionPlay);
    f.Method("ActionLoginFacebook", &MainMenuScreenWindow::ActionLoginFacebook);
    f.Method("ActionLoginGoogleGames", &MainMenuScreenWindow::ActionLoginGoogleGames);
    f.Method("ActionLoginGameCenter", &MainMenuScreenWindow::ActionLoginGameCenter);
    f.Method("ActionLoginApple", &MainMenuScreenWindow::ActionLoginApple);
    // Unlike the other sign-in actions, this one has no button field beside it, so nothing here
    // shows or hides its button.
    f.Method("ActionLoginHalden", &MainMenuScreenWindow::ActionLoginHalden);
}

const Registered<MainMenuScreenWindow> registered;

void MainMenuScreenWindow::Show(bool error, bool fbEnable, corvane::Callback<void(SocialNetwork)> callback) {
    if (const std::optional<std::string> named = LaunchSettings::Find("Debug.StartMenuChoice"); named && !error) {
        const std::optional<SocialNetwork> parsed = ParseEnum<SocialNetwork>(*named);
        if (!parsed)
            Log::Warning("[MainMenuScreenWindow] There is no network '{0}'", *named);
        // A name that doesn't parse gives the same answer as the play button.
        const SocialNetwork network = parsed.value_or(SocialNetwork::Unknown);
        MainThread::Post({callback.GetOwner(), [callback, network] { callback(network); }});
        return;
    }
    Log::Info("[MainMenuScreenWindow] Shown, after a failed sign-in: {0}", error);
    // Static, and set before Instantiate, because OnEnable reads it and may run before there is an
    // instance to hand the value to.
    _fbEnable = fbEnable;
    const Ref<LoadingCanvas>& loading = LoadingCanvas::Instance();
    const Ref<SceneObject> parent = loading ? Ref<SceneObject>(&loading->Node()) : nullptr;
    const Ref<SceneObject> object = Instantiate(AssetLibrary::Current().LoadResource<SceneObject>(Prefab), parent);
    const Ref<MainMenuScreenWindow> window = object->GetComponent<MainMenuScreenWindow>();
    window->_callback = std::move(callback);
    window->_error = error;
}

void MainMenuScreenWindow::OnCreate() {
    // The notice starts hidden whatever state the prefab was saved in; OnStart shows it again only
    // after an error.
    if (WarningGroup)
        WarningGroup->SetActive(false);
    if (WarningCanvasGroup)
        WarningCanvasGroup->Alpha = 0;
}

void MainMenuScreenWindow::OnEnable() {
    Shown(FacebookButton, _fbEnable);
}

void MainMenuScreenWindow::OnStart() {
    Shown(PlayButton, true);
    Shown(FacebookButton, _fbEnable);
    Shown(GoogleGamesButton, Constants::Platform == "Android");
    Shown(GameCenterButton, Constants::Platform == "iPhone");
    Shown(AppleButton, NuvraAuthenticationSignInWithApple.IsFeatureAvailable());
    if (!_error || !WarningGroup)
        return;
    // The notice of the failed sign-in fades in, stays a while and fades out; it stays in place, unseen.
    if (WarningCanvasGroup)
        WarningCanvasGroup->Alpha = 0;
    WarningGroup->SetActive(true);
    // With no canvas group to fade, the notice stays visible until the menu goes.
    if (!WarningCanvasGroup)
        return;
    // Fade in, hold and fade out take 0.5 + 2 + 0.5 = 3 seconds.
    _seq = Tweens::Sequence(this);
    _seq->Append(Tweens::Field(WarningCanvasGroup, &CanvasGroup::Alpha, 1.0f, FadeSeconds));
    _seq->AppendInterval(HoldSeconds);
    _seq->Append(Tweens::Field(WarningCanvasGroup, &CanvasGroup::Alpha, 0.0f, FadeSeconds));
    // Drops the finished sequence, so that a later Kill is given null instead.
    _seq->OnComplete({this, [this] { _seq = nullptr; }});
}

void MainMenuScreenWindow::CloseAll() {
    for (const Ref<MainMenuScreenWindow>& menu : World::Current().FindComponents<MainMenuScreenWindow>()) {
        // Cleared first, so that nothing set off by the destruction can still send an answer.
        menu->_callback = {};
        Tweens::Kill(menu->_seq);
        menu->Node().DestroyNow();
    }
}

void MainMenuScreenWindow::Callback(SocialNetwork socialNetwork) {
    // The field is emptied before the call, so a second press, or a call back into this menu,
    // finds no callback and answers nothing.
    if (const corvane::Callback<void(SocialNetwork)> callback = std::exchange(_callback, {}))
        callback(socialNetwork);
    Tweens::Kill(_seq);
    Node().Destroy();
}

} // namespace corvane
