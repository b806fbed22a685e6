#pragma once

#include "game/ground/connection/events/social_events.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_link.h"
#include "game/ground/windows/battleship_menu_type.h"
#include "game/presentation/scenes/scene_controller.h"

namespace corvane {

class AnimationPlayer;
class CanvasGroup;
class CoopData;
class IGameEventData;
class ModePointData;
class TagConfig;
class TechWorksWindow;
class UpdateWindow;
struct ServerStatus;

// What the lobby's screens and sub-scenes tell each other while it is loaded: which battleship menu or camera point to
// look at, and what the story map has selected.
class LobbySceneParameters final : public SceneParameters {
public:
    BattleshipMenuType MenuType = BattleshipMenuType::Hangar;
    ConfigId<TagConfig> CameraPointTag;
    Ptr<ModePointData> StoryMapSelectedPoint;
    bool StoryMapForceDefault = false;
    bool StoryMapShowMarker = false;
};

// Templates put into a named pool while the lobby loads.
struct PreloadPrefabsData {
    SceneObjectLink Prefab;
    int32_t PrespawnCount = 0;
    std::string PrefabPool;

    static void Describe(Fields<PreloadPrefabsData>& f);
};

// The scene controller of the lobby, the scene that the player comes back to between battles. Its screens open in the
// interface's root, and its sub-scenes load hidden at Init. While it is loaded it watches the server's status and
// offers co-op invitations as they come.
class LobbyScene final : public SceneController {
public:
    static void Describe(Fields<LobbyScene>& f);

    Ptr<SceneParameters> Parameters() const override { return _parameters; }
    const Ptr<LobbySceneParameters>& LobbyParameters() const { return _parameters; }
    const std::vector<Ref<CanvasGroup>>& UIGroups() const { return _uiGroups; }
    const Ref<CanvasGroup>& ContinueButton() const { return _continueButton; }
    const Ref<AnimationPlayer>& CameraAnimation() const { return _cameraAnimation; }
    const Ref<TechWorksWindow>& TechWindow() const { return _techWin; }
    const Ref<UpdateWindow>& GetUpdateWindow() const { return _updateWindow; }

    void DoInit() override;
    Routine Preload(Callback<void(float)> progress) override;
    // Once the server has answered for a finished battle: the presenter that the caller asked for, else the screen,
    // else the base menu.
    Routine Ready(Ptr<OpenSceneParameters> parameters) override;
    void Close() override;

    void OnCoopInvited(const Ptr<CoopData>& coopData);
    void OnCoopRejected(uint64_t coopId, CoopRejectType cause);
    void ServerCheckerOnChangedEvent(const ServerStatus& status);
    void ShowTechWorksWindow(Action callback);
    void HideTechWorksWindow();
    void ShowUpdateWindow(bool force);
    void HideUpdateWindow();

    static void CheckLobbyGameEvents();
    static void ReleaseLobbyEvents();
    static void OnGameEventChanged(IGameEventData& gameEvent);

    void OnCreate() override;
    void OnDestroy() override;

private:
    Routine AfterDelay(Action action);
    Routine OfferPendingInvite();

    std::optional<std::vector<PreloadPrefabsData>> _preloadPrefabs;
    std::vector<Ref<CanvasGroup>> _uiGroups;
    Ref<CanvasGroup> _continueButton;
    Ref<AnimationPlayer> _cameraAnimation;
    Ptr<LobbySceneParameters> _parameters = Make<LobbySceneParameters>();
    bool _serverStatusHardWarningShown = false;
    Ref<TechWorksWindow> _techWin;
    Ref<UpdateWindow> _updateWindow;
    bool _inviteOpening = false;
    Ptr<CoopData> _coopData;
    bool _watchingStatus = false;
};

} // namespace corvane
