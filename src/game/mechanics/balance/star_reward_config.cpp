/*
 * Turns a star reward from the balance data into the data that a reward slot draws. Each call of
 * GetSlotData builds a new object, so a caller may change its copy without touching the config.
 */
#include "game/mechanics/balance/star_reward_config.h"

#include "base/fields/fields.h"
#include "game/ui/framework/ui_prefab_config.h"

namespace corvane {

void StarRewardConfig::Describe(Fields<StarRewardConfig>& f) {
    f("Chapter", &StarRewardConfig::Chapter);
    f("Description", &StarRewardConfig::Description);
    f("Icon", &StarRewardConfig::Icon);
    f("Rank", &StarRewardConfig::Rank);
    f("CurrencyIndex", &StarRewardConfig::CurrencyIndex);
    f("Title", &StarRewardConfig::Title);
}

const Registered<StarRewardConfig> registered;

Ptr<UnislotData> StarRewardConfig::GetSlotData() const {
    const Ptr<UnislotData> data = Make<UnislotData>();
    data->SetIcon(Icon.Id());
    data->Title = Title;
    data->Description = Description;
    data->Rank = Rank;
    // Chapter and CurrencyIndex are not passed on, so the slot data does not tell which chapter it
    // came from.
    data->IsGainedItem = true;
    data->InfoPrefab = UIPrefabConfig::Instance()->PopupSmallInfo;
    return data;
}

} // namespace corvane
