#pragma once

#include "base/error.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/quests/i_quest_manager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <typeindex>

namespace corvane {

// The config's description in the player's language, with the kind's variables filled in. The key itself before
// there is a string table.
template <class... Values>
std::string DescribeQuest(const IQuestConfig& config, const Values&... values) {
    const std::string key = config.Description.value_or("");
    if (!StringSystem::Strings)
        return key;
    if constexpr (sizeof...(Values) == 0)
        return LocalizedOrKey(key);
    else
        return LocalizedWithVariables(key, values...);
}

// Counts that differ only by float noise are the same count.
inline bool ApproximatelyEqual(float a, float b) {
    const float tolerance =
        std::max(0.000001f * std::max(std::abs(a), std::abs(b)), 8.0f * std::numeric_limits<float>::denorm_min());
    return std::abs(b - a) < tolerance;
}

// Opens where the config's transition leads: a screen, a mode or one of the lobby's places. A config without a
// transition leads nowhere, like one of type None.
void GoToQuestTransition(const IQuestConfig& config);

// Makes the runtime quests of the kinds. A kind whose quest has behaviour of its own registers its class beside its
// code; the others follow the server's count with the common quest.
//
//     const QuestKinds::Kind<GoToUrlQuestConfig, GoToUrlQuest> kind;
namespace QuestKinds {

using Maker = std::function<Ptr<IQuestData>(const Ptr<IQuestConfig>&)>;

void Register(std::type_index config, Maker maker);
// Null when no class is registered for the config's kind.
Ptr<IQuestData> TryMake(const IQuestConfig& config);

template <class TConfig, class TQuest>
struct Kind {
    Kind() {
        Register(typeid(TConfig), [](const Ptr<IQuestConfig>& config) -> Ptr<IQuestData> {
            return Make<TQuest>(config.template As<TConfig>());
        });
    }
};

} // namespace QuestKinds

// One quest as the server reports it: its count, its end and the run of its game event. Completed once the count has
// reached what the config needs.
template <class TConfig>
class CommonQuestBase : public Object, public IQuestData {
public:
    explicit CommonQuestBase(Ptr<TConfig> config) : QuestConfig(std::move(config)) {}

    Ptr<TConfig> QuestConfig;

    Ptr<IQuestConfig> Config() const override { return QuestConfig; }
    DateTime ExpireTime() const override { return _expireTime; }
    DateTime EventTime() const override { return _eventTime; }
    float Count() const override { return _count; }
    float NeedCount() const override { return QuestConfig->NeededCount(); }
    bool Completed() const override { return _count >= NeedCount(); }
    std::string Description() const override { return DescribeQuest(*QuestConfig, NeedCount()); }
    void Goto() override { GoToQuestTransition(*QuestConfig); }

    void Init(const ServerData::Quest& record) override {
        _expireTime = record.Expire;
        _eventTime = record.EventTime;
        _count = record.Count;
    }

    // Raises ChangeEvent only when the count moved; a new expiry or event time alone raises nothing.
    void UpdateData(const ServerData::Quest& record) final {
        const float before = _count;
        Init(record);
        if (!ApproximatelyEqual(before, _count))
            ChangeEvent(*this);
    }

private:
    DateTime _expireTime;
    DateTime _eventTime;
    float _count = 0;
};

// The base of every kind's config: its quest is the registered class, or the common one.
template <class Self>
class QuestKindConfig : public IQuestConfig {
public:
    Ptr<IQuestData> MakeQuest() const override {
        if (Ptr<IQuestData> quest = QuestKinds::TryMake(*this))
            return quest;
        // Loaded records are shared and never changed; the quest only reads it.
        return Make<CommonQuestBase<Self>>(Ptr<Self>(const_cast<Self*>(static_cast<const Self*>(this))));
    }
};

} // namespace corvane
