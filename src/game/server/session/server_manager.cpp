/*
 * Sends one piece of text to the server and, on the reply, hands the caller its own arguments
 * back.
 */
#include "game/server/session/server_manager.h"

#include "game/server/requests/session_requests.h"

namespace corvane {

void ServerManager::UpdateChunk(ChunkType type, std::string value,
                                Callback<void(ChunkType, const std::string&)> callback) {
    // Captures copies of type and value, because the reply comes after this call's parameters are
    // gone.
    const UpdateChunkRequest::Reply stored(this, [=](const Ptr<UpdateChunkResponse>&) { callback(type, value); });
    _connectionManager->SendRequest(Make<UpdateChunkRequest>(type, value, stored));
}

} // namespace corvane
