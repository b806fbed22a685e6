/*
 * Translates between a status's wire text and its row in one fixed table. The constructor searches
 * the table by code, while the accessors index it with the stored row number.
 */
#include "game/ground/connection/protocol/status_code.h"

#include "base/format.h"

#include <algorithm>

namespace corvane {
namespace {

// One row of the table. The StatusCode constants are row numbers, so a row inserted in the middle
// shifts the meaning of those after it.
struct StatusTexts {
    std::string_view Code;
    std::string_view Message;
};

// In the order of the constants.
constexpr StatusTexts Statuses[] = {
    {"ok", "No error"},
    {"error", "Request error"},
    {"down", "Server shutdown"},
    {"", "Unknown error"},
    {"no code", "No status code in response"},
    {"parse error", "Can't parse JSON response"},
    {"no data", "No response data"},
    {"type error", "Unknown response type"},
    {"unauthorized", "Client not authorized"},
    {"outdatedmodel", "Client need reload model"},
};

} // namespace

StatusCode::StatusCode(std::string_view code) {
    // The match is case-sensitive: "unauthorized" gives row 8, while "Unauthorized" is not found
    // and becomes Unknown, row 3.
    const auto found = std::ranges::find(Statuses, code, &StatusTexts::Code);
    _index = found == std::end(Statuses) ? Unknown._index : static_cast<int32_t>(found - Statuses);
}

std::string_view StatusCode::Code() const {
    return Statuses[_index].Code;
}

std::string_view StatusCode::Message() const {
    return Statuses[_index].Message;
}

std::string StatusCode::ToString() const {
    return Args("(ErrorCode){{ code={0}, message={1} }}", Code(), Message());
}

} // namespace corvane
