#pragma once

#include "base/format.h"
#include "game/ground/connection/link/frame.h"

namespace corvane {

enum class ServerLogLevel : int32_t { Error, Debug };
CORVANE_ENUM(ServerLogLevel, Error, Debug)

struct ServerAddress {
    std::string Hostname;
    uint16_t Port = 0;

    std::string ToString() const { return Args("{0}:{1}", Hostname, Port); }
};

// The settings of one connection. Times are unscaled seconds.
struct ServerConnectionData {
    float ConnectionTimeoutSeconds = 5; // For one attempt, and again for its TLS handshake.
    int MaxConnectRetryCount = 3;
    ServerLogLevel RequestExecuterLogLevel = ServerLogLevel::Debug;
    float RequestTimeoutSeconds = 30;
    int SkipSslErrors = 0; // Carried along, but no setting weakens the certificate checks.
    float SlowResponceTimeout = 5;
    RequestLengthSize TcpRequestLengthSize = RequestLengthSize::Half;
};

} // namespace corvane
