#pragma once

#include "game/ground/connection/web_socket/web_socket_client.h"

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace corvane {

// The WebSocket client over Boost.Beast. Connecting and sending run on the caller's thread against the connection's
// own thread, which reads, writes and closes; the handlers run there.
class BeastWebSocketClient final : public IWebSocketClient {
public:
    explicit BeastWebSocketClient(std::string url);
    ~BeastWebSocketClient() override;
    BeastWebSocketClient(const BeastWebSocketClient&) = delete;
    BeastWebSocketClient& operator=(const BeastWebSocketClient&) = delete;

    void SetHandlers(Handlers handlers) override;
    void Connect() override;
    WebSocketState State() const override { return _state; }
    void Send(const std::string& text) override;
    void CloseAsync() override;

private:
    struct Connection;

    void Read();
    Handlers CurrentHandlers();

    std::string _url;
    std::unique_ptr<Connection> _connection;
    std::future<void> _ended;
    std::thread _thread;
    std::mutex _handlersMutex;
    Handlers _handlers;
    std::mutex _sendMutex;
    std::atomic<WebSocketState> _state = WebSocketState::Connecting;
};

} // namespace corvane
