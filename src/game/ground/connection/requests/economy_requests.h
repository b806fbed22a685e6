/*
 * Declares the messages for dealings with the shop, loot boxes, rewards, quests, cards and the
 * game board. Each struct derives from RequestBase with the type of its answer, and its
 * constructor hands the RequestAction and the callback to that base before storing its own
 * arguments. A struct with fields of its own declares a Describe that lists them. The structs only
 * carry values and check no ranges, and all constructor arguments have defaults, so each type can
 * be made empty and filled in afterwards.
 */
#pragma once

#include "game/ground/connection/protocol/request.h"
#include "game/ground/connection/responses/economy_responses.h"
#include "game/ground/connection/responses/item_responses.h"
#include "game/ground/connection/responses/mission_responses.h"
#include "game/ground/connection/responses/mode_responses.h"
#include "game/ground/connection/responses/session_responses.h"
#include "game/ground/content/configs/config_links.h"

// The requests that buy, open, claim and collect.

namespace corvane {

// The placement tells where in the interface it was bought.
struct BuyRequest : RequestBase<BuyResponse> {
    // Set from the constructor's item argument, so this is the id of a shop item.
    ResourceId config;
    ResourceId store;
    ResourceId queue;
    int32_t count;
    ResourceId placement;

    // A config converts to its id, and an absent one to 0.
    explicit BuyRequest(ConfigId<ShopItemConfig> item = {}, ResourceId store = {},
                        ConfigId<ChestQueueConfig> queue = {}, int32_t count = {}, ResourceId placement = {},
                        Reply callback = {})
        : RequestBase(RequestAction::BuyRequest, std::move(callback)),
          config(item),
          store(store),
          queue(queue),
          count(count),
          placement(placement) {
        // A refusal comes back to the shop as a failed purchase.
        SkipRequestError = true;
    }
    static void Describe(Fields<BuyRequest>& f);
};

// Adds no fields to the base, so it declares no Describe of its own. The same holds for the other
// requests here whose constructor takes only a callback.
struct GetStoresRequest : RequestBase<GetStoresResponse> {
    explicit GetStoresRequest(Reply callback = {})
        : RequestBase(RequestAction::GetStoresRequest, std::move(callback)) {}
};

struct RerollStoreRequest : RequestBase<RerollStoreResponse> {
    ResourceId store;

    // Takes a link to a StoreConfig but keeps only the id it converts to, so an absent store
    // becomes 0, as in BuyRequest.
    explicit RerollStoreRequest(ConfigId<StoreConfig> store = {}, Reply callback = {})
        : RequestBase(RequestAction::RerollStoreRequest, std::move(callback)), store(store) {}
    static void Describe(Fields<RerollStoreRequest>& f);
};

struct OpenLootBoxRequest : RequestBase<OpenLootBoxResponse> {
    ResourceId config;
    int32_t count;
    // Inside this struct the name hides the C library function free.
    bool free;

    // Without arguments the count is 0 and free is false, so a caller that wants boxes opened has
    // to state the count.
    explicit OpenLootBoxRequest(ConfigId<LootBoxConfig> config = {}, int32_t count = {}, bool free = {},
                                Reply callback = {})
        : RequestBase(RequestAction::OpenLootBoxRequest, std::move(callback)),
          config(config),
          count(count),
          free(free) {}
    static void Describe(Fields<OpenLootBoxRequest>& f);
};

// Answered by the general RequestResponse and not by a response type of its own.
struct UpdateChestQueuesRequest : RequestBase<RequestResponse> {
    WireArray<ResourceId> configs;

    // The list is taken by value and moved into the field, so a caller that is done with its own
    // list can move it in.
    explicit UpdateChestQueuesRequest(WireArray<ResourceId> configs = {}, Reply callback = {})
        : RequestBase(RequestAction::UpdateChestQueues, std::move(callback)), configs(std::move(configs)) {}
    static void Describe(Fields<UpdateChestQueuesRequest>& f);
};

struct TakeOfferwallRewardsRequest : RequestBase<TakeOfferwallRewardsResponse> {
    explicit TakeOfferwallRewardsRequest(Reply callback = {})
        : RequestBase(RequestAction::TakeOfferwallRewardsRequest, std::move(callback)) {}
};

struct ActivatePromocodeRequest : RequestBase<ActivatePromocodeResponse> {
    WireText code;

    // The constructor takes the code as given, without trimming it or changing its case.
    explicit ActivatePromocodeRequest(WireText code = {}, Reply callback = {})
        : RequestBase(RequestAction::ActivatePromocodeRequest, std::move(callback)), code(std::move(code)) {}
    static void Describe(Fields<ActivatePromocodeRequest>& f);
};

struct DailyBonusRequest : RequestBase<DailyBonusResponse> {
    explicit DailyBonusRequest(Reply callback = {})
        : RequestBase(RequestAction::DailyBonusRequest, std::move(callback)) {}
};

// The client never sends it.
struct PlayerUpgradeRequest : RequestBase<PlayerUpgradeResponse> {
    explicit PlayerUpgradeRequest(Reply callback = {})
        : RequestBase(RequestAction::PlayerUpgrade, std::move(callback)) {}
};

struct GetDailyRewardGeneratorRewardRequest : RequestBase<GetDailyRewardGeneratorRewardResponse> {
    ResourceId config;

    explicit GetDailyRewardGeneratorRewardRequest(ResourceId config = {}, Reply callback = {})
        : RequestBase(RequestAction::GetDailyRewardGeneratorRewardRequest, std::move(callback)), config(config) {}
    static void Describe(Fields<GetDailyRewardGeneratorRewardRequest>& f);
};

// Has the same shape as GetDailyRewardGeneratorRewardRequest, a single config id; the action and
// the answer type keep the two apart.
struct GetBattlePassRewardRequest : RequestBase<GetBattlePassRewardResponse> {
    ResourceId config;

    explicit GetBattlePassRewardRequest(ResourceId config = {}, Reply callback = {})
        : RequestBase(RequestAction::GetBattlePassRewardRequest, std::move(callback)), config(config) {}
    static void Describe(Fields<GetBattlePassRewardRequest>& f);
};

// Unlike the two reward requests above it takes no config, so it does not say which reward is
// wanted.
struct CollectButlerRewardRequest : RequestBase<CollectButlerRewardResponse> {
    explicit CollectButlerRewardRequest(Reply callback = {})
        : RequestBase(RequestAction::CollectButlerRewardRequest, std::move(callback)) {}
};

struct CompleteQuestRequest : RequestBase<CompleteQuestResponse> {
    ResourceId quest;

    explicit CompleteQuestRequest(ResourceId quest = {}, Reply callback = {})
        : RequestBase(RequestAction::CompleteQuestRequest, std::move(callback)), quest(quest) {}
    static void Describe(Fields<CompleteQuestRequest>& f);
};

struct SetQuestCounterRequest : RequestBase<SetQuestCounterResponse> {
    ResourceId quest;
    int32_t count;

    // The base is built first and the callback is moved into it, so code added to this constructor
    // must not use the callback parameter afterwards.
    explicit SetQuestCounterRequest(ResourceId quest = {}, int32_t count = {}, Reply callback = {})
        : RequestBase(RequestAction::SetQuestCounterRequest, std::move(callback)), quest(quest), count(count) {}
    static void Describe(Fields<SetQuestCounterRequest>& f);
};

struct ActivateSyncGameEventRequest : RequestBase<ActivateSyncGameEventResponse> {
    // Spelled with a capital, and described under exactly the same name.
    ResourceId EventResId;

    explicit ActivateSyncGameEventRequest(ResourceId eventResId = {}, Reply callback = {})
        : RequestBase(RequestAction::ActivateSyncGameEventRequest, std::move(callback)), EventResId(eventResId) {
        // The flag is inherited, so it is set in the body: an initializer list can name only the
        // struct's own members and its bases. It holds for each request of this type, as in
        // BuyRequest.
        SkipRequestError = true;
    }
    static void Describe(Fields<ActivateSyncGameEventRequest>& f);
};

// The index is that of the price paid.
struct RollGameBoardRequest : RequestBase<RollGameBoardResponse> {
    ResourceId config;
    // A position and not an amount: for a price of 50, pass where that price stands, not 50.
    int32_t priceIndex;

    explicit RollGameBoardRequest(ResourceId config = {}, int32_t priceIndex = {}, Reply callback = {})
        : RequestBase(RequestAction::RollGameBoardRequest, std::move(callback)),
          config(config),
          priceIndex(priceIndex) {}
    // Returns a copy of the public field, so changing the result does not change the request.
    ResourceId Config() const { return config; }
    static void Describe(Fields<RollGameBoardRequest>& f);
};

struct CombineCardsRequest : RequestBase<CombineCardsResponse> {
    ResourceId config;
    int32_t count;

    explicit CombineCardsRequest(ResourceId config = {}, int32_t count = {}, Reply callback = {})
        : RequestBase(RequestAction::CombineCardsRequest, std::move(callback)), config(config), count(count) {}
    static void Describe(Fields<CombineCardsRequest>& f);
};

// Carries no count, unlike CombineCardsRequest, so the request does not state how many cards are
// lacking.
struct BuyLackingCardsRequest : RequestBase<BuyLackingCardsResponse> {
    ResourceId config;

    // Since the callback has a default, a lone ResourceId is enough to call this; explicit keeps
    // such an id from turning into a request unasked.
    explicit BuyLackingCardsRequest(ResourceId config = {}, Reply callback = {})
        : RequestBase(RequestAction::BuyLackingCardsRequest, std::move(callback)), config(config) {}
    static void Describe(Fields<BuyLackingCardsRequest>& f);
};

} // namespace corvane
