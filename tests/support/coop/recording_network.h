/*
 * Stands in for the network and turns the traffic of a battle's parts into short lines that a test
 * can compare. `Send` and `Destroy` append to the same list, so the order between messages and
 * destructions is kept. The flags are set by the test and answer the role and connection queries
 * directly. What is not overridden falls back to the quiet answers of the base.
 */
#pragma once

#include "base/format.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/model/coop/network/battle_state_messages.h"
#include "game/model/coop/network/object_messages.h"
#include "game/model/coop/network_id.h"
#include "support/coop/solo_network.h"

#include <string>
#include <vector>

namespace corvane {

// A co-op network manager and registry in one, for the battle's parts: it writes down what it is sent and asked in
// plain words, and knows the one networked object that a test shows it.
class RecordingNetwork final : public SoloNetwork {
public:
    std::vector<std::string> Heard;
    Ref<NetworkId> Known;
    // Answers for both the primary player and the master, so the two roles cannot differ here.
    bool Primary = false;
    bool Alone = false;
    int Disconnects = 0;

    bool IsPrimaryPlayer() const override { return Primary; }
    bool IsMaster() const override { return Primary; }
    bool IsSinglePlayer() const override { return Alone; }
    bool IsRemotePlayerConnected() const override { return !Alone; }
    bool IsConnected() const override { return !Alone; }
    void Send(const MessageBase& message) override {
        const MessageType& type = message.Type();
        // The type is compared before the cast, which does no check of its own. A hit points
        // message with the value 40 becomes "hp 40", and a kind not named in this chain leaves no
        // line.
        if (type == MessageType::HitPointsChanged)
            Heard.push_back(Args("hp {0}", static_cast<const HitpointsChangedMessage&>(message).Value));
        else if (type == MessageType::BeforeDestroyObject)
            Heard.push_back(Args("dies {0}", static_cast<const BeforeDestroyObjectMessage&>(message).Reason));
        else if (type == MessageType::ShipSleepMessage)
            Heard.push_back(Args("sleep {0}", static_cast<const ShipSleepMessage&>(message).IsSleep));
        else if (type == MessageType::SyncTime)
            Heard.push_back(Args("time {0}", static_cast<const SyncTimeMessage&>(message).Time));
        else if (type == MessageType::FullSync)
            Heard.push_back(static_cast<const FullSyncMessage&>(message).IsRequest ? "request" : "answer");
        else if (type == MessageType::KillsSyncMessage)
            Heard.push_back(Args("kills {0}", static_cast<const KillsSyncMessage&>(message).Kills));
        else if (type == MessageType::CustomCounterSyncMessage)
            Heard.push_back(Args("counter {0}", static_cast<const CustomCounterSyncMessage&>(message).Counter));
        else if (type == MessageType::EndMissionMessage)
            Heard.push_back("end");
    }
    // Only counted: the connection queries keep following `Alone`.
    void ForceDisconnect() override { ++Disconnects; }
    void Destroy(const Ref<NetworkId>& id, bool localOnly) override {
        // Written down before the object goes, while its id can still be read. Whether the removal
        // is local only is noted but changes nothing below.
        Heard.push_back(Args("destroy {0} {1}", id->ObjectId(), localOnly));
        DestroyOrMoveToPool(Ref<SceneObject>(&id->Node()));
    }
    Ref<NetworkId> Find(uint64_t id) const override { return Known && Known->ObjectId() == id ? Known : nullptr; }
};

} // namespace corvane
