#pragma once

#include "base/signal.h"

namespace corvane {

// Counts real seconds down under the reconnect question, and then reconnects by itself.
class AutoReconnectTimer final : public Object {
public:
    // It reports whether it worked; if not, the count begins again.
    using Reconnect = Callback<void(Callback<void(bool success)>)>;

    Signal<> ChangedEvent;

    AutoReconnectTimer(float timeout, Reconnect reconnectCallback);

    const std::string& Status() const { return _status; }
    bool IsConnecting() const { return _isConnecting; }
    void Release() { _updateEvents.Dispose(); }

private:
    void Start();
    void Tick();

    float _timeout;
    Reconnect _reconnectCallback;
    std::string _status;
    bool _isConnecting = false;
    float _seconds = 0;
    int _lastReportedSeconds = -1;
    Token _updateEvents;
};

} // namespace corvane
