/*
 * Pairs each connection setting with the name it is known by. The names are strings of their own,
 * so renaming a member does not rename the setting; SlowResponceTimeout is spelled alike in both
 * places.
 */
#include "game/ground/connection/session/server_config.h"

#include "base/fields/fields.h"

namespace corvane {

void ServerConfig::Describe(Fields<ServerConfig>& f) {
    f.With(ConfigTypeId{1060});
    f("AcceptAllCertificates", &ServerConfig::AcceptAllCertificates);
    f("TransportType", &ServerConfig::TransportType);
    f("ManagerLogLevel", &ServerConfig::ManagerLogLevel);
    f("ConnectionTimeoutSeconds", &ServerConfig::ConnectionTimeoutSeconds);
    f("MaxConnectRetryCount", &ServerConfig::MaxConnectRetryCount);
    f("ReconnectDelaySecondsMax", &ServerConfig::ReconnectDelaySecondsMax);
    f("RequestExecuterLogLevel", &ServerConfig::RequestExecuterLogLevel);
    f("SkipSslErrors", &ServerConfig::SkipSslErrors);
    f("SlowResponceTimeout", &ServerConfig::SlowResponceTimeout);
    f("TcpRequestLengthSize", &ServerConfig::TcpRequestLengthSize);
    f("RequestTimeoutSeconds", &ServerConfig::RequestTimeoutSeconds);
    f("PingPeriodSeconds", &ServerConfig::PingPeriodSeconds);
    f("AutoReconnectTimeout", &ServerConfig::AutoReconnectTimeout);
    f("UseCompression", &ServerConfig::UseCompression);
    f("TryMax", &ServerConfig::TryMax);
    f("StartDelayMs", &ServerConfig::StartDelayMs);
    f("RetryDelayMs", &ServerConfig::RetryDelayMs);
    f("SerializerType", &ServerConfig::SerializerType);
}

// A const at namespace scope has internal linkage, so this name does not clash with the same one
// in another source file.
const Registered<ServerConfig> registered;

} // namespace corvane
