#pragma once

#include "game/model/coop/network/message_base.h"

#include <memory>

namespace corvane {

// Turns a received relay event into a message. The event's code names the kind, and so the class.
class MessageFactory {
public:
    // None for no bytes or the kind `Invalid`. Throws PeerMessageError when the bytes are not a message of the kind.
    static std::unique_ptr<MessageBase> Create(const MessageType& kind, ByteSpan bytes);

    // The same, as the class T; a kind whose class is not a T throws PeerMessageError.
    template <class T>
    static std::unique_ptr<T> Create(const MessageType& kind, ByteSpan bytes) {
        std::unique_ptr<MessageBase> message = MakeEmpty(kind, bytes);
        if (!message)
            return nullptr;
        if (!dynamic_cast<T*>(message.get()))
            ThrowNotA(kind, typeid(T));
        message->SetData(bytes);
        return std::unique_ptr<T>(static_cast<T*>(message.release()));
    }

private:
    static std::unique_ptr<MessageBase> MakeEmpty(const MessageType& kind, ByteSpan bytes);
    [[noreturn]] static void ThrowNotA(const MessageType& kind, const std::type_info& type);
};

} // namespace corvane
