#include "base/fields/class_info.h"
#include "base/log.h"
#include "base/stream/fast_buffer_reader.h"
#include "game/ground/content/configs/config_base.h"

// A record's file as the configuration manager reads it from an unpacked pack: the length of its signature and the
// signature, which unpacking checked, the type id of its class, and the body, which takes the input through the
// stream's decoders. The seeds are a file of each class. Picking the class by the file's own id, rather than reading
// the input as the body of every class, lets the fuzzer run a few hundred times as often.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvane;
    Log::SetConsoleEnabled(false);
    const ByteSpan input(data, size);
    constexpr size_t smallestFile = 6;
    if (size < smallestFile || input.front() + 1u >= size)
        return 0;
    FastBufferReader body(input, input.front() + 1);
    Guarded([&] {
        if (const ClassInfo* type = ConfigTypeResolver::TryGet(body.ReadUInt32()))
            ConfigBase::Create(*type, 1, "Fuzzed")->Deserialize(body);
    });
    return 0;
}
