#pragma once

#include "base/object.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

namespace corvane {

enum class OfferAction { OpenWindow };

// What the log of an offer tells of its shop item.
struct OfferedItem {
    std::string ShortName;
    uint32_t ConfigId = 0;
    std::optional<std::string> Currency; // The short name of the price's currency, if it has one.
};

// Takes the happenings that the server is to hear of.
class ILoggingManager {
public:
    virtual ~ILoggingManager() = default;

    virtual void Error(const std::string& message) = 0;
    virtual void Assert(const std::string& message) = 0;
    virtual void Warning(const std::string& message) = 0;
    virtual void Log(const std::string& message) = 0;
    virtual void Exception(const std::exception& error) = 0;
    virtual void Buy(const std::string& payload, const std::string& logType) = 0;
    virtual void Offer(const std::string& name, const OfferedItem& item, OfferAction action, uint32_t offerId) = 0;
    // -1 if the player gave no rating.
    virtual void Rate(int value) = 0;
};

// Reports to the server's client log, if there is a manager. The first four also write to the local log.
namespace LoggingSystem {

inline Ptr<ILoggingManager> Logging;

void Error(const std::string& message);
void Warning(const std::string& message);
void Log(const std::string& message);
void Exception(const std::exception& error);

void Assert(bool condition, const std::string& message);
void Buy(const std::string& payload, const std::string& logType);
void Offer(const std::string& name, const OfferedItem& item, OfferAction action, uint32_t offerId);
void Rate(int value);

} // namespace LoggingSystem
} // namespace corvane
