#pragma once

#include "game/ground/connection/link/compression.h"
#include "game/ground/connection/link/server_connection_data.h"
#include "game/ground/connection/serialization/request_serializer.h"
#include "game/ground/content/configs/manager_config.h"

namespace corvane {

// The game connection. Times are in seconds unless their names say otherwise.
class ServerConfig final : public ManagerConfig<ServerConfig> {
public:
    bool AcceptAllCertificates = false; // Only stored: certificates are always verified.
    ServerTransport TransportType = ServerTransport::Tcp;
    ServerLogLevel ManagerLogLevel = ServerLogLevel::Debug;
    float ConnectionTimeoutSeconds = 5;
    int MaxConnectRetryCount = 3;
    float ReconnectDelaySecondsMax = 60;
    ServerLogLevel RequestExecuterLogLevel = ServerLogLevel::Debug;
    int SkipSslErrors = 0; // Carried into the connection's settings, where it weakens nothing.
    float SlowResponceTimeout = 5;
    RequestLengthSize TcpRequestLengthSize = RequestLengthSize::Half;
    float RequestTimeoutSeconds = 30;
    float PingPeriodSeconds = 150;
    float AutoReconnectTimeout = 30;
    CompressionType UseCompression = CompressionType::ZLib;
    int TryMax = 0; // This and the two delays are for activating a synchronised game event.
    int StartDelayMs = 0;
    int RetryDelayMs = 0;
    RequestSerializer SerializerType = RequestSerializer::Json;

    static void Describe(Fields<ServerConfig>& f);
};

} // namespace corvane
