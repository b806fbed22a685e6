#include "base/fields/class_info.h"
#include "base/log.h"
#include "base/stream/fast_buffer_reader.h"
#include "game/ground/content/configs/config_base.h"

// The input as the body of every class of record, which also takes it through each of the stream's decoders.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvane;
    Log::SetConsoleEnabled(false);
    const ByteSpan input(data, size);
    for (const ClassInfo* info : Classes::All()) {
        if (!info->Marks.Find<ConfigTypeId>())
            continue;
        FastBufferReader reader(input);
        Guarded([&] { ConfigBase::Create(*info, 1, "Fuzzed")->Deserialize(reader); });
    }
    return 0;
}
