/*
 * Presents a chapter's star reward as slot data and picks a random loading tip among the groups
 * whose conditions pass. The two types work independently, and both list their fields by name
 * through Describe.
 */
#include "game/model/mechanics/star_reward_config.h"

#include "base/fields/fields.h"
#include "base/log.h"
#include "base/math/random.h"
#include "game/ground/windows/ui_prefab_config.h"

namespace corvane {

void StarRewardConfig::Describe(Fields<StarRewardConfig>& f) {
    f("Chapter", &StarRewardConfig::Chapter);
    f("Description", &StarRewardConfig::Description);
    f("Icon", &StarRewardConfig::Icon);
    f("Rank", &StarRewardConfig::Rank);
    f("CurrencyIndex", &StarRewardConfig::CurrencyIndex);
    f("Title", &StarRewardConfig::Title);
}

void TipValues::Describe(Fields<TipValues>& f) {
    f("Condition", &TipValues::Condition);
    f("Values", &TipValues::Values);
}

namespace {
const Registered<StarRewardConfig> registered;
}

// Builds a new slot object on each call, so a caller's changes to it do not reach this config.
Ptr<UnislotData> StarRewardConfig::GetSlotData() const {
    const Ptr<UnislotData> data = Make<UnislotData>();
    data->SetIcon(Icon.Id());
    data->Title = Title;
    data->Description = Description;
    data->Rank = Rank;
    data->IsGainedItem = true;
    data->InfoPrefab = UIPrefabConfig::Instance()->PopupSmallInfo;
    return data;
}

bool TipValues::CanShow() const {
    return !Condition || Condition->Check();
}

std::string TipValues::Pick(std::span<const TipValues> tips, Random& random) {
    // Holds pointers into `tips`, used only during this call. Groups are drawn before tips, so a
    // tip's chance depends on its group's size: with a group of one and a group of two passing,
    // the lone tip has 1/2 and the others 1/4 each.
    std::vector<const TipValues*> passing;
    for (const TipValues& group : tips) {
        try {
            if (group.CanShow())
                passing.push_back(&group);
        } catch (const std::exception& error) {
            // A group whose condition cannot be read is not shown; the others still are.
            Log::Exception(error);
        }
    }
    if (passing.empty())
        return {};
    const TipValues& group = *random.Pick(passing);
    return group.Values && !group.Values->empty() ? random.Pick(*group.Values) : std::string();
}

} // namespace corvane
