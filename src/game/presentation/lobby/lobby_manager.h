#pragma once

#include "base/signal.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/battleship_menu_type.h"
#include "game/model/carrier/i_lobby_stage.h"

namespace corvane {

class IPlatformData;
class LobbyBattleship;
class Material;
class ModePointData;
class PlatformSlot;
class TurretConfig;

// The way into the lobby's carrier from anywhere: the editor screens preview on it, the carrier screens repaint it,
// its begin animation is announced here, and any screen can send the lobby camera to a menu or a tagged point. It
// lives for the whole run; while no lobby is loaded every forwarding does nothing.
class LobbyManager final : public Object, public IManager, public ILobbyStage {
public:
    Signal<> BeginAnimationStarted;
    Signal<> AnimationUiShowStart;
    Signal<> BeginAnimationFinished;
    // Handed to the next opening of the story map, which takes it.
    Ptr<ModePointData> StoryMapPoint;

    LobbyManager() { ILobbyStage::Current = this; }

    void Init(IContainer& container, Action ready) override { ready(); }
    void OnShutdown() override {}

    void DispatchAnimationStart() { BeginAnimationStarted(); }
    void DispatchAnimationUIShow() { AnimationUiShowStart(); }
    void DispatchAnimationFinish() { BeginAnimationFinished(); }

    void SetBattleship(Ref<LobbyBattleship> battleship) { _battleship = std::move(battleship); }
    const Ref<LobbyBattleship>& Battleship() const { return _battleship; }
    BattleshipMenuType MenuType() const { return _menuType; }
    void SetMenuType(BattleshipMenuType menu) { _menuType = menu; }

    // Sends the lobby camera to a menu's point, or to a tagged one. Each form clears the other selector, so that the
    // point asked for wins over an earlier one.
    void ToLobbyMenu(BattleshipMenuType menu, bool forceJumpCamera);
    void ToLobbyMenu(const TagConfigLink& cameraPointTag, bool forceJumpCamera);

    Ref<PlatformSlot> GetPlatformSlot(int32_t index) const;
    void RepaintStage(bool forced) const override;
    void ChangeTurretState(int32_t platformIndex, int32_t turretIndex, bool state) const;
    void ShowOutlines(int32_t platformIndex, bool state) const;
    void HoldObstacles(int32_t platformIndex, bool state) const;
    void SetTurretsCallback(int32_t slotIndex, const Callback<void(int)>& callback) const;
    void RemoveTurretsCallback(int32_t slotIndex, const Callback<void(int)>& callback) const;
    void SetEnabledTurretButtons(int32_t slotIndex, bool value) const;
    void PreviewTurretSpawn(int32_t slotIndex, int32_t turretIndex, const Ptr<TurretConfig>& config,
                            const Ptr<Material>& material) const;
    void SetStagePreview(int32_t platformIndex, const IPlatformData* data) const;
    void SetEnvironmentItemsActive(bool value) const;

private:
    void Activate(bool forceJumpCamera) const;

    Ref<LobbyBattleship> _battleship;
    BattleshipMenuType _menuType = BattleshipMenuType::None;
};

} // namespace corvane
