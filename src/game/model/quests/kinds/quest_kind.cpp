/*
 * Maps the exact runtime type of a quest config to the function that makes its quest, and opens
 * the place a config's transition leads to. Kind objects fill the map through Register while
 * static objects are constructed; later QuestKindConfig::MakeQuest asks TryMake and takes the
 * common quest when it answers null.
 */
#include "game/model/quests/kinds/quest_kind.h"

#include "game/ground/windows/presenter_config.h"
#include "game/model/battle/ships/ship_utility.h"
#include "game/model/economy/items/mates/mate_utility.h"
#include "game/model/mechanics/i_lobby_places.h"
#include "game/model/modes/mode_config.h"
#include "game/model/quests/quest_config.h"

#include <unordered_map>

namespace corvane::QuestKinds {
namespace {

// Built on the first call, so Kind objects in other source files can register during static
// initialization in whatever order those files come.
std::unordered_map<std::type_index, Maker>& Makers() {
    static std::unordered_map<std::type_index, Maker> makers;
    return makers;
}

} // namespace

// A second registration for the same config type replaces the first without notice.
void Register(std::type_index config, Maker maker) {
    Makers()[config] = std::move(maker);
}

// typeid of the reference gives the dynamic type, so a config class derived from a registered one
// is not found through its base.
Ptr<IQuestData> TryMake(const IQuestConfig& config) {
    const auto found = Makers().find(typeid(config));
    // Loaded records are shared and never changed; the quest only reads it.
    return found == Makers().end() ? nullptr : found->second(Ptr<IQuestConfig>(const_cast<IQuestConfig*>(&config)));
}

} // namespace corvane::QuestKinds

namespace corvane {

void GoToQuestTransition(const IQuestConfig& config) {
    const QuestTransition* transition = config.Transition.Get();
    if (!transition)
        return;
    switch (transition->Type) {
    case QuestTransitionType::None: return;
    case QuestTransitionType::Presenter:
        if (const Ptr<AbstractPresenterConfig> presenter = transition->Presenter.Load())
            presenter->Open(true);
        return;
    case QuestTransitionType::ModeConfig:
        if (const Ptr<ModeConfig> mode = transition->ModeConfig.Load())
            ILobbyPlaces::Current->SelectGameMode(mode, true);
        return;
    case QuestTransitionType::ShipsHangar: return ShipUtility::OpenInspection(true);
    case QuestTransitionType::MateHangar: return MateUtility::OpenInspection(false, true);
    case QuestTransitionType::PvPWindow: return ILobbyPlaces::Current->OpenPVPWindow();
    case QuestTransitionType::BattleShip: return ILobbyPlaces::Current->OpenBaseMenu(BattleshipMenuType::None);
    case QuestTransitionType::PlatformsEditor: return ILobbyPlaces::Current->OpenPlatformWindow(0);
    case QuestTransitionType::Laboratory: return ILobbyPlaces::Current->OpenLaboratoryWindow();
    }
    // The listed types return above, so this is reached only by a value outside the enumerators.
    ILobbyPlaces::Current->OpenStoryMap();
}

} // namespace corvane
