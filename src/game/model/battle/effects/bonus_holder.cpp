#include "game/model/battle/effects/bonus_holder.h"

#include "base/block_pool.h"
#include "base/fields/fields.h"
#include "base/log.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/content/configs/tag_config.h"
#include "game/ground/foundation/list_pool.h"
#include "game/ground/foundation/pools/simple_pool_base.h"
#include "game/model/battle/effects/effect_config.h"
#include "game/model/battle/effects/effect_holder.h"
#include "game/model/battle/ships/slot_list.h"
#include "game/model/coop/network/i_network_manager.h"
#include "game/model/coop/network/object_messages.h"
#include "game/model/coop/network_id.h"

#include <algorithm>

namespace corvane {

namespace {

bool HasGroup(const BonusGroupConfigLink& link) {
    return link.Id().Valid();
}

// Absent links and links with id 0 both mean no group, and count as the same.
bool SameGroup(const BonusGroupConfigLink& a, const BonusGroupConfigLink& b) {
    return a.Id().Id == b.Id().Id;
}

bool IsLimited(const EffectConfig& config) {
    return config.Type() == EffectType::TimeLimited || config.Type() == EffectType::DistanceLimited;
}

} // namespace

// A bonus in force. Hits grant them by the hundred, so the records are kept for reuse once their bonus has gone, and
// the battle's end lets go of them. What the holder hands out are handles of one use: a handle kept past a bonus's end
// reads as ended and never comes to mean the later bonus that the record serves.
class BonusHolder::BonusData final : public SimplePoolBase<BonusData>, public IBonusData {
public:
    // The records are made this many at a time.
    static constexpr int Batch = 100;

    // The memory of the records let go of at a battle's end serves the next battle's.
    static void* operator new(size_t size) { return BlockPool::Take(size); }
    static void operator delete(void* block, size_t size) noexcept { BlockPool::Give(block, size); }

    // A record taken for a new bonus.
    static Ptr<BonusData> Take() {
        Ptr<BonusData> bonus = Create(Batch);
        bonus->_use = Make<Use>();
        return bonus;
    }

    // Null between two uses.
    Ref<IBonusData> Handle() override { return _use ? Ref<IBonusData>::Within(*_use, this) : nullptr; }

    Ref<EffectHolder> Holder;
    Ref<BonusHolder> Owner;
    int IdValue = 0;
    Ptr<BonusConfig> ConfigValue;
    SlotKind Slot = SlotKind::None;
    PoolList<Ptr<IEffect>> EffectList = ListPool<Ptr<IEffect>>::Get();
    IEffectLimited* Time = nullptr;

    int Id() const override { return IdValue; }
    const Ptr<BonusConfig>& Config() const override { return ConfigValue; }
    SlotKind GetSlotKind() const override { return Slot; }
    const std::vector<Ptr<IEffect>>& Effects() const override { return EffectList; }
    IEffectLimited* TimeEffect() const override { return Time; }
    bool Paused() const override { return _paused; }
    BonusVisualType VisualType() const override {
        return ConfigValue ? ConfigValue->VisualType : BonusVisualType::Hidden;
    }
    bool SkipNetwork() const override {
        return std::all_of(EffectList.begin(), EffectList.end(),
                           [](const Ptr<IEffect>& effect) { return !effect->Config().AllowNetwork(); });
    }
    bool IsBox() const override { return !EffectList.empty() && EffectList.front()->Config().IsRewardCounter(); }
    bool GlobalPause() const override { return ConfigValue && ConfigValue->GlobalPause; }
    bool GlobalPauseTarget() const override { return ConfigValue && ConfigValue->GlobalPauseTarget; }
    int GroupPriority() const override {
        return ConfigValue ? ConfigValue->GroupPriority : BonusConfig::DefaultGroupPriority;
    }
    const BonusGroupConfigLink& GroupConfig() const override {
        static const BonusGroupConfigLink none;
        return ConfigValue ? ConfigValue->GroupConfig : none;
    }

    bool Active() const {
        if (!Holder)
            return false;
        return std::any_of(EffectList.begin(), EffectList.end(), [](const Ptr<IEffect>& effect) {
            const IEffectPersistent* persistent = effect->AsPersistent();
            return persistent && persistent->Active();
        });
    }

    void SetPaused(bool value) {
        if (value == _paused)
            return;
        if (const Ref<EffectHolder> holder = Holder)
            value ? holder->Pause(EffectList) : holder->Resume(EffectList);
        _paused = value;
        PauseChangeEvent(*this);
    }

    // Timed effects start again; distance-limited ones keep their progress.
    void ResetTime() {
        for (const Ptr<IEffect>& effect : EffectList)
            if (IEffectLimited* limited = effect->AsLimited();
                limited && effect->Config().Type() == EffectType::TimeLimited)
                limited->Reset();
    }

    // A bonus ended from outside its holder leaves the holder's list as a removal does, so that the holder never
    // keeps a record that another bonus may take next.
    void Destroy() override {
        if (const Ref<BonusHolder> owner = Owner; owner && owner->Find(*this))
            owner->RemoveBonus(*this);
        else
            SimplePoolBase::Destroy();
    }

protected:
    // Nothing of this use reaches the next: its handlers, its effects, its time, its config and its holder go. The
    // handlers of its end still read their handles; from then on the handles read as ended.
    void DoDestroy() override {
        const Ptr<Object> keep(this);
        DestroyEvent(*this);
        DestroyEvent.Clear();
        PoolList<Ptr<IEffect>> effects = ListPool<Ptr<IEffect>>::Get();
        effects.swap(EffectList);
        if (const Ref<EffectHolder> holder = Holder)
            for (const Ptr<IEffect>& effect : effects)
                holder->Remove(effect);
        Time = nullptr;
        Holder = nullptr;
        Owner = nullptr;
        PauseChangeEvent.Clear();
        _paused = false;
        IdValue = 0;
        ConfigValue = nullptr;
        Slot = SlotKind::None;
        // Its memory serves the next use's handles.
        std::exchange(_use, nullptr)->End();
    }

private:
    // What the handles of one use refer to.
    class Use final : public Object {
    public:
        static void* operator new(size_t size) { return BlockPool::Take(size); }
        static void operator delete(void* block, size_t size) noexcept { BlockPool::Give(block, size); }
        void End() { MarkDestroyed(); }
    };

    bool _paused = false;
    Ptr<Use> _use;
};

void BonusHolder::ClearPool() {
    BonusData::ClearPool();
}

size_t BonusHolder::PooledCount() {
    return BonusData::PooledCount();
}

void BonusHolder::Describe(Fields<BonusHolder>& f) {
    f("NetId", &BonusHolder::_netId);
    f("EffectHolder", &BonusHolder::_effectHolder);
}

Ref<IBonusData> BonusHolder::Add(const Ptr<BonusConfig>& config, SlotKind slotKind) {
    if (!config || _workType == Type::Receiver)
        return nullptr;
    return AddForce(config, slotKind);
}

Ref<IBonusData> BonusHolder::AddForce(const Ptr<BonusConfig>& config, SlotKind slotKind) {
    if (!config)
        return nullptr;
    static const std::vector<EffectConfigLink> none;
    return AddBonus(config, config->EffectConfigs ? *config->EffectConfigs : none, slotKind);
}

void BonusHolder::Grant(const std::vector<BonusConfigLink>& configs, SlotKind slotKind) {
    if (configs.empty() || _workType == Type::Receiver)
        return;
    const Ptr<BonusHolder> keep(this);
    for (const BonusConfigLink& link : configs)
        Add(link.Load(), slotKind);
}

std::vector<Ref<IBonusData>> BonusHolder::Add(const std::vector<BonusConfigLink>& configs, SlotKind slotKind) {
    std::vector<Ref<IBonusData>> made;
    Add(configs, slotKind, made);
    return made;
}

std::vector<Ref<IBonusData>> BonusHolder::Add(const std::vector<EffectConfigLink>& effects, SlotKind slotKind) {
    std::vector<Ref<IBonusData>> made;
    Add(effects, slotKind, made);
    return made;
}

void BonusHolder::Add(const std::vector<BonusConfigLink>& configs, SlotKind slotKind,
                      std::vector<Ref<IBonusData>>& made) {
    if (configs.empty() || _workType == Type::Receiver)
        return;
    made.reserve(made.size() + configs.size());
    const Ptr<BonusHolder> keep(this);
    for (const BonusConfigLink& link : configs)
        made.push_back(Add(link.Load(), slotKind));
}

void BonusHolder::Add(const std::vector<EffectConfigLink>& effects, SlotKind slotKind,
                      std::vector<Ref<IBonusData>>& made) {
    if (effects.empty() || _workType == Type::Receiver)
        return;
    const Ptr<BonusHolder> keep(this);
    // Each time- or distance-limited effect is a bonus of its own, so that each shows its own time; the rest go
    // together, in a bonus that is made even when it is empty.
    PoolList<EffectConfigLink> rest = ListPool<EffectConfigLink>::Get();
    PoolList<EffectConfigLink> one = ListPool<EffectConfigLink>::Get();
    for (const EffectConfigLink& link : effects) {
        const Ptr<EffectConfig> config = link.Load();
        if (!config)
            continue;
        if (IsLimited(*config)) {
            one.assign(1, link);
            made.push_back(AddBonus(nullptr, one, slotKind));
        } else {
            rest.push_back(link);
        }
    }
    made.push_back(AddBonus(nullptr, rest, slotKind));
}

Ref<IBonusData> BonusHolder::AddBonus(const Ptr<BonusConfig>& config, const std::vector<EffectConfigLink>& effects,
                                      SlotKind slotKind) {
    Ptr<BonusData> made;
    if (config && config->ReplaceThemself)
        for (const Ptr<BonusData>& bonus : _bonuses)
            if (bonus->Config() && *bonus->Config() == *config) {
                bonus->ResetTime();
                made = bonus;
                break;
            }
    if (!made)
        made = CreateBonus(++_ids, config, effects, false, slotKind);
    // The partner's copy of this object mirrors it; a restarted bonus is told again, under its own id. Alone, or
    // before a room is joined, the network drops what it is sent, so the message (and its copy of the effect links)
    // is not built at all.
    if (made && !made->SkipNetwork() && _workType == Type::Sender)
        if (const Ref<NetworkId> id = NetItem())
            if (const Ref<INetworkManager> network = AppController::Network();
                network && !network->IsSinglePlayer() && network->IsConnected())
                network->Send(AddBonusMessage(MessageTarget(id), *made, effects));
    return made ? made->Handle() : nullptr;
}

Ref<NetworkId> BonusHolder::NetItem() const {
    Ref<NetworkId> id = _netId ? _netId : Node().GetComponent<NetworkId>();
    return NetworkIdExtension::GetIsNetworkItem(id.Get()) ? id : nullptr;
}

Ptr<BonusHolder::BonusData> BonusHolder::CreateBonus(int id, const Ptr<BonusConfig>& config,
                                                     std::span<const EffectConfigLink> effects, bool fromNetwork,
                                                     SlotKind slotKind) {
    // An effect's start may destroy this holder's object at once; the holder stays readable until the bonus is out.
    const Ptr<BonusHolder> keep(this);
    const int disables = _disables;
    RemoveOlderBonus(config.Get());
    const Ptr<BonusData> bonus = BonusData::Take();
    float multiplier = 0;
    if (config && config->Tag.Id().Valid())
        if (const auto found = _limitMultipliers.find(config->Tag.Id().Id); found != _limitMultipliers.end())
            multiplier = found->second;
    // What runs from here may end the bonus, and another may take its record at once.
    const Ref<IBonusData> handle = bonus->Handle();
    bonus->IdValue = id;
    bonus->ConfigValue = config;
    bonus->Slot = slotKind;
    bonus->Holder = _effectHolder;
    bonus->Owner = Ref<BonusHolder>(this);
    if (const Ref<EffectHolder> holder = _effectHolder) {
        for (const EffectConfigLink& link : effects) {
            const Ptr<EffectConfig> effectConfig = link.Load();
            if (!effectConfig || (fromNetwork && !effectConfig->AllowNetwork()))
                continue;
            const Ptr<IEffect> effect = holder->Add(effectConfig, slotKind, false);
            if (!effect)
                continue;
            if (IEffectLimited* limited = effect->AsLimited(); limited && limited->ShowProgress()) {
                limited->SetLimitMultiplier(multiplier);
                if (!bonus->Time || limited->Limit() > bonus->Time->Limit())
                    bonus->Time = limited;
            }
            bonus->EffectList.push_back(effect);
        }
    }
    _bonuses.push_back(bonus);
    if (const Ptr<BonusGroupConfig> group = bonus->GroupConfig().Load()) {
        if (group->Type == BonusGroupType::Replace)
            ReplaceBonuses(*bonus);
        else if (group->Type == BonusGroupType::Pause)
            PauseBonuses(*bonus);
    }
    CheckGlobalPause();
    // Not for a record that a later bonus took meanwhile, whose own add has been told.
    if (handle || bonus->IsDestroyed())
        AddEvent(*bonus);
    // An object that went away while the bonus was made, or that is on its way out, keeps nothing of it, even when it
    // has been taken again for its next life meanwhile.
    if ((_disabled || disables != _disables) && handle) {
        std::erase(_bonuses, bonus);
        bonus->Destroy();
        // In the next life the others are in force again, and none of them waits for this one; one of them may take
        // the record meanwhile, so nothing of it is returned.
        if (!_disabled)
            CheckGlobalPause();
        return nullptr;
    }
    return handle ? bonus : nullptr;
}

void BonusHolder::RemoveOlderBonus(const BonusConfig* config) {
    if (!config)
        return;
    PoolList<Ref<IBonusData>> older = ListPool<Ref<IBonusData>>::Get();
    for (const Ptr<BonusData>& bonus : _bonuses)
        if (SameGroup(bonus->GroupConfig(), config->GroupConfig) && bonus->Config() &&
            bonus->Config()->DestroyAtPause && bonus->GroupPriority() < config->GroupPriority)
            older.push_back(bonus->Handle());
    for (const Ref<IBonusData>& bonus : older)
        if (IBonusData* held = bonus.Get())
            RemoveBonus(*held);
}

void BonusHolder::ReplaceBonuses(BonusData& bonus) {
    const Ptr<Object> keep(&bonus);
    for (size_t i = 0; i < _bonuses.size();) {
        const Ptr<BonusData> other = _bonuses[i];
        if (other.Get() != &bonus && SameGroup(other->GroupConfig(), bonus.GroupConfig()) &&
            other->GroupPriority() <= bonus.GroupPriority()) {
            Remove(*other);
            if (i < _bonuses.size() && _bonuses[i] == other)
                ++i;
        } else {
            ++i;
        }
    }
}

void BonusHolder::PauseBonuses(BonusData& bonus) {
    int top = bonus.GroupPriority();
    for (const Ptr<BonusData>& other : _bonuses)
        if (SameGroup(other->GroupConfig(), bonus.GroupConfig()))
            top = std::max(top, other->GroupPriority());
    const PoolList<Ref<IBonusData>> members = Handles();
    for (const Ref<IBonusData>& member : members)
        if (auto* other = static_cast<BonusData*>(member.Get());
            other && SameGroup(other->GroupConfig(), bonus.GroupConfig()))
            other->SetPaused(other->GroupPriority() < top);
}

void BonusHolder::CheckGlobalPause() {
    _hasGlobalPause =
        std::any_of(_bonuses.begin(), _bonuses.end(), [](const Ptr<BonusData>& bonus) { return bonus->GlobalPause(); });
    const PoolList<Ref<IBonusData>> handles = Handles();
    // A grouped bonus is left to its group, so that it never runs for a moment between the two steps.
    for (const Ref<IBonusData>& handle : handles)
        if (auto* bonus = static_cast<BonusData*>(handle.Get()); bonus && !HasGroup(bonus->GroupConfig()) &&
                                                                 bonus->GlobalPauseTarget() &&
                                                                 bonus->Paused() != _hasGlobalPause)
            bonus->SetPaused(_hasGlobalPause);
    _groupPriorities.clear();
    for (const Ref<IBonusData>& handle : handles)
        if (const IBonusData* bonus = handle.Get(); bonus && HasGroup(bonus->GroupConfig())) {
            const uint32_t group = bonus->GroupConfig().Id().Id;
            const auto found = _groupPriorities.find(group);
            if (found == _groupPriorities.end() || found->second < bonus->GroupPriority())
                _groupPriorities[group] = bonus->GroupPriority();
        }
    for (const Ref<IBonusData>& handle : handles)
        if (auto* bonus = static_cast<BonusData*>(handle.Get()); bonus && HasGroup(bonus->GroupConfig()))
            bonus->SetPaused(bonus->GroupPriority() < _groupPriorities[bonus->GroupConfig().Id().Id]);
}

PoolList<Ref<IBonusData>> BonusHolder::Handles() const {
    PoolList<Ref<IBonusData>> handles = ListPool<Ref<IBonusData>>::Get();
    for (const Ptr<BonusData>& bonus : _bonuses)
        handles.push_back(bonus->Handle());
    return handles;
}

BonusHolder::BonusData* BonusHolder::Find(const IBonusData& bonus) const {
    for (const Ptr<BonusData>& held : _bonuses)
        if (static_cast<const IBonusData*>(held.Get()) == &bonus)
            return held.Get();
    return nullptr;
}

void BonusHolder::Remove(IBonusData& bonus) {
    // A bonus that is no longer in force is left alone, and nothing is sent for it.
    if (!Find(bonus))
        return;
    if (_workType == Type::Sender)
        if (const Ref<NetworkId> id = NetItem())
            if (const Ref<INetworkManager> network = AppController::Network())
                network->Send(RemoveBonusMessage(MessageTarget(id), bonus.Id()));
    RemoveBonus(bonus);
}

void BonusHolder::Remove(const std::vector<Ref<IBonusData>>& bonuses) {
    for (const Ref<IBonusData>& bonus : bonuses)
        if (IBonusData* held = bonus.Get())
            Remove(*held);
}

void BonusHolder::RemoveBonus(IBonusData& bonus) {
    BonusData* held = Find(bonus);
    if (!held)
        return;
    const Ptr<BonusData> keep(held);
    // An effect's end may destroy this holder's object at once; the holder stays readable until the bonus is out.
    const Ptr<BonusHolder> self(this);
    std::erase(_bonuses, keep);
    RemoveEvent(*held);
    held->Destroy();
    CheckGlobalPause();
}

void BonusHolder::Remove(const BonusConfig& config) {
    if (const Ref<IBonusData> bonus = FindBonus(config))
        Remove(*bonus);
}

void BonusHolder::RemoveAll(const BonusConfig& config) {
    PoolList<Ref<IBonusData>> found = ListPool<Ref<IBonusData>>::Get();
    for (const Ptr<BonusData>& bonus : _bonuses)
        if (bonus->Config() && *bonus->Config() == config)
            found.push_back(bonus->Handle());
    Remove(found);
}

void BonusHolder::RemoveAll(const BonusGroupConfig& group) {
    PoolList<Ref<IBonusData>> found = ListPool<Ref<IBonusData>>::Get();
    for (const Ptr<BonusData>& bonus : _bonuses)
        if (HasGroup(bonus->GroupConfig()) && bonus->GroupConfig().Id().Id == group.ConfigId())
            found.push_back(bonus->Handle());
    Remove(found);
}

void BonusHolder::ResetTime(const BonusConfig& config) {
    const PoolList<Ref<IBonusData>> handles = Handles();
    for (const Ref<IBonusData>& handle : handles)
        if (auto* bonus = static_cast<BonusData*>(handle.Get());
            bonus && bonus->Config() && *bonus->Config() == config) {
            if (_workType == Type::Sender)
                if (const Ref<NetworkId> id = NetItem())
                    if (const Ref<INetworkManager> network = AppController::Network())
                        network->Send(ResetTimeBonusMessage(MessageTarget(id), bonus->Id()));
            bonus->ResetTime();
        }
}

Ref<IBonusData> BonusHolder::FindBonus(const BonusConfig& config) const {
    for (const Ptr<BonusData>& bonus : _bonuses)
        if (bonus->Config() && *bonus->Config() == config)
            return bonus->Handle();
    return nullptr;
}

std::vector<Ref<IBonusData>> BonusHolder::Bonuses() const {
    std::vector<Ref<IBonusData>> bonuses;
    bonuses.reserve(_bonuses.size());
    for (const Ptr<BonusData>& bonus : _bonuses)
        bonuses.push_back(bonus->Handle());
    return bonuses;
}

void BonusHolder::AddEffectLimitMultiplier(const Ptr<TagConfig>& tag, float amount) {
    if (tag)
        _limitMultipliers[tag->ConfigId()] += amount;
}

void BonusHolder::SetWorkType(Type type) {
    if (_workType == type)
        return;
    _workType = type;
    Listen(false);
    if (type == Type::Receiver && IsActiveAndEnabled())
        Listen(true);
}

void BonusHolder::Listen(bool listen) {
    const Ref<INetworkManager> network = AppController::Network();
    if (!network)
        return;
    network->ReceivedEvent.Remove(this, &BonusHolder::OnNetworkMessage);
    if (listen)
        network->ReceivedEvent.Add(this, &BonusHolder::OnNetworkMessage);
}

void BonusHolder::OnNetworkMessage(const MessageBase& message) {
    ApplyNetworkMessage(message);
}

bool BonusHolder::ApplyNetworkMessage(const MessageBase& message) {
    const MessageType& kind = message.Type();
    if (kind != MessageType::AddBonusMessage && kind != MessageType::RemoveBonusMessage &&
        kind != MessageType::ResetTimeBonusMessage)
        return false;
    const Ref<NetworkId> id = NetItem();
    if (!id || static_cast<const ObjectMessageBase&>(message).ObjectId != id->ObjectId())
        return false;
    const Ptr<BonusHolder> keep(this);
    if (kind == MessageType::AddBonusMessage) {
        const auto& add = static_cast<const AddBonusMessage&>(message);
        const Ptr<BonusConfig> config = add.Config.Load();
        if (config && config->ReplaceThemself)
            if (BonusData* found = FindBonusData(*config)) {
                found->ResetTime();
                return true;
            }
        CreateBonus(add.Id, config,
                    add.EffectConfigs ? std::span<const EffectConfigLink>(*add.EffectConfigs)
                                      : std::span<const EffectConfigLink>(),
                    true, add.SlotKind);
        return true;
    }
    const int32_t bonusId = kind == MessageType::RemoveBonusMessage
                                ? static_cast<const RemoveBonusMessage&>(message).Id
                                : static_cast<const ResetTimeBonusMessage&>(message).Id;
    const auto found =
        std::ranges::find_if(_bonuses, [bonusId](const Ptr<BonusData>& bonus) { return bonus->Id() == bonusId; });
    if (found == _bonuses.end())
        return true;
    const Ptr<BonusData> bonus = *found;
    if (kind == MessageType::RemoveBonusMessage)
        RemoveBonus(*bonus);
    else
        bonus->ResetTime();
    return true;
}

BonusHolder::BonusData* BonusHolder::FindBonusData(const BonusConfig& config) const {
    for (const Ptr<BonusData>& bonus : _bonuses)
        if (bonus->Config() && *bonus->Config() == config)
            return bonus.Get();
    return nullptr;
}

void BonusHolder::ApplyAllRemoteBonuses() {
    if (_workType != Type::Receiver)
        return;
    if (const Ref<INetworkManager> network = AppController::Network())
        network->ProcessMessagesFromCache(
            {this, [this](const MessageBase& message) { return ApplyNetworkMessage(message); }});
}

void BonusHolder::CheckExpired() {
    for (size_t i = 0; i < _bonuses.size();) {
        const Ptr<BonusData> bonus = _bonuses[i];
        if (!bonus->Active()) {
            Remove(*bonus);
            if (i < _bonuses.size() && _bonuses[i] == bonus)
                ++i;
        } else {
            ++i;
        }
    }
}

void BonusHolder::OnEnable() {
    _ids = 0;
    if (!_effectHolder)
        _effectHolder = Node().GetComponent<EffectHolder>();
    _disabled = false;
    if (const Ref<ITimeManager> time = AppController::Time())
        _tick = time->TickEvent.Subscribe(this, &BonusHolder::CheckExpired);
    if (_workType == Type::Receiver)
        Listen(true);
}

void BonusHolder::OnDisable() {
    ++_disables;
    _disabled = true;
    Listen(false);
    // No removal event and no recomputation: the object is on its way out, and what a removal grants goes too.
    while (!_bonuses.empty()) {
        const std::vector<Ptr<BonusData>> bonuses = std::move(_bonuses);
        _bonuses.clear();
        for (const Ptr<BonusData>& bonus : bonuses)
            bonus->Destroy();
    }
    _hasGlobalPause = false;
    _tick.Dispose();
}

const Registered<BonusHolder> registered;

} // namespace corvane
