#pragma once

#include "base/callback.h"
#include "engine/scene/component.h"
#include "game/ground/services/social_network.h"

namespace corvane {

class CanvasGroup;
class TweenSequence;

// The menu of a first launch, before the game connects: play at once, or sign in to an account first. It is a
// built-in resource on the loading screen's canvas, outside the window manager, answers once and destroys itself.
//
// The launch setting "Debug.StartMenuChoice" answers for it in the next frame without drawing it, with the network
// that it names or Play for "Unknown"; after a failed sign-in the menu is drawn.
class MainMenuScreenWindow final : public Component {
public:
    static constexpr std::string_view Prefab = "Prefabs/MainMenuScreen";

    // `error` says that the last sign-in failed; the Facebook choice is offered only when asked for.
    static void Show(bool error, bool fbEnable, Callback<void(SocialNetwork)> callback);

    // Every menu that is up, unanswered.
    static void CloseAll();

    static void Describe(Fields<MainMenuScreenWindow>& f);

    Ref<SceneObject> WarningGroup;
    Ref<corvane::CanvasGroup> WarningCanvasGroup;
    Ref<SceneObject> PlayButton;
    Ref<SceneObject> FacebookButton;
    Ref<SceneObject> GoogleGamesButton;
    Ref<SceneObject> GameCenterButton;
    Ref<SceneObject> AppleButton;

    void ActionPlay() { Callback(SocialNetwork::Unknown); }
    void ActionLoginFacebook() { Callback(SocialNetwork::Facebook); }
    void ActionLoginGoogleGames() { Callback(SocialNetwork::GoogleGames); }
    void ActionLoginGameCenter() { Callback(SocialNetwork::GameCenter); }
    void ActionLoginApple() { Callback(SocialNetwork::Apple); }
    void ActionLoginHalden() { Callback(SocialNetwork::Halden); }

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

private:
    void Callback(SocialNetwork socialNetwork);

    corvane::Callback<void(SocialNetwork)> _callback;
    bool _error = false;
    Ref<TweenSequence> _seq;
    static inline bool _fbEnable = false;
};

} // namespace corvane
