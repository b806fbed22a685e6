/*
 * Holds the rules that modes share: availability, locks, modifiers, texts and opening the
 * briefing. They work from the mode's config, while the generated period's change event is passed
 * on as the mode's own ChangeEvent until disposal. A point is available only when the core level,
 * ship, point and complexity checks all pass. Managers are looked up at each call and may be
 * absent; the core level then counts as 0 and no ship as owned.
 */
#include "game/model/modes/mode_data.h"

#include "base/log.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/protocol/record.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/presenter_config.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/battle/ships/i_ship_manager.h"
#include "game/model/carrier/i_turret_manager.h"
#include "game/model/economy/periods/generated_period.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/missions/game_mission_config.h"
#include "game/model/missions/mission_complexity_helper.h"
#include "game/model/modes/briefing_window_data.h"
#include "game/model/modes/complexity_modifier_config.h"
#include "game/model/modes/map_mode_data.h"
#include "game/model/modes/mode_point_data.h"

namespace corvane {

int32_t PlayerCoreLevel() {
    const Ref<ITurretManager> turrets = AppContainerHolder::GetOptional<ITurretManager>();
    return turrets ? turrets->CoreLevel() : 0;
}

Ptr<ModePointData> MakePoint(const ModeDataBase& mode, const Ptr<ModePointConfig>& point) {
    if (!point)
        return nullptr;
    // The point takes a mutable reference to its mode, so the const is cast away. Changing the
    // mode through it is valid only if the mode object itself was not created const.
    return Make<ModePointData>(Ref<IModeImplementation>(const_cast<ModeDataBase*>(&mode)), point);
}

ModeDataBase::ModeDataBase(Ptr<ModeConfig> config, Ptr<IGeneratedPeriod> generatedPeriod)
    : _config(std::move(config)), _generatedPeriod(std::move(generatedPeriod)) {
    // The parameters have been moved from, so the members are used, and the period must not be
    // null. The callback captures this, so the subscription has to end before the object does;
    // both Dispose and the destructor end it.
    _periodChanged = _generatedPeriod->ChangeEvent.Subscribe(this, [this] { SendChanged(); });
}

ModeDataBase::~ModeDataBase() {
    _periodChanged.Dispose();
}

void ModeDataBase::Dispose() {
    // The flag is set before any work, so a repeated or nested call returns at once.
    if (std::exchange(_disposed, true))
        return;
    // Unsubscribing comes first, so a change that the period reports while being disposed no
    // longer reaches the mode's listeners.
    _periodChanged.Dispose();
    _generatedPeriod->Dispose();
}

void ModeDataBase::SendChanged() {
    if (ChangeEvent.HasListeners())
        ChangeEvent(*this);
}

bool ModeDataBase::Available() const {
    if (PlayerCoreLevel() < _config->UnlockCoreLevel)
        return false;
    // Every shipped mode carries a condition; one without is open.
    return !_config->Condition || _config->Condition->Check();
}

const std::vector<Ptr<ModePointData>>& ModeDataBase::Points() const {
    return ModePointData::EmptyArray;
}

const std::vector<Ptr<ModeChapterData>>& ModeDataBase::Chapters() const {
    return ModeChapterData::EmptyArray;
}

bool ModeDataBase::IsPointAvailable(const ModePointData& point, MissionComplexity complexity) const {
    return PlayerCoreLevel() >= UnlockCoreLevel(point) && !IsLockedByShip(&point, complexity) &&
           !IsLockedByPoint(point) && !IsLockedByComplexity(point, complexity);
}

// One step past the point's result is open. If the result is A and NextComplexity gives B for it,
// B is open and any complexity with a higher enum value is locked, so the numeric order of the
// enum matters.
bool ModeDataBase::IsLockedByComplexity(const ModePointData& point, MissionComplexity complexity) const {
    return static_cast<int32_t>(MissionComplexityHelper::NextComplexity(point.ComplexityResult())) <
           static_cast<int32_t>(complexity);
}

bool ModeDataBase::IsLockedByShip(const ModePointData* point, MissionComplexity, ShipConfigLink* ship,
                                  Rank* rank) const {
    // Both outputs are reset before the first return, so a caller never reads old values, even for
    // a null point.
    if (ship)
        *ship = {};
    if (rank)
        *rank = Rank::C;
    if (!point)
        return true;
    const ModePointConfig& config = *point->Config();
    if (ship)
        *ship = config.LockShipConfig;
    if (rank)
        *rank = config.LockShipRank;
    // Without a lock ship the point is open, though the rank output already holds the config's
    // value.
    if (!config.LockShipConfig)
        return false;
    // Until the fleet is known the player owns no ship.
    const Ref<IShipManager> ships = AppContainerHolder::GetOptional<IShipManager>();
    const Rank owned = ships ? ships->GetRank(config.LockShipConfig.Id()) : Rank::None;
    // A rank equal to the required one is enough, as the comparison is strict.
    return static_cast<int32_t>(owned) < static_cast<int32_t>(config.LockShipRank);
}

Ptr<ShipData> ModeDataBase::GetPlayerShipDataInternal(const ModePointData* point, MissionComplexity complexity) const {
    // The lock ship is the one that the mode names, which a challenge takes from its slot.
    ShipConfigLink lockShip;
    if (!point || point->IsLockedByShip(complexity, &lockShip))
        return nullptr;
    const Ref<IShipManager> ships = AppContainerHolder::GetOptional<IShipManager>();
    if (!ships)
        return nullptr;
    // An empty link means that no particular ship is demanded, so the player's current ship is
    // used.
    return lockShip ? ships->ShipData(lockShip.Id()) : ships->PlayerShip();
}

int32_t ModeDataBase::GetStageLevel(int32_t, const GameMissionConfig& mission, MissionComplexity complexity) const {
    return mission.GetLevel(complexity);
}

GameMissionConfigLink ModeDataBase::GetConfigMissionInternal(const ModePointData& point) const {
    return point.Config()->Mission;
}

// The mode's modifiers come first and are filtered by complexity; the point's follow unfiltered,
// and repeats stay. If the mode has X, which applies, and Y, which does not, and the point has X,
// the result is X, X.
std::vector<ConfigId<ComplexityModifierBaseConfig>> ModeDataBase::GetModifiers(const ModePointData& point,
                                                                               MissionComplexity complexity) const {
    std::vector<ConfigId<ComplexityModifierBaseConfig>> ids;
    // An absent list of the mode's own is an empty one: the point's modifiers still apply.
    for (const Ptr<ConditionalComplexityModifier>& entry : OrEmpty(_config->Modifiers))
        if (entry && entry->AppliesAt(complexity))
            ids.push_back(entry->Modifier.Id());
    for (const ComplexityModifierConfigLinkSafe& modifier : OrEmpty(point.Config()->Modifiers))
        ids.push_back(modifier.Id());
    return ids;
}

std::string ModeDataBase::GetTitle(const ModePointData& point) const {
    const ModePointConfig& config = *point.Config();
    return StringSystem::Strings ? Localized(config.Title, config.Number) : config.Title;
}

std::string ModeDataBase::GetDescription(const ModePointData& point) const {
    return LocalizedOrKey(point.Config()->Description);
}

void ModeDataBase::OpenBriefing(const Ptr<ModePointData>& point, MissionComplexity complexity,
                                bool pushCurrentToStack) {
    // The mode's own presenter goes first; if there is none, or its Open returns false, the common
    // briefing window is used.
    if (const Ptr<AbstractPresenterConfig> presenter = _config->BriefingPresenter.Load())
        if (presenter->Open(pushCurrentToStack))
            return;
    const PrefabId briefing = UIPrefabConfig::Instance()->BriefingWindow.Id();
    const Ref<IWindowManager> windows = AppController::Window();
    if (!briefing.Valid() || !windows) {
        Log::Error("[ModeData] The content names no briefing window, or no window manager runs");
        return;
    }
    windows->OpenScreen(briefing, BriefingWindowData::Create(*this, point, nullptr, complexity), false,
                        pushCurrentToStack);
}

} // namespace corvane
