// The target of a GET to the local server's login service and pack host: its path and query, with the escapes undone.

#include "local_server/http/http_route.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvane;
    if (const std::optional<HttpCall> call = HttpCall::Parse({reinterpret_cast<const char*>(data), size}))
        call->Parameter("userId");
    return 0;
}
