#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

// How the server judged a request: one of a fixed set, each with the text that stands for it on the wire.
class StatusCode {
public:
    static const StatusCode Ok, Error, Shutdown, Unknown, NoStatusCode, CantParseJson, NoResponseData,
        UnknownResponseType, Unauthorized, OutDatedModel;
    static constexpr auto StoredAs() { return &StatusCode::_index; }

    constexpr StatusCode() = default;
    // `Unknown` for any text that is not exactly a code.
    explicit StatusCode(std::string_view code);

    std::string_view Code() const;
    std::string_view Message() const;

    bool operator==(const StatusCode&) const = default;
    std::string ToString() const;

private:
    constexpr explicit StatusCode(int32_t index) : _index(index) {}

    int32_t _index = 0; // Into the table of texts.
};

inline constexpr StatusCode StatusCode::Ok{0}, StatusCode::Error{1}, StatusCode::Shutdown{2}, StatusCode::Unknown{3},
    StatusCode::NoStatusCode{4}, StatusCode::CantParseJson{5}, StatusCode::NoResponseData{6},
    StatusCode::UnknownResponseType{7}, StatusCode::Unauthorized{8}, StatusCode::OutDatedModel{9};

} // namespace corvane
