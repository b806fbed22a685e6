// The tech points that the carrier's platforms made: collecting moves them into the laboratory's currency, with the
// premium bonus on top. The client offers the collection only while the laboratory has room.

#include "game/ground/connection/requests/item_requests.h"
#include "game/model/economy/currency/tech_generator.h"
#include "game/model/mechanics/mechanic_config.h"
#include "local_server/core/handlers.h"
#include "local_server/economy/currency/wallet.h"

#include <cmath>

namespace corvane {
namespace {

void TakeProduction(Turn& turn, const TakeProductionRequest&, TakeProductionResponse&) {
    const MechanicConfig& mechanics = *MechanicConfig::Instance();
    const Ptr<TechCurrencyGeneratorConfig> generator = mechanics.TechCurrencyGenerator.Config();
    Require(generator != nullptr, "The carrier makes no tech points");
    const auto made = ResourceId(generator->Currency.Id());
    const auto lab = ResourceId(mechanics.TechnologyUpgradeCurrency.Id());
    const int32_t count = Wallet::Count(turn, made);
    if (count <= 0)
        return;
    const bool premium = turn.Me().Player().Premium > turn.Now;
    const int32_t bonus = premium ? static_cast<int32_t>(std::trunc((mechanics.PremiumTechPointCoeff - 1) * count)) : 0;
    Wallet::Change(turn, made, -count);
    Wallet::Change(turn, lab, count + std::max(bonus, 0));
}

const Handlers handlers(TakeProduction);

} // namespace
} // namespace corvane
