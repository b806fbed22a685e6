/*
 * Names the fields of the game event configs and builds an event's live object from its config.
 * Data is the way in: it picks how the event is switched on, with a LocalActivation for a passive
 * kind and a SyncActivation, which works through the sync events source, for an activated one.
 * Both paths end in MakeData, which joins the config, its availability and its activation. The
 * Describe methods of the event kinds form a chain, each calling Base for its parent before naming
 * fields of its own.
 */
#include "game/model/mechanics/game_events/game_event_config.h"

#include "base/fields/fields.h"
#include "game/ground/content/configs/tag_config.h"
#include "game/model/mechanics/game_events/activation.h"
#include "game/model/mechanics/game_events/game_event_data.h"

namespace corvane {

void GameEventCondition::Describe(Fields<GameEventCondition>& f) {
    f("GameEventConfig", &GameEventCondition::GameEventConfig);
    f("States", &GameEventCondition::States);
}

void AbstractGameEventConfig::Describe(Fields<AbstractGameEventConfig>& f) {
    f("Presenter", &AbstractGameEventConfig::Presenter);
    // Not required: an event whose rule the rule manager does not hold stays Inactive, with
    // DateTime::MinValue for its start and end, and gets no push.
    f("ActiveRule", &AbstractGameEventConfig::ActiveRule);
    // Required because GameEventAvailability uses the condition from its constructor on without a
    // null test.
    f("Condition", &AbstractGameEventConfig::Condition).Required();
    f("Tags", &AbstractGameEventConfig::Tags);
    f("NotificationConfig", &AbstractGameEventConfig::NotificationConfig);
}

// A null tag, a missing list and an empty list all give false; one equal link is enough for true.
bool AbstractGameEventConfig::ContainsTag(const Ptr<TagConfig>& tag) const {
    if (!Tags || !tag)
        return false;
    return std::ranges::any_of(*Tags, [&](const TagConfigLink& link) { return link == tag; });
}

Ptr<IGameEventAvailability> AbstractGameEventConfig::MakeAvailability(IRuleManager& ruleManager) const {
    return Make<GameEventAvailability>(ruleManager.Rule(ActiveRule.Id()), Condition);
}

// The data keeps this very config, not a copy. The cast is needed because Data is const while
// GameEventData holds a pointer to a non-const config. Building the data can already activate the
// event, since its constructor runs the first availability check.
Ptr<GameEventData> AbstractGameEventConfig::MakeData(Ptr<IActivation> activation,
                                                     Ptr<IGameEventAvailability> availability) const {
    return Make<GameEventData>(Ptr<AbstractGameEventConfig>(const_cast<AbstractGameEventConfig*>(this)),
                               std::move(availability), std::move(activation));
}

void AbstractPassiveGameEventConfig::Describe(Fields<AbstractPassiveGameEventConfig>& f) {
    f.Base<AbstractGameEventConfig>();
}

// The events source is ignored: LocalActivation is always active, so the status is Active exactly
// while the availability state is.
Ptr<GameEventData> AbstractPassiveGameEventConfig::Data(ISyncEventsSource&, IRuleManager& ruleManager) const {
    return MakeData(Make<LocalActivation>(), MakeAvailability(ruleManager));
}

void ActivatedGameEventConfig::Describe(Fields<ActivatedGameEventConfig>& f) {
    f.Base<AbstractGameEventConfig>();
    f("ActivationCondition", &ActivatedGameEventConfig::ActivationCondition).Required();
    f("NotActivateEndOffsetMs", &ActivatedGameEventConfig::NotActivateEndOffsetMs);
}

Ptr<GameEventData> ActivatedGameEventConfig::MakeSynced(ISyncEventsSource& syncEventsSource, IRuleManager& ruleManager,
                                                        ActivationMethod method) const {
    // The activation and the data must share one availability. GameEventData disposes only of the
    // one it is given, so a second one made for the activation would keep its subscriptions after
    // that.
    const Ptr<IGameEventAvailability> availability = MakeAvailability(ruleManager);
    return MakeData(Make<SyncActivation>(availability, syncEventsSource, method, *this), availability);
}

void AbstractSyncGameEventConfig::Describe(Fields<AbstractSyncGameEventConfig>& f) {
    f.Base<ActivatedGameEventConfig>();
}

Ptr<GameEventData> AbstractSyncGameEventConfig::Data(ISyncEventsSource& syncEventsSource,
                                                     IRuleManager& ruleManager) const {
    // Auto is what GameEventData::OnAvailabilityChanged looks for before it activates by itself,
    // so this call can ask for an activation before it returns.
    return MakeSynced(syncEventsSource, ruleManager, ActivationMethod::Auto);
}

void AbstractUiSyncGameEventConfig::Describe(Fields<AbstractUiSyncGameEventConfig>& f) {
    f.Base<ActivatedGameEventConfig>();
}

Ptr<GameEventData> AbstractUiSyncGameEventConfig::Data(ISyncEventsSource& syncEventsSource,
                                                       IRuleManager& ruleManager) const {
    return MakeSynced(syncEventsSource, ruleManager, ActivationMethod::FromUi);
}

// Replaces the FromUi method of its base with FromLobby. SyncActivation::HasMethod compares with a
// single method, so this event answers false for FromUi and Auto, and the data never activates it
// by itself.
Ptr<GameEventData> GameSpentEventConfig::Data(ISyncEventsSource& syncEventsSource, IRuleManager& ruleManager) const {
    return MakeSynced(syncEventsSource, ruleManager, ActivationMethod::FromLobby);
}

void CurrencyValue::Describe(Fields<CurrencyValue>& f) {
    f("Currency", &CurrencyValue::Currency);
    f("Value", &CurrencyValue::Value);
    f("OnlyAdd", &CurrencyValue::OnlyAdd);
}

// Each concrete kind gives a ConfigTypeId that no other here uses, while the abstract bases give
// none. A new kind needs an unused id and a place in the registered list at the end.
void PassiveGameEventConfig::Describe(Fields<PassiveGameEventConfig>& f) {
    f.With(ConfigTypeId{1380});
    f.Base<AbstractPassiveGameEventConfig>();
}

void SyncGameEventConfig::Describe(Fields<SyncGameEventConfig>& f) {
    f.With(ConfigTypeId{1381});
    f.Base<AbstractSyncGameEventConfig>();
    f("ActivationRewards", &SyncGameEventConfig::ActivationRewards);
    f("Currencies", &SyncGameEventConfig::Currencies);
}

void TournamentGameEventConfig::Describe(Fields<TournamentGameEventConfig>& f) {
    f.With(ConfigTypeId{1382});
    f.Base<AbstractSyncGameEventConfig>();
    f("LimitsToReset", &TournamentGameEventConfig::LimitsToReset);
    f("CurrenciesToReset", &TournamentGameEventConfig::CurrenciesToReset);
}

void UiSyncGameEventConfig::Describe(Fields<UiSyncGameEventConfig>& f) {
    f.With(ConfigTypeId{1383});
    f.Base<AbstractUiSyncGameEventConfig>();
    f("ActivationRewards", &UiSyncGameEventConfig::ActivationRewards);
    f("Currencies", &UiSyncGameEventConfig::Currencies);
    f("ItemsToRemove", &UiSyncGameEventConfig::ItemsToRemove);
}

void DedurazudGameEventConfig::Describe(Fields<DedurazudGameEventConfig>& f) {
    f.With(ConfigTypeId{1384});
    f.Base<AbstractUiSyncGameEventConfig>();
    f("CurrenciesToRemove", &DedurazudGameEventConfig::CurrenciesToRemove);
    f("ActivationRewards", &DedurazudGameEventConfig::ActivationRewards);
}

void PatrolGameEventConfig::Describe(Fields<PatrolGameEventConfig>& f) {
    f.With(ConfigTypeId{1385});
    f.Base<AbstractUiSyncGameEventConfig>();
    f("ItemsToRemove", &PatrolGameEventConfig::ItemsToRemove);
    f("CurrenciesToRemove", &PatrolGameEventConfig::CurrenciesToRemove);
    f("ActivationRewards", &PatrolGameEventConfig::ActivationRewards);
    f("LimitsToReset", &PatrolGameEventConfig::LimitsToReset);
}

void UniversalGameEventConfig::Describe(Fields<UniversalGameEventConfig>& f) {
    f.With(ConfigTypeId{1386});
    f.Base<AbstractUiSyncGameEventConfig>();
    f("CurrenciesToRemove", &UniversalGameEventConfig::CurrenciesToRemove);
    f("ActivationRewards", &UniversalGameEventConfig::ActivationRewards);
}

void GameSpentEventConfig::Describe(Fields<GameSpentEventConfig>& f) {
    f.With(ConfigTypeId{1387});
    f.Base<AbstractUiSyncGameEventConfig>();
    f("ActivationRewards", &GameSpentEventConfig::ActivationRewards);
}

void GameEventManagerConfig::Describe(Fields<GameEventManagerConfig>& f) {
    f.With(ConfigTypeId{1388});
    // The list of events is a screen of its own, which comes with the event screens.
    f.With(LinksMayBeEmpty{});
    f("GameEventsPresenter", &GameEventManagerConfig::GameEventsPresenter);
    // GameEventManager hands out the events in this order. An event listed twice, as in ids 7, 9,
    // 7, makes its Init throw at the second 7.
    f("Events", &GameEventManagerConfig::Events);
}

namespace {
const Registered<AbstractGameEventConfig, AbstractPassiveGameEventConfig, ActivatedGameEventConfig,
                 AbstractSyncGameEventConfig, AbstractUiSyncGameEventConfig, PassiveGameEventConfig,
                 SyncGameEventConfig, TournamentGameEventConfig, UiSyncGameEventConfig, DedurazudGameEventConfig,
                 PatrolGameEventConfig, UniversalGameEventConfig, GameSpentEventConfig, GameEventManagerConfig>
    registered;
}

} // namespace corvane
