/*
 * Describes the fields of the shop, reward, quest, card and game board requests and names these
 * types in a table for the wire. Each Describe takes in the IRequest base first and then lists the
 * fields of its own struct. Requests that add no fields have no Describe here and appear only in
 * the table, which places every entry in the Requests scope.
 */
#include "game/ground/connection/requests/economy_requests.h"

#include "game/ground/connection/serialization/wire_fields.h"

namespace corvane {

// All of these fields but count are ResourceIds, so the compiler would not notice two swapped
// member pointers; keep each name beside its own member.
void BuyRequest::Describe(Fields<BuyRequest>& f) {
    f.Base<IRequest>();
    f("config", &BuyRequest::config);
    f("store", &BuyRequest::store);
    f("queue", &BuyRequest::queue);
    f("count", &BuyRequest::count);
    f("placement", &BuyRequest::placement);
}

void RerollStoreRequest::Describe(Fields<RerollStoreRequest>& f) {
    f.Base<IRequest>();
    f("store", &RerollStoreRequest::store);
}

void OpenLootBoxRequest::Describe(Fields<OpenLootBoxRequest>& f) {
    f.Base<IRequest>();
    f("config", &OpenLootBoxRequest::config);
    f("count", &OpenLootBoxRequest::count);
    f("free", &OpenLootBoxRequest::free);
}

void UpdateChestQueuesRequest::Describe(Fields<UpdateChestQueuesRequest>& f) {
    // The text says UpdateChestsRequest and not the name of the struct, so search debug output for
    // that name. $configs matches the field described below.
    f.With(TextForm{"(UpdateChestsRequest){ request=$request, configs=[$configs] }", "NULL"});
    f.Base<IRequest>();
    f("configs", &UpdateChestQueuesRequest::configs);
}

void ActivatePromocodeRequest::Describe(Fields<ActivatePromocodeRequest>& f) {
    f.Base<IRequest>();
    f("code", &ActivatePromocodeRequest::code);
}

void GetDailyRewardGeneratorRewardRequest::Describe(Fields<GetDailyRewardGeneratorRewardRequest>& f) {
    // Printed as DailyRewardGeneratorRequest, which is shorter than the struct's name. $config has
    // to match the field name below.
    f.With(TextForm{"(DailyRewardGeneratorRequest){ request=$request, config=$config }"});
    f.Base<IRequest>();
    f("config", &GetDailyRewardGeneratorRewardRequest::config);
}

void GetBattlePassRewardRequest::Describe(Fields<GetBattlePassRewardRequest>& f) {
    f.Base<IRequest>();
    f("config", &GetBattlePassRewardRequest::config);
}

void CompleteQuestRequest::Describe(Fields<CompleteQuestRequest>& f) {
    f.Base<IRequest>();
    f("quest", &CompleteQuestRequest::quest);
}

void SetQuestCounterRequest::Describe(Fields<SetQuestCounterRequest>& f) {
    f.Base<IRequest>();
    f("quest", &SetQuestCounterRequest::quest);
    f("count", &SetQuestCounterRequest::count);
}

void ActivateSyncGameEventRequest::Describe(Fields<ActivateSyncGameEventRequest>& f) {
    f.Base<IRequest>();
    // This name starts with a capital, as the member does, unlike the other field names here. It
    // is an exact string, so keep its case.
    f("EventResId", &ActivateSyncGameEventRequest::EventResId);
}

void RollGameBoardRequest::Describe(Fields<RollGameBoardRequest>& f) {
    f.Base<IRequest>();
    f("config", &RollGameBoardRequest::config);
    f("priceIndex", &RollGameBoardRequest::priceIndex);
}

void CombineCardsRequest::Describe(Fields<CombineCardsRequest>& f) {
    f.Base<IRequest>();
    f("config", &CombineCardsRequest::config);
    f("count", &CombineCardsRequest::count);
}

void BuyLackingCardsRequest::Describe(Fields<BuyLackingCardsRequest>& f) {
    f.Base<IRequest>();
    f("config", &BuyLackingCardsRequest::config);
}

namespace {

// Includes the requests without fields, such as GetStoresRequest and DailyBonusRequest, so a
// missing Describe does not mean a missing entry. Give a request type added to the header its own
// line here. No entry has a kind, unlike the cheat records, which are held through a pointer to a
// shared base.
const WireTypes types = {
    WireScope::Requests,
    Wire<BuyRequest>(3279011761),
    Wire<GetStoresRequest>(3462007188),
    Wire<RerollStoreRequest>(3899139294),
    Wire<OpenLootBoxRequest>(1620760632),
    Wire<UpdateChestQueuesRequest>(1632417802),
    Wire<TakeOfferwallRewardsRequest>(1801982925),
    Wire<ActivatePromocodeRequest>(3441068149),
    Wire<DailyBonusRequest>(882010759),
    Wire<PlayerUpgradeRequest>(3766568688),
    Wire<GetDailyRewardGeneratorRewardRequest>(1876663818),
    Wire<GetBattlePassRewardRequest>(595832212),
    Wire<CollectButlerRewardRequest>(1733746116),
    Wire<CompleteQuestRequest>(1472257435),
    Wire<SetQuestCounterRequest>(4001218353),
    Wire<ActivateSyncGameEventRequest>(4249994625),
    Wire<RollGameBoardRequest>(331606149),
    Wire<CombineCardsRequest>(2907069496),
    Wire<BuyLackingCardsRequest>(1507952213),
};

} // namespace
} // namespace corvane
