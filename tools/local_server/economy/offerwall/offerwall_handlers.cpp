// The offer wall: what its network has paid into the offer-wall currency is collected as as many crystals.

#include "game/ground/connection/data/reward_records.h"
#include "game/ground/connection/requests/economy_requests.h"
#include "game/model/economy/currency/currency_config.h"
#include "local_server/core/handlers.h"
#include "local_server/economy/currency/wallet.h"

namespace corvane {
namespace {

// The currency events go out before the answer; with nothing held the answer lists nothing.
void TakeOfferwallRewards(Turn& turn, const TakeOfferwallRewardsRequest&, TakeOfferwallRewardsResponse& answer) {
    answer.Response.emplace().Rewards.emplace();
    const Ptr<CurrencyManagerConfig>& config = CurrencyManagerConfig::Instance();
    const Ptr<CurrencyConfig> wall = config->OfferWallRewardCurrency.Load();
    if (!wall)
        return;
    const ResourceId held = wall->ToResourceId();
    const int32_t count = Wallet::Count(turn, held);
    if (count < 1)
        return;
    const ResourceId crystals = config->CrystalCurrency.Config()->ToResourceId();
    Wallet::Change(turn, held, -count);
    Wallet::Change(turn, crystals, count);
    auto record = Make<CurrencyRewardResponse>();
    record->Config = crystals;
    record->Delta = count;
    answer.Response->Rewards->push_back(record);
}

const Handlers handlers(TakeOfferwallRewards);

} // namespace
} // namespace corvane
