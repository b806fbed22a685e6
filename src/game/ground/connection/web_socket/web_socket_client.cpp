#include "game/ground/connection/web_socket/web_socket_client.h"

namespace corvane {

std::function<std::unique_ptr<IWebSocketClient>(const std::string& url)> IWebSocketClient::Create;

} // namespace corvane
