#pragma once

#include "base/routine_runner.h"
#include "game/model/battle/controller/gameplay_behaviour.h"
#include "game/model/coop/network/i_network_manager.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

class CarrierBehaviour;
class Image;
class Label;
class PlatformComplexityInfo;

// The choice of the platform that a raid attacks first. When the carrier reaches its neutral position with more than
// one platform alive, the choosing player taps a platform's marker or, once the countdown runs out, gets one at
// random; the chosen platform comes first and the others follow in a random order. In a co-operative raid only the
// host chooses and the order goes to the partner.
class GameplayCarrierUI final : public GameplayBehaviour {
public:
    static void Describe(Fields<GameplayCarrierUI>& f);

    // Fixes the order with that platform first; -1 for a random one. Ignored once an order is fixed.
    void OnStageSelect(int32_t stage);
    // The order that the partner chose.
    void OnCoopChangedPlatform(const std::vector<int32_t>& stages);

    const std::optional<std::vector<int32_t>>& Stages() const { return _stages; }
    bool Showed() const { return _showed; }
    // The choosing player: alone, the host of a co-operative raid, or without a connection.
    bool IsHost() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnShowNeutralPosition(const Ref<CarrierBehaviour>& carrier);
    void ShowChoice();
    Routine AutoPick();
    std::vector<int32_t> RandomizeStages(int32_t stage) const;
    void NextStage();
    Routine SetStage(int32_t stage);
    void SetCarrierStatus(int32_t stage);
    void HidePanel();
    void StopListeningToMarkers();
    void OnMarkerClick(int id);
    void OnLeave(bool local);
    void OnDisconnected(DisconnectReason reason);
    void OnRemoteRestore();

    Ref<SceneObject> _pvpInfoPanel;
    Ref<Image> _timer;
    std::string _hostChooseKey;
    std::string _friendChooseKey;
    Ref<Label> _chooseText;

    std::map<int32_t, Ref<PlatformComplexityInfo>> _infoList;
    Ref<CarrierBehaviour> _carrier;
    RoutineHandle _autoPickRoutine;
    RoutineHandle _setStageRoutine;
    bool _showed = false;
    std::optional<std::vector<int32_t>> _stages;
};

} // namespace corvane
