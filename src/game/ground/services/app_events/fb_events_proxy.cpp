/*
 * Turns app events into calls on the native app-events service. The direct calls reduce their
 * parameters to a bundle and then pick the native call for a plain event, an event with a value,
 * or a purchase. LogData first resolves a record's names and values and then goes through
 * LogEvent, so its values get the same conversion.
 */
#include "game/ground/services/app_events/fb_events_proxy.h"

#include "game/ground/services/sdk/native_services.h"

namespace corvane::FbEventsProxy {
namespace {

// Looked up on each call, not cached. AppEvents must be set before the first event is logged,
// since it is dereferenced here untested.
INativeAppEvents& Proxy() {
    return *NativeServices::Current().AppEvents;
}

// Only an empty dictionary gives no bundle. If it has entries but all their values are empty, the
// result is a bundle that exists with nothing in it, and LogPurchase then takes the call with
// parameters.
INativeAppEvents::Bundle GetBundleParameters(const SdkDictionary& parameters) {
    if (parameters.empty())
        return std::nullopt;
    SdkDictionary bundle;
    for (const auto& [key, value] : parameters) {
        if (const bool* truth = std::get_if<bool>(&value))
            bundle[key] = std::string(*truth ? "1" : "0");
        else if (!std::holds_alternative<std::monostate>(value))
            bundle[key] = value;
    }
    return bundle;
}

SdkValue ValueOf(const FbEventParameter& parameter) {
    switch (parameter.Type) {
    case FbParameterType::Int: return parameter.IntValue;
    case FbParameterType::Long: return parameter.LongValue;
    case FbParameterType::Float: return parameter.FloatValue;
    case FbParameterType::Double: return parameter.DoubleValue;
    case FbParameterType::String: return parameter.StringValue;
    case FbParameterType::Bool: return parameter.BoolValue;
    }
    return {};
}

std::string KeyOf(const std::string& custom, auto standard) {
    return custom.empty() ? std::string(FbEventNameHelper::GetKey(standard)) : custom;
}

} // namespace

void LogEvent(std::string_view name, const SdkDictionary& parameters) {
    Proxy().LogEvent(name, GetBundleParameters(parameters));
}

void LogEvent(std::string_view name, double valueToSum, const SdkDictionary& parameters) {
    Proxy().LogEventWithValue(name, GetBundleParameters(parameters), valueToSum);
}

void LogPurchase(double price, std::string_view currency, const SdkDictionary& parameters) {
    if (const INativeAppEvents::Bundle bundle = GetBundleParameters(parameters))
        Proxy().LogPurchaseWithParameters(price, currency, *bundle);
    else
        Proxy().LogPurchase(price, currency);
}

// Two parameters that resolve to the same key end up as one entry, and the later one in the list
// wins.
void LogData(const FbEventData& data) {
    SdkDictionary parameters;
    if (data.Parameters) {
        for (const FbEventParameter& parameter : *data.Parameters)
            parameters[KeyOf(parameter.CustomName, parameter.Name)] = ValueOf(parameter);
    }
    const std::string name = KeyOf(data.CustomEventName, data.EventName);
    if (data.SetValueToSum)
        LogEvent(name, data.ValueToSum, parameters);
    else
        LogEvent(name, parameters);
}

} // namespace corvane::FbEventsProxy
