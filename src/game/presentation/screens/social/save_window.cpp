/*
 * Asks the player which of two profiles to keep and passes the choice to a callback. Show packs
 * both profiles and the callback into Data and opens the window; BeforeOpen fills the two columns
 * and shows the button of the network used. The three click handlers go through Answer, which
 * calls back and closes, while AfterClose covers a close without a click. Each of these paths
 * takes the callback out of Data before calling it, and that keeps the answer single.
 */
#include "game/presentation/screens/social/save_window.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/ui_prefab_config.h"

namespace corvane {

void SaveWindow::Describe(Fields<SaveWindow>& f) {
    f.Base<WindowBehaviour>();
    f("FacebookAvatar", &SaveWindow::FacebookAvatar);
    f("LocalAvatar", &SaveWindow::LocalAvatar);
    f("FacebookNick", &SaveWindow::FacebookNick);
    f("LocalNick", &SaveWindow::LocalNick);
    f("FacebookStages", &SaveWindow::FacebookStages);
    f("LocalStages", &SaveWindow::LocalStages);
    f("FacebookStatus", &SaveWindow::FacebookStatus);
    f("LocalStatus", &SaveWindow::LocalStatus);
    f("VIPStatusformat", &SaveWindow::VIPStatusformat);
    f("MissionFormat", &SaveWindow::MissionFormat);
    // BeforeOpen switches these five buttons without a null check, while ShowProfile tests each
    // label and avatar it is given.
    f("AppleBtn", &SaveWindow::AppleBtn).Required();
    f("FacebookBtn", &SaveWindow::FacebookBtn).Required();
    f("GooglePlayButton", &SaveWindow::GooglePlayButton).Required();
    f("GameCenterButton", &SaveWindow::GameCenterButton).Required();
    f("HaldenButton", &SaveWindow::HaldenButton).Required();
    f.Method("OnSocialClick", &SaveWindow::OnSocialClick);
    f.Method("OnLocalSaveClicked", &SaveWindow::OnLocalSaveClicked);
    f.Method("OnBackClicked", &SaveWindow::OnBackClicked);
}

// Being const at namespace scope, this has internal linkage, so other files of the namespace can
// use the same name for theirs.
const Registered<SaveWindow> registered;

const SceneObjectLinkSafe& SaveWindow::Prefab() {
    return UIPrefabConfig::Instance()->SaveWindow;
}

void SaveWindow::Show(SocialNetwork network, const PlayerInfo& local, const PlayerInfo& remote,
                      corvane::Callback<void(bool)> callback) {
    // Data takes the remote profile first and the local one second, the reverse of Show. Both have
    // the same type, so a swap would compile and put each profile on the wrong side.
    const Ptr<Data> data = Make<Data>(network, remote, local, std::move(callback));
    const Ref<IWindowManager> windows = AppController::Window();
    if (windows && windows->OpenWindow(Prefab().Id(), data, false, false))
        return;
    // Whoever asked must not wait for ever: nothing was chosen, so the profile of this device stays.
    Log::Error("[SaveWindow] The window could not be opened");
    if (const corvane::Callback<void(bool)> answer = std::exchange(data->Callback, {}))
        answer(true);
}

void SaveWindow::BeforeOpen() {
    WindowBehaviour::BeforeOpen();
    _data = GetData<Data>();
    if (!_data)
        return;
    const std::pair<Ref<SceneObject>, SocialNetwork> buttons[] = {
        {AppleBtn, SocialNetwork::Apple},
        {FacebookBtn, SocialNetwork::Facebook},
        {GooglePlayButton, SocialNetwork::GoogleGames},
        {GameCenterButton, SocialNetwork::GameCenter},
        {HaldenButton, SocialNetwork::Halden},
    };
    // At most one button stays visible; a network outside the table hides all five.
    for (const auto& [button, network] : buttons)
        button->SetActive(network == _data->Network);
    // The Facebook fields hold the signed-in account's profile whichever network it came from.
    ShowProfile(_data->RemotePlayerInfo, FacebookAvatar, FacebookNick, FacebookStages, FacebookStatus);
    ShowProfile(_data->LocalPlayerInfo, LocalAvatar, LocalNick, LocalStages, LocalStatus);
}

void SaveWindow::ShowProfile(const PlayerInfo& player, const Ref<Image>& avatar, const Ref<Label>& nick,
                             const Ref<Label>& stages, const Ref<Label>& status) const {
    if (nick)
        nick->SetText(player.Nickname.value_or(std::string()));
    if (stages)
        stages->SetText(Localized(MissionFormat, std::to_string(player.Progress)));
    // Level 0 hides the status; level 3 shows it with 3 put into the format.
    if (status) {
        status->Node().SetActive(player.VipLevel > 0);
        if (player.VipLevel > 0)
            status->SetText(LocalizedWithVariables(VIPStatusformat, player.VipLevel));
    }
    if (avatar) {
        // Without an icon the avatar keeps the sprite it already had.
        if (const Ptr<Sprite> icon = player.Avatar.Icon().Config())
            avatar->SetSprite(icon);
    }
}

void SaveWindow::OnSocialClick() {
    Answer(false);
}

void SaveWindow::OnLocalSaveClicked() {
    Answer(true);
}

void SaveWindow::OnBackClicked() {
    Answer(true);
}

void SaveWindow::Answer(bool keepLocal) {
    if (_data) {
        // The callback is moved to a local and the one in Data emptied before the call, so
        // AfterClose finds nothing left to call. Otherwise a choice of the account, false, would
        // be followed by a true.
        if (const corvane::Callback<void(bool)> callback = std::exchange(_data->Callback, {}))
            callback(keepLocal);
    }
    ActionClose();
}

// The back key and a close from outside answer as the back button does; a button's answer has been given already.
void SaveWindow::AfterClose() {
    if (_data) {
        if (const corvane::Callback<void(bool)> callback = std::exchange(_data->Callback, {}))
            callback(true);
    }
    WindowBehaviour::AfterClose();
}

} // namespace corvane
