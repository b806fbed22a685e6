// Technologies and the laboratory. The screens check before they ask, and a refusal ends in the restart question, so
// what is refused here is only what the client's own checks refuse too, and what the player cannot pay.

#include "game/ground/connection/events/economy_events.h"
#include "game/ground/connection/requests/item_requests.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/rewards/reward_item.h"
#include "game/model/economy/shop/shop_item_config_price.h"
#include "game/model/economy/technologies/technology_config.h"
#include "game/model/mechanics/lab_config.h"
#include "game/model/mechanics/mechanic_config.h"
#include "local_server/core/grant.h"
#include "local_server/core/handlers.h"
#include "local_server/economy/shop/prices.h"

#include <algorithm>

namespace corvane {
namespace {

// A technology config that loads is not yet a laboratory one: it must also be in the mechanic
// config's list. Upgrades and rewards refuse those outside it, and UpgradeLab leaves them out of
// its sums.
bool IsLabTechnology(ResourceId id) {
    const std::vector<TechnologyConfigLink>& technologies = MechanicConfig::Instance()->Technologies;
    return std::ranges::any_of(technologies, [id](const TechnologyConfigLink& link) { return ResourceId(link) == id; });
}

// Appends a record at level 0 when there is none, so callers treat a technology that was never
// raised like any other. The reference points into the vector, and a later append can move it, so
// do not keep it across another call that may add a record.
ServerData::Technology& RecordOf(ServerData& model, ResourceId id) {
    std::vector<ServerData::Technology>& records = model.technologies.value();
    for (ServerData::Technology& record : records)
        if (record.config == id)
            return record;
    return records.emplace_back(ServerData::Technology{.config = id, .value = 0});
}

// In the currency that the price names, after the client's own discounts.
void Pay(Turn& turn, ConfigId<CurrencyConfig> currency, int32_t value) {
    Require(currency.Valid(), "The price names no currency");
    // The bare currency and value are wrapped in a shop price because Prices works on those. The
    // count is 1 in both calls, since the value is already the whole sum.
    ShopItemConfigPrice price;
    price.CurrencyConfig = currency;
    price.Value = value;
    Prices::Pay(turn, *Prices::Real(turn, price, 1), 1);
}

void UpgradeTechnology(Turn& turn, const UpgradeTechnologyRequest& request, UpgradeTechnologyResponse&) {
    const Ptr<TechnologyConfig> config = ResourceSystem::Load<TechnologyConfig>(request.Technology());
    Require(config != nullptr && IsLabTechnology(config->ToResourceId()), "There is no such technology");
    const LabConfig& lab = *LabConfig::Instance();
    ServerData& model = turn.Me().Model();
    ServerData::Technology& record = RecordOf(model, config->ToResourceId());
    Require(record.value != lab.MaxTechLevel(), "The technology is at its highest level");
    // The limit depends on the laboratory's level and is strict: where it is 5, a technology at 4
    // may rise to 5, and one at 5 waits until the laboratory grows.
    Require(record.value < lab.MaxTechLevelAt(turn.Me().Player().LabLevel), "The laboratory holds it at this level");
    // Looked up by the level being left, not the one being reached: the step from 3 to 4 is paid
    // at point 3.
    const PricePoint* point = lab.TechnologyPricePoint(record.value);
    Require(point != nullptr, "The level has no price");

    if (request.byCrystals)
        Pay(turn, CurrencyManagerConfig::Instance()->CrystalCurrency.Id(), point->CrystalsValue);
    else
        Pay(turn, MechanicConfig::Instance()->TechnologyUpgradeCurrency.Id(), point->Value);
    // Raised only once Pay has returned, so a refused payment leaves the level as it was; the
    // event copies the record afterwards and so carries the new level.
    record.value += 1;
    TechnologyChangedEventResponse event;
    event.Data = record;
    turn.Me().Push(event);
}

void UpgradeLab(Turn& turn, const UpgradeLabRequest& request, UpgradeLabResponse&) {
    const LabConfig& lab = *LabConfig::Instance();
    ServerData::Player& player = turn.Me().Player();
    // This also stops a repeated request from being paid twice: at level 3 a request for 4 passes,
    // but sent again it is refused, as 5 is then expected.
    Require(request.ToLevel() == player.LabLevel + 1, "Only the next level can be reached");
    Require(player.LabLevel < lab.EffectiveMaxLevel(), "The laboratory is at its highest level");
    // The row of the current level holds the conditions and the price for leaving it.
    const LabLevelConfig* row = lab.Row(player.LabLevel);
    Require(row != nullptr, "The level is not described");

    int32_t sum = 0;
    int32_t highest = 0;
    for (const ServerData::Technology& record : OrEmpty(turn.Me().Model().technologies))
        if (IsLabTechnology(record.config)) {
            // Levels 3, 5 and 2 give a sum of 10 and a highest of 5. A row that asks for 10 and 5
            // passes, while one that asks for 10 and 6 is refused.
            sum += record.value;
            highest = std::max(highest, record.value);
        }
    Require(sum >= row->TechnologyLevelSum, "The technologies do not reach the sum of levels");
    Require(highest >= row->TechnologyLevelMaxCap, "No technology reaches the level needed");
    Pay(turn, MechanicConfig::Instance()->TechnologyUpgradeCurrency.Id(), row->CurrencyCount);
    player.LabLevel = request.ToLevel();
    turn.Me().PushPlayer();
}

// Levels for free, up to the technology's highest; no result kind tells of them, so the pushed change does.
const Grant::Kind<RewardTechnology> technologies([](Grant::Context& context, const RewardTechnology& reward) {
    const Ptr<TechnologyConfig> config = reward.Config.Load();
    Require(config != nullptr && IsLabTechnology(config->ToResourceId()), "There is no such technology");
    ServerData::Technology& record = RecordOf(context.Turn.Me().Model(), config->ToResourceId());
    const int32_t highest = LabConfig::Instance()->MaxTechLevel();
    const int32_t raised = record.value + std::max<int32_t>(reward.Count, 0);
    // With a highest level of 10, a reward of 5 takes level 8 to 10, not 13. A record already at
    // 12 stays at 12 rather than being lowered, and a highest level of 0 or less sets no limit.
    record.value = highest > 0 ? std::min(raised, std::max(highest, record.value)) : raised;
    TechnologyChangedEventResponse event;
    event.Data = record;
    context.Turn.Me().Push(event);
});

const Handlers handlers(UpgradeTechnology, UpgradeLab);

} // namespace
} // namespace corvane
