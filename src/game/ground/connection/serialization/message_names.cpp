/*
 * Links action and event names to wire classes by their spelling: a suffix is added to find a
 * class, and cut off again to name an event.
 */
#include "game/ground/connection/serialization/message_names.h"

#include "base/text.h"
#include "game/ground/connection/protocol/request.h"

namespace corvane::MessageNames {
namespace {

constexpr std::string_view AnswerSuffix = "Response";
constexpr std::string_view EventSuffix = "EventResponse";

// The action "FooRequest" leads to "FooResponse", and the event "Foo" to "FooEventResponse".
const WireClass* FindResponse(std::string_view name, std::string_view suffix) {
    return WireClass::FindResponse(Text::Replace(name, "Request", "").append(suffix));
}

// These have no answer class of their own.
bool HasPlainAnswer(std::string_view action) {
    return action == "RemoteResurrectRequest" || action == "UpdateChestQueues";
}

} // namespace

const WireClass* FindAnswer(std::string_view action) {
    return HasPlainAnswer(action) ? &WireClass::Of(typeid(RequestResponse)) : FindResponse(action, AnswerSuffix);
}

const WireClass* FindEvent(std::string_view event) {
    return FindResponse(event, EventSuffix);
}

const WireClass& RequestClass(std::string_view action) {
    const WireClass* known = WireClass::FindRequest(action);
    return known ? *known : WireClass::Of(typeid(UnknownRequest));
}

// A missing or null key is looked up as an empty name.
const WireClass& RequestClass(JsonView request) {
    return RequestClass(request[ActionKey].AsText().value_or(""));
}

std::string EventName(const Object& event) {
    const std::string& name = WireClass::Of(event).ShortName;
    // "FooEventResponse" gives "Foo". Without the suffix, rfind gives npos and the whole name is
    // returned.
    return name.substr(0, name.rfind(EventSuffix));
}

} // namespace corvane::MessageNames
