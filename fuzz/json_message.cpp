// The body of a frame, in both JSON forms.

#include "message_fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvane;
    FuzzMessage(RequestSerializer::Json, {data, size});
    FuzzMessage(RequestSerializer::GeneratedJson, {data, size});
    return 0;
}
