#pragma once

#include "base/callback.h"
#include "game/ground/content/configs/config_link.h"
#include "game/ground/windows/battleship_menu_type.h"

namespace corvane {

class TagConfig;

// What the lobby's screens ask of the lobby: the part of the carrier that it shows, the camera point of its scene,
// and the items around the carrier. The lobby manager answers; while no lobby is up the scene's menu and camera point
// are only kept here.
namespace LobbyMenu {

BattleshipMenuType MenuType();
void SetMenuType(BattleshipMenuType type);
void SetSceneMenu(BattleshipMenuType type, ConfigId<TagConfig> cameraPointTag);
// The scene's menu and camera point as last set; for the lobby's own tests.
BattleshipMenuType SceneMenuType();
ConfigId<TagConfig> SceneCameraPoint();
void SetEnvironmentItemsActive(bool active);
// The carrier's own way while the lobby shows it; otherwise the request alone, with the carrier's taps held until the
// answer.
void CollectTechPoints(Callback<void(bool)> callback);

} // namespace LobbyMenu

} // namespace corvane
