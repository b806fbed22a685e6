/*
 * Holds the tables and rules behind the social network's app events: the text key of an event or
 * parameter, the parameters an event takes, the type of a parameter, and whether an event has a
 * value to sum. An enumeration value is turned into its key by position, so the two key tables
 * must stay in step with the enumerations in the header. The Describe methods tie field names to
 * members, and Clone gives a record whose parameter list is present.
 */
#include "game/ground/services/app_events/fb_event_data.h"

#include "base/fields/fields.h"

namespace corvane {
namespace {

using enum FbEventName;
using enum FbParameterName;

// Both in the order of their enumerations.
constexpr std::string_view EventKeys[] = {
    "fb_mobile_activate_app",
    "fb_mobile_deactivate_app",
    "fb_mobile_app_interruptions",
    "fb_mobile_time_between_sessions",
    "fb_mobile_complete_registration",
    "fb_mobile_content_view",
    "fb_mobile_search",
    "fb_mobile_rate",
    "fb_mobile_tutorial_completion",
    "fb_mobile_obtain_push_token",
    "fb_mobile_add_to_cart",
    "fb_mobile_add_to_wishlist",
    "fb_mobile_initiated_checkout",
    "fb_mobile_add_payment_info",
    "fb_mobile_level_achieved",
    "fb_mobile_achievement_unlocked",
    "fb_mobile_spent_credits",
};
// Entries 12 and 13 are the plain texts "1" and "0" for EVENT_PARAM_VALUE_YES and
// EVENT_PARAM_VALUE_NO, the same texts the events proxy writes for a truth value.
constexpr std::string_view ParameterKeys[] = {
    "fb_currency",
    "fb_registration_method",
    "fb_content_type",
    "fb_content_id",
    "fb_search_string",
    "fb_success",
    "fb_max_rating_value",
    "fb_payment_info_available",
    "fb_num_items",
    "fb_level",
    "fb_description",
    "fb_mobile_launch_source",
    "1",
    "0",
    "fb_payment_number",
};

// Uses the enumeration value as an index, so EVENT_NAME_RATED, value 7, finds "fb_mobile_rate".
// The cast to an unsigned type makes a negative value very large, so the single comparison below
// rejects values off either end. An enumerator inserted in the middle without its table entry
// would shift the keys of those after it.
std::string_view KeyAt(std::span<const std::string_view> keys, auto name) {
    const auto index = static_cast<size_t>(name);
    return index < keys.size() ? keys[index] : "";
}

} // namespace

// All the value fields are described, whatever Type says, since the choice between them is made
// only when the event is sent.
void FbEventParameter::Describe(Fields<FbEventParameter>& f) {
    f("Name", &FbEventParameter::Name);
    f("CustomName", &FbEventParameter::CustomName);
    f("Type", &FbEventParameter::Type);
    f("IntValue", &FbEventParameter::IntValue);
    f("LongValue", &FbEventParameter::LongValue);
    f("FloatValue", &FbEventParameter::FloatValue);
    f("DoubleValue", &FbEventParameter::DoubleValue);
    f("StringValue", &FbEventParameter::StringValue);
    f("BoolValue", &FbEventParameter::BoolValue);
}

void FbEventData::Describe(Fields<FbEventData>& f) {
    f("Enabled", &FbEventData::Enabled);
    f("EventName", &FbEventData::EventName);
    f("CustomEventName", &FbEventData::CustomEventName);
    f("SetValueToSum", &FbEventData::SetValueToSum);
    f("ValueToSum", &FbEventData::ValueToSum);
    f("Parameters", &FbEventData::Parameters);
}

// The plain copy already duplicates the parameter vector, so only a missing list needs work.
// Afterwards the caller can dereference Parameters and append to it without testing it first.
FbEventData FbEventData::Clone() const {
    FbEventData copy = *this;
    if (!copy.Parameters)
        copy.Parameters.emplace();
    return copy;
}

std::string_view FbEventNameHelper::GetKey(FbEventName name) {
    return KeyAt(EventKeys, name);
}

std::string_view FbEventNameHelper::GetKey(FbParameterName name) {
    return KeyAt(ParameterKeys, name);
}

// Gives the parameters in a fixed order for each event, and an empty list for an event without a
// case, such as EVENT_NAME_ACTIVATED_APP. Nothing here restricts what is sent: LogData in the
// proxy reports whatever parameters the record holds.
std::vector<FbParameterName> FbEventNameHelper::GetParameters(FbEventName name) {
    switch (name) {
    case EVENT_NAME_COMPLETED_REGISTRATION: return {EVENT_PARAM_REGISTRATION_METHOD};
    case EVENT_NAME_VIEWED_CONTENT:
    case EVENT_NAME_ADDED_TO_CART:
    case EVENT_NAME_ADDED_TO_WISHLIST: return {EVENT_PARAM_CONTENT_ID, EVENT_PARAM_CONTENT_TYPE, EVENT_PARAM_CURRENCY};
    case EVENT_NAME_SEARCHED: return {EVENT_PARAM_CONTENT_TYPE, EVENT_PARAM_SEARCH_STRING, EVENT_PARAM_SUCCESS};
    case EVENT_NAME_RATED: return {EVENT_PARAM_CONTENT_ID, EVENT_PARAM_CONTENT_TYPE, EVENT_PARAM_MAX_RATING_VALUE};
    case EVENT_NAME_COMPLETED_TUTORIAL: return {EVENT_PARAM_SUCCESS, EVENT_PARAM_CONTENT_ID};
    case EVENT_NAME_INITIATED_CHECKOUT:
        return {EVENT_PARAM_CONTENT_ID, EVENT_PARAM_CONTENT_TYPE, EVENT_PARAM_CURRENCY, EVENT_PARAM_NUM_ITEMS,
                EVENT_PARAM_PAYMENT_INFO_AVAILABLE};
    case EVENT_NAME_ADDED_PAYMENT_INFO: return {EVENT_PARAM_SUCCESS};
    case EVENT_NAME_ACHIEVED_LEVEL: return {EVENT_PARAM_LEVEL};
    case EVENT_NAME_UNLOCKED_ACHIEVEMENT: return {EVENT_PARAM_CONTENT_ID};
    case EVENT_NAME_SPENT_CREDITS: return {EVENT_PARAM_CONTENT_ID, EVENT_PARAM_CONTENT_TYPE};
    default: return {};
    }
}

// String is the fallback, so EVENT_PARAM_LEVEL counts as text although EVENT_PARAM_NUM_ITEMS is an
// Int. A new parameter that isn't text needs its own case.
FbParameterType FbEventNameHelper::GetType(FbParameterName name) {
    switch (name) {
    case EVENT_PARAM_SUCCESS:
    case EVENT_PARAM_PAYMENT_INFO_AVAILABLE: return FbParameterType::Bool;
    case EVENT_PARAM_MAX_RATING_VALUE:
    case EVENT_PARAM_NUM_ITEMS: return FbParameterType::Int;
    default: return FbParameterType::String;
    }
}

// A membership test over a short list: EVENT_NAME_RATED gives true and EVENT_NAME_SEARCHED false.
// LogData goes by the record's SetValueToSum and doesn't ask this.
bool FbEventNameHelper::GethasValue(FbEventName name) {
    constexpr FbEventName summed[] = {EVENT_NAME_VIEWED_CONTENT,     EVENT_NAME_RATED,
                                      EVENT_NAME_ADDED_TO_CART,      EVENT_NAME_ADDED_TO_WISHLIST,
                                      EVENT_NAME_INITIATED_CHECKOUT, EVENT_NAME_SPENT_CREDITS};
    return std::ranges::count(summed, name) > 0;
}

std::string OstrelSocialUser::ToString() const {
    return Args("(OstrelSocialUser){{ socialId={0}, userId={1} }}", socialId, userId);
}

} // namespace corvane
