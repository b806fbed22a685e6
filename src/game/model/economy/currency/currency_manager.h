#pragma once

#include "base/token.h"
#include "game/ground/app/loop/application_listeners.h"
#include "game/ground/connection/data/server_data.h"
#include "game/model/economy/currency/currency_data.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "game/model/social/notifications/i_notification_manager.h"

#include <unordered_map>

namespace corvane {

class IAsyncGenerator;
class PushNotificationConfig;
class IServerManager;
class ITimeManager;
struct CurrencyChangedEventResponse;
struct GeneratorChangedEventResponse;

// Builds one data object for each configured currency from the login, follows the server's pushes, and once a second
// adds to each refilling currency what its generator has produced since the server's last report, and at once when the
// game comes back from the background, whose clock may have gone on by days. Its pushes announce when a refilling
// currency will be full again; they are asked for when the game goes to the background, and those built at shutdown
// are kept for the notification manager, whose own shutdown comes later.
class CurrencyManager final : public Object,
                              public ICurrencyManager,
                              public INotificationSource,
                              public IPauseListener {
public:
    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    const std::vector<Ptr<ICurrencyData>>& Currencies() const override { return _order; }
    Ptr<ICurrencyData> FreeCurrency() const override;
    Ptr<ICurrencyData> EnergyCurrency() const override;
    Ptr<ICurrencyData> CrystalCurrency() const override;
    Ptr<ICurrencyData> CreditCurrency() const override;
    Ptr<ICurrencyData> SocialCurrency() const override;
    Ptr<ICurrencyData> TechPointsSafe() const override;
    Ptr<ICurrencyData> Currency(ConfigId<CurrencyConfig> id) const override;
    int32_t Count(ConfigId<CurrencyConfig> id) const override;
    int32_t Limit(ConfigId<CurrencyConfig> id) const override;
    int32_t GeneratorMax(ConfigId<CurrencyConfig> id) const override;
    DateTime GeneratorTime(ConfigId<CurrencyConfig> id) const override;
    DateTime GeneratorStopTime(ConfigId<CurrencyConfig> id) const override;
    bool Check(const CurrencyCondition& condition) const override;

    NotificationSourceType Type() const override { return NotificationSourceType::Dynamic; }
    // Those kept at shutdown while there are any, otherwise new ones.
    std::vector<PushNotifyInfo> GetNotifications() override;

private:
    Ptr<CurrencyData> Find(ConfigId<CurrencyConfig> id) const;
    Ptr<CurrencyData> Create(Ptr<CurrencyConfig> config, int32_t count, bool announce);
    std::vector<PushNotifyInfo> BuildPushes() const;
    static bool ButlerActive();
    std::optional<PushNotifyInfo> BuildPush(ConfigId<CurrencyConfig> id, const IAsyncGenerator& generator,
                                            DateTime now) const;
    void Recalculate();
    void Resubscribe();
    void OnPause(bool pauseStatus) override;
    void OnCurrencyChanged(const CurrencyChangedEventResponse& event);
    void OnGeneratorChanged(const GeneratorChangedEventResponse& event);

    Ref<IServerManager> _serverManager;
    Ref<ITimeManager> _timeManager;
    std::unordered_map<ConfigId<CurrencyConfig>, Ptr<CurrencyData>> _currencyByConfig;
    std::vector<Ptr<ICurrencyData>> _order;
    // At most one for each currency, in the order of the config.
    std::unordered_map<ConfigId<CurrencyConfig>, Ptr<IAsyncGenerator>> _asyncCurrencyGenerators;
    std::vector<ConfigId<CurrencyConfig>> _generatorOrder;
    Token _timer;
    Token _currencyEvents;
    Token _generatorEvents;
    // The notice of each refilling currency's refill, when it has one.
    std::unordered_map<ConfigId<CurrencyConfig>, Ptr<PushNotificationConfig>> _pushConfigs;
    std::vector<PushNotifyInfo> _shutdownPushes;
};

} // namespace corvane
