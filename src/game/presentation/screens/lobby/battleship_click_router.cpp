/*
 * Turns a menu type or a direct call into an opened screen, window or popup. Many targets come
 * from links in UIPrefabConfig, and a link found empty is logged instead of opened. Ordinary
 * screens go through OpenScreen, where CanOpen may refuse and IsRootScreen sets the stacking flag.
 * The play window, the story map, the quests and the shop open through their presenter configs
 * instead, so nothing here asks CanOpen for them. The code keeps no state between calls: the
 * current screen, the input switches, the tutorial and the stage locks are read from their
 * managers each time.
 */
#include "game/presentation/screens/lobby/battleship_click_router.h"

#include "base/log.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/engine_utils/input/i_input_manager.h"
#include "game/ground/tutorial/i_tutorial_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/screen_behaviour.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/carrier/battle_log_manager.h"
#include "game/model/carrier/carrier_manager.h"
#include "game/model/economy/items/mates/mate_utility.h"
#include "game/model/economy/offers/shops_window_parameters.h"
#include "game/model/mechanics/game_events/i_game_event_manager.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/modes/i_mode_manager.h"
#include "game/model/modes/mode_point_data.h"
#include "game/presentation/screens/friends/friends_window.h"
#include "game/presentation/screens/lobby/lobby_menu.h"
#include "game/presentation/screens/lobby/play_window.h"
#include "game/presentation/screens/lobby/play_window_presenter.h"
#include "game/presentation/screens/mail/mail_inbox.h"
#include "game/presentation/screens/map/story_map_presenter.h"
#include "game/presentation/screens/platform_editor/platform_editor_window.h"
#include "game/presentation/screens/system/warning_window.h"
#include "game/presentation/screens/unlock_platform/unlock_platform_offer.h"

namespace corvane {
namespace {

// The instance is dereferenced without a check, so the config has to exist before the router opens
// anything from it.
const UIPrefabConfig& Prefabs() {
    return *UIPrefabConfig::Instance();
}

// A link that the content leaves empty opens nothing, and says which.
bool OpenLinked(const SceneObjectLinkSafe& link, std::string_view what) {
    // Only the empty link is logged. A false from OpenScreen, for instance because the screen is
    // current already, passes silently.
    if (!link.Id().Valid()) {
        Log::Error("[BattleshipClickRouter] The content has no {0} to open", what);
        return false;
    }
    return BattleshipClickRouter::OpenScreen(link.Id(), nullptr);
}

// Callers overwrite just the menu type or the camera tag, and the callback, so the other
// parameters stay as the presenter config supplies them.
Ptr<PlayWindowPresenterParameters> BaseMenuParameters() {
    return PresenterConfigExtensions::GetParameters<PlayWindowPresenterParameters>(Prefabs().PlayWindowPresenter);
}

void OpenPlayWindow(const Ptr<PlayWindowPresenterParameters>& parameters) {
    const PrefabId prefab = PlayWindow::Prefab();
    // IsRootScreen is true for the play window in every state, so the last argument is false here.
    PresenterConfigExtensions::Open(Prefabs().PlayWindowPresenter, parameters,
                                    !BattleshipClickRouter::IsRootScreen(prefab));
    // Clearing follows the open call, so the screens stacked earlier do not stay beneath the play
    // window.
    AppController::Window()->ClearScreenStack();
}

} // namespace

// A type without a case, None among them, does nothing. Stage names count from one but platform
// indices from zero, so Stage3 becomes CheckPlatformOpen(2).
void BattleshipClickRouter::OpenByType(BattleshipMenuType type) {
    switch (type) {
    case BattleshipMenuType::Hangar: return ShipUtility::OpenInspection(false);
    case BattleshipMenuType::LeftBrobot: return MateUtility::OpenInspection(false, false);
    case BattleshipMenuType::RightBrobot: return MateUtility::OpenInspection(true, false);
    case BattleshipMenuType::Defence: return OpenBaseMenu(BattleshipMenuType::None);
    case BattleshipMenuType::Shop: return OpenShopWindow();
    case BattleshipMenuType::Laboratory: return OpenLaboratoryWindow();
    case BattleshipMenuType::CommandPlace: return OpenStoryMap();
    case BattleshipMenuType::Info: return OpenInfoWindow();
    case BattleshipMenuType::Core: return OpenCoreWindow();
    case BattleshipMenuType::Friends: return OpenFriendsWindow();
    case BattleshipMenuType::Mail: return OpenMail();
    case BattleshipMenuType::Events: return AppController::GameEvent()->OpenScreen();
    case BattleshipMenuType::Quests: return OpenQuestsWindow();
    case BattleshipMenuType::Stage1: return CheckPlatformOpen(0);
    case BattleshipMenuType::Stage2: return CheckPlatformOpen(1);
    case BattleshipMenuType::Stage3: return CheckPlatformOpen(2);
    case BattleshipMenuType::Logs: return OpenLogWindow();
    case BattleshipMenuType::GeneratorLeft:
    case BattleshipMenuType::GeneratorRight:
    case BattleshipMenuType::GeneratorMiddle: return OpenGeneratorInfoPopup();
    default: return;
    }
}

void BattleshipClickRouter::OpenInfoWindow() {
    OpenLinked(Prefabs().Profile, "the profile screen");
}

void BattleshipClickRouter::OpenQuestsWindow() {
    // A false result is taken to mean a missing presenter, whatever made Open return it.
    if (!PresenterConfigExtensions::Open(Prefabs().QuestsPresenter, true))
        Log::Error("[BattleshipClickRouter] The content has no quests presenter to open");
}

// The map's configured parameters with the chapter, the point of the story that the number names, the markers and
// whether to focus the default point. A number that the story does not have selects nothing.
void BattleshipClickRouter::OpenStoryMap(std::optional<int32_t> chapter, std::optional<int32_t> point, bool showMarker,
                                         bool forceDefault) {
    // Stays null when no number is given, and also when the mode manager or the story mode is
    // absent; the map then opens without a selected point.
    Ptr<ModePointData> data;
    if (point) {
        const Ref<IModeManager> modes = AppController::Mode();
        const Ref<IModeData> story = modes ? modes->Mode(MechanicConfig::Instance()->StoryModeConfig.Id()) : nullptr;
        data = story ? story->GetPointData(*point) : nullptr;
    }
    OpenStoryMapOn(chapter, std::move(data), showMarker, forceDefault);
}

void BattleshipClickRouter::OpenStoryMapOn(std::optional<int32_t> chapter, Ptr<ModePointData> point, bool showMarker,
                                           bool forceDefault) {
    const Ptr<StoryMapPresenterParameters> parameters =
        PresenterConfigExtensions::GetParameters<StoryMapPresenterParameters>(Prefabs().StoryMapPresenter);
    // All four fields are written on every call, so no configured value of theirs survives. A
    // plain OpenStoryMap() gives an empty chapter, a null point and two false flags.
    parameters->Chapter = chapter;
    parameters->Point = std::move(point);
    parameters->ShowMarkers = showMarker;
    parameters->ForceDefault = forceDefault;
    // During the prologue the map is a root screen and Open gets false; at other times it gets
    // true.
    const bool root = IsRootScreen(Prefabs().StoryMapPrefab.Id());
    if (!PresenterConfigExtensions::Open(Prefabs().StoryMapPresenter, parameters, !root))
        Log::Error("[BattleshipClickRouter] The content has no story map presenter to open");
}

void BattleshipClickRouter::OpenBaseMenu(BattleshipMenuType menu, Action callback) {
    const Ptr<PlayWindowPresenterParameters> parameters = BaseMenuParameters();
    parameters->MenuType = menu;
    parameters->Callback = std::move(callback);
    OpenPlayWindow(parameters);
    // The requested menu travels in the window's parameters, while the lobby's own menu is reset
    // to None. OpenBaseMenu(Shop), for example, passes Shop to the play window and leaves None in
    // the lobby.
    LobbyMenu::SetMenuType(BattleshipMenuType::None);
}

void BattleshipClickRouter::OpenBaseMenu(ConfigId<TagConfig> cameraPointTag, Action callback) {
    const Ptr<PlayWindowPresenterParameters> parameters = BaseMenuParameters();
    // The menu type is not touched in this overload, so the configured one goes along with the
    // tag.
    parameters->CameraPointTag = cameraPointTag;
    parameters->Callback = std::move(callback);
    OpenPlayWindow(parameters);
    LobbyMenu::SetMenuType(BattleshipMenuType::None);
}

void BattleshipClickRouter::OpenBaseMenuForce() {
    OpenPlayWindow(BaseMenuParameters());
}

void BattleshipClickRouter::OpenCoreWindow() {
    OpenLinked(Prefabs().ArsenalWindow, "the core screen");
}

void BattleshipClickRouter::OpenLaboratoryWindow() {
    OpenLinked(Prefabs().Laboratory, "the laboratory screen");
}

void BattleshipClickRouter::OpenLogWindow() {
    OpenLinked(Prefabs().LogWindow, "the battle log window");
}

void BattleshipClickRouter::OpenMail() {
    // The factory is optional in the container; without it the mail ends in the same log line as
    // an unset prefab.
    const Ref<MailInboxPresenterFactory> factory = AppContainerHolder::GetOptional<MailInboxPresenterFactory>();
    if (!Prefabs().MailInbox.Id().Valid() || !factory)
        return Log::Error("[BattleshipClickRouter] The content has no mail inbox to open");
    // Converting to the exact interface pointer lets the compiler deduce TView and choose the
    // template OpenScreen, which opens through the view manager. The presenter is created before
    // CanOpen is asked.
    OpenScreen(Prefabs().MailInbox.Id(), Ptr<IWindowPresenter<IMailInboxView>>(factory->Create(0)));
}

void BattleshipClickRouter::OpenFriendsWindow() {
    if (!Prefabs().FriendsWindow.Id().Valid())
        return Log::Error("[BattleshipClickRouter] The content has no friends screen to open");
    const Ptr<FriendsPresenter> presenter = AppContainerHolder::Container()->Get<FriendsPresenterFactory>()->Create();
    // Here the presenter is wrapped in window data, so the call takes the plain OpenScreen and
    // goes through the window manager.
    OpenScreen(Prefabs().FriendsWindow.Id(),
               Make<WindowViewData<IFriendsView>>(Ptr<IWindowPresenter<IFriendsView>>(presenter)));
}

// The window's own defaults, with the store that its store tab scrolls to.
void BattleshipClickRouter::OpenShopWindow(ConfigId<AbstractStoreConfig> store) {
    const Ptr<AbstractPresenterConfig> config = PresenterConfigExtensions::Load(Prefabs().ShopsWindowPresenter);
    const Ptr<ShopsWindowPresenterParameters> defaults =
        config ? config->GetParameters().As<ShopsWindowPresenterParameters>() : nullptr;
    // The defaults are copied into a fresh object, so the store is not written into the one that
    // GetParameters returned. Store has to be set after the copy, which would otherwise overwrite
    // it. An empty store id replaces a configured one too.
    const Ptr<ShopsWindowPresenterParameters> parameters = Make<ShopsWindowPresenterParameters>();
    if (defaults)
        *parameters = *defaults;
    parameters->Store = store;
    if (!config || !config->Open(parameters, true))
        Log::Error("[BattleshipClickRouter] The content has no shops window to open");
}

void BattleshipClickRouter::OpenGeneratorInfoPopup() {
    if (!Prefabs().GeneratorInfoPopup.Id().Valid())
        return Log::Error("[BattleshipClickRouter] The content has no generator's information popup to open");
    OpenPopup(Prefabs().GeneratorInfoPopup.Id(), nullptr);
}

void BattleshipClickRouter::OpenPVPWindow(Ptr<PVPRadarWindow::Data> data) {
    if (!data)
        data = Make<PVPRadarWindow::Data>(ConfigId<ModeConfig>(MechanicConfig::Instance()->CarrierModeConfig.Id()), 0,
                                          MissionComplexity::Easy);
    OpenScreen(PVPRadarWindow::Prefab().Id(), std::move(data));
}

void BattleshipClickRouter::CheckPlatformOpen(int32_t index) {
    // Without a battle log manager the destruction check is skipped and the platform window is
    // tried. The index only decides whether to restore; RestorePlatforms does not receive it.
    const Ref<BattleLogManager> logs = AppController::BattleLogs();
    if (logs && logs->CheckPlatformDestroy(index))
        return logs->RestorePlatforms();
    OpenPlatformWindow(index);
}

void BattleshipClickRouter::OpenPlatformWindow(int32_t index, std::optional<int32_t> selectPlatform) {
    // The lock is tested first, so a locked stage leads to its offer and selectPlatform is
    // dropped.
    if (AppController::Carrier()->IsLocked(index))
        return OpenPlatformOffer(index);
    if (!Prefabs().PlatformEditorWindow.Id().Valid())
        return Log::Error("[BattleshipClickRouter] The content has no platform editor to open");
    auto data = Make<PlatformEditorWindow::Data>();
    data->PlatformIndex = index;
    if (selectPlatform)
        data->SelectPlatform = PlatformId(*selectPlatform);
    // Over the lobby's own carrier, whose models are in already: the editor opens at once, without its fade.
    const PrefabId editor = Prefabs().PlatformEditorWindow.Id();
    // The window manager is called directly because its third argument must be true here, while
    // OpenScreen passes false. That is why CanOpen and the root test are repeated.
    if (CanOpen(editor))
        AppController::Window()->OpenScreen(editor, std::move(data), true, !IsRootScreen(editor));
}

void BattleshipClickRouter::OpenPlatformOffer(int32_t index) {
    // A stage without a buy config cannot be offered, so the player gets the locked warning
    // instead.
    if (!AppController::Carrier()->GetStageBuyConfig(index))
        return WarningWindow::ShowKey(LocalizationKeysConfig::Instance()->PlatformLockedWarning, true);
    if (!Prefabs().UnlockOfferPopup.Id().Valid())
        return Log::Error("[BattleshipClickRouter] The content has no unlock offer of a carrier stage to open");
    const Ref<CarrierManager> carrier = AppController::Carrier();
    auto data = Make<UnlockPlatformOffer::Data>();
    // Only the default config was checked above; the premium one is handed on as the manager
    // returns it.
    data->PremiumConfig = carrier->GetStagePremiumBuyConfig(index);
    data->DefaultConfig = carrier->GetStageBuyConfig(index);
    data->Index = index;
    AppController::Window()->OpenWindow(Prefabs().UnlockOfferPopup.Id(), std::move(data), false, false);
}

// A refused open returns false before the window manager is reached. The last argument is false
// for a root screen and true for the others.
bool BattleshipClickRouter::OpenScreen(PrefabId prefab, Ptr<WindowData> data) {
    if (!CanOpen(prefab))
        return false;
    return AppController::Window()->OpenScreen(prefab, std::move(data), false, !IsRootScreen(prefab));
}

bool BattleshipClickRouter::OpenPopup(PrefabId prefab, Ptr<PopupContentData> data) {
    if (!CanClick())
        return false;
    // The window opened is the popup shell; the given prefab travels inside its data as the
    // content. Only CanClick guards this path, with no test for the same popup being open.
    return AppController::Window()->OpenWindow(Popup::Prefab().Id(), Make<Popup::Data>(prefab, std::move(data)), false,
                                               true);
}

bool BattleshipClickRouter::CanClick() {
    const Ref<IInputManager> input = AppController::Input();
    // Either switch is enough, so turning off the carrier's taps alone does not block opening
    // while the canvas still takes input.
    return input && (input->CanvasUIEnabled() || input->BattleshipUIEnabled());
}

bool BattleshipClickRouter::CanOpen(PrefabId prefab) {
    const Ref<ScreenBehaviour> current = AppController::Window()->CurrentScreen();
    // This comes before the input test: with both switches off, a screen still opens when none is
    // current, but not over another screen that has data.
    if (!current || !current->WindowData())
        return true;
    if (current->WindowData()->Prefab == prefab)
        return false;
    return CanClick();
}

bool BattleshipClickRouter::IsRootScreen(PrefabId prefab) {
    if (prefab == PlayWindow::Prefab())
        return true;
    const Ref<ITutorialManager> tutorial = AppController::Tutorial();
    // The validity test keeps an invalid prefab from matching a story map link that is unset.
    // Without a tutorial manager the map is an ordinary screen.
    return tutorial && tutorial->IsPrologue() && prefab.Valid() && prefab == Prefabs().StoryMapPrefab.Id();
}

} // namespace corvane
