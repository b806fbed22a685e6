/*
 * Keeps the player's currency counts and tops up the refilling ones between server reports. Init
 * builds the currency data from the login first and the generators second, then runs a first
 * recalculation before it listens to the server. From then on a timer, a return from the
 * background and a generator event each lead to Recalculate, which asks every generator for its
 * amount based on the server's count. The tables are keyed by currency id, and _generatorOrder
 * decides which generators are visited, so it must match _asyncCurrencyGenerators.
 */
#include "game/model/economy/currency/currency_manager.h"

#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/loop/global.h"
#include "game/ground/app/manager_types.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/events/economy_events.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "game/model/economy/bonuses/butler_manager.h"
#include "game/model/economy/currency/currency_generator.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/social/notifications/push_notification_config.h"

namespace corvane {
namespace {

// Serves both as the delay before the timer's first pass and as the interval between passes.
const TimeSpan RecalculatePeriod = TimeSpan::FromSeconds(1);

// Null means that the server has no record of the currency, which Init turns into a count of 0.
const ServerData::Currency* FindRecord(const ServerData& data, ConfigId<CurrencyConfig> id) {
    for (const ServerData::Currency& record : OrEmpty(data.currencies))
        if (record.config == ResourceId(id))
            return &record;
    return nullptr;
}

// The generator is matched by its own config id, not by its currency. An empty result is passed on
// to the generator's constructor, which then chooses its times by TimeBound.
std::optional<ServerData::CurrencyGenerator> FindRecord(const ServerData& data, uint32_t generator) {
    for (const ServerData::CurrencyGenerator& record : OrEmpty(data.generators))
        if (record.config == ResourceId(generator))
            return record;
    return std::nullopt;
}

} // namespace

void CurrencyManager::Declare(Dependencies& needs) {
    needs.Inject(_serverManager, "_serverManager");
    needs.Inject(_timeManager, "_timeManager");
    // The premium, the core level and the schedules that some refills follow, and the notices of a full one.
    needs.Require<INotificationManager, IPlayerManager, ITurretManager, IRuleManager>();
}

void CurrencyManager::Init(IContainer& container, Action ready) {
    const CurrencyManagerConfig& config = *CurrencyManagerConfig::Instance();
    const ServerData& data = *_serverManager->Data();
    for (const CurrencyConfigLinkSafe& link : config.Currencies) {
        const Ptr<CurrencyConfig> currency = link.Load();
        // One config that fails to load costs only its own currency; the loop goes on with the
        // rest.
        if (!currency) {
            Log::Error("[CurrencyManager] No currency config {0}", link.ToString());
            continue;
        }
        const ServerData::Currency* record = FindRecord(data, link.Id());
        Create(currency, record ? record->count : 0, true);
    }
    for (const CurrencyGeneratorAsyncBaseLinkSafe& link : config.CurrencyAsyncGenerators) {
        const Ptr<CurrencyGeneratorAsyncBase> generator = link.Load();
        if (!generator)
            continue;
        const ConfigId<CurrencyConfig> currency = generator->Currency.Id();
        // If two generators name the same currency, the later one replaces the earlier in the
        // table but keeps its place in the order. The id is thus listed once, and the currency is
        // recalculated once per pass and announced at most once.
        if (!_asyncCurrencyGenerators.contains(currency))
            _generatorOrder.push_back(currency);
        _asyncCurrencyGenerators[currency] =
            generator->CreateGenerator(container, FindRecord(data, generator->ConfigId()));
        // Read now: the pushes are also built at shutdown, which reads no more files.
        _pushConfigs[currency] = generator->NotificationConfig.Load();
    }
    if (const Ref<INotificationManager> notifications = container.GetOptional<INotificationManager>())
        notifications->AddNotificationSource(*this);
    // Runs after both loops, because it needs the currency data and the generators. The generated
    // amounts are therefore in place before ready() is called.
    Resubscribe();
    _currencyEvents = _serverManager->AddEventListener<CurrencyChangedEventResponse>(
        {this, [this](const CurrencyChangedEventResponse& event) { OnCurrencyChanged(event); }});
    _generatorEvents = _serverManager->AddEventListener<GeneratorChangedEventResponse>(
        {this, [this](const GeneratorChangedEventResponse& event) { OnGeneratorChanged(event); }});
    Global::Register(this);
    ready();
}

// The subscriptions and the timer go first, so that no callback meets half-cleared tables.
// BuildPushes has to run before the clears, as it reads the currencies, the generators and the
// notices.
void CurrencyManager::OnShutdown() {
    Global::Unregister(this);
    ChangeEvent.Clear();
    _currencyEvents.Dispose();
    _generatorEvents.Dispose();
    _timer.Dispose();
    // The notification manager asks for the pushes during its own shutdown, when these tables are gone.
    _shutdownPushes = BuildPushes();
    _currencyByConfig.clear();
    _order.clear();
    _asyncCurrencyGenerators.clear();
    _generatorOrder.clear();
    _pushConfigs.clear();
}

// Adds the data object to both the lookup table and the ordered list. A second object for the same
// id takes the place of the first, which is also removed from the list, so Currencies() shows the
// id once, now at the end.
Ptr<CurrencyData> CurrencyManager::Create(Ptr<CurrencyConfig> config, int32_t count, bool announce) {
    const auto currency = Make<CurrencyData>(config, count);
    // Each currency's change is passed on through the manager's own ChangeEvent, so a listener
    // there hears of all of them.
    currency->ChangeEvent.Add(this, [this](const Ptr<CurrencyConfig>& changed) { ChangeEvent(changed); });
    const ConfigId<CurrencyConfig> id(config);
    if (const auto old = _currencyByConfig.find(id); old != _currencyByConfig.end())
        std::erase(_order, Ptr<ICurrencyData>(old->second));
    _currencyByConfig[id] = currency;
    _order.push_back(currency);
    // A count of 0 is not announced. Recalculate passes false, since the object it creates starts
    // at 0.
    if (announce && count != 0)
        ChangeEvent(config);
    return currency;
}

Ptr<CurrencyData> CurrencyManager::Find(ConfigId<CurrencyConfig> id) const {
    if (const auto found = _currencyByConfig.find(id); found != _currencyByConfig.end())
        return found->second;
    // Id 0 stands for a link that names no currency, so it gives null without an error; any other
    // unknown id is logged.
    if (id.Id != 0)
        Log::Error("Not found CurrencyData for {0}", id.Id);
    return nullptr;
}

Ptr<ICurrencyData> CurrencyManager::Currency(ConfigId<CurrencyConfig> id) const {
    return Find(id);
}

// This getter and the similar ones below look their id up in the config on each call, and return
// null when there is no data for it.
Ptr<ICurrencyData> CurrencyManager::FreeCurrency() const {
    return Find(CurrencyManagerConfig::Instance()->FreeCurrency);
}

Ptr<ICurrencyData> CurrencyManager::EnergyCurrency() const {
    return Find(CurrencyManagerConfig::Instance()->EnergyCurrency);
}

Ptr<ICurrencyData> CurrencyManager::CrystalCurrency() const {
    return Find(CurrencyManagerConfig::Instance()->CrystalCurrency);
}

Ptr<ICurrencyData> CurrencyManager::CreditCurrency() const {
    return Find(CurrencyManagerConfig::Instance()->CreditCurrency);
}

Ptr<ICurrencyData> CurrencyManager::SocialCurrency() const {
    return Find(CurrencyManagerConfig::Instance()->SocialCurrency);
}

// The id comes from the mechanic config, not from the currency manager's config as above.
Ptr<ICurrencyData> CurrencyManager::TechPointsSafe() const {
    return Find(MechanicConfig::Instance()->TechnologyUpgradeCurrency);
}

// An unknown currency counts as 0, and Find logs it unless the id is 0.
int32_t CurrencyManager::Count(ConfigId<CurrencyConfig> id) const {
    const Ptr<CurrencyData> currency = Find(id);
    return currency ? currency->Value() : 0;
}

int32_t CurrencyManager::Limit(ConfigId<CurrencyConfig> id) const {
    const Ptr<CurrencyData> currency = Find(id);
    return currency ? currency->Limit() : 0;
}

// Id 0 is ruled out explicitly, because a generator whose currency link is empty would still be in
// the table under that id.
int32_t CurrencyManager::GeneratorMax(ConfigId<CurrencyConfig> id) const {
    const auto found = _asyncCurrencyGenerators.find(id);
    return id.Id == 0 || found == _asyncCurrencyGenerators.end() ? 0 : found->second->MaxValue();
}

// MinValue means that the currency has no generator, while a generator that does not override
// NextTick gives MaxValue. The table is searched directly instead of through Find, so a currency
// without data is not logged and counts as 0.
DateTime CurrencyManager::GeneratorTime(ConfigId<CurrencyConfig> id) const {
    const auto found = _asyncCurrencyGenerators.find(id);
    if (found == _asyncCurrencyGenerators.end())
        return DateTime::MinValue;
    const auto currency = _currencyByConfig.find(id);
    // NextTick counts from the event time, so it needs the count without the generated part, the
    // same base that Recalculate uses.
    return found->second->NextTick(currency == _currencyByConfig.end() ? 0 : currency->second->PureValue());
}

DateTime CurrencyManager::GeneratorStopTime(ConfigId<CurrencyConfig> id) const {
    const auto found = _asyncCurrencyGenerators.find(id);
    return found == _asyncCurrencyGenerators.end() ? DateTime::MinValue : found->second->StopTime();
}

// Both bounds are inclusive. A currency without data is treated as a count of 0 against MinCount
// alone: MinCount 0 holds and MinCount 5 does not. Not is applied last, so it turns that result
// round as well.
bool CurrencyManager::Check(const CurrencyCondition& condition) const {
    const Ptr<CurrencyData> currency = Find(condition.CurrencyConfig);
    const bool holds = currency ? condition.MinCount <= currency->Value() && currency->Value() <= condition.MaxCount
                                : condition.MinCount < 1;
    return holds != condition.Not;
}

// The butler is made on its first request, which may be this one.
bool CurrencyManager::ButlerActive() {
    const Ref<ButlerManager> butler = AppContainerHolder::GetOptional<ButlerManager>();
    return butler && butler->Active();
}

std::vector<PushNotifyInfo> CurrencyManager::GetNotifications() {
    // An empty kept list leads to BuildPushes, which after a shutdown returns nothing because the
    // generator order has been cleared.
    return _shutdownPushes.empty() ? BuildPushes() : _shutdownPushes;
}

std::vector<PushNotifyInfo> CurrencyManager::BuildPushes() const {
    std::vector<PushNotifyInfo> pushes;
    // Also after a shutdown, or one that came before Init, when the clock may be gone too.
    if (_generatorOrder.empty())
        return pushes;
    // Read once, so that all refills are compared with the same moment.
    const DateTime now = _timeManager->SystemTimeUTC();
    for (const ConfigId<CurrencyConfig> id : _generatorOrder)
        if (std::optional<PushNotifyInfo> push = BuildPush(id, *_asyncCurrencyGenerators.at(id), now))
            pushes.push_back(std::move(*push));
    return pushes;
}

// At most one for each refill: when the currency will be full again, if that is still ahead.
std::optional<PushNotifyInfo> CurrencyManager::BuildPush(ConfigId<CurrencyConfig> id, const IAsyncGenerator& generator,
                                                         DateTime now) const {
    // The butler collects the tech points while it runs, so their refill is nothing to announce then.
    const uint32_t tech = MechanicConfig::Instance()->TechCurrencyGenerator.ConfigId();
    // The check against 0 keeps an unset link from matching a generator. Comparing config ids, not
    // currencies, limits the exception to this one refill.
    if (tech != 0 && generator.Config().ConfigId() == tech && ButlerActive())
        return std::nullopt;
    // A currency's data exists only once its config has loaded.
    const auto currency = _currencyByConfig.find(id);
    const auto notice = _pushConfigs.find(id);
    if (currency == _currencyByConfig.end() || notice == _pushConfigs.end() || !notice->second)
        return std::nullopt;
    // TimeToFull counts from the present, so it takes the current count with the generated part
    // included. PureValue would put the moment of fullness too late.
    const int32_t value = currency->second->Value();
    const int32_t max = generator.MaxValue();
    // Also leaves out a generator that keeps the base's MaxValue of 0, whose TimeToFull would be
    // MaxValue.
    if (value >= max)
        return std::nullopt;
    const DateTime full = generator.TimeToFull(value);
    // The moment can lie in the past when the refill has a stop time, since the generator's clock
    // stands still there.
    if (full <= now)
        return std::nullopt;
    PushNotifyInfo push;
    const PushNotificationConfig& config = *notice->second;
    push.Type = config.Type;
    // The interval opens when the currency is full and has no end.
    push.TimeInterval = {full, DateTime::MaxValue};
    // {0} is what is still missing, {1} the maximum.
    const int32_t missing = max - value;
    const std::array variables{FormatArgument(missing), FormatArgument(max)};
    push.Message = StringSystem::Strings->GetValueWithVariables(config.NotifyMsgKey, variables);
    push.NotifyPeriodSec = config.NotifyPeriod;
    push.MoveOnConflict = config.MoveOnConflict;
    return push;
}

// Each pass computes the whole amount since the event time again and hands it over, not just the
// growth since the last pass. With a base of 10, a delta of 3 followed by one of 4 therefore means
// 14, not 17. This makes it harmless to call at any extra moment.
void CurrencyManager::Recalculate() {
    for (const ConfigId<CurrencyConfig> id : _generatorOrder) {
        const Ptr<CurrencyConfig> config = id.Load();
        if (!config)
            continue;
        Ptr<CurrencyData> currency;
        // A generator may refill a currency that the config's list of currencies lacks; its data
        // is then created here on the first pass, starting from 0.
        if (const auto found = _currencyByConfig.find(id); found != _currencyByConfig.end())
            currency = found->second;
        else
            currency = Create(config, 0, false);
        const int32_t base = currency->PureValue();
        currency->SetGeneratedValue(_asyncCurrencyGenerators.at(id)->Delta(base));
    }
}

// One periodic timer, added once: adding a timer each second would allocate at rest.
void CurrencyManager::Resubscribe() {
    Recalculate();
    // Later calls, which come with generator events, only recalculate and leave the running timer
    // alone. Without generators there is nothing to count, so no timer is made.
    if (_timer || _generatorOrder.empty())
        return;
    _timer = _timeManager->AddTimer(_timeManager->SystemTimeUTC() + RecalculatePeriod, RecalculatePeriod,
                                    {this, [this] { Recalculate(); }});
}

// The timer's next pass comes only with the next tick of the clock, and the first frames back would show what was
// counted before the game went away: a bar of energy, or the butler's points, of days before.
void CurrencyManager::OnPause(bool pauseStatus) {
    if (!pauseStatus)
        Recalculate();
}

void CurrencyManager::OnCurrencyChanged(const CurrencyChangedEventResponse& event) {
    if (!event.Data)
        return;
    // Only the server's count is set here; the generated part is worked out from it on the next
    // pass.
    if (const Ptr<CurrencyData> currency = Find(ConfigId<CurrencyConfig>(event.Data->Config.Id)))
        currency->SetValue(event.Data->Count);
}

void CurrencyManager::OnGeneratorChanged(const GeneratorChangedEventResponse& event) {
    if (!event.Data)
        return;
    // The event names the generator, while the table is keyed by currency, so the config has to be
    // loaded to get from one to the other.
    const auto generator = ConfigId<CurrencyGeneratorAsyncBase>(event.Data->config.Id).Load();
    if (!generator)
        return;
    const ConfigId<CurrencyConfig> currency = generator->Currency.Id();
    const auto found = _asyncCurrencyGenerators.find(currency);
    if (found == _asyncCurrencyGenerators.end())
        return;
    // Update must come before Resubscribe, whose recalculation reads the new event and stop times.
    found->second->Update(*event.Data);
    Resubscribe();
    // Announced even if the count stays the same, because GeneratorTime and GeneratorStopTime may
    // now give different answers.
    if (const Ptr<CurrencyConfig> config = currency.Load())
        ChangeEvent(config);
}

} // namespace corvane
