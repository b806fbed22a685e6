#pragma once

#include "base/guid.h"
#include "base/math/quaternion.h"
#include "base/math/vector.h"
#include "game/content/assets/asset_links.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

// The kinds of peer message. The values are the event codes under which the relay carries them.
enum class MessageType : uint8_t {
    VersionCheck,
    Setup,
    PlayerReady,
    Play,
    EndMission,
    Spawn,
    DestroyObject,
    BeforeDestroyObject,
    HitpointsChanged,
    PickupObject,
    ShipSleep,
    DestroyAllRemoteExcept,
    FastUpdatePosition,
};

// One message between the two clients of a co-op battle. A battle builds them as plain records; only a connected
// game turns them into bytes.
class MessageBase {
public:
    explicit MessageBase(MessageType type, bool reliable = true, bool saveToCache = false)
        : Type(type), Reliable(reliable), SaveToCache(saveToCache) {}
    virtual ~MessageBase() = default;

    MessageType Type;
    bool Reliable;
    // Kept after arrival for a holder whose object does not exist yet.
    bool SaveToCache;
};

// A message about one networked object, named by the sender's id for it.
class ObjectMessageBase : public MessageBase {
public:
    ObjectMessageBase(MessageType type, uint64_t objectId, bool reliable = true)
        : MessageBase(type, reliable), ObjectId(objectId) {}

    uint64_t ObjectId;
};

// The template id of every networked part of one object, mapped to the part's object id.
class NetworkLinks {
public:
    std::map<Guid, uint64_t> Ids;

    bool operator==(const NetworkLinks&) const = default;
};

class VersionCheckMessage final : public MessageBase {
public:
    explicit VersionCheckMessage(int32_t version) : MessageBase(MessageType::VersionCheck), Version(version) {}
    int32_t Version;
};

class SetupMessage final : public MessageBase {
public:
    SetupMessage(float maxPower, float currentPower)
        : MessageBase(MessageType::Setup), MaxPower(maxPower), CurrentPower(currentPower) {}
    float MaxPower;
    float CurrentPower;
};

class PlayerReadyMessage final : public MessageBase {
public:
    PlayerReadyMessage() : MessageBase(MessageType::PlayerReady) {}
};

class PlayMessage final : public MessageBase {
public:
    PlayMessage() : MessageBase(MessageType::Play) {}
};

class EndMissionMessage final : public MessageBase {
public:
    EndMissionMessage(bool result, bool earlyExit, bool disableAutoExit)
        : MessageBase(MessageType::EndMission),
          Result(result),
          EarlyExit(earlyExit),
          DisableAutoExit(disableAutoExit) {}
    bool Result;
    bool EarlyExit;
    bool DisableAutoExit;
};

class SpawnMessage final : public MessageBase {
public:
    SpawnMessage() : MessageBase(MessageType::Spawn) {}

    SceneObjectLinkSafe Prefab;
    Vector3 Position;
    Quaternion Rotation;
    NetworkLinks NetworkIds;
    std::optional<std::string> Pool;
    bool SetOwnership = false;
    uint64_t UniqueEnemyId = 0;
    uint64_t ParentId = 0;
    bool ScreenSpawn = false;
    std::optional<std::vector<uint8_t>> CustomData;
};

class DestroyObjectMessage final : public ObjectMessageBase {
public:
    explicit DestroyObjectMessage(uint64_t objectId) : ObjectMessageBase(MessageType::DestroyObject, objectId) {}
};

class BeforeDestroyObjectMessage final : public ObjectMessageBase {
public:
    BeforeDestroyObjectMessage(uint64_t objectId, int32_t reason)
        : ObjectMessageBase(MessageType::BeforeDestroyObject, objectId), Reason(reason) {}
    int32_t Reason; // A damage reason.
};

class HitpointsChangedMessage final : public ObjectMessageBase {
public:
    HitpointsChangedMessage(uint64_t objectId, float value)
        : ObjectMessageBase(MessageType::HitpointsChanged, objectId), Value(value) {}
    float Value; // Damage is negative.
};

class PickupObjectMessage final : public ObjectMessageBase {
public:
    explicit PickupObjectMessage(uint64_t objectId) : ObjectMessageBase(MessageType::PickupObject, objectId) {}
};

class ShipSleepMessage final : public ObjectMessageBase {
public:
    ShipSleepMessage(uint64_t objectId, bool isSleep)
        : ObjectMessageBase(MessageType::ShipSleep, objectId), IsSleep(isSleep) {}
    bool IsSleep;
};

class DestroyAllRemoteExceptMessage final : public MessageBase {
public:
    explicit DestroyAllRemoteExceptMessage(std::vector<uint64_t> ids)
        : MessageBase(MessageType::DestroyAllRemoteExcept), Ids(std::move(ids)) {}
    std::vector<uint64_t> Ids;
};

// A moving object's place as a step from 0 to 255 across each axis of the battle camera's screen rectangle.
class FastUpdatePositionMessage final : public ObjectMessageBase {
public:
    FastUpdatePositionMessage(uint64_t objectId, uint8_t x, uint8_t y)
        : ObjectMessageBase(MessageType::FastUpdatePosition, objectId, false), X(x), Y(y) {}
    uint8_t X;
    uint8_t Y;
};

} // namespace corvane
