#pragma once

#include "game/ground/windows/screen_behaviour.h"

#include <string>

namespace corvane {

class ButtonController;
class Label;

// The main settings screen, which the lobby header's settings button opens: the ways to the general, account,
// notification and about screens, the promo code, help, and the player's uid to copy.
class SettingsMain final : public ScreenBehaviour {
public:
    static void Describe(Fields<SettingsMain>& f);

    void OpenCommon();
    void OpenAccount();
    void OpenNotification();
    void OpenAbout();
    void OpenHelp();
    // Plays the intro film again; back in the lobby, this screen opens once more.
    void ActionVideo();
    void ActionPromoCode();
    void ActionPlayerCopy();
    void UpdateAction();
    void ActionOpenGameCenter();
    void FacebookUrlAction();

protected:
    void BeforeOpen() override;

private:
    static std::string PlayerUid();

    Ref<SceneObject> _facebookUpdateBlock;
    Ref<SceneObject> _facebookButton;
    Ref<SceneObject> _promoCodeButton;
    Ref<Label> _playerIdLabel;
    std::string _copyToClipboard;
};

} // namespace corvane
