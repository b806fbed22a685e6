#pragma once

#include "game/ground/services/app_events/fb_event_data.h"
#include "game/ground/services/sdk/sdk_records.h"

// Reports app events to the social network. A truth value travels as "1" or "0", and an empty value is left out.
namespace corvane::FbEventsProxy {

void LogEvent(std::string_view name, const SdkDictionary& parameters = {});
void LogEvent(std::string_view name, double valueToSum, const SdkDictionary& parameters = {});
void LogPurchase(double price, std::string_view currency, const SdkDictionary& parameters = {});

// It is for the caller to look at Enabled.
void LogData(const FbEventData& data);

} // namespace corvane::FbEventsProxy
