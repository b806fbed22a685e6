// A packet as the relay and its clients read it. Whatever decodes must encode to the same bytes.

#include "base/error.h"
#include "game/model/coop/relay/relay_protocol.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvane;
    const ByteSpan bytes(data, size);
    RelayProtocol::Packet packet;
    try {
        packet = RelayProtocol::Decode(bytes);
    } catch (const FormatError&) {
        return 0;
    }
    if (!std::ranges::equal(RelayProtocol::Encode(packet), bytes))
        std::abort();
    return 0;
}
