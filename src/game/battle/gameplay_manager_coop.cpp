/*
 * Sends the co-op messages of a running battle: score counters, picked up items, ships that left
 * the screen, and emojis. The item and ship messages each wait for a flag, which is cleared as it
 * is read, so one raising of the flag gives at most one message.
 */
#include "game/app/app_controller.h"
#include "game/battle/controller/gameplay_context.h"
#include "game/battle/controller/gameplay_data.h"
#include "game/battle/controller/gameplay_score.h"
#include "game/battle/gameplay_manager.h"
#include "game/coop/network/battle_state_messages.h"
#include "game/coop/network/i_network_manager.h"

namespace corvane {

void GameplayManager::SendCountersSyncMessages() {
    if (!_data || _data->State != GameplayState::Started || !_context)
        return;
    const Ref<INetworkManager> network = AppController::Network();
    if (!network)
        return;
    if (const Ref<GameplayScoreBase> score = _context->Score().As<GameplayScoreBase>())
        score->OnSendCounterSync(*network);
    if (std::exchange(_needPickupItemsSync, false))
        if (const Ref<IGameplayScoreSystem> score = _context->Score())
            network->Send(PickupItemSyncMessage(score->PickupItemsCount()));
    SendSyncOffscreenShips();
}

// Needs co-op battle data but, unlike the sync messages, not the Started state.
void GameplayManager::SendEmoji(int32_t emojiId) {
    if (!_data || !_data->Coop)
        return;
    if (const Ref<INetworkManager> network = AppController::Network())
        network->Send(EmojiMessage(emojiId));
}

void GameplayManager::SendSyncOffscreenShips() {
    // The state is tested before the flag is read and cleared, so a sync asked for too early stays
    // pending until the battle has started.
    if (!_data || _data->State != GameplayState::Started || !std::exchange(_needShipsPassedSync, false))
        return;
    if (const Ref<INetworkManager> network = AppController::Network())
        network->Send(OffScreenShipsSyncMessage(_data->OffScreenShips()));
}

} // namespace corvane
