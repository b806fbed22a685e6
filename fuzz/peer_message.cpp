#include "base/log.h"
#include "game/model/coop/network/message_factory.h"
#include "game/model/coop/network/network_messages.h"

#include <cstdlib>

namespace corvane {
namespace {

// What the partner could send under one event code. A message that decodes must print, and must read back from its
// own bytes as the same bytes.
void Receive(const MessageType& kind, ByteSpan content) {
    std::unique_ptr<MessageBase> message;
    try {
        message = MessageFactory::Create(kind, content);
    } catch (const PeerMessageError&) {
        return;
    }
    if (!message)
        return;
    Log::Info("{0} {1} {2}", message->ToString(), message->HasNonFinite(), message->SaveToCache());
    const Bytes data = message->GetData();
    const std::unique_ptr<MessageBase> again = MessageFactory::Create(kind, data);
    if (!again || again->GetData() != data)
        std::abort();
}

} // namespace
} // namespace corvane

// The input under every event code, as it is and with its first byte made the code's, so that every kind's fields
// are reached. Decoding throws only PeerMessageError, and sizes nothing by a count that the bytes cannot hold, which
// the fuzzer's memory limit catches.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvane;
    Log::SetConsoleEnabled(false);
    const ByteSpan input(data, size);
    Bytes own(input.begin(), input.end());
    for (int code = 0; code <= UINT8_MAX; ++code) {
        const MessageType& kind = MessageType::GetById(code);
        Receive(kind, input);
        if (kind == MessageType::Invalid || own.empty())
            continue;
        own[0] = kind.Id();
        Receive(kind, own);
    }
    return 0;
}
