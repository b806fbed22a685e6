/*
 * Passes each report on to the installed manager, and skips that step while Logging is null.
 * Errors, warnings, plain messages and exceptions are written to the local log first, so they are
 * recorded there even without a manager.
 */
#include "game/ground/app/logging/logging_system.h"

#include "base/log.h"

namespace corvane::LoggingSystem {

void Error(const std::string& message) {
    corvane::Log::Write(LogLevel::Error, message);
    if (Logging)
        Logging->Error(message);
}

void Warning(const std::string& message) {
    corvane::Log::Write(LogLevel::Warning, message);
    if (Logging)
        Logging->Warning(message);
}

void Log(const std::string& message) {
    corvane::Log::Write(LogLevel::Info, message);
    if (Logging)
        Logging->Log(message);
}

void Exception(const std::exception& error) {
    corvane::Log::Exception(error);
    if (Logging)
        Logging->Exception(error);
}

// Reports a condition that is false, and only to the manager. Nothing is thrown here for the
// failed condition, so the caller goes on.
void Assert(bool condition, const std::string& message) {
    if (Logging && !condition)
        Logging->Assert(message);
}

void Buy(const std::string& payload, const std::string& logType) {
    if (Logging)
        Logging->Buy(payload, logType);
}

void Offer(const std::string& name, const OfferedItem& item, OfferAction action, uint32_t offerId) {
    if (Logging)
        Logging->Offer(name, item, action, offerId);
}

void Rate(int value) {
    if (Logging)
        Logging->Rate(value);
}

} // namespace corvane::LoggingSystem
