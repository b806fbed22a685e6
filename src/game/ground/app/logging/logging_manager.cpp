/*
 * Turns log calls into tagged JSON records and sends them to the server. The public calls end in
 * SendLog, which queues the record and then either flushes the queue at once or, before the Runner
 * is initialised, subscribes SendQueue to that moment. SendQueue packs everything queued into one
 * request.
 */
#include "game/ground/app/logging/logging_manager.h"

#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/requests/session_requests.h"
#include "game/ground/connection/session/i_connection_manager.h"

#include <boost/json.hpp>

namespace corvane {
namespace {

namespace json = boost::json;

// Gives 0 as long as no function has been plugged in.
int PlayerProgress() {
    return LoggingManager::StoryProgress ? LoggingManager::StoryProgress() : 0;
}

} // namespace

LoggingManager::~LoggingManager() {
    if (!_queue.empty())
        corvane::Log::Warning("Logs not sended");
}

void LoggingManager::SendLine(std::string_view logType, const std::string& message) {
    SendLog({"Log", serialize(json::object{{"logType", logType}, {"message", message}})});
}

// An exception carries no stack here, so its class stands in that place.
void LoggingManager::Exception(const std::exception& error) {
    SendLog(
        {"Log", serialize(json::object{
                    {"logType", "Exception"}, {"message", error.what()}, {"stackTrace", TypeName(typeid(error))}})});
}

void LoggingManager::Buy(const std::string& payload, const std::string& logType) {
    SendLog({"BuyOnStore", serialize(json::object{{"payload", payload},
                                                  {"operationTime", DateTime::Now().ToString("MM/dd/yyyy HH:mm")},
                                                  {"logType", logType}})});
}

void LoggingManager::Offer(const std::string& name, const OfferedItem& item, OfferAction, uint32_t offerId) {
    json::object record{{"offer", name}, {"item", item.ShortName}, {"itemId", item.ConfigId}};
    // An id of 0 stands for no offer id. The key is then left out of the record, as is the
    // currency of an item that has none.
    if (offerId != 0)
        record["offerId"] = offerId;
    if (item.Currency)
        record["currency"] = *item.Currency;
    record["action"] = "OpenWindow";
    // The time format differs from the one in Buy: five past three in the afternoon is 03:05:00 PM
    // here and 15:05 there.
    record["time"] = DateTime::Now().ToString("MM/dd/yyyy hh:mm:ss tt");
    record["progress"] = PlayerProgress();
    SendLog({"Offer", serialize(record)});
}

void LoggingManager::Rate(int value) {
    SendLog({"ClientRate", serialize(json::object{{"rate", value}, {"level", PlayerProgress()}})});
}

void LoggingManager::SendLog(ClientLoggingData record) {
    _queue.push_back(std::move(record));
    // The flag lets just the first early record subscribe, so five records made before
    // initialisation lead to one SendQueue call that takes them all.
    if (Runner::Initialized())
        SendQueue();
    else if (!std::exchange(_attachOnInitialized, true))
        Runner::OnInitialized({this, &LoggingManager::SendQueue});
}

void LoggingManager::SendQueue() {
    if (_queue.empty())
        return;
    std::vector<ClientLoggingRequest::TagData> entries;
    // The queue is emptied before the request goes out, so a record logged during the sending
    // starts a new queue and is not mixed into this batch.
    for (ClientLoggingData& record : std::exchange(_queue, {}))
        entries.push_back({std::move(record.Tag), std::move(record.Message)});
    const auto request = Make<ClientLoggingRequest>(std::move(entries));
    request->SkipRequestError = true;
    AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(request);
}

} // namespace corvane
