#pragma once

#include "base/block_pool.h"
#include "base/guid.h"
#include "base/math/geometry.h"
#include "base/math/quaternion.h"
#include "base/math/vector.h"
#include "base/stream/network_stream.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"
#include "game/model/coop/network/message_base.h"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The messages about networked objects: spawning one on the partner's side, what happens to it, and the reconciliation
// of the partner's objects. Each writes its fields in the order in which they are declared, after the object id of
// its base where it has one; that order is the format.

namespace corvane {

class IBonusData;
enum class DamageReason : int32_t;
enum class SlotKind : int32_t;

// The template id of every networked part of one object, mapped to the part's object id.
class NetworkLinks {
public:
    // Its nodes come from the block pool: a spawn copies its links into its message and its enemy's entry.
    std::map<Guid, uint64_t, std::less<>, BlockPool::Allocator<std::pair<const Guid, uint64_t>>> Ids;

    bool operator==(const NetworkLinks&) const = default;

    // A count, -1 for none, then each template id and object id. Reading refuses a template id that comes twice.
    static void Write(INetworkStreamWriter& writer, const std::optional<NetworkLinks>& links);
    static std::optional<NetworkLinks> Read(INetworkStreamReader& reader);
};

// A change of an object's hit points; damage is negative. Unreliable unless asked.
class HitpointsChangedMessage final : public ObjectMessageBase {
public:
    HitpointsChangedMessage() : ObjectMessageBase(MessageType::HitPointsChanged, 0, false) {}
    HitpointsChangedMessage(MessageTarget target, float value, bool reliable = false)
        : ObjectMessageBase(MessageType::HitPointsChanged, target, reliable), Value(value) {}

    float Value = 0;
    // How long the message has waited to be merged with later changes, in seconds. Not sent.
    float Time = 0;

    bool HasNonFinite() const override;

protected:
    void DoSerialize(INetworkStreamWriter& writer) const override;
    void DoDeserialize(INetworkStreamReader& reader) override;
};

// A networked body dies, for a reason.
class BeforeDestroyObjectMessage final : public ObjectMessageBase {
public:
    BeforeDestroyObjectMessage() : ObjectMessageBase(MessageType::BeforeDestroyObject, 0, true) {}
    BeforeDestroyObjectMessage(MessageTarget target, DamageReason reason)
        : ObjectMessageBase(MessageType::BeforeDestroyObject, target, true), Reason(reason) {}

    // Any value the partner sends, named or not.
    DamageReason Reason{};

protected:
    void DoSerialize(INetworkStreamWriter& writer) const override;
    void DoDeserialize(INetworkStreamReader& reader) override;
};

// A networked object was destroyed.
class DestroyObjectMessage final : public ObjectMessageBase {
public:
    DestroyObjectMessage() : ObjectMessageBase(MessageType::DestroyObject, 0, true) {}
    explicit DestroyObjectMessage(MessageTarget target) : ObjectMessageBase(MessageType::DestroyObject, target, true) {}
};

// The sender has taken a networked pickup.
class PickupObjectMessage final : public ObjectMessageBase {
public:
    PickupObjectMessage() : ObjectMessageBase(MessageType::PickupObjectMessage, 0, true) {}
    explicit PickupObjectMessage(MessageTarget target)
        : ObjectMessageBase(MessageType::PickupObjectMessage, target, true) {}
};

// A ship went to sleep, or woke.
class ShipSleepMessage final : public ObjectMessageBase {
public:
    ShipSleepMessage() : ObjectMessageBase(MessageType::ShipSleepMessage, 0, true) {}
    ShipSleepMessage(MessageTarget target, bool isSleep)
        : ObjectMessageBase(MessageType::ShipSleepMessage, target, true), IsSleep(isSleep) {}

    bool IsSleep = false;

protected:
    void DoSerialize(INetworkStreamWriter& writer) const override;
    void DoDeserialize(INetworkStreamReader& reader) override;
};

// A damage blocker's state index. Only its low 8 bits travel.
class DamageBlockerStateMessage final : public ObjectMessageBase {
public:
    DamageBlockerStateMessage() : ObjectMessageBase(MessageType::DamageBlockerStateMessage, 0, true) {}
    DamageBlockerStateMessage(MessageTarget target, int32_t state)
        : ObjectMessageBase(MessageType::DamageBlockerStateMessage, target, true), State(state) {}

    int32_t State = 0;

protected:
    void DoSerialize(INetworkStreamWriter& writer) const override;
    void DoDeserialize(INetworkStreamReader& reader) override;
};

// An event of an object's own, with whatever bytes the sender wrote into its data stream.
class CustomEventMessage final : public ObjectMessageBase {
public:
    enum class EventType : int32_t { None = 0, Fire = 1 };

    CustomEventMessage() : ObjectMessageBase(MessageType::CustomEvent, 0, true) {}
    CustomEventMessage(MessageTarget target, EventType type, bool reliable)
        : ObjectMessageBase(MessageType::CustomEvent, target, reliable), CustomEventType(type) {}

    // Any value the partner sends, named or not.
    EventType CustomEventType = EventType::None;
    // Written into before sending, whole whatever its position; on arrival a stream over the received bytes.
    NetworkStream CustomData;

protected:
    void DoSerialize(INetworkStreamWriter& writer) const override;
    void DoDeserialize(INetworkStreamReader& reader) override;
};

// A bonus that the object's holder gained. Kept in the message cache for a holder that comes later.
class AddBonusMessage final : public ObjectMessageBase {
public:
    // The cache keeps each message that arrives: its list takes its room from the block pool.
    using EffectLinks = std::vector<EffectConfigLink, BlockPool::Allocator<EffectConfigLink>>;

    AddBonusMessage();
    AddBonusMessage(MessageTarget target, const IBonusData& bonus,
                    std::optional<std::span<const EffectConfigLink>> effects);

    // The bonus's id on its holder.
    int32_t Id = 0;
    BonusConfigLink Config;
    // Absent when the sender gave none, which differs from an empty list on the wire.
    std::optional<EffectLinks> EffectConfigs;
    corvane::SlotKind SlotKind{};

    bool SaveToCache() const override { return true; }

protected:
    void DoSerialize(INetworkStreamWriter& writer) const override;
    void DoDeserialize(INetworkStreamReader& reader) override;
};

// A bonus that the object's holder lost. Kept in the message cache.
class RemoveBonusMessage final : public ObjectMessageBase {
public:
    RemoveBonusMessage() : ObjectMessageBase(MessageType::RemoveBonusMessage, 0, true) {}
    RemoveBonusMessage(MessageTarget target, int32_t bonusId)
        : ObjectMessageBase(MessageType::RemoveBonusMessage, target, true), Id(bonusId) {}
    RemoveBonusMessage(MessageTarget target, const IBonusData& bonus);

    int32_t Id = 0;

    bool SaveToCache() const override { return true; }

protected:
    void DoSerialize(INetworkStreamWriter& writer) const override;
    void DoDeserialize(INetworkStreamReader& reader) override;
};

// A bonus of the object's holder whose timer starts again. Kept in the message cache.
class ResetTimeBonusMessage final : public ObjectMessageBase {
public:
    ResetTimeBonusMessage() : ObjectMessageBase(MessageType::ResetTimeBonusMessage, 0, true) {}
    ResetTimeBonusMessage(MessageTarget target, int32_t bonusId)
        : ObjectMessageBase(MessageType::ResetTimeBonusMessage, target, true), Id(bonusId) {}
    ResetTimeBonusMessage(MessageTarget target, const IBonusData& bonus);

    int32_t Id = 0;

    bool SaveToCache() const override { return true; }

protected:
    void DoSerialize(INetworkStreamWriter& writer) const override;
    void DoDeserialize(INetworkStreamReader& reader) override;
};

// A place on the screen, in steps of the screen rectangle.
struct ScreenPoint {
    int32_t X = 0;
    int32_t Y = 0;

    bool operator==(const ScreenPoint&) const = default;
};

// A moving object's place as a step from 0 to 255 across each axis of the battle camera's screen rectangle. Each
// side uses its own rectangle, so the object keeps its place relative to the screen on both.
class FastUpdatePositionMessage final : public ObjectMessageBase {
public:
    FastUpdatePositionMessage() : ObjectMessageBase(MessageType::FastUpdatePosition, 0, true) {}
    FastUpdatePositionMessage(MessageTarget target, ScreenPoint point, bool reliable)
        : ObjectMessageBase(MessageType::FastUpdatePosition, target, reliable),
          X(static_cast<uint8_t>(point.X)),
          Y(static_cast<uint8_t>(point.Y)) {}

    uint8_t X = 0;
    uint8_t Y = 0;

    // Clamped into the rectangle first; 255 is the top step.
    static ScreenPoint ToPoint(Vector3 position, const Rect& rect);
    // On the rectangle, at z = 0.
    Vector3 GetPosition(const Rect& rect) const;

    std::string ToString() const override;

protected:
    void DoSerialize(INetworkStreamWriter& writer) const override;
    void DoDeserialize(INetworkStreamReader& reader) override;
};

// An object to make on the partner's side, with the object ids of its networked parts.
class SpawnMessage final : public MessageBase {
public:
    SpawnMessage() : MessageBase(MessageType::Spawn, true) {}
    // The parent's object id, when it has one, is the one to attach to.
    SpawnMessage(SceneObjectLinkSafe prefab, std::optional<NetworkLinks> networkIds, bool setOwnership,
                 std::optional<std::string> pool, uint64_t uniqueEnemyId, const Ref<NetworkId>& parent,
                 bool screenSpawn, Vector3 position, Quaternion rotation,
                 std::optional<std::vector<uint8_t>> customData);

    SceneObjectLinkSafe Prefab;
    // Screen fractions in x and y with `ScreenSpawn`, else world units; relative to the parent when there is one.
    Vector3 Position;
    Quaternion Rotation;
    std::optional<NetworkLinks> NetworkIds;
    // None when the sender spawned without a pool.
    std::optional<std::string> Pool;
    // The object belongs to the sender.
    bool SetOwnership = false;
    // The shared id of an enemy that both clients spawn themselves; 0 for other objects.
    uint64_t UniqueEnemyId = 0;
    // The sender's object id of the object to attach to; 0 for none.
    uint64_t ParentId = 0;
    bool ScreenSpawn = false;
    // For the partner's pre-spawn listeners; absent differs from empty on the wire.
    std::optional<std::vector<uint8_t>> CustomData;

    // A copy of the bytes, or none, into the room that the message had for bytes before.
    void SetCustomData(const std::optional<std::vector<uint8_t>>& data);

    bool HasNonFinite() const override;
    std::string ToString() const override;

protected:
    void DoSerialize(INetworkStreamWriter& writer) const override;
    // Into the room that the message's lists have from the messages decoded into it before.
    void DoDeserialize(INetworkStreamReader& reader) override;

private:
    // The room of the custom data while a message decoded into again has none. Not sent, and not copied.
    struct Spare {
        std::vector<uint8_t> Room;

        Spare() = default;
        Spare(const Spare&) {}
        Spare(Spare&&) = default;
        Spare& operator=(const Spare&) { return *this; }
        Spare& operator=(Spare&&) = default;
        ~Spare() = default;
    };
    Spare _spareData;
};

// The object ids of the sender's own objects that still exist; the receiver destroys the partner's other objects.
class DestroyAllRemoteExcept final : public MessageBase {
public:
    DestroyAllRemoteExcept() : MessageBase(MessageType::DestroyAllRemoteExcept, true) {}
    explicit DestroyAllRemoteExcept(std::vector<uint64_t> ids)
        : MessageBase(MessageType::DestroyAllRemoteExcept, true), Ids(std::move(ids)) {}
    // The object id of each part; 0 for one without.
    explicit DestroyAllRemoteExcept(const std::vector<Ref<NetworkId>>& ids);

    std::vector<uint64_t> Ids;

protected:
    void DoSerialize(INetworkStreamWriter& writer) const override;
    void DoDeserialize(INetworkStreamReader& reader) override;
};

} // namespace corvane
