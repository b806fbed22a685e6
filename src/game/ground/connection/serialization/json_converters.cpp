/*
 * Holds the special cases of JSON reading and writing: times as Unix seconds, enums as integers,
 * and rewards chosen by their kind. SerializeContractResolver looks at a property's name and type
 * and says which of these rules applies to it. The time and enum readers refuse anything but an
 * integer, so a wrong token fails at once.
 */
#include "game/ground/connection/serialization/json_converters.h"

#include "base/log.h"
#include "game/ground/connection/serialization/plain_json_form.h"
#include "game/ground/foundation/utils/time_utils.h"

namespace corvane {
namespace {

void RequireInteger(JsonView json, std::string_view what) {
    if (!json.IsInteger())
        throw FormatError(Args("Unexpected token parsing {0}. Expected Integer, got {1}.", what, json.KindName()));
}

// Unwraps an optional first and then a list, one layer each. An optional list of times gives the
// time, but a list of optional times gives the optional.
const ValueType& ElementOrSelf(const ValueType& type) {
    const ValueType& present = type.Kind == ValueKind::Optional ? type.As<OptionalType>().Inner : type;
    return present.Kind == ValueKind::List ? present.As<ListType>().Element : present;
}

} // namespace

DateTime UnixDateTimeConverter::ReadJson(JsonView json) {
    RequireInteger(json, "date");
    return TimeUtils::FromUnixTime(json.AsInt64());
}

void UnixDateTimeConverter::WriteJson(JsonBuilder json, DateTime time) {
    // Only a warning: a time before 1970 is still written.
    if (TimeUtils::ToUnixTime(time) < 0)
        Log::Warning("Unix epoch starts January 1st, 1970");
    json.Write(time);
}

int32_t EnumConverter::ReadJson(JsonView json) {
    RequireInteger(json, "enum");
    return json.AsInt32();
}

bool RewardResponseConverter::CanConvert(const ClassInfo& type) {
    // An exact match, so a class derived from RewardResponse doesn't count.
    return *type.Type == typeid(RewardResponse);
}

Ptr<RewardResponse> RewardResponseConverter::ReadJson(JsonView json) {
    const std::optional<std::string> kind = json[PlainJsonForm::KindKey].AsText();
    if (!kind)
        throw FormatError(Args("A reward has no \"{0}\"", PlainJsonForm::KindKey));
    Ptr<RewardResponse> reward;
    // A kind outside these three gives a null reward, not an error, so callers must check for
    // null. Only a missing kind throws.
    if (kind == "currency" || kind == "item" || kind == "platform")
        json.Read(reward);
    return reward;
}

SerializeContractResolver::Rule SerializeContractResolver::CreateProperty(std::string_view name,
                                                                          const ValueType& type) {
    const ValueType& element = ElementOrSelf(type);
    // Goes by the name alone and comes before the type checks, so it holds whatever the type is.
    if (name == "Encrypt")
        return Rule::Ignored;
    if (element.Kind == ValueKind::DateTime)
        return Rule::UnixTime;
    if (element.Kind == ValueKind::Owned && RewardResponseConverter::CanConvert(element.As<OwnedType>().Class()))
        return Rule::Reward;
    // Looks at the type itself, not at `element`: an enum inside a list or an optional gets the
    // default rule, while times and rewards are recognized there too.
    return type.Kind == ValueKind::Enum ? Rule::Enum : Rule::Default;
}

} // namespace corvane
