// A ship's spawn record as the co-op partner sends it. One that reads must be written as bytes that read back as the
// same record.

#include "base/error.h"
#include "game/model/battle/ships/ship_spawn_data.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvane;
    ShipSpawnData read;
    try {
        read = ShipSpawnData(ByteSpan(data, size), nullptr);
    } catch (const Error&) {
        return 0;
    }
    const Bytes written = read.ToArray();
    if (ShipSpawnData(written, nullptr).ToArray() != written)
        std::abort();
    return 0;
}
