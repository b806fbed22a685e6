/*
 * Gives the rest of the lobby one component through which to reach the carrier's platforms, shield
 * and tech-point collection. Platform calls take an index into the slot list, while the shield
 * needs no calls from outside: it is kept up to date from OnEnable() on. The token and the routine
 * handles hold work that is still to come.
 */
#pragma once

#include "base/routine_runner.h"
#include "base/token.h"
#include "engine/scene/component.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/presentation/kit/widgets/panels/blocks.h"

namespace corvane {

class AnimationPlayer;
class BattleshipEnvironment;
class IPlatformData;
class Material;
class PlatformSlot;
class TurretConfig;
class UI3DController;

// The player's carrier in the lobby: its platform positions, the two drone models beside it, its shield and the
// tech-point collection.
class LobbyBattleship final : public Component {
public:
    static void Describe(Fields<LobbyBattleship>& f);

    const Ref<UI3DController>& LeftBrobot() const { return _leftBrobot; }
    const Ref<UI3DController>& RightBrobot() const { return _rightBrobot; }
    // Entries may be null, so test each one before use.
    const std::vector<Ref<PlatformSlot>>& Slots() const { return _slots; }
    const Ref<SceneObject>& Shield() const { return _shield; }

    void RepaintStage(bool forced);
    void ChangeTurretState(int32_t platformIndex, int32_t turretIndex, bool state);
    void ShowOutlines(int32_t platformIndex, bool state);
    void HoldObstacles(int32_t platformIndex, bool state);
    void SetTurretsCallback(int32_t slotIndex, const Callback<void(int)>& callback);
    void RemoveTurretsCallback(int32_t slotIndex, const Callback<void(int)>& callback);
    void SetEnabledTurretButtons(int32_t slotIndex, bool value);
    void PreviewTurretSpawn(int32_t slotIndex, int32_t turretIndex, const Ptr<TurretConfig>& config,
                            const Ptr<Material>& material);
    // The data pointer is handed straight to the slot and not stored here.
    void SetStagePreview(int32_t dataPlatformIndex, const IPlatformData* data);
    // None for an index outside the slots.
    Ref<PlatformSlot> GetSlotByIndex(int32_t platformIndex) const;
    // Battleship input stays disabled from this call until the server replies.
    void CollectTechPoints(Callback<void(bool)> callback);
    void PlayCollectTechPointsAnimation();
    void SetEnvironmentItemsActive(bool value);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CollectSlots();
    void CheckShield();
    void UpdateShieldTimer();

    Ref<UI3DController> _leftBrobot;
    Ref<UI3DController> _rightBrobot;
    // Either filled through the fields or gathered in OnCreate() and sorted by slot index.
    std::vector<Ref<PlatformSlot>> _slots;
    Ref<AnimationPlayer> _collectTechPointsAnimation;
    float _techPointsChangeDelay = 0;
    Ref<SceneObject> _shield;
    Ref<BattleshipEnvironment> _environment;
    Ref<SceneObject> _shieldTimer;
    TimerBlock _shieldTimerText;
    SoundEventsChainLink _techPointsSound;
    int32_t _techPointsSoundCount = 0;
    float _techPointsSoundInterval = 0;
    // The pending call to CheckShield() at the shield's finish time; replaced whenever the shield
    // is checked.
    Token _shieldTimeToken;
    // Delayed steps of the collection; finished ones stay listed until OnDisable() clears them.
    std::vector<RoutineHandle> _techPointsTokens;
};

} // namespace corvane
