#pragma once

#include "game/model/mechanics/i_lobby_places.h"

namespace corvane {

// The lobby's places as the rules reach them: each goes the way that the lobby's own taps take.
class LobbyPlaces final : public Object, public ILobbyPlaces {
public:
    void OpenStoryMap() override;
    void OpenBaseMenu(BattleshipMenuType menu) override;
    void OpenPVPWindow() override;
    void OpenPlatformWindow(int32_t index) override;
    void OpenLaboratoryWindow() override;
    void OpenShopWindow(ConfigId<AbstractStoreConfig> store) override;
    void SelectGameMode(const Ptr<ModeConfig>& mode, bool pushToStack) override;
};

} // namespace corvane
