/*
 * Defines the records that describe an app event as data, and the lookups that turn their
 * enumerations into the network's keys. An FbEventData names an event by enumeration value or by
 * custom text and may carry a sum and a list of parameters, each holding a slot for every
 * supported value type. The events proxy reads such a record, picks the names and values that
 * apply, and sends them on.
 */
#pragma once

#include "base/fields/describe.h"
#include "base/fields/enum_info.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

// The social network's app events, as configs describe them.

namespace corvane {

// The order matters: each value is the index of its key in EventKeys, so an enumerator and its key
// must be added at the same position.
enum class FbEventName {
    EVENT_NAME_ACTIVATED_APP,
    EVENT_NAME_DEACTIVATED_APP,
    EVENT_NAME_SESSION_INTERRUPTIONS,
    EVENT_NAME_TIME_BETWEEN_SESSIONS,
    EVENT_NAME_COMPLETED_REGISTRATION,
    EVENT_NAME_VIEWED_CONTENT,
    EVENT_NAME_SEARCHED,
    EVENT_NAME_RATED,
    EVENT_NAME_COMPLETED_TUTORIAL,
    EVENT_NAME_PUSH_TOKEN_OBTAINED,
    EVENT_NAME_ADDED_TO_CART,
    EVENT_NAME_ADDED_TO_WISHLIST,
    EVENT_NAME_INITIATED_CHECKOUT,
    EVENT_NAME_ADDED_PAYMENT_INFO,
    EVENT_NAME_ACHIEVED_LEVEL,
    EVENT_NAME_UNLOCKED_ACHIEVEMENT,
    EVENT_NAME_SPENT_CREDITS,
};
// The enumerators are listed here a second time by hand, so a change to the enumeration has to be
// made in both places.
CORVANE_ENUM(FbEventName, EVENT_NAME_ACTIVATED_APP, EVENT_NAME_DEACTIVATED_APP, EVENT_NAME_SESSION_INTERRUPTIONS,
             EVENT_NAME_TIME_BETWEEN_SESSIONS, EVENT_NAME_COMPLETED_REGISTRATION, EVENT_NAME_VIEWED_CONTENT,
             EVENT_NAME_SEARCHED, EVENT_NAME_RATED, EVENT_NAME_COMPLETED_TUTORIAL, EVENT_NAME_PUSH_TOKEN_OBTAINED,
             EVENT_NAME_ADDED_TO_CART, EVENT_NAME_ADDED_TO_WISHLIST, EVENT_NAME_INITIATED_CHECKOUT,
             EVENT_NAME_ADDED_PAYMENT_INFO, EVENT_NAME_ACHIEVED_LEVEL, EVENT_NAME_UNLOCKED_ACHIEVEMENT,
             EVENT_NAME_SPENT_CREDITS)

enum class FbParameterName {
    EVENT_PARAM_CURRENCY,
    EVENT_PARAM_REGISTRATION_METHOD,
    EVENT_PARAM_CONTENT_TYPE,
    EVENT_PARAM_CONTENT_ID,
    EVENT_PARAM_SEARCH_STRING,
    EVENT_PARAM_SUCCESS,
    EVENT_PARAM_MAX_RATING_VALUE,
    EVENT_PARAM_PAYMENT_INFO_AVAILABLE,
    EVENT_PARAM_NUM_ITEMS,
    EVENT_PARAM_LEVEL,
    EVENT_PARAM_DESCRIPTION,
    EVENT_PARAM_SOURCE_APPLICATION,
    EVENT_PARAM_VALUE_YES,
    EVENT_PARAM_VALUE_NO,
    EVENT_PARAM_PAYMENT_NUMBER,
};
// This list too must follow the enumeration, and so must ParameterKeys in the source file, which
// is indexed by these values.
CORVANE_ENUM(FbParameterName, EVENT_PARAM_CURRENCY, EVENT_PARAM_REGISTRATION_METHOD, EVENT_PARAM_CONTENT_TYPE,
             EVENT_PARAM_CONTENT_ID, EVENT_PARAM_SEARCH_STRING, EVENT_PARAM_SUCCESS, EVENT_PARAM_MAX_RATING_VALUE,
             EVENT_PARAM_PAYMENT_INFO_AVAILABLE, EVENT_PARAM_NUM_ITEMS, EVENT_PARAM_LEVEL, EVENT_PARAM_DESCRIPTION,
             EVENT_PARAM_SOURCE_APPLICATION, EVENT_PARAM_VALUE_YES, EVENT_PARAM_VALUE_NO, EVENT_PARAM_PAYMENT_NUMBER)

enum class FbParameterType { Int, Long, Float, Double, String, Bool };
CORVANE_ENUM(FbParameterType, Int, Long, Float, Double, String, Bool)

struct FbEventParameter {
    // Left at its default this is the first enumerator, EVENT_PARAM_CURRENCY, and so "fb_currency"
    // unless CustomName is set.
    FbParameterName Name = {};
    std::string CustomName;    // Wins over Name.
    FbParameterType Type = {}; // Which of the values is sent.
    // The value fields are independent members, not a union: with Type at Int only IntValue is
    // sent, and anything in the others is ignored.
    int32_t IntValue = 0;
    int64_t LongValue = 0;
    float FloatValue = 0;
    double DoubleValue = 0;
    std::string StringValue;
    bool BoolValue = false;

    static void Describe(Fields<FbEventParameter>& f);
};

// A default record is disabled, and its EventName is the first enumerator,
// EVENT_NAME_ACTIVATED_APP, since there is no enumerator for "no event".
struct FbEventData {
    bool Enabled = false;
    FbEventName EventName = {};
    std::string CustomEventName; // Wins over EventName.
    bool SetValueToSum = false;
    // Read only while SetValueToSum is true. A zero is then sent as a real value, which is why the
    // flag is separate.
    double ValueToSum = 0;
    // May be absent as well as empty, so test it before use; LogData treats both as no parameters.
    std::optional<std::vector<FbEventParameter>> Parameters;

    // A copy with its own parameters: an empty array where this one has none.
    FbEventData Clone() const;

    static void Describe(Fields<FbEventData>& f);
};

// The network's standard names.
namespace FbEventNameHelper {
// Empty for a value that has none.
std::string_view GetKey(FbEventName name);
std::string_view GetKey(FbParameterName name);

// Returns a new list by value on each call, which the caller may change freely.
std::vector<FbParameterName> GetParameters(FbEventName name);
FbParameterType GetType(FbParameterName name);
// Whether the event carries a value to sum.
bool GethasValue(FbEventName name);
} // namespace FbEventNameHelper

// The names of the game's own events.
namespace FbCustomEvent {
// None of these has an FbEventName value, so they travel as text, either in CustomEventName or as
// the name given to LogEvent.
inline constexpr std::string_view PurchaseCancelled = "purchase_cancelled";
inline constexpr std::string_view Purchase1D = "purchase_1d";
inline constexpr std::string_view Purchase7D = "purchase_7d";
inline constexpr std::string_view Purchase28D = "purchase_28d";
inline constexpr std::string_view PurchaseAll = "purchase_all";
} // namespace FbCustomEvent

struct OstrelSocialUser {
    int socialId = 0;
    std::string userId;

    std::string ToString() const;
};

} // namespace corvane
