#pragma once

#include "game/model/coop/network/message_base.h"

#include <optional>
#include <ranges>
#include <utility>
#include <vector>

// The messages of the handshake and of the battle-wide state that the two clients keep in step. Each writes its fields
// in the order in which they are declared; that order is the format.

namespace corvane {

// The local player is ready. No fields.
class PlayerReadyMessage final : public MessageBase {
public:
    PlayerReadyMessage() : MessageBase(MessageType::PlayerReady, true) {}

protected:
    void DoSerialize(INetworkStreamWriter&) const override {}
    void DoDeserialize(INetworkStreamReader&) override {}
};

// The local player starts playing. No fields.
class PlayMessage final : public MessageBase {
public:
    PlayMessage() : MessageBase(MessageType::PlayMessage, true) {}

protected:
    void DoSerialize(INetworkStreamWriter&) const override {}
    void DoDeserialize(INetworkStreamReader&) override {}
};

// The sender's co-op protocol version, which must equal the receiver's.
class VersionCheckMessage final : public MessageBase {
public:
    VersionCheckMessage() : MessageBase(MessageType::VersionCheck, true) {}
    explicit VersionCheckMessage(int32_t version) : MessageBase(MessageType::VersionCheck, true), Version(version) {}

    int32_t Version = 0;

protected:
    void DoSerialize(INetworkStreamWriter& writer) const override;
    void DoDeserialize(INetworkStreamReader& reader) override;
};

// The sender's ship powers for this battle. On the wire the maximum comes first, unlike the constructor's arguments.
class SetupMessage final : public MessageBase {
public:
    SetupMessage() : MessageBase(MessageType::Setup, true) {}
    SetupMessage(float currentPower, float maxPower)
        : MessageBase(MessageType::Setup, true), MaxPower(maxPower), CurrentPower(currentPower) {}

    float MaxPower = 0;
    float CurrentPower = 0;

    bool HasNonFinite() const override;

protected:
    void DoSerialize(INetworkStreamWriter& writer) const override;
    void DoDeserialize(INetworkStreamReader& reader) override;
};

// The sender's stage time. A time of 0 travels unreliably.
class SyncTimeMessage final : public MessageBase {
public:
    SyncTimeMessage() : MessageBase(MessageType::SyncTime, false) {}
    explicit SyncTimeMessage(float time) : MessageBase(MessageType::SyncTime, time > 0), Time(time) {}

    // Battle time accumulated at the battle speed, in seconds.
    float Time = 0;

    bool HasNonFinite() const override;

protected:
    void DoSerialize(INetworkStreamWriter& writer) const override;
    void DoDeserialize(INetworkStreamReader& reader) override;
};

// A request for the partner's battle state, or the answer to one. A request carries its flag alone.
class FullSyncMessage final : public MessageBase {
public:
    // An object id and its body's hit points, rounded up.
    using EnemyHp = std::pair<uint64_t, int32_t>;

    FullSyncMessage() : MessageBase(MessageType::FullSync, true) {}
    explicit FullSyncMessage(bool isRequest) : MessageBase(MessageType::FullSync, true), IsRequest(isRequest) {}
    FullSyncMessage(bool isRequest, float totalShift, float interpreterPosition, float backgroundGroundPosition,
                    float layersGroundPosition, float layersPlayerPosition, std::vector<uint64_t> aliveEnemyIds,
                    std::vector<EnemyHp> aliveEnemiesHps)
        : MessageBase(MessageType::FullSync, true),
          IsRequest(isRequest),
          TotalShift(totalShift),
          InterpreterPosition(interpreterPosition),
          BackgroundGroundPosition(backgroundGroundPosition),
          LayersGroundPosition(layersGroundPosition),
          LayersPlayerPosition(layersPlayerPosition),
          AliveEnemyIds(std::move(aliveEnemyIds)),
          AliveEnemiesHps(std::move(aliveEnemiesHps)) {}

    bool IsRequest = false;
    // The sender's stage time.
    float TotalShift = 0;
    float InterpreterPosition = 0;
    float BackgroundGroundPosition = 0;
    float LayersGroundPosition = 0;
    float LayersPlayerPosition = 0;
    // The unique enemy ids of the sender's live enemies that are marked for resynchronisation; absent in a request.
    std::optional<std::vector<uint64_t>> AliveEnemyIds;
    // Every networked body inside those enemies; absent in a request.
    std::optional<std::vector<EnemyHp>> AliveEnemiesHps;

    bool HasNonFinite() const override;

protected:
    void DoSerialize(INetworkStreamWriter& writer) const override;
    void DoDeserialize(INetworkStreamReader& reader) override;
};

// The sender's kill count in this battle.
class KillsSyncMessage final : public MessageBase {
public:
    KillsSyncMessage() : MessageBase(MessageType::KillsSyncMessage, false) {}
    explicit KillsSyncMessage(int32_t kills) : MessageBase(MessageType::KillsSyncMessage, false), Kills(kills) {}

    int32_t Kills = 0;

protected:
    void DoSerialize(INetworkStreamWriter& writer) const override;
    void DoDeserialize(INetworkStreamReader& reader) override;
};

// The value of the mission's custom goal counter.
class CustomCounterSyncMessage final : public MessageBase {
public:
    CustomCounterSyncMessage() : MessageBase(MessageType::CustomCounterSyncMessage, true) {}
    explicit CustomCounterSyncMessage(int32_t counter)
        : MessageBase(MessageType::CustomCounterSyncMessage, true), Counter(counter) {}

    int32_t Counter = 0;

protected:
    void DoSerialize(INetworkStreamWriter& writer) const override;
    void DoDeserialize(INetworkStreamReader& reader) override;
};

// The number of pickup items collected in this battle.
class PickupItemSyncMessage final : public MessageBase {
public:
    PickupItemSyncMessage() : MessageBase(MessageType::PickupItemSyncMessage, false) {}
    explicit PickupItemSyncMessage(int32_t itemsCount)
        : MessageBase(MessageType::PickupItemSyncMessage, false), ItemsCount(itemsCount) {}

    int32_t ItemsCount = 0;

protected:
    void DoSerialize(INetworkStreamWriter& writer) const override;
    void DoDeserialize(INetworkStreamReader& reader) override;
};

// The unique enemy ids of the enemy ships that have left the screen alive.
class OffScreenShipsSyncMessage final : public MessageBase {
public:
    OffScreenShipsSyncMessage() : MessageBase(MessageType::OffScreenShipsSyncMessage, true) {}
    // From any sequence of ids, a set for one.
    template <std::ranges::input_range Range>
    explicit OffScreenShipsSyncMessage(const Range& ships)
        : MessageBase(MessageType::OffScreenShipsSyncMessage, true), Ships(ships.begin(), ships.end()) {}

    std::vector<uint64_t> Ships;

protected:
    void DoSerialize(INetworkStreamWriter& writer) const override;
    void DoDeserialize(INetworkStreamReader& reader) override;
};

// The carrier platform chosen for each stage of a carrier raid, in stage order.
class CarrierPlatformChoosedMessage final : public MessageBase {
public:
    CarrierPlatformChoosedMessage() : MessageBase(MessageType::CarrierPlatformChoosedMessage, true) {}
    explicit CarrierPlatformChoosedMessage(std::vector<int32_t> stages)
        : MessageBase(MessageType::CarrierPlatformChoosedMessage, true), Stages(std::move(stages)) {}

    std::vector<int32_t> Stages;

protected:
    void DoSerialize(INetworkStreamWriter& writer) const override;
    void DoDeserialize(INetworkStreamReader& reader) override;
};

// True when the sender has become a spectator, false when it plays again after a resurrection.
class SpectatorChangeMessage final : public MessageBase {
public:
    SpectatorChangeMessage() : MessageBase(MessageType::SpectatorChangeMessage, true) {}
    explicit SpectatorChangeMessage(bool value)
        : MessageBase(MessageType::SpectatorChangeMessage, true), Value(value) {}

    bool Value = false;

protected:
    void DoSerialize(INetworkStreamWriter& writer) const override;
    void DoDeserialize(INetworkStreamReader& reader) override;
};

// The sender's battle has ended.
class EndMissionMessage final : public MessageBase {
public:
    EndMissionMessage() : MessageBase(MessageType::EndMissionMessage, true) {}
    EndMissionMessage(bool result, bool earlyExit, bool disableAutoExit)
        : MessageBase(MessageType::EndMissionMessage, true),
          Result(result),
          EarlyExit(earlyExit),
          DisableAutoExit(disableAutoExit) {}

    // Completed.
    bool Result = false;
    // The sender left before the end.
    bool EarlyExit = false;
    // The receiver must not complete its own battle because of this message.
    bool DisableAutoExit = false;

protected:
    void DoSerialize(INetworkStreamWriter& writer) const override;
    void DoDeserialize(INetworkStreamReader& reader) override;
};

// An emoji that the sender shows to the partner. Only the id's low 8 bits travel.
class EmojiMessage final : public MessageBase {
public:
    EmojiMessage() : MessageBase(MessageType::EmojiMessage, true) {}
    explicit EmojiMessage(int32_t emojiId) : MessageBase(MessageType::EmojiMessage, true), EmojiId(emojiId) {}

    int32_t EmojiId = 0;

protected:
    void DoSerialize(INetworkStreamWriter& writer) const override;
    void DoDeserialize(INetworkStreamReader& reader) override;
};

// A step of a remote resurrection. It decodes, but nothing sends it or acts on it.
class ReviveInfoMessage final : public MessageBase {
public:
    enum class State : int32_t { Dead = 0, Requested = 1, Answered = 2, Declined = 3, Accepted = 4, Resurrect = 5 };

    ReviveInfoMessage() : MessageBase(MessageType::ReviveInfoMessage, true) {}
    explicit ReviveInfoMessage(State state) : MessageBase(MessageType::ReviveInfoMessage, true), RequestState(state) {}

    // Any value the partner sends, named or not.
    State RequestState = State::Dead;

protected:
    void DoSerialize(INetworkStreamWriter& writer) const override;
    void DoDeserialize(INetworkStreamReader& reader) override;
};

} // namespace corvane
