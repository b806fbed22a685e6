#pragma once

#include "base/callback.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_link.h"
#include "game/ground/windows/battleship_menu_type.h"
#include "game/ground/windows/i_view_manager.h"
#include "game/presentation/screens/coop/pvp_radar_window.h"

#include <optional>

namespace corvane {

class AbstractStoreConfig;
class ModePointData;
class TagConfig;
class WindowData;

// Where a tap on a part of the lobby's carrier leads, and the way that screens, tutorials and quests take to the
// lobby's main places. It decides what opens, whether the current screen goes on the stack, and whether anything may
// open at all: a screen only when it is not current already and taps reach the interface or the carrier.
//
//     BattleshipClickRouter::OpenByType(BattleshipMenuType::Core);
//     BattleshipClickRouter::OpenBaseMenu(BattleshipMenuType::None);
namespace BattleshipClickRouter {

void OpenByType(BattleshipMenuType type);

void OpenInfoWindow();
void OpenQuestsWindow();
void OpenStoryMap(std::optional<int32_t> chapter = {}, std::optional<int32_t> point = {}, bool showMarker = false,
                  bool forceDefault = false);
// The same on a point of any map mode, the special one's included; none selects nothing.
void OpenStoryMapOn(std::optional<int32_t> chapter, Ptr<ModePointData> point, bool showMarker, bool forceDefault);
// The play window on that menu of the lobby, with a callback for when it is open; the stack is left empty.
void OpenBaseMenu(BattleshipMenuType menu = BattleshipMenuType::None, Action callback = {});
void OpenBaseMenu(ConfigId<TagConfig> cameraPointTag, Action callback = {});
// The play window with its configured parameters; the lobby keeps its menu.
void OpenBaseMenuForce();
void OpenCoreWindow();
void OpenLaboratoryWindow();
void OpenLogWindow();
void OpenMail();
void OpenFriendsWindow();
void OpenShopWindow(ConfigId<AbstractStoreConfig> store = {});
void OpenGeneratorInfoPopup();
// The raid radar; without data, at point 0 at Easy of the carrier mode.
void OpenPVPWindow(Ptr<PVPRadarWindow::Data> data = nullptr);
// Restores the platforms when the stage's platform lies destroyed; otherwise opens its editor.
void CheckPlatformOpen(int32_t index);
void OpenPlatformWindow(int32_t index, std::optional<int32_t> selectPlatform = {});
void OpenPlatformOffer(int32_t index);

bool OpenScreen(PrefabId prefab, Ptr<WindowData> data);
template <class TView>
bool OpenScreen(PrefabId prefab, Ptr<IWindowPresenter<TView>> presenter);
bool OpenPopup(PrefabId prefab, Ptr<PopupContentData> data);

// Taps reach the interface or the carrier.
bool CanClick();
// Nothing is current, the current screen has no data, or it is another screen and taps get through.
bool CanOpen(PrefabId prefab);
// The play window always; the story map while the tutorial stands at its prologue.
bool IsRootScreen(PrefabId prefab);

} // namespace BattleshipClickRouter

template <class TView>
bool BattleshipClickRouter::OpenScreen(PrefabId prefab, Ptr<IWindowPresenter<TView>> presenter) {
    if (!CanOpen(prefab))
        return false;
    return AppController::View()->OpenScreen(prefab, std::move(presenter), !IsRootScreen(prefab));
}

} // namespace corvane
