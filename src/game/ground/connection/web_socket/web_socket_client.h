#pragma once

#include "base/fields/enum_info.h"

#include <functional>
#include <memory>
#include <string>

namespace corvane {

enum class WebSocketState : int32_t { Connecting, Open, Closing, Closed };
CORVANE_ENUM(WebSocketState, Connecting, Open, Closing, Closed)

// A WebSocket connection for text messages. Connecting and sending wait for their end and throw on failure; the
// handlers run on the connection's own threads, and closing only starts. A failure of the message handler is caught
// and reported through the error handler.
class IWebSocketClient {
public:
    struct Handlers {
        std::function<void(const std::string& text)> Message;
        std::function<void()> Open;
        // The reason is empty when the close carried none.
        std::function<void(const std::string& reason)> Close;
        std::function<void(const std::string& message, const std::string& failure)> Error;
    };

    // Makes an unconnected client for a "ws://host:port/path" address; the platform plugs it in.
    static std::function<std::unique_ptr<IWebSocketClient>(const std::string& url)> Create;

    virtual ~IWebSocketClient() = default;

    // Whatever is set later takes the place of what was set before; none are called once they are cleared.
    virtual void SetHandlers(Handlers handlers) = 0;
    virtual void Connect() = 0;
    virtual WebSocketState State() const = 0;
    virtual void Send(const std::string& text) = 0;
    virtual void CloseAsync() = 0;
};

} // namespace corvane
