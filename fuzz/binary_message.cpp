// The body of a frame, in both binary forms.

#include "message_fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvane;
    FuzzMessage(RequestSerializer::GeneratedBinary, {data, size});
    FuzzMessage(RequestSerializer::GeneratedBinaryWithTypeId, {data, size});
    return 0;
}
