#include "game/quests/kinds/quest_kind.h"

#include <unordered_map>

namespace corvane::QuestKinds {
namespace {

std::unordered_map<std::type_index, Maker>& Makers() {
    static std::unordered_map<std::type_index, Maker> makers;
    return makers;
}

} // namespace

void Register(std::type_index config, Maker maker) {
    Makers()[config] = std::move(maker);
}

Ptr<IQuestData> TryMake(const IQuestConfig& config) {
    const auto found = Makers().find(typeid(config));
    // Loaded records are shared and never changed; the quest only reads it.
    return found == Makers().end() ? nullptr : found->second(Ptr<IQuestConfig>(const_cast<IQuestConfig*>(&config)));
}

} // namespace corvane::QuestKinds
