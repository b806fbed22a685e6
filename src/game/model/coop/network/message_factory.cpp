/*
 * Makes the empty message for a kind; the header's template then checks its class and fills it
 * from the bytes.
 */
#include "game/model/coop/network/message_factory.h"

#include "base/format.h"

namespace corvane {

// With MessageBase as T the class check cannot fail.
std::unique_ptr<MessageBase> MessageFactory::Create(const MessageType& kind, ByteSpan bytes) {
    return Create<MessageBase>(kind, bytes);
}

std::unique_ptr<MessageBase> MessageFactory::MakeEmpty(const MessageType& kind, ByteSpan bytes) {
    if (bytes.empty())
        return nullptr;
    return kind.MakeEmpty();
}

void MessageFactory::ThrowNotA(const MessageType& kind, const std::type_info& type) {
    throw PeerMessageError(Args("A {0} message is no {1}", kind, TypeName(type)));
}

} // namespace corvane
