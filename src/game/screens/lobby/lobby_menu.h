#pragma once

#include "base/callback.h"
#include "base/object.h"
#include "game/content/configs/config_link.h"
#include "game/mechanics/battleship_menu_type.h"

namespace corvane {

class TagConfig;

// What the lobby's screens ask of the lobby: the part of the carrier that it shows, the camera point of its scene,
// and the items around the carrier. The lobby manager answers once it has bound itself; before that, and while no
// lobby is up, the menu type and the camera point are only kept here.
class ILobbyMenu {
public:
    virtual ~ILobbyMenu() = default;

    virtual BattleshipMenuType MenuType() const = 0;
    virtual void SetMenuType(BattleshipMenuType type) = 0;
    // What the lobby scene turns to when it is shown next.
    virtual void SetSceneMenu(BattleshipMenuType type, ConfigId<TagConfig> cameraPointTag) = 0;
    virtual void SetEnvironmentItemsActive(bool active) = 0;
    // Holds the carrier's taps while the platforms' tech points are collected, and calls back with the answer.
    virtual void CollectTechPoints(Callback<void(bool)> callback) = 0;
};

namespace LobbyMenu {

// The menu answers for as long as the owner lives.
void Bind(const Object& owner, ILobbyMenu& menu);

BattleshipMenuType MenuType();
void SetMenuType(BattleshipMenuType type);
void SetSceneMenu(BattleshipMenuType type, ConfigId<TagConfig> cameraPointTag);
// The scene's menu and camera point as last set; for the lobby's own tests.
BattleshipMenuType SceneMenuType();
ConfigId<TagConfig> SceneCameraPoint();
void SetEnvironmentItemsActive(bool active);
// The carrier's own way when the lobby has bound itself; otherwise the request alone, with the carrier's taps held
// until the answer.
void CollectTechPoints(Callback<void(bool)> callback);

} // namespace LobbyMenu

} // namespace corvane
