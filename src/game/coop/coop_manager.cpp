/*
 * Clears the lock on start and on shutdown, so invitations are held back only while some flow has
 * called Lock and not yet UnLock.
 */
#include "game/coop/coop_manager.h"

#include "game/app/container/container.h"
#include "game/app/manager_types.h"

namespace corvane {

void CoopManager::Declare(Dependencies& needs) {
    needs.Require<IConnectionManager, ITimeManager, IInfoManager, IPlayerManager, IShopManager, IShipManager,
                  IModeManager, ITutorialManager, TeamUpManager>();
}

void CoopManager::Init(IContainer&, Action ready) {
    _lockFlags.Reset();
    ready();
}

void CoopManager::OnShutdown() {
    _lockFlags.Reset();
}

} // namespace corvane
