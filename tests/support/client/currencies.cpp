/*
 * Sends the cheats over the client's own connection and steps the client until the reply sets a
 * flag. Counts are read either from the client's currency manager or, in a turn on the driver's
 * own server, from the wallet. Names are looked up in what the client holds, so its managers must
 * be up before a name can be used.
 */
#include "support/client/currencies.h"

#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/app/container/container.h"
#include "game/ground/connection/requests/cheat_request_factory.h"
#include "game/ground/connection/session/i_connection_manager.h"
#include "game/model/economy/currency/i_currency_manager.h"
#include "local_server/core/turn.h"
#include "local_server/economy/currency/wallet.h"
#include "support/client/client_driver.h"

namespace corvane {

// The name must match exactly, case included, and the first match wins.
ConfigId<CurrencyConfig> CurrencyNamed(std::string_view name) {
    for (const Ptr<ICurrencyData>& currency : AppController::Currency()->Currencies())
        if (currency->Config()->ShortName() == name)
            return ConfigId<CurrencyConfig>(currency->Config());
    return {};
}

void AddCurrency(ClientDriver& client, ConfigId<CurrencyConfig> currency, int32_t count) {
    bool answered = false;
    // The reply sets a local by reference, so the function stays in the wait below until it has
    // come.
    AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(
        CheatRequestFactory::CheatAddCurrency(count, ResourceId(currency), {Owner::None(), [&] { answered = true; }}));
    client.WaitUntil([&] { return answered; });
}

void AddCurrency(ClientDriver& client, std::string_view currency, int32_t count) {
    AddCurrency(client, CurrencyNamed(currency), count);
}

void AddItem(ClientDriver& client, ResourceId item, int32_t count) {
    bool answered = false;
    AppContainerHolder::Container()->Get<IConnectionManager>()->SendRequest(
        CheatRequestFactory::CheatAddItem(count, item, {Owner::None(), [&] { answered = true; }}));
    client.WaitUntil([&] { return answered; });
}

int32_t HeldCurrency(std::string_view currency) {
    return AppController::Currency()->Count(CurrencyNamed(currency));
}

int32_t CurrencyOnServer(ClientDriver& client, std::string_view currency) {
    int32_t count = -1;
    const int32_t uid = AppContainerHolder::Container()->Get<IConnectionManager>()->Uid().Id;
    // This asks the driver's own server, so the client must be signed in to that one and not to
    // another address. The count stays at -1 unless the turn runs, which tells an unread wallet
    // from an empty one.
    client.Server().Change(uid, [&](Turn& turn) { count = Wallet::Count(turn, ResourceId(CurrencyNamed(currency))); });
    return count;
}

} // namespace corvane
