#pragma once

#include "base/guid.h"
#include "base/math/geometry.h"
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
    FastUpdatePositionMessage(uint64_t objectId, ScreenPoint point, bool reliable)
        : ObjectMessageBase(MessageType::FastUpdatePosition, objectId, reliable),
          X(static_cast<uint8_t>(point.X)),
          Y(static_cast<uint8_t>(point.Y)) {}
    uint8_t X;
    uint8_t Y;

    // Clamped into the rectangle first; 255 is the top step.
    static ScreenPoint ToPoint(Vector3 position, const Rect& rect);
    // On the rectangle, at z = 0.
    Vector3 GetPosition(const Rect& rect) const;
};

} // namespace corvane
