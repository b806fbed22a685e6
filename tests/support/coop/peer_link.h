#pragma once

#include "game/model/coop/network/message_factory.h"
#include "support/coop/solo_network.h"

#include <memory>
#include <set>
#include <vector>

namespace corvane {

// The co-op network of one side, linked to a partner that the test plays: what this side sends is kept as the partner
// would decode it, and `Deliver` hands it to this side's own listeners, as the partner's copies of the same objects
// would hear it. Messages come through the wire format both ways.
class PeerLink final : public SoloNetwork {
public:
    bool Connected = true;
    bool RemoteConnected = true;
    bool Alone = false;
    std::vector<std::shared_ptr<MessageBase>> Sent;
    // The messages kept for objects that do not exist yet, as the network keeps the partner's.
    std::vector<std::shared_ptr<MessageBase>> Cache;
    int MovedAlone = 0;
    // The enemies that the registry reports destroyed, by their enemy ids.
    std::set<uint64_t> Destroyed;

    bool IsSinglePlayer() const override { return Alone; }
    bool IsRemotePlayerConnected() const override { return !Alone && RemoteConnected; }
    bool IsConnected() const override { return !Alone && Connected; }
    void ProcessMessagesFromCache(const Callback<bool(const MessageBase&)>& processor) override {
        std::erase_if(Cache, [&](const std::shared_ptr<MessageBase>& message) { return processor(*message); });
    }
    void Send(const MessageBase& message) override {
        if (!Alone)
            Sent.push_back(Decoded(message));
    }
    void MoveAlone() override { ++MovedAlone; }
    bool EnemyDestroyed(uint64_t enemyId) override { return Destroyed.contains(enemyId); }

    static std::shared_ptr<MessageBase> Decoded(const MessageBase& message) {
        return MessageFactory::Create(message.Type(), message.GetData());
    }

    // The kinds sent so far, in order.
    std::vector<std::string> SentKinds() const {
        std::vector<std::string> kinds;
        for (const auto& message : Sent)
            kinds.emplace_back(message->Type().Name());
        return kinds;
    }

    // What was sent, heard by this side's listeners as the partner's messages; cached kinds are kept too.
    void Deliver() {
        const std::vector<std::shared_ptr<MessageBase>> messages = std::move(Sent);
        Sent.clear();
        for (const auto& message : messages) {
            if (message->SaveToCache())
                Cache.push_back(message);
            ReceivedEvent(*message);
        }
    }
};

} // namespace corvane
