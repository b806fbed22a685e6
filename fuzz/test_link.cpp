// A text message of the test orchestrator, as the device's test link reads it: a reply, or the list of scenarios to
// run. The link's socket logs a message that does not read and goes on; a run list that reads must hold each entry's
// name, time limit and parameters as its text gives them.

#include "base/bytes.h"
#include "base/log.h"
#include "game/autotest/auto_tests.h"

#include <cstdlib>

namespace corvane {
namespace {

bool HoldsItsEntry(const AutoTestInfo& info, const boost::json::object& entry) {
    const boost::json::value* name = entry.if_contains("name");
    const boost::json::value* timeout = entry.if_contains("timeout");
    const boost::json::value* params = entry.if_contains("params");
    return info.Name == (name && name->is_string() ? std::optional<std::string>(name->as_string()) : std::nullopt) &&
           info.Timeout == (timeout && !timeout->is_null() ? timeout->to_number<int64_t>() : 0) &&
           info.Params.has_value() == (params != nullptr) && (!params || *info.Params == params->as_object());
}

} // namespace
} // namespace corvane

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvane;
    Log::SetConsoleEnabled(false);
    const std::string_view text = AsText({data, size});
    AutoTestClientBase::Message message;
    try {
        message = AutoTestClientBase::ReadMessage(text);
    } catch (const std::exception&) {
        return 0;
    }
    if (const auto* list = std::get_if<std::vector<AutoTestInfo>>(&message)) {
        const boost::json::array entries = boost::json::parse(text).as_array();
        if (entries.size() != list->size())
            std::abort();
        for (size_t i = 0; i < entries.size(); ++i)
            if (!HoldsItsEntry((*list)[i], entries[i].as_object()))
                std::abort();
    }
    return 0;
}
