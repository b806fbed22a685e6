/*
 * Shows what the main settings screen can offer under the current server status and social
 * support, and sends its buttons on to other screens, popups and services. BeforeOpen decides at
 * each opening which blocks are visible, from managers that may be absent. The section buttons go
 * through OpenSection, which checks the link before opening it. Playing the film leaves the lobby,
 * so the way back to this screen is kept in a static subscription and not in the screen.
 */
#include "game/presentation/screens/settings/settings_main.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/connection/session/server_status.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/device/platform_tools.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/services/i_social_manager.h"
#include "game/ground/services/nuvra_manager.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/popup.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/presentation/scenes/lobby_scene.h"
#include "game/presentation/scenes/video_scene.h"
#include "game/presentation/screens/settings/promo_code_popup.h"
#include "game/presentation/screens/system/update_window.h"
#include "game/presentation/screens/system/warning_window.h"

namespace corvane {

void SettingsMain::Describe(Fields<SettingsMain>& f) {
    f.Base<ScreenBehaviour>();
    f("FacebookUpdateBlock", &SettingsMain::_facebookUpdateBlock);
    f("FacebookButton", &SettingsMain::_facebookButton);
    f("PromoCodeButton", &SettingsMain::_promoCodeButton);
    f("PlayerIdLabel", &SettingsMain::_playerIdLabel);
    f("CopyToClipboard", &SettingsMain::_copyToClipboard);
    f.Method("OpenCommon", &SettingsMain::OpenCommon);
    f.Method("OpenAccount", &SettingsMain::OpenAccount);
    f.Method("OpenNotification", &SettingsMain::OpenNotification);
    f.Method("OpenAbout", &SettingsMain::OpenAbout);
    f.Method("OpenHelp", &SettingsMain::OpenHelp);
    f.Method("ActionVideo", &SettingsMain::ActionVideo);
    f.Method("ActionPromoCode", &SettingsMain::ActionPromoCode);
    f.Method("ActionPlayerCopy", &SettingsMain::ActionPlayerCopy);
    f.Method("UpdateAction", &SettingsMain::UpdateAction);
    f.Method("ActionOpenGameCenter", &SettingsMain::ActionOpenGameCenter);
    f.Method("FacebookUrlAction", &SettingsMain::FacebookUrlAction);
    // Inherited: this class registers the base's closing and defines none of its own.
    f.Method("ActionClose", &SettingsMain::ActionClose);
}

const Registered<SettingsMain> registeredSettingsMain;

namespace {

const UIPrefabConfig& Prefabs() {
    return *UIPrefabConfig::Instance();
}

// A section of the settings, with new window data; a section that the content lacks is named in an error.
void OpenSection(const SceneObjectLinkSafe& link, bool pushCurrentToStack, std::string_view what) {
    // With an invalid link the player stays on this screen, and `what` goes into the log text.
    if (!link.Id().Valid())
        return Log::Error("[SettingsMain] The content has no {0} to open", what);
    AppController::Window()->OpenScreen(link.Id(), Make<corvane::WindowData>(), false, pushCurrentToStack);
}

} // namespace

// Gives "0" when there is no player manager. The label and the clipboard both take their text from
// here, so they agree in that case too.
std::string SettingsMain::PlayerUid() {
    const Ref<IPlayerManager> player = AppController::Player();
    return std::to_string(player ? player->Uid().Id : 0);
}

void SettingsMain::BeforeOpen() {
    ScreenBehaviour::BeforeOpen();
    const Ref<IServerStatusProvider> provider = AppController::ServerStatus();
    const Ref<ISocialManager> social = AppController::Social();
    // With Facebook supported, one of the two blocks shows: the update block if a new version is
    // available, the plain button if not. Without Facebook both are hidden. A missing server
    // status counts as no new version.
    const bool newVersion = provider && provider->Status().IsNewVersionAvailable();
    const bool facebook = social && social->IsSupported(SocialNetwork::Facebook);
    if (_facebookUpdateBlock)
        _facebookUpdateBlock->SetActive(facebook && newVersion);
    if (_facebookButton)
        _facebookButton->SetActive(facebook && !newVersion);
    // Hidden just while the status says ForApproval; without a provider the button stays visible.
    if (_promoCodeButton)
        _promoCodeButton->SetActive(!(provider && provider->Status().ForApproval));
    if (_playerIdLabel)
        _playerIdLabel->SetText(PlayerUid());
}

void SettingsMain::OpenCommon() {
    // This screen is not pushed, since the back button of the general settings opens the main
    // settings itself. The sections below do push it; the notification settings, for one, go back
    // by closing themselves while the stack holds a screen.
    OpenSection(Prefabs().SettingsCommon, false, "the general settings");
}

void SettingsMain::OpenAccount() {
    OpenSection(Prefabs().SettingsAccount, true, "the account settings");
}

void SettingsMain::OpenNotification() {
    OpenSection(Prefabs().SettingsNotification, true, "the notification settings");
}

void SettingsMain::OpenAbout() {
    OpenSection(Prefabs().SettingsAbout, true, "the about screen");
}

void SettingsMain::OpenHelp() {
    NuvraManager::Instance().OpenDefaultSupport({});
}

void SettingsMain::ActionVideo() {
    const Ref<ISceneManager> scenes = AppController::Scene();
    if (!scenes)
        return;
    // The screen goes with the lobby, so the wait for the film's end is held apart from it.
    static Token introWait;
    // Playing the film again replaces an earlier wait, so two waits cannot open the screen twice.
    // The subscription is made before LoadVideoScene, so a scene that becomes ready during that
    // call is not missed.
    introWait.Dispose();
    introWait = scenes->SceneReadyEvent.Subscribe(scenes, [](SceneController& ready) {
        // The film's own scene leaves the wait running. The next scene of another type ends it,
        // and the settings open only if that scene is the lobby. A detour to a different scene
        // therefore leaves no wait behind that would open this screen much later.
        if (dynamic_cast<VideoScene*>(&ready))
            return;
        introWait.Dispose();
        if (dynamic_cast<LobbyScene*>(&ready))
            AppController::Window()->OpenScreen(Prefabs().SettingsMain.Id(), nullptr, false, true);
    });
    scenes->LoadVideoScene();
}

void SettingsMain::ActionPromoCode() {
    AppController::Window()->OpenWindow(Popup::Prefab().Id(),
                                        Make<Popup::Data>(PromoCodePopup::Prefab().Id(), Make<PromoCodePopup::Data>()),
                                        false, false);
}

void SettingsMain::ActionPlayerCopy() {
    PlatformTools::CopyToClipboard(PlayerUid());
    WarningWindow::Show(LocalizedOrKey(_copyToClipboard), true);
}

void SettingsMain::UpdateAction() {
    const Ref<IServerStatusProvider> provider = AppController::ServerStatus();
    const bool force = provider && provider->Status().IsForceNewVersion();
    // Without a server status the update counts as optional, as does a new version that is not
    // forced. The empty callback means that the window's answer changes nothing here.
    UpdateWindow::Show(force ? AppUpdateStatus::NeedUpdate : AppUpdateStatus::CanUpdate, true, {this, [](bool) {}});
}

void SettingsMain::ActionOpenGameCenter() {
    NuvraManager::Instance().ShowGameCenter();
}

void SettingsMain::FacebookUrlAction() {
    PlatformTools::OpenFacebookUrl(MechanicConfig::Instance()->Maintenance.FbUrl());
}

} // namespace corvane
