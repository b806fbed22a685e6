#pragma once

#include "game/ground/app/container/manager.h"
#include "game/model/carrier/i_turret_manager.h"

#include <vector>

namespace corvane {

class IServerManager;

// Sends the core-level upgrade for the turret manager. Callers who ask while a request is in flight share its answer:
// one request raises the core by one level, however often the button was pressed.
class CoreLevelUpgradeInteractor final : public Object, public IInstant, public IShutdownListener {
public:
    void Declare(Dependencies& needs) override;
    void OnShutdown() override;

    void CoreLevelUpgrade(ITurretManager::UpgradeCallback callback);

private:
    void Send();
    void OnAnswer(const RewardResultBase::List& rewards);

    Ref<IServerManager> _serverManager;
    bool _processing = false;
    std::vector<ITurretManager::UpgradeCallback> _callbacks;
};

} // namespace corvane
