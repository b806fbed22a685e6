#pragma once

#include "game/ground/connection/data/reward_records.h"
#include "game/ground/connection/serialization/json_view.h"

// Strict conversions of single JSON values, for JSON that has no field list to go by. Unlike the forms, which read a
// value of the wrong kind as empty, these throw FormatError. No message passes through them.
namespace corvane {

namespace UnixDateTimeConverter {
DateTime ReadJson(JsonView json);
// A time before 1970 is written as 0, with a warning.
void WriteJson(JsonBuilder json, DateTime time);
} // namespace UnixDateTimeConverter

namespace EnumConverter {
// The member's number.
int32_t ReadJson(JsonView json);
} // namespace EnumConverter

namespace RewardResponseConverter {
// For RewardResponse itself, not for its kinds.
bool CanConvert(const ClassInfo& type);
// Knows "currency", "item" and "platform", spelled exactly so, and gives null for any other "_class".
Ptr<RewardResponse> ReadJson(JsonView json);
} // namespace RewardResponseConverter

namespace SerializeContractResolver {
enum class Rule { Default, Ignored, UnixTime, Reward, Enum };
// Which of the conversions above suits a member.
Rule CreateProperty(std::string_view name, const ValueType& type);
} // namespace SerializeContractResolver

} // namespace corvane
