// The text of a chunk, the client's own state that the server keeps for it and gives back in the login answer, as
// each type reads it: the first byte picks the type. A value that reads must be written as text that reads as itself.

#include "base/bytes.h"
#include "base/log.h"
#include "game/ground/connection/account/chunk_manager.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvane;
    Log::SetConsoleEnabled(false);
    if (size == 0)
        return 0;
    const auto type = static_cast<ChunkType>(data[0] % 3);
    const Ptr<ChunkData> value = ChunkManager::Parse(type, AsText({data + 1, size - 1}));
    if (!value)
        return 0;
    const std::string written = value->GetValue();
    const Ptr<ChunkData> again = ChunkManager::Parse(type, written);
    if (!again || again->GetValue() != written)
        std::abort();
    return 0;
}
