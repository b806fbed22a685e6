#pragma once

#include "base/callback.h"
#include "game/ground/connection/data/player_info.h"
#include "game/ground/services/social_network.h"
#include "game/ground/windows/window_behaviour.h"

namespace corvane {

class Image;
class Label;

// After a sign-in found the account tied to another profile, or to none: the player keeps the profile of this device
// or takes the account's. The two stand side by side: avatar, name, missions and premium.
class SaveWindow final : public WindowBehaviour {
public:
    class Data final : public WindowData {
    public:
        Data(SocialNetwork network, PlayerInfo remote, PlayerInfo local, corvane::Callback<void(bool)> callback)
            : RemotePlayerInfo(std::move(remote)),
              LocalPlayerInfo(std::move(local)),
              Callback(std::move(callback)),
              Network(network) {}

        PlayerInfo RemotePlayerInfo;            // The signed-in account's profile.
        PlayerInfo LocalPlayerInfo;             // This device's.
        corvane::Callback<void(bool)> Callback; // True keeps this device's profile.
        SocialNetwork Network;
    };

    static const SceneObjectLinkSafe& Prefab();

    // The answer comes once, however the window closes: a close without a choice keeps this device's profile.
    static void Show(SocialNetwork network, const PlayerInfo& local, const PlayerInfo& remote,
                     corvane::Callback<void(bool keepLocal)> callback);

    static void Describe(Fields<SaveWindow>& f);

    void OnSocialClick();
    void OnLocalSaveClicked();
    void OnBackClicked();

protected:
    void BeforeOpen() override;
    void AfterClose() override;

private:
    void Answer(bool keepLocal);
    void ShowProfile(const PlayerInfo& player, const Ref<Image>& avatar, const Ref<Label>& nick,
                     const Ref<Label>& stages, const Ref<Label>& status) const;

    Ref<Image> FacebookAvatar;
    Ref<Image> LocalAvatar;
    Ref<Label> FacebookNick;
    Ref<Label> LocalNick;
    Ref<Label> FacebookStages;
    Ref<Label> LocalStages;
    Ref<Label> FacebookStatus;
    Ref<Label> LocalStatus;
    std::string VIPStatusformat; // One variable: the premium level.
    std::string MissionFormat;   // One value: the progress.
    Ref<SceneObject> AppleBtn;
    Ref<SceneObject> FacebookBtn;
    Ref<SceneObject> GooglePlayButton;
    Ref<SceneObject> GameCenterButton;
    Ref<SceneObject> HaldenButton;

    Ptr<Data> _data;
};

} // namespace corvane
