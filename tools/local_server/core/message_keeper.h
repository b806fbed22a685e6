#pragma once

#include "game/ground/connection/serialization/request_serializer.h"

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace corvane {

// Writes down the first message of each kind that the server reads or sends, in every form, as the message fuzzers
// take them: `json_message/` has the two JSON forms, `binary_message/` the two binary ones. Files that are there
// already stay as they are, so that a folder of seeds only gains the kinds that it lacked.
class MessageKeeper {
public:
    MessageKeeper(std::filesystem::path folder, RequestSerializer form);

    void Read(const IRequest& request);
    // `action` is that of the request that the answer answers; empty for an event.
    void Sent(std::string_view message, std::string_view action);

private:
    // `write` gives the message in the form that it is handed.
    template <typename Write>
    void Keep(const std::string& name, Write write);

    std::filesystem::path _folder;
    std::unique_ptr<IRequestSerializer> _reader;
    std::set<std::string> _kept;
};

} // namespace corvane
