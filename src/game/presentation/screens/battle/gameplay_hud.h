#pragma once

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/loop/application_listeners.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/model/battle/controller/gameplay_behaviour.h"

namespace corvane {

class IUserInfo;

// The battle's base screen. It places the heads-up display with the controls on the side that the player chose;
// the choice is read once, so a later change moves nothing in a running battle.
class GameplayHUDSelector final : public ScreenBehaviour {
public:
    static void Describe(Fields<GameplayHUDSelector>& f);

    const Ref<SceneObject>& Hud() const { return _hud; }

    void OnCreate() override;

private:
    SceneObjectLink _leftPrefab;
    SceneObjectLink _rightPrefab;
    Ref<SceneObject> _hud;
};

// The frame of the heads-up display: the pause (or exit) button, the enemy player's panel, and a pause when a
// single-player battle goes to the background.
class GameplayHUD final : public GameplayBehaviour, public IPauseListener {
public:
    Ptr<Sprite> ExitSprite;
    Ptr<Sprite> PauseSprite;
    Ref<SceneObject> PauseButton;
    Ref<Image> PauseButtonIcon;

    static void Describe(Fields<GameplayHUD>& f);

    void OnPauseClick();
    void OnPause(bool status) override;

    void OnEnable() override;
    void OnDisable() override;
    // The enemy player's panel, shown for an enemy and hidden without one.
    void ShowEnemy(IUserInfo* enemy);

private:
    Ref<SceneObject> _playerInfo;
    Ref<Label> _playerInfoName;
};

} // namespace corvane
