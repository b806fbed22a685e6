#pragma once

#include "base/signal.h"
#include "base/token.h"
#include "engine/scene/component.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/foundation/list_pool.h"
#include "game/model/battle/effects/bonus_config.h"

#include <map>
#include <span>
#include <vector>

namespace corvane {

class EffectConfig;
class EffectHolder;
class IEffect;
class IEffectLimited;
class MessageBase;
class NetworkId;
class TagConfig;
enum class SlotKind : int32_t;

// One bonus in force: a titled, timed group of effects on an object.
class IBonusData {
public:
    virtual ~IBonusData() = default;

    Signal<IBonusData&> PauseChangeEvent;
    Signal<IBonusData&> DestroyEvent;

    virtual int Id() const = 0;
    // Null for a bonus made from bare effect configs.
    virtual const Ptr<BonusConfig>& Config() const = 0;
    virtual SlotKind GetSlotKind() const = 0;
    virtual const std::vector<Ptr<IEffect>>& Effects() const = 0;
    // The effect whose limit shows as the remaining time; may be null.
    virtual IEffectLimited* TimeEffect() const = 0;
    virtual bool Paused() const = 0;
    virtual BonusVisualType VisualType() const = 0;
    virtual bool SkipNetwork() const = 0;
    virtual bool IsBox() const = 0;
    virtual bool GlobalPause() const = 0;
    virtual bool GlobalPauseTarget() const = 0;
    virtual int GroupPriority() const = 0;
    virtual const BonusGroupConfigLink& GroupConfig() const = 0;
    virtual void Destroy() = 0;
    // A handle on this bonus, which reads as null once the bonus has ended, even when its record serves a later one.
    // Keep this rather than the bonus's own address.
    virtual Ref<IBonusData> Handle() = 0;
};

class IBonusHolder {
public:
    virtual ~IBonusHolder() = default;

    virtual std::vector<Ref<IBonusData>> Add(const std::vector<BonusConfigLink>& configs, SlotKind slotKind) = 0;
    virtual std::vector<Ref<IBonusData>> Add(const std::vector<EffectConfigLink>& effects, SlotKind slotKind) = 0;
    virtual void Remove(const std::vector<Ref<IBonusData>>& bonuses) = 0;
};

// The bonuses in force on one object: power-ups, the passives of items, abilities and technologies, zone rewards and
// what triggers grant. It puts their effects into the object's effect holder, settles competition inside bonus
// groups, pauses bonuses under a global pause, removes each once none of its effects is active, and in co-op announces
// or mirrors the local ship's bonuses.
class BonusHolder : public Component, public IBonusHolder {
public:
    enum class Type : int32_t { Normal = 0, Sender = 1, Receiver = 2 };

    // After a bonus was created.
    Signal<IBonusData&> AddEvent;
    // When a bonus is removed; not when the holder is disabled.
    Signal<IBonusData&> RemoveEvent;

    std::vector<Ref<IBonusData>> Add(const std::vector<BonusConfigLink>& configs, SlotKind slotKind) override;
    std::vector<Ref<IBonusData>> Add(const std::vector<EffectConfigLink>& effects, SlotKind slotKind) override;
    void Remove(const std::vector<Ref<IBonusData>>& bonuses) override;
    // As the two above, appending what was made to a list that the caller keeps, so that a firing trigger does not
    // allocate one.
    void Add(const std::vector<BonusConfigLink>& configs, SlotKind slotKind, std::vector<Ref<IBonusData>>& made);
    void Add(const std::vector<EffectConfigLink>& effects, SlotKind slotKind, std::vector<Ref<IBonusData>>& made);
    // As Add, for a caller that keeps no handle to what was made, such as a hit: nothing is listed.
    void Grant(const std::vector<BonusConfigLink>& configs, SlotKind slotKind);
    // Null when nothing was made. A Receiver grants none of its own.
    Ref<IBonusData> Add(const Ptr<BonusConfig>& config, SlotKind slotKind);
    // Also on a Receiver.
    Ref<IBonusData> AddForce(const Ptr<BonusConfig>& config, SlotKind slotKind);
    void Remove(IBonusData& bonus);
    void Remove(const BonusConfig& config);
    void RemoveAll(const BonusConfig& config);
    void RemoveAll(const class BonusGroupConfig& group);
    void ResetTime(const BonusConfig& config);
    Ref<IBonusData> FindBonus(const BonusConfig& config) const;
    std::vector<Ref<IBonusData>> Bonuses() const;
    // Adds to the limit multiplier of the tag's bonuses made from now on.
    void AddEffectLimitMultiplier(const Ptr<TagConfig>& tag, float amount);
    Type WorkType() const { return _workType; }
    // A Receiver listens to the partner's messages about its object while it is enabled.
    void SetWorkType(Type type);
    // The bonus messages that came for this object before it existed; only on a Receiver.
    void ApplyAllRemoteBonuses();
    // Whether the message was about this object's bonuses; if so, it is applied.
    bool ApplyNetworkMessage(const MessageBase& message);
    // The expiry, on every tick of the time manager: a bonus none of whose effects is active any more leaves.
    void CheckExpired();

    // The records of ended bonuses wait for their next use; the battle's end lets go of them with its other pools.
    static void ClearPool();
    static size_t PooledCount();

    static void Describe(Fields<BonusHolder>& f);
    void OnEnable() override;
    void OnDisable() override;

private:
    class BonusData;

    Ref<IBonusData> AddBonus(const Ptr<BonusConfig>& config, const std::vector<EffectConfigLink>& effects,
                             SlotKind slotKind);
    Ptr<BonusData> CreateBonus(int id, const Ptr<BonusConfig>& config, std::span<const EffectConfigLink> effects,
                               bool fromNetwork, SlotKind slotKind);
    void RemoveOlderBonus(const BonusConfig* config);
    void ReplaceBonuses(BonusData& bonus);
    void PauseBonuses(BonusData& bonus);
    void CheckGlobalPause();
    void RemoveBonus(IBonusData& bonus);
    BonusData* Find(const IBonusData& bonus) const;
    // The bonuses in force, for a walk during which some of them may end.
    PoolList<Ref<IBonusData>> Handles() const;
    BonusData* FindBonusData(const BonusConfig& config) const;
    // The co-op identity of this object, when it travels; null otherwise.
    Ref<NetworkId> NetItem() const;
    void Listen(bool listen);
    void OnNetworkMessage(const MessageBase& message);

    Ref<NetworkId> _netId;
    Ref<EffectHolder> _effectHolder;
    int _ids = 0;
    std::vector<Ptr<BonusData>> _bonuses;
    bool _hasGlobalPause = false;
    Type _workType = Type::Normal;
    std::map<uint32_t, float> _limitMultipliers; // By tag config id.
    std::map<uint32_t, int> _groupPriorities;    // By group config id; scratch.
    Token _tick;
    // From a disable until the next enable: a bonus made then is destroyed at once.
    bool _disabled = false;
    // Counts the disables, so that an add can tell that its object went away, and perhaps came back, meanwhile.
    int _disables = 0;
};

} // namespace corvane
