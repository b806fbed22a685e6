/*
 * Queues each caller's callback, keeps at most one upgrade request in flight and hands its answer
 * to every callback queued by then. _processing gates Send until the answer or a shutdown resets
 * it.
 */
#include "game/model/carrier/core_level_upgrade_interactor.h"

#include "base/error.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/model/carrier/i_lobby_stage.h"

namespace corvane {

void CoreLevelUpgradeInteractor::Declare(Dependencies& needs) {
    needs.Inject(_serverManager, "_serverManager");
}

void CoreLevelUpgradeInteractor::OnShutdown() {
    _callbacks.clear();
    _processing = false;
}

void CoreLevelUpgradeInteractor::CoreLevelUpgrade(ITurretManager::UpgradeCallback callback) {
    _callbacks.push_back(std::move(callback));
    Send();
}

void CoreLevelUpgradeInteractor::Send() {
    if (_processing)
        return;
    // Set before the call, so that an answer delivered within the call itself is not overwritten
    // by a late true.
    _processing = true;
    _serverManager->TurretLevelUpgrade(1, {this, [this](RewardResults rewards) { OnAnswer(rewards); }});
}

void CoreLevelUpgradeInteractor::OnAnswer(const RewardResultBase::List& rewards) {
    // Reset before the callbacks run, or a callback that asks again would queue without sending
    // anything.
    _processing = false;
    // A caller may ask again from its callback; that waits for a request of its own.
    const std::vector<ITurretManager::UpgradeCallback> waiting = std::exchange(_callbacks, {});
    for (const ITurretManager::UpgradeCallback& callback : waiting)
        if (callback)
            callback(rewards);
    if (const Ref<ILobbyStage> lobby = ILobbyStage::Current)
        lobby->RepaintStage(true);
}

} // namespace corvane
