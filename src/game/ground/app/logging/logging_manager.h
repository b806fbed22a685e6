#pragma once

#include "game/ground/app/logging/logging_system.h"

#include <vector>

namespace corvane {

// Sends each record to the game server. Those made during start-up wait, and leave together at its end.
class LoggingManager final : public Object, public ILoggingManager {
public:
    // The number of the story's last completed point, which some logs carry; the modes plug it in.
    static inline int (*StoryProgress)() = nullptr;

    ~LoggingManager() override;

    void Error(const std::string& message) override { SendLine("Error", message); }
    void Assert(const std::string& message) override { SendLine("Assert", message); }
    void Warning(const std::string& message) override { SendLine("Warning", message); }
    void Log(const std::string& message) override { SendLine("Log", message); }
    void Exception(const std::exception& error) override;
    void Buy(const std::string& payload, const std::string& logType) override;
    void Offer(const std::string& name, const OfferedItem& item, OfferAction action, uint32_t offerId) override;
    void Rate(int value) override;

private:
    struct ClientLoggingData {
        std::string Tag;
        std::string Message; // A JSON object.
    };

    void SendLine(std::string_view logType, const std::string& message);
    void SendLog(ClientLoggingData record);
    void SendQueue();

    std::vector<ClientLoggingData> _queue;
    bool _attachOnInitialized = false;
};

} // namespace corvane
