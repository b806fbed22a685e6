/*
 * Works out, for a daily event and its tutorial, which mission a point flies, at what level and
 * with which modifier, and which ships earn a bonus. The event's constructor fills its points,
 * modifiers and bonus ships from the login data; later server answers and events go through the
 * same Init methods, which replace the old content. Points and ships each have their own day
 * period, stamped with the server's generation time. The tutorial keeps none of this and reads its
 * modifiers from its config. Both factories make data only when the mode's game event has a rule.
 */
#include "game/model/modes/universal_event/universal_event_mode_data.h"

#include "base/log.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/data/server_data.h"
#include "game/ground/connection/events/progress_events.h"
#include "game/ground/connection/requests/mode_requests.h"
#include "game/ground/connection/responses/mode_responses.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/economy/periods/generated_period.h"
#include "game/model/mechanics/game_events/game_event_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/rules/i_rule_manager.h"
#include "game/model/missions/game_mission_config.h"
#include "game/model/modes/complexity_modifier_config.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/universal_event/universal_event_briefing_opener.h"

#include <algorithm>
#include <set>

namespace corvane {
namespace {

// The first entry of the login's list that belongs to the mode.
template <class Entry>
const Entry* LoginEntry(const WireArray<Entry>& entries, ResourceId mode) {
    // The returned pointer aims into the login's own array, so it is good only as long as that
    // data stays in place. The constructor reads through it at once and does not store it.
    for (const Entry& entry : OrEmpty(entries))
        if (entry.Mode == mode)
            return &entry;
    return nullptr;
}

// The story point whose mission sets the level: from the last completed one down to 2, the first of a type that the
// mode names; point 2 when none is; the last completed itself when it is below 2. Missing numbers are skipped.
Ptr<ModePointData> AnchorPoint(const IModeData& story, const Ptr<ModePointData>& last,
                               const std::optional<std::vector<ModePointType>>& types) {
    if (last->Number() < 2)
        return last;
    const std::set<ModePointType> anchors(OrEmpty(types).begin(), OrEmpty(types).end());
    // With 7 as the last point and only 5 and 3 of a named type, the walk passes 7 and 6 and
    // returns 5. An empty type list matches nothing, so the walk runs out and point 2 is taken,
    // which can itself be null.
    for (int32_t number = last->Number(); number >= 2; --number)
        if (const Ptr<ModePointData> point = story.GetPointData(number))
            if (anchors.contains(point->Config()->PointType))
                return point;
    return story.GetPointData(2);
}

Ptr<IGeneratedPeriod> ActiveRulePeriod(const GameEventModeConfig& config, IRuleManager& rules,
                                       const Ref<ITimeManager>& time) {
    const Ptr<AbstractGameEventConfig> event = config.GameEvent.Load();
    // A missing event and an event whose rule is not held both end as a null rule, so one check
    // below covers the two cases.
    const Ref<IRuleData> rule = event ? rules.Rule(event->ActiveRule.Id()) : nullptr;
    // Without a rule that the game follows the mode has no days, and is left out.
    if (!rule) {
        Log::Warning("[UniversalEvent] The mode {0} has no game event with a rule", config.ToString());
        return nullptr;
    }
    return Make<RuleGeneratedPeriod>(rule, time);
}

} // namespace

int32_t UniversalStageLevel(const BaseUniversalEventModeConfig& config, const IModeManager& modes, int32_t point,
                            const GameMissionConfig& mission, MissionComplexity complexity) {
    const Ref<IModeData> story = modes.Mode(MechanicConfig::Instance()->StoryModeConfig.Id());
    const Ptr<ModePointData> last = story ? story->LastPoint() : nullptr;
    // Without a last story point the mission's level is returned as it is, with neither the offset
    // nor the floor of 1 applied.
    if (!last)
        return mission.GetLevel(complexity);
    const Ptr<ModePointData> anchor = AnchorPoint(*story, last, config.ComplexityPointTypes);
    const Ptr<GameMissionConfig> anchorMission = anchor ? anchor->Mission().Load() : nullptr;
    // When the anchor or its mission is missing, the point's own mission gives the level, but
    // unlike in the early return above the offset still applies.
    const int32_t level = (anchorMission ? *anchorMission : mission).GetLevel(complexity);
    const int32_t offset = config.GetStageLevelOffset(static_cast<int16_t>(point), modes.Progress());
    // An anchor level of 12 with an offset of 4 gives 16; a level of 3 with an offset of -5 would
    // give -2 and is raised to 1.
    return std::max(1, level + offset);
}

// The base is initialized before the members, so GameEvents and Modes are copied out of services
// before the whole struct is moved into _services. The body must use _services, since the
// parameter has been moved from.
UniversalEventModeData::UniversalEventModeData(Services services, Ptr<UniversalEventModeConfig> config,
                                               Ptr<IGeneratedPeriod> generatedPeriod)
    : BaseUniversalEventModeData(services.GameEvents, services.Modes, std::move(config), std::move(generatedPeriod)),
      _services(std::move(services)) {
    IServerManager& server = *_services.Server;
    _updateBonusShipsListener = server.AddEventListener<BonusShipsEventResponse>(
        {this, [this](const BonusShipsEventResponse& event) { OnBonusShipsEvent(event); }});

    const Ptr<ServerData>& login = server.Data();
    const ResourceId own(ConfigId<ModeConfig>(Config()).Id);
    const BonusShipsData* ships = login ? LoginEntry(login->bonusShips, own) : nullptr;
    const std::optional<PointShipsData> shipsData = ships ? ships->Data : std::nullopt;
    // The period has to exist before InitBonusShips runs, because that method sets its generate
    // time. MinValue stands for ships that were never drawn.
    _bonusShipsGeneratedPeriod =
        Make<DayGeneratedPeriod>(shipsData ? shipsData->GenerateTime : DateTime::MinValue, _services.Time);
    // Passes the period's change on through this mode's own signal, so that listeners need not
    // know the period. The token is kept to end the subscription in Dispose.
    _bonusShipsPeriodChanged = _bonusShipsGeneratedPeriod->ChangeEvent.Subscribe(this, [this] {
        if (BonusShipsPeriodChangeEvent.HasListeners())
            BonusShipsPeriodChangeEvent();
    });
    InitBonusShips(shipsData);

    const ModifiersData* modifiers = login ? LoginEntry(login->modifiers, own) : nullptr;
    InitModifiers(modifiers && modifiers->Data ? modifiers->Data->Points : NoArray<PointModifierDataItem>);

    const ChangedModePointsData* points = login ? LoginEntry(login->changedModePoints, own) : nullptr;
    const DateTime generated = points && points->Data ? points->Data->GenerateTime : DateTime::MinValue;
    // Made before InitChangedPoints for the same reason as the ships' period: the method writes
    // the generate time into it.
    _pointsGeneratedPeriod = Make<DayGeneratedPeriod>(generated, _services.Time);
    InitChangedPoints(points && points->Data ? points->Data->Points : NoArray<ChangedPointDataItem>, generated);
}

void UniversalEventModeData::Dispose() {
    // Sets the flag and tests its old value in one step, so a second call does nothing.
    if (std::exchange(_disposed, true))
        return;
    BaseUniversalEventModeData::Dispose();
    // The subscriptions end before the periods are disposed, so no callback from a period reaches
    // this object while it is being taken apart.
    _bonusShipsPeriodChanged.Dispose();
    _updateBonusShipsListener.Dispose();
    _pointsGeneratedPeriod->Dispose();
    _bonusShipsGeneratedPeriod->Dispose();
}

bool UniversalEventModeData::IsOwn(ResourceId mode) const {
    return mode.Id == ConfigId<ModeConfig>(Config()).Id;
}

IGeneratedPeriod& UniversalEventModeData::PointsGeneratedPeriod() const {
    return *_pointsGeneratedPeriod;
}

Ref<UniversalEventTutorialModeData> UniversalEventModeData::TutorialMode() const {
    // Looked up on every call and not cached, so the answer follows what the mode manager holds at
    // that moment.
    return _services.Modes->ModeAs<UniversalEventTutorialModeData>(TypedConfig().TutorialMode.Id());
}

bool UniversalEventModeData::AllTutorialCompleted() const {
    const Ref<UniversalEventTutorialModeData> tutorial = TutorialMode();
    // A missing tutorial counts as completed, so it cannot hold the event back once points have
    // arrived.
    if (!tutorial)
        return true;
    return std::ranges::none_of(tutorial->Points(), [](const Ptr<ModePointData>& point) {
        return point->ComplexityResult() == MissionComplexity::None;
    });
}

bool UniversalEventModeData::IsTutorialActive() const {
    // Either condition is enough: a completed tutorial stays active until points arrive, and
    // points that have arrived wait behind a tutorial point without a result.
    return _changedPoints.empty() || !AllTutorialCompleted();
}

bool UniversalEventModeData::FreeRerollAvailable() const {
    return _changedPoints.empty() && AllTutorialCompleted();
}

Ref<IUniversalEventModeData> UniversalEventModeData::ActualMode() const {
    // The result is null when the tutorial is active but the mode manager does not hold it, for
    // instance before the first points arrive.
    if (IsTutorialActive())
        return TutorialMode();
    // The cast is needed because this method is const while the interface it returns can change
    // the selected ship.
    return Ref<IUniversalEventModeData>(const_cast<UniversalEventModeData*>(this));
}

bool UniversalEventModeData::IsBonusShipsPeriodActive() const {
    // Ships drawn before the event's current start do not count, even if their day is still
    // running. Without event data the day alone decides.
    if (const Ref<IGameEventData>& event = GameEventData())
        if (_bonusShipsGeneratedPeriod->GenerateTime() < event->StartTime())
            return false;
    return _bonusShipsGeneratedPeriod->IsActive();
}

bool UniversalEventModeData::IsBonusShip(ConfigId<ShipConfig> ship) const {
    // A used ship stays in the list but no longer counts, and outside the active period no ship
    // does.
    return IsBonusShipsPeriodActive() && std::ranges::any_of(_bonusShips, [&](const BonusShipData& entry) {
               return entry.Ship.Id == ship.Id && !entry.Used;
           });
}

void UniversalEventModeData::RerollBonusShips(bool free, Callback<void(bool)> callback) {
    // A refusal keeps the day's ships as they were, and the screen that asked stays: the request skips the error
    // handler, which would start the game again.
    auto request = Make<RerollBonusShipsRequest>(
        ResourceId(ConfigId<ModeConfig>(Config()).Id), free,
        RerollBonusShipsRequest::Reply(this, [this, callback](const Ptr<RerollBonusShipsResponse>& answer) {
            // All three are needed: an answer, an Ok status and a payload. An Ok answer without
            // ships is reported as not drawn and leaves the old list alone.
            const bool drawn = answer && answer->Status == StatusCode::Ok && answer->Response.has_value();
            // The new ships are in place before the callback runs, so the screen can read them
            // from there. SendChanged is not raised on this path; the callback is the notice.
            if (drawn)
                InitBonusShips(answer->Response);
            if (callback)
                callback(drawn);
        }));
    request->SkipRequestError = true;
    _services.Connection->SendRequest(std::move(request));
}

void UniversalEventModeData::UpdateModeInfo() {
    _services.Server->GetUniversalEventModeInfo(
        ConfigId<UniversalEventModeConfig>(ConfigId<ModeConfig>(Config()).Id),
        {this, [this](const Ptr<GetUniversalEventModeInfoResponse>& answer) { OnInfoResponse(answer); }});
}

void UniversalEventModeData::OnInfoResponse(const Ptr<GetUniversalEventModeInfoResponse>& response) {
    // A refused answer carries no points: taking it would wipe the day's and send the player back to the tutorial,
    // where no screen asks again.
    if (!response || response->Status != StatusCode::Ok)
        return;
    // Modifiers and points are both replaced before SendChanged, so a listener does not see new
    // points with the old modifiers.
    InitModifiers(response->Modifiers);
    InitChangedPoints(response->Points, response->GenerateTime);
    SendChanged();
}

void UniversalEventModeData::Reroll(Action callback) {
    _services.Server->ResetUniversalEventMode(
        ConfigId<UniversalEventModeConfig>(ConfigId<ModeConfig>(Config()).Id),
        {this, [this, callback](const Ptr<ResetUniversalEventModeResponse>& answer) {
             InitModifiers(answer->Modifiers);
             InitChangedPoints(answer->Points, answer->GenerateTime);
             SendChanged();
             callback();
         }});
}

void UniversalEventModeData::InitBonusShips(const std::optional<PointShipsData>& ships) {
    // Cleared before anything else, so each early return below leaves an empty list and not
    // yesterday's ships.
    _bonusShips.clear();
    if (!ships) {
        _bonusShipsGeneratedPeriod->SetGenerateTime(DateTime::MinValue);
        return;
    }
    // The time is taken even when the list turns out empty: the day then counts as drawn, only
    // without bonus ships.
    _bonusShipsGeneratedPeriod->SetGenerateTime(ships->GenerateTime);
    // Only the first entry's ships count: the event's bonus ships are not tied to its points.
    const auto& entries = OrEmpty(ships->Ships);
    if (entries.empty())
        return;
    const auto& first = OrEmpty(entries.front().Ships);
    _bonusShips.assign(first.begin(), first.end());
}

void UniversalEventModeData::InitModifiers(const WireArray<PointModifierDataItem>& points) {
    // Keyed by the point number that the server sends, unlike the changed points, which are
    // numbered by their position. If a number comes twice, the later item wins.
    _modifiers.clear();
    for (const PointModifierDataItem& item : OrEmpty(points))
        _modifiers.insert_or_assign(item.Point, ConfigId<ComplexityModifierBaseConfig>(item.Config).Load());
}

void UniversalEventModeData::InitChangedPoints(const WireArray<ChangedPointDataItem>& points, DateTime generateTime) {
    _changedPoints.clear();
    _pointsGeneratedPeriod->SetGenerateTime(generateTime);
    // The event's point n is the server's n-th item, whatever numbers the server gives its own points.
    int32_t number = 0;
    // Counting starts at 1. Two items that name source points 14 and 3 become event points 1 and
    // 2, so flying event point 2 leads to point 3 of the second item's mode.
    for (const ChangedPointDataItem& item : OrEmpty(points))
        _changedPoints.insert_or_assign(++number,
                                        ChangedPoint(ConfigId<ModeConfig>(item.ChangedMode).Load(), item.ChangedPoint));
}

void UniversalEventModeData::OnBonusShipsEvent(const BonusShipsEventResponse& event) {
    // The server's event may concern another mode, hence the check of the id. An event for this
    // mode without ship data still goes on, and clears the list.
    if (!event.BonusShipsData || !IsOwn(event.BonusShipsData->Mode))
        return;
    InitBonusShips(event.BonusShipsData->Data);
    SendChanged();
}

Ptr<ComplexityModifierBaseConfig> UniversalEventModeData::GetModifier(int32_t point) const {
    const auto found = _modifiers.find(point);
    // Null covers both a point without an entry and an entry whose config did not load.
    return found == _modifiers.end() ? nullptr : found->second;
}

std::vector<ConfigId<ComplexityModifierBaseConfig>>
UniversalEventModeData::GetModifiers(const ModePointData& point, MissionComplexity complexity) const {
    std::vector<ConfigId<ComplexityModifierBaseConfig>> ids = ModeDataBase::GetModifiers(point, complexity);
    // Always one more: the invalid id when the point has no modifier today, which the consumers drop.
    const Ptr<ComplexityModifierBaseConfig> modifier = GetModifier(point.Number());
    ids.push_back(modifier ? ConfigId<ComplexityModifierBaseConfig>(modifier)
                           : ConfigId<ComplexityModifierBaseConfig>::Invalid);
    return ids;
}

GameMissionConfigLink UniversalEventModeData::GetConfigMissionInternal(const ModePointData& point) const {
    const int32_t number = point.Config()->Number;
    // The mission is found in three steps: event point to changed point, changed point to its
    // source mode, and that mode's point to its mission. A step that fails logs a warning and
    // yields an empty link, so callers have to cope with a point that has no mission, as before
    // the day's points arrive.
    const auto found = _changedPoints.find(number);
    if (found == _changedPoints.end()) {
        Log::Warning("No generated point {0}", number);
        return {};
    }
    const ChangedPoint& source = found->second;
    // Mode is null when the config named by the server did not load; that case and a mode the
    // manager does not hold share the check below.
    const Ref<IModeData> mode = source.Mode ? _services.Modes->Mode(ConfigId<ModeConfig>(source.Mode)) : nullptr;
    if (!mode) {
        Log::Warning("mode is null");
        return {};
    }
    const Ptr<ModePointData> sourcePoint = mode->GetPointData(source.Point);
    if (!sourcePoint) {
        Log::Warning("[UniversalEvent] The mode {0} has no point {1}", mode->Config()->ToString(), source.Point);
        return {};
    }
    return sourcePoint->Mission();
}

void UniversalEventModeData::OpenBriefing(const Ptr<ModePointData>& point, MissionComplexity, bool pushCurrentToStack) {
    // The complexity is not used. With no opener plugged in, or without a point, the request is
    // dropped silently.
    if (point && IUniversalEventBriefingOpener::Current)
        IUniversalEventBriefingOpener::Current->Open(TypedConfig(), point->Number(), pushCurrentToStack);
}

Ptr<ComplexityModifierBaseConfig> UniversalEventTutorialModeData::GetModifier(int32_t point) const {
    const Ptr<ModePointConfig> config = TypedConfig().GetPoint(point);
    // An unknown point and a point without a modifier list both read as an empty list, and so give
    // null.
    const auto& modifiers = config ? OrEmpty(config->Modifiers) : OrEmpty(NoArray<ComplexityModifierConfigLinkSafe>);
    return modifiers.empty() ? nullptr : modifiers.front().Load();
}

void UniversalEventTutorialModeData::OpenBriefing(const Ptr<ModePointData>& point, MissionComplexity,
                                                  bool pushCurrentToStack) {
    // The main event's briefing, which shows the tutorial through its actual mode.
    const Ptr<UniversalEventModeConfig> main = TypedConfig().MainMode.Load();
    // The config passed is the event's but the number is the tutorial's own, so the opener has to
    // read it against the mode that is actual at that time.
    if (point && main && IUniversalEventBriefingOpener::Current)
        IUniversalEventBriefingOpener::Current->Open(*main, point->Number(), pushCurrentToStack);
}

void UniversalEventModeFactory::Declare(Dependencies& needs) {
    // Create reads these members directly, so the injection has to be done before it is called.
    needs.Inject(_connectionManager, "_connectionManager");
    needs.Inject(_serverManager, "_serverManager");
    needs.Inject(_timeManager, "_timeManager");
    needs.Inject(_gameEventManager, "_gameEventManager");
    needs.Inject(_modeManager, "_modeManager");
    needs.Inject(_ruleManager, "_ruleManager");
}

Ptr<IModeData> UniversalEventModeFactory::Create(Ptr<UniversalEventModeConfig> config) const {
    // The period is made while config still holds its pointer, which is moved away further down.
    // The rule manager is needed only here and is not handed to the data.
    Ptr<IGeneratedPeriod> period = ActiveRulePeriod(*config, *_ruleManager, _timeManager);
    // Null tells the caller that there is no data for this mode; ActiveRulePeriod has already
    // logged why.
    if (!period)
        return nullptr;
    return Make<UniversalEventModeData>(UniversalEventModeData::Services{.Server = _serverManager,
                                                                         .GameEvents = _gameEventManager,
                                                                         .Modes = _modeManager,
                                                                         .Time = _timeManager,
                                                                         .Connection = _connectionManager},
                                        std::move(config), std::move(period));
}

void UniversalEventTutorialModeFactory::Declare(Dependencies& needs) {
    // No server or connection manager here, unlike for the event: the tutorial's points and
    // modifiers come from its config, so its data sends no requests.
    needs.Inject(_timeManager, "_timeManager");
    needs.Inject(_gameEventManager, "_gameEventManager");
    needs.Inject(_modeManager, "_modeManager");
    needs.Inject(_ruleManager, "_ruleManager");
}

Ptr<IModeData> UniversalEventTutorialModeFactory::Create(Ptr<UniversalEventTutorialModeConfig> config) const {
    Ptr<IGeneratedPeriod> period = ActiveRulePeriod(*config, *_ruleManager, _timeManager);
    if (!period)
        return nullptr;
    // The game event and mode managers go in one by one, since the tutorial's data uses the base's
    // constructor as it stands and has no Services of its own.
    return Make<UniversalEventTutorialModeData>(_gameEventManager, _modeManager, std::move(config), std::move(period));
}

} // namespace corvane
