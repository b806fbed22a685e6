#pragma once

#include "game/ground/connection/serialization/wire_class.h"

// How a JSON message says what it is: a request and its answer by the action's name, and an event by its own.
namespace corvane::MessageNames {

inline constexpr std::string_view ActionKey = "request";
inline constexpr std::string_view EventKey = "event";

// Null if there is no such class.
const WireClass* FindAnswer(std::string_view action);
const WireClass* FindEvent(std::string_view event);

// That of UnknownRequest if there is no other.
const WireClass& RequestClass(std::string_view action);
const WireClass& RequestClass(JsonView request);
std::string EventName(const Object& event);

} // namespace corvane::MessageNames
