/*
 * Lays out the economy answers for the wire layer and registers them. Each Describe binds field
 * names to members through member pointers, so it carries the layout and no values. An answer
 * takes in the fields of RequestResponse first and then adds its own, while the nested Data and
 * Item records have no base to take in. The types list at the end pairs answers and nested records
 * alike with a number under WireScope::Responses; answers that add no fields appear only there.
 */
#include "game/ground/connection/responses/economy_responses.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane {

void BuyResponse::Describe(Fields<BuyResponse>& f) {
    f.Base<RequestResponse>();
    // The dotted JSON key is a path: the list sits under response inside an outer response object,
    // not at the top of the answer.
    f("Response", &BuyResponse::Response).With(JsonKey{"response.response"});
}

void BuyLackingCardsResponse::Describe(Fields<BuyLackingCardsResponse>& f) {
    f.Base<RequestResponse>();
    f("Response", &BuyLackingCardsResponse::Response).With(JsonKey{"response.response"});
}

void OpenLootBoxResponse::Describe(Fields<OpenLootBoxResponse>& f) {
    f.Base<RequestResponse>();
    // The field name follows the member's lowercase spelling, yet the JSON path is the same as for
    // BuyResponse, because name and key are set separately.
    f("response", &OpenLootBoxResponse::response).With(JsonKey{"response.response"});
}

void OpenLootBoxResponse::Data::Describe(Fields<Data>& f) {
    f("bonusRewards", &Data::bonusRewards);
    f("rewards", &Data::rewards);
}

void DailyBonusResponse::Describe(Fields<DailyBonusResponse>& f) {
    f.Base<RequestResponse>();
    f("Response", &DailyBonusResponse::Response).With(JsonKey{"response.response"});
}

void GetBattlePassRewardResponse::Describe(Fields<GetBattlePassRewardResponse>& f) {
    f.Base<RequestResponse>();
    f("response", &GetBattlePassRewardResponse::response).With(JsonKey{"response.response"});
}

void GetBattlePassRewardResponse::Item::Describe(Fields<Item>& f) {
    // One Item is one element of the response array, so this layout repeats for each battle pass
    // point in the answer.
    f("point", &Item::point);
    f("premiumRewards", &Item::premiumRewards);
    f("rewards", &Item::rewards);
}

void GetDailyRewardGeneratorRewardResponse::Describe(Fields<GetDailyRewardGeneratorRewardResponse>& f) {
    f.Base<RequestResponse>();
    f("Response", &GetDailyRewardGeneratorRewardResponse::Response).With(JsonKey{"response.response"});
}

void GetDailyRewardGeneratorRewardResponse::Data::Describe(Fields<Data>& f) {
    f("LastTime", &Data::LastTime);
    f("Point", &Data::Point);
    f("Rewards", &Data::Rewards);
}

void TakeOfferwallRewardsResponse::Describe(Fields<TakeOfferwallRewardsResponse>& f) {
    f.Base<RequestResponse>();
    // No JsonKey is attached, so the response.response path used for ActivatePromocodeResponse
    // does not apply to this field.
    f("Response", &TakeOfferwallRewardsResponse::Response);
}

void TakeOfferwallRewardsResponse::Data::Describe(Fields<Data>& f) {
    f("Rewards", &Data::Rewards);
}

void ActivatePromocodeResponse::Describe(Fields<ActivatePromocodeResponse>& f) {
    f.Base<RequestResponse>();
    f("Response", &ActivatePromocodeResponse::Response).With(JsonKey{"response.response"});
}

void ActivatePromocodeResponse::Data::Describe(Fields<Data>& f) {
    f("Result", &Data::Result);
    f("Rewards", &Data::Rewards);
}

void CollectButlerRewardResponse::Describe(Fields<CollectButlerRewardResponse>& f) {
    f.Base<RequestResponse>();
    // With no Data record in between, the path ends in rewards and leads straight to the list.
    f("Rewards", &CollectButlerRewardResponse::Rewards).With(JsonKey{"response.rewards"});
}

void ApplyCoreRewardResponse::Describe(Fields<ApplyCoreRewardResponse>& f) {
    f.Base<RequestResponse>();
    // The key is singular, but the member behind it is still an array.
    f("Reward", &ApplyCoreRewardResponse::Reward).With(JsonKey{"response.reward"});
}

void CompleteQuestResponse::Describe(Fields<CompleteQuestResponse>& f) {
    f.Base<RequestResponse>();
    f("Response", &CompleteQuestResponse::Response).With(JsonKey{"response.response"});
}

namespace {

// Nested records need their own entry besides the answer that holds them, as
// OpenLootBoxResponse::Data has. The numbers within the list are all different; a new type needs
// one that is not taken.
const WireTypes types = {
    WireScope::Responses,
    Wire<BuyResponse>(1612092456),
    Wire<BuyLackingCardsResponse>(2683403657),
    Wire<OpenLootBoxResponse>(625286180),
    Wire<OpenLootBoxResponse::Data>(447913107),
    Wire<DailyBonusResponse>(2438207205),
    Wire<GetBattlePassRewardResponse>(1691618299),
    Wire<GetBattlePassRewardResponse::Item>(3740625045),
    Wire<GetDailyRewardGeneratorRewardResponse>(1767192375),
    Wire<GetDailyRewardGeneratorRewardResponse::Data>(1589145867),
    Wire<TakeOfferwallRewardsResponse>(4026253585),
    Wire<TakeOfferwallRewardsResponse::Data>(471856362),
    Wire<ActivatePromocodeResponse>(3788663109),
    Wire<ActivatePromocodeResponse::Data>(1104495233),
    Wire<GetStoresResponse>(826004332),
    Wire<RerollStoreResponse>(3316816327),
    Wire<TakeProductionResponse>(2225444008),
    Wire<CollectButlerRewardResponse>(941746826),
    Wire<ApplyCoreRewardResponse>(4186371552),
    Wire<CompleteQuestResponse>(459528684),
    Wire<SetQuestCounterResponse>(753802460),
};

} // namespace
} // namespace corvane
