/*
 * Follows rewards from the server's responses to what the player is shown: responses become
 * results or completion data, and results become slots, popup entries or the landing of a
 * carousel. The fixture registers a small set of configs under fixed ids, and many expectations
 * rest on whether an id is registered there or in the test itself. Several tests build responses
 * with the helpers below and convert them with RewardResponseToRewardResultBase, with merging on
 * or off. The configs live in global state, which the fixture sets up before each test and
 * releases after it.
 */
#include "base/files.h"
#include "base/guid.h"
#include "game/ground/connection/data/gameplay_complete_holder.h"
#include "game/ground/connection/events/progress_events.h"
#include "game/ground/connection/session/server_manager.h"
#include "game/ground/connection/wire_fixture.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/config_manager.h"
#include "game/ground/content/configs/configs_reader.h"
#include "game/ground/content/configs/record_stream.h"
#include "game/ground/foundation/launch_settings.h"
#include "game/ground/windows/common_rewards_container.h"
#include "game/ground/windows/ui_prefab_config.h"
#include "game/model/carrier/carrier_mechanics_config.h"
#include "game/model/carrier/platforms/platform_config.h"
#include "game/model/carrier/platforms/platform_popup_info_data.h"
#include "game/model/carrier/platforms/platform_stats_config.h"
#include "game/model/carrier/turrets/turret_config.h"
#include "game/model/economy/chests/open_loot_box_reward.h"
#include "game/model/economy/currency/currency_config.h"
#include "game/model/economy/items/cards/card_configs.h"
#include "game/model/economy/items/item_config.h"
#include "game/model/economy/rewards/reward_carrier.h"
#include "game/model/economy/rewards/reward_item.h"
#include "game/model/economy/rewards/reward_kinds.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/economy/rewards/reward_result_group_config.h"
#include "game/model/economy/rewards/rewards_helper.h"
#include "game/model/mechanics/mechanic_config.h"
#include "game/model/mechanics/star_reward_config.h"
#include "game/model/missions/mission_result.h"
#include "game/model/modes/mode_point_data.h"
#include "game/model/modes/story_mode.h"
#include "game/presentation/kit/rewards/carousel/carousel_reward_window.h"
#include "support/log_watch.h"
#include "support/paths.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using Responses = WireArray<Ptr<RewardResponse>>;
using Sources = std::vector<ConfigId<IRewardObject>>;

// The sources are ids of reward configs. They are carried into the result, and they can also
// decide whether the result is shown at all.
Ptr<RewardResponse> Currency(uint32_t config, int32_t delta, std::vector<ResourceId> sources = {}) {
    auto response = Make<CurrencyRewardResponse>();
    response->Config = ResourceId(config);
    response->Delta = delta;
    response->RewardResources = std::move(sources);
    return response;
}

// A score turns into completion data; in the conversion to reward results it leaves no entry.
Ptr<RewardResponse> Score(int32_t score) {
    auto response = Make<ScoreRewardResponse>();
    response->Config = ResourceId(5);
    response->Score = score;
    return response;
}

Ptr<RewardResponse> Rating(int32_t rating) {
    auto response = Make<TournamentRatingRewardResponse>();
    response->Rating = rating;
    return response;
}

Ptr<RewardResponse> Item(uint32_t config, int64_t id, int32_t count) {
    auto response = Make<ItemRewardResponse>();
    response->Config = ResourceId(config);
    response->Id = ItemId(id);
    response->CountDelta = count;
    return response;
}

// The cast is used without a check, so this is meant for lists that hold nothing but currency
// results.
std::vector<int32_t> Values(const RewardResultBase::List& results) {
    std::vector<int32_t> values;
    for (const auto& result : results)
        values.push_back(result.As<RewardResultCurrency>()->Value);
    return values;
}

// Currencies 1, 2 and 7, a technical currency 3, drone experience 4; reward 40 hides its result and 41 adds an
// hour of the butler's time.
class RewardResults : public testing::Test {
protected:
    RewardResults() {
        LaunchSettings::Set("Configs.SignKey", "Key");
        ResourceSystem::SetConfigs(Make<ConfigManager>(_resolver, _reader));
        for (const uint32_t id : {1u, 2u, 3u, 4u, 7u})
            ResourceSystem::Create<CurrencyConfig>(Args("Currencies/C{0}", id), id)->IsTechnical = id == 3;
        ResourceSystem::CreateSingleton<CurrencyManagerConfig>()->MateExperience = ConfigId<CurrencyConfig>(4u);
        ResourceSystem::Create<RewardPremium>("Rewards/Hidden", 40)->HiddenResult = true;
        ResourceSystem::Create<RewardGeneratorAddTime>("Rewards/Butler", 41)->AddTime = 3600;
        ResourceSystem::Create<RewardPremium>("Rewards/Chest", 42);
        // Both are item configs, but the debriefing test expects 60 to be listed and 61 to be left
        // out.
        ResourceSystem::Create<BoosterConfig>("Items/Booster", 60);
        ResourceSystem::Create<StatItemConfig>("Items/Reported", 61);
        // Roulette below writes its two carousel prefabs into this instance, so it has to exist
        // before a Roulette is made.
        ResourceSystem::CreateSingleton<UIPrefabConfig>();
    }

    // Settings, manager configs and resources are global. Without this release the configs of one
    // test would still be there when the constructor creates the same ids for the next.
    ~RewardResults() override {
        AbstractManagerConfig::Release();
        ResourceSystem::ReleaseInstance();
        LaunchSettings::Clear();
    }

private:
    // Members are initialised in the order of their declaration, before the constructor body. _dir
    // has to stay above _reader, whose paths are built from it, and the body can already hand
    // _resolver and _reader to the ConfigManager.
    TempDir _dir;
    Ptr<AssetResolver> _resolver = Make<AssetResolver>();
    Ptr<IConfigsReader> _reader = Make<JsonConfigBaseReader>(_dir / "package", _dir / "cache", "1.0");
};

// An unknown kind leaves an empty slot in the answer; it must not hide the rewards around it.
TEST_F(RewardResults, EmptySlotsAreSkippedAndMergingJoinsOnlyTheSameCurrency) {
    // The first response names 40, which hides its result, but also 41, which does not. It is
    // expected to show, so a hidden source beside a visible one does not drop a response; with 40
    // as the sole source it would be dropped, as a later test checks.
    const Responses responses = std::vector<Ptr<RewardResponse>>{Currency(1, 10, {ResourceId(40), ResourceId(41)}),
                                                                 nullptr,
                                                                 Currency(1, 5),
                                                                 Currency(2, 7),
                                                                 Score(3),
                                                                 Currency(3, 9),
                                                                 Currency(99, 9)};
    // Seven slots leave three results: the null, the score, the technical currency 3 and the
    // unregistered currency 99 give nothing. Without merging the two amounts of currency 1 stay
    // apart.
    EXPECT_EQ(Values(RewardResultBase::RewardResponseToRewardResultBase(responses, false)),
              (std::vector<int32_t>{10, 5, 7}));

    // The 10 and the 5 of currency 1 join into 15 at the place of the first. The last argument is
    // the group number that the results carry.
    const RewardResultBase::List merged = RewardResultBase::RewardResponseToRewardResultBase(responses, true, 3);
    EXPECT_EQ(Values(merged), (std::vector<int32_t>{15, 7}));
    // The joined result keeps the sources of its first part; the second part had none to add.
    EXPECT_EQ(merged[0]->Sources,
              (std::vector<ConfigId<IRewardObject>>{ConfigId<IRewardObject>(40u), ConfigId<IRewardObject>(41u)}));
    EXPECT_EQ(merged[1]->Group, 3);
    // A default Responses holds no list at all, and converts to an empty one just as well.
    EXPECT_TRUE(RewardResultBase::RewardResponseToRewardResultBase(Responses(), true).empty());
}

TEST_F(RewardResults, EachInnerListIsAGroupAndMergesOnlyWithinItself) {
    // The first list joins to 10 + 5 = 15. The 2 is the same currency but sits in the second list,
    // so it stays a result of its own. The third list is absent and adds nothing.
    const WireArray<Responses> groups =
        std::vector<Responses>{std::vector<Ptr<RewardResponse>>{Currency(1, 10), Currency(1, 5)},
                               std::vector<Ptr<RewardResponse>>{Currency(1, 2)}, std::nullopt};
    const RewardResultBase::List results = RewardResultBase::RewardResponseToRewardResultBase(groups, true);
    EXPECT_EQ(Values(results), (std::vector<int32_t>{15, 2}));
    // The group number is the index of the inner list.
    EXPECT_EQ(results[0]->Group, 0);
    EXPECT_EQ(results[1]->Group, 1);
}

TEST_F(RewardResults, OnlyScoresAndRatingsBecomeCompletionData) {
    // The null and the currency are passed over, and the two remaining responses keep their order.
    const Responses responses = std::vector<Ptr<RewardResponse>>{nullptr, Score(120), Currency(1, 5), Rating(900)};
    const auto datas = ServerManager::RewardResponseToCompleteData(responses);
    ASSERT_EQ(datas.size(), 2u);
    EXPECT_EQ(datas[0].As<ModeScoreCompleteData>()->Score, 120);
    EXPECT_EQ(datas[1].As<TournamentCompleteData>()->Rating, 900);
    EXPECT_TRUE(ServerManager::RewardResponseToCompleteData(std::nullopt).empty());

    const auto holder = Make<GameplayCompleteHolder>(MissionResultData());
    // Both entries are of one kind, so TryGet has to pick: it returns the one added later, with
    // score 2.
    for (const int32_t score : {1, 2})
        holder->AddData(ModeScoreCompleteData::Parse(*Score(score).As<ScoreRewardResponse>()));
    EXPECT_EQ(holder->TryGet<ModeScoreCompleteData>()->Score, 2);
    EXPECT_FALSE(holder->TryGet<TournamentCompleteData>());
    // Adding data does not end the wait. Callback does, even when it brings an empty reward list,
    // so whoever waits on the holder is released by an answer without rewards too.
    EXPECT_TRUE(holder->KeepWaiting());
    holder->Callback({});
    EXPECT_FALSE(holder->KeepWaiting());
}

// The server's rewards as the debriefing lists them: what cannot be shown is left out, currencies are summed and go
// last, and a first victory in a star mode brings the chapter's star just before them; a chapter without a star reward
// has no picture for the star's slot, which the debriefing then leaves out.
TEST_F(RewardResults, TheHolderDropsHiddenItemsSumsCurrenciesAndAddsTheStarOfAFirstVictory) {
    // This is the one star reward in the mechanics, so chapter 3 has a picture and chapter 4, used
    // in the last case, has none.
    auto cache = Make<StarRewardConfig>();
    cache->Chapter = 3;
    ResourceSystem::CreateSingleton<MechanicConfig>()->StarRewards = {cache};
    auto config = Make<StoryModeConfig>();
    config->IsForStars = true;
    auto point = Make<ModePointConfig>();
    // The mission below asks the mode for its point by this number, with GetPointData(1).
    point->Number = 1;
    config->Points.emplace({point});
    const auto mode = Make<StoryModeData>(config);
    // Of these seven results two are to be shown: item 60, and currency 1 with 10 + 5 = 15. Item
    // 61 is a StatItemConfig and 98 has no config, so both are left out. Currency 2 comes once as
    // -refund and once as +refund, which nets 0 and leaves no entry.
    const auto rewards = [](int32_t refund) {
        return RewardResultBase::List{Make<RewardResultCurrency>(ConfigId<CurrencyConfig>(1u), 10, Sources()),
                                      Make<RewardResultItem>(ConfigId<ItemConfig>(61u), 1, Sources()),
                                      Make<RewardResultItem>(ConfigId<ItemConfig>(60u), 2, Sources()),
                                      Make<RewardResultCurrency>(ConfigId<CurrencyConfig>(2u), -refund, Sources()),
                                      Make<RewardResultItem>(ConfigId<ItemConfig>(98u), 1, Sources()),
                                      Make<RewardResultCurrency>(ConfigId<CurrencyConfig>(1u), 5, Sources()),
                                      Make<RewardResultCurrency>(ConfigId<CurrencyConfig>(2u), refund, Sources())};
    };
    struct Case {
        bool victory, firstPass, forStars;
        int32_t chapter;
        bool star;
    };
    // The star needs victory, first pass and a star mode together, and the three middle cases
    // clear one of them each. Chapter 4 still earns its star entry, though that entry has no
    // picture.
    for (const Case c :
         {Case{true, true, true, 3, true}, Case{false, true, true, 3, false}, Case{true, false, true, 3, false},
          Case{true, true, false, 3, false}, Case{true, true, true, 4, true}}) {
        SCOPED_TRACE(testing::Message() << c.victory << c.firstPass << c.forStars << " chapter " << c.chapter);
        // The mode was built before the loop from this same config object, so changing the flag
        // here reaches it; the case with the flag cleared would otherwise still show a star.
        config->IsForStars = c.forStars;
        auto result = Make<MissionResult>(1);
        result->SetIsVictory(c.victory);
        result->SetFirstPass(c.firstPass);
        result->SetPoint(mode->GetPointData(1));
        result->SetChapter(c.chapter);
        const auto holder = Make<GameplayCompleteHolder>(MissionResultData());
        holder->SetMission(result);
        holder->Callback(rewards(4));
        EXPECT_FALSE(holder->KeepWaiting());
        const RewardResultBase::List& shown = holder->Rewards();
        ASSERT_EQ(shown.size(), c.star ? 3u : 2u) << "the booster, the star when earned, the coins; the refund nets 0";
        // The received list begins with a currency, but the item has to come first and the summed
        // currency last, with the star between them.
        EXPECT_EQ(shown[0].As<RewardResultItem>()->Item, ConfigId<ItemConfig>(60u));
        if (c.star) {
            EXPECT_EQ(shown[1].As<RewardResultStar>()->Chapter, c.chapter);
            EXPECT_EQ(shown[1].As<RewardResultStar>()->HasPicture(), c.chapter == 3);
        }
        EXPECT_EQ(shown.back().As<RewardResultCurrency>()->Value, 15);
    }
}

TEST_F(RewardResults, EveryOpenedBoxShowsItsFirstRewardAndNoBoxesShowOneEmptyEntry) {
    const auto empty = OpenLootBoxReward::Create(std::vector<OpenLootBoxRewardWrapper>());
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_TRUE(empty[0]->IsEmpty());
    // An absent list behaves like an empty one: the result is a single entry.
    EXPECT_EQ(OpenLootBoxReward::Create(std::nullopt).size(), 1u);

    const auto boxes = OpenLootBoxReward::Create(std::vector<OpenLootBoxRewardWrapper>{
        {.Rewards = std::vector<Ptr<RewardResponse>>{Currency(1, 3), Currency(2, 4)}},
        {.Rewards = std::vector<Ptr<RewardResponse>>{Score(1)}}});
    // The second box holds just a score, which gives no result. Its entry is kept and reports
    // itself empty, so the entries still line up with the boxes that were opened.
    ASSERT_EQ(boxes.size(), 2u);
    // The box also holds 4 of currency 2, but its first reward is the one that stands for it.
    EXPECT_EQ(boxes[0]->Reward().As<RewardResultCurrency>()->Value, 3);
    EXPECT_TRUE(boxes[1]->IsEmpty());
}

// The event's reward list keeps an empty slot where the server named a kind this client does not know.
TEST_F(RewardResults, AnActivatedEventShowsItsKnownRewardsPastAnUnknownOne) {
    const auto activated = [](std::string_view data) {
        // The fragment is put inside the data object, after gameEvent, which is why a fragment
        // that adds a field starts with a comma. Doubled braces in the pattern stand for single
        // ones in the message.
        const auto message =
            Decode(Args(R"({{"event":"SyncGameEventActivated","id":4,"data":{{"gameEvent":{{"eventResId":9}}{0}}}}})",
                        data))
                .Message.As<SyncGameEventActivatedEventResponse>();
        EXPECT_TRUE(message);
        return RewardsResult(*message);
    };
    // The item's id does not fit in 32 bits, and the item is still expected to come through with
    // its count of 2.
    const RewardResultBase::List results = activated(R"(,"rewards":[{"_class":"currency","config":7,"delta":50},)"
                                                     R"({"_class":"Mystery","amount":3},)"
                                                     R"({"_class":"Item","id":5000000000,"countDelta":2}])");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].As<RewardResultCurrency>()->Value, 50);
    EXPECT_FALSE(results[1].As<RewardResultItem>()->Item.Valid()); // neither held nor named
    EXPECT_EQ(results[1].As<RewardResultItem>()->Count, 2);
    EXPECT_EQ(results[1]->Group, 0);
    // An empty fragment leaves the rewards field out of the message, which must give no results
    // rather than fail.
    EXPECT_TRUE(activated("").empty());
}

// A hidden reward gives nothing while the rest of the answer shows; kinds that differ only in where the amount comes
// from become the same result.
TEST_F(RewardResults, HiddenRewardsShowNothingAndEachKindTakesItsAmount) {
    auto experience = Make<ExperienceRewardResponse>();
    // The response names currency 1, yet the result is expected under currency 4, the
    // MateExperience of the fixture's CurrencyManagerConfig. Just the amount is taken from the
    // response.
    experience->config = ResourceId(1);
    experience->delta = 25;
    auto butler = Make<ButlerTimeRewardResponse>();
    // The time is not in the response but in the AddTime of reward 41. Reward 42 stands before it
    // and has no such time, so looking at the first source alone would find nothing.
    butler->RewardResources = std::vector{ResourceId(42), ResourceId(41)};
    auto otherButler = Make<ButlerTimeRewardResponse>();
    auto turret = Make<TurretRewardResponse>();
    // No turret is named here, so the result has to be shown through its alternatives, which are
    // converted like the outer responses.
    turret->AlternativeRewards = std::vector<Ptr<RewardResponse>>{Currency(2, 30), Currency(7, 1)};
    const Responses responses = std::vector<Ptr<RewardResponse>>{
        Currency(1, 10, {ResourceId(40)}), experience, butler, otherButler, turret, Currency(1, 1, {ResourceId(40)})};

    // Six responses become three results: the two with 40 as their sole source are hidden, and the
    // two butler responses merge into one.
    const RewardResultBase::List results = RewardResultBase::RewardResponseToRewardResultBase(responses, true);
    ASSERT_EQ(results.size(), 3u);
    const auto mates = results[0].As<RewardResultCurrency>();
    EXPECT_EQ(mates->Config, ConfigId<CurrencyConfig>(4u));
    EXPECT_EQ(mates->Value, 25);
    const auto time = results[1].As<RewardResultButlerTime>();
    EXPECT_EQ(time->Time, 3600); // the second has no definition, so adds nothing but is taken in
    EXPECT_EQ(time->GetSlotData()->Time, 3600);
    const auto alternatives = results[2].As<RewardResultTurret>()->AlternativeRewards;
    ASSERT_EQ(alternatives.size(), 2u);
    EXPECT_EQ(results[2]->GetSlotData()->Count, 30); // the first alternative stands for it
}

// A turret that the client knows and the carrier's shield describe themselves; an unknown turret shows what came in
// its place.
TEST_F(RewardResults, AKnownTurretAndTheShieldShowTheirOwnSlots) {
    const auto config = ResourceSystem::Create<TurretConfig>("Turrets/T73", 73);
    config->Rank = Rank::A;
    config->EnergyCost = 3;
    auto known = Make<RewardResultTurret>();
    known->Turret = ConfigId<TurretConfig>(73u);
    // The alternative is present although the turret is known, so the checks on the slot show that
    // the turret's own config takes precedence.
    known->AlternativeRewards = {Make<RewardResultCurrency>(ConfigId<CurrencyConfig>(2u), 30, Sources())};
    const Ptr<UnislotData> slot = known->GetSlotData();
    EXPECT_EQ(slot->Rank, Rank::A);
    EXPECT_EQ(slot->EnergyCount, 3);
    ASSERT_TRUE(slot->InfoData.Is<PopupTurretInfoData>());
    EXPECT_EQ(slot->InfoData.As<PopupTurretInfoData>()->Config, config);
    // No config is registered under 74, so the same result now falls back to the amount of its
    // alternative.
    known->Turret = ConfigId<TurretConfig>(74u);
    EXPECT_EQ(known->GetSlotData()->Count, 30) << "an unknown turret shows its alternative";

    ResourceSystem::Create<RewardCarrierShield>("Rewards/Shield", 43)->Description = "shield_desc";
    RewardResultCarrierShield shield;
    // The description is found through the source, in the config of reward 43, while the time
    // comes from the result itself.
    shield.Sources = {ConfigId<IRewardObject>(43u)};
    shield.Time = 7200;
    EXPECT_EQ(shield.GetSlotData()->Description, "shield_desc");
    EXPECT_EQ(shield.GetSlotData()->Time, 7200);
}

// Geometry 70 of rank B with stats 71 and turret 72; the mechanics show two sample turrets in the info popup.
TEST_F(RewardResults, APlatformShowsItsGeometryAndLevelAndNeverMerges) {
    const auto geometry = ResourceSystem::Create<PlatformConfig>("Platforms/P70", 70);
    geometry->Rank = Rank::B;
    geometry->RewardPlatformIcon = SpriteLink(AssetId<Sprite>(700));
    ResourceSystem::Create<PlatformStatsConfig>("PlatformStats/S71", 71);
    ResourceSystem::Create<TurretConfig>("Turrets/T72", 72);
    const auto mechanics = ResourceSystem::CreateSingleton<CarrierMechanicsConfig>();
    mechanics->FakeTurrets.emplace(2, TurretConfig());
    // The parameter geometry is an id and hides the config pointer of the same name outside the
    // lambda.
    const auto platform = [](uint32_t geometry, uint32_t stats, int16_t level) {
        auto response = Make<PlatformRewardResponse>();
        response->PersistentId = PlatformId(9);
        response->GeometryId = ResourceId(geometry);
        response->StatsId = ResourceId(stats);
        // The id 0 stands for a slot without a turret. It is kept as a null entry in the result,
        // so the list still has two places and a turret's position stays what the server sent.
        response->Turrets = std::vector{ResourceId(72), ResourceId(0)};
        response->Level = level;
        response->EnergyLevel = -1;
        response->RewardResources = std::vector{ResourceId(42)};
        return Ptr<RewardResponse>(response);
    };
    // All three carry the persistent id 9. The second is dropped because geometry 99 is not
    // registered. The third names unregistered stats 98 and stays, without stats. Merging is
    // requested below, but the first and the third remain separate even though they share id and
    // geometry.
    const Responses responses =
        std::vector<Ptr<RewardResponse>>{platform(70, 71, 3), platform(99, 71, 3), platform(70, 98, 5)};

    const RewardResultBase::List results = RewardResultBase::RewardResponseToRewardResultBase(responses, true);
    ASSERT_EQ(results.size(), 2u) << "an unknown geometry shows nothing, and two platforms stay two";
    const auto first = results[0].As<RewardResultPlatform>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->PersistentId, PlatformId(9));
    EXPECT_EQ(first->Geometry, geometry);
    ASSERT_TRUE(first->Stats);
    EXPECT_EQ(first->Stats->ConfigId(), 71u);
    ASSERT_EQ(first->TurretConfigs.size(), 2u);
    EXPECT_EQ(first->TurretConfigs[0]->ConfigId(), 72u);
    EXPECT_FALSE(first->TurretConfigs[1]) << "an empty slot";
    EXPECT_EQ(first->Level, 3);
    EXPECT_EQ(first->EnergyLevel, -1) << "widened with its sign";
    EXPECT_EQ(first->Sources, std::vector{ConfigId<IRewardObject>(42u)});
    EXPECT_FALSE(results[1].As<RewardResultPlatform>()->Stats) << "unknown stats are left out";

    // The slot draws on two places: icon and rank come from the geometry's config, the level from
    // the response.
    const Ptr<UnislotData> slot = first->GetSlotData();
    EXPECT_EQ(slot->Icon(), AssetId<Sprite>(700));
    EXPECT_EQ(slot->Rank, Rank::B);
    EXPECT_EQ(slot->Level(), 3);
    EXPECT_TRUE(slot->UseRomanLevel);
    EXPECT_TRUE(slot->IsGainedItem);
    EXPECT_EQ(slot->Title, "platform_reward_title");
    EXPECT_FALSE(slot->IsNewItem) << "no platform manager to mark it";
    const auto info = slot->InfoData.As<PlatformPopupInfoData>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->PlatformId, PlatformId(9));
    EXPECT_EQ(info->PlatformConfig, geometry);
    EXPECT_EQ(info->Turrets.size(), 2u) << "the mechanics' sample turrets, not the platform's own";
    EXPECT_EQ(info->EnergyLevel, -1);
}

// The level rewards group puts all its results into one entry, a chest for each.
TEST_F(RewardResults, ALevelGroupAddsOneEntryWithAChestForEachResult) {
    LevelRewardResultGroupConfig group;
    group.ResultPrefab = SceneObjectLinkSafe(AssetId<SceneObject>(500));
    group.ChestPrefab = SceneObjectLinkSafe(AssetId<SceneObject>(501));
    group.FlyCurrency = true;
    // Currencies and items count alike here: three results make three chests, whatever their kinds
    // or amounts.
    const Responses responses = std::vector<Ptr<RewardResponse>>{Currency(1, 10), Currency(2, 5), Item(60, 0, 1)};
    const RewardResultBase::List results = RewardResultBase::RewardResponseToRewardResultBase(responses, false);
    CommonRewardsContainer container;
    group.Add(container, results);

    ASSERT_EQ(container.Items().size(), 1u);
    // The two prefabs end up in different places: ResultPrefab is what the container's entry is
    // shown with, while ChestPrefab travels inside the popup data together with the results.
    EXPECT_EQ(container.Items()[0].Prefab, AssetId<SceneObject>(500));
    const auto data = container.Items()[0].PopupData.As<LevelRewardsPopupItemData>();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->ChestCount, 3);
    EXPECT_EQ(data->LevelRewards, results);
    EXPECT_EQ(data->ChestPrefab, AssetId<SceneObject>(501));
    EXPECT_TRUE(data->FlyCurrency);
}

// An item granted before its own event is not held yet; the answer's config keeps different new items apart.
TEST_F(RewardResults, ItemsNotYetHeldTakeTheirConfigFromTheAnswer) {
    // Merging goes by config and not by the item's own id: items 1 and 3 both name config 60 and
    // join to 2 + 3 = 5. The other two have no registered config, so they cannot be told apart and
    // join to 1 + 5 = 6.
    const Responses responses =
        std::vector<Ptr<RewardResponse>>{Item(60, 1, 2), Item(77, 2, 1), Item(60, 3, 3), Item(78, 4, 5)};
    const RewardResultBase::List results = RewardResultBase::RewardResponseToRewardResultBase(responses, true);
    ASSERT_EQ(results.size(), 2u);
    const auto booster = results[0].As<RewardResultItem>();
    EXPECT_EQ(booster->Item, ConfigId<ItemConfig>(60u));
    EXPECT_EQ(booster->Count, 5);
    EXPECT_FALSE(booster->IsElite());
    const auto unknown = results[1].As<RewardResultItem>(); // 77 and 78 name no config: one blank result
    EXPECT_FALSE(unknown->Item.Valid());
    EXPECT_EQ(unknown->Count, 6);
    EXPECT_EQ(unknown->GetSlotData()->Count, 6);
}

TEST_F(RewardResults, GroupingFoldsRewardsOfOneKeyAndCountsAZeroAsOneFromTheSecondOn) {
    const auto coins = [](std::vector<int32_t> counts, uint32_t currency = 1) {
        std::vector<Ptr<IRewardObject>> rewards;
        for (const int32_t count : counts) {
            // A fresh guid as the name lets the lambda create any number of rewards in one test
            // without two of them claiming the same name.
            const auto reward = ResourceSystem::Create<RewardCurrency>(Guid::NewGuid().ToString());
            reward->Config = ConfigId<CurrencyConfig>(currency);
            reward->Count = count;
            rewards.push_back(reward);
        }
        return rewards;
    };
    // A single 0 stays 0. As soon as a second reward is folded in, each zero counts as one, so {0,
    // 0} gives 1 + 1 = 2 and {0, 0, 5} gives 1 + 1 + 5 = 7. Counts above zero are simply added.
    const std::pair<std::vector<int32_t>, int32_t> sums[] = {{{0}, 0}, {{0, 0}, 2}, {{0, 0, 5}, 7}, {{3, 4}, 7}};
    for (const auto& [counts, sum] : sums) {
        const auto groups = RewardsHelper::GroupRewards(coins(counts));
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groups[0].SlotData->Count, sum) << counts.size();
    }

    std::vector<Ptr<IRewardObject>> mixed = coins({3, 4}, 2);
    // The premium reward goes between the two currency rewards, so the order is 3, premium, 4 and
    // then another premium. The currency has to fold although its parts are not neighbours.
    mixed.insert(mixed.begin() + 1, ConfigId<IRewardObject>(42u).Load());
    mixed.push_back(ConfigId<IRewardObject>(40u).Load());
    const auto groups = RewardsHelper::GroupRewards(mixed);
    ASSERT_EQ(groups.size(), 3u) << "the currency folds, two premium rewards stay apart";
    // A group is represented by the first reward that opened it and keeps that reward's place,
    // while its slot shows the total of 3 + 4.
    EXPECT_EQ(groups[0].Reward, mixed[0]);
    EXPECT_EQ(groups[0].SlotData->Count, 7);
    EXPECT_EQ(groups[1].Reward, mixed[1]);
    EXPECT_TRUE(RewardsHelper::GroupRewards({}).empty());

    std::vector<Ptr<IRewardObject>> scores;
    // The two rewards are of the same class and differ in their scores, but no battle pass is set
    // up that could bring them under one key.
    for (const int32_t count : {5, 6}) {
        const auto reward = ResourceSystem::Create<RewardBattlePassScores>(Guid::NewGuid().ToString());
        reward->Scores = count;
        scores.push_back(reward);
    }
    EXPECT_EQ(RewardsHelper::GroupRewards(scores).size(), 2u) << "without a pass each score config keeps its slot";
}

// A loot of two cards and a chest, and what a carousel over it shows.
struct Roulette {
    // Needs the RewardResults fixture around it: the prefabs go into the fixture's UIPrefabConfig
    // and the chest is the fixture's reward 42.
    Roulette() {
        UIPrefabConfig::Instance()->CarouselReward = AssetId<SceneObject>(900);
        UIPrefabConfig::Instance()->CardsCarouselItem = AssetId<SceneObject>(901);
        const auto card = [](const char* name, uint32_t id, const Ptr<CardItemConfig>& config) {
            const Ptr<RewardItem> reward = ResourceSystem::Create<RewardItem>(name, id);
            reward->Config = ConfigId<ItemConfig>(config->ConfigId());
            return reward;
        };
        // The loot refers to its rewards by config id, and each card reward refers to its card in
        // the same way, so the carousel has to resolve two steps to get from a loot item to a
        // card.
        for (const Ptr<IRewardObject>& reward :
             std::vector<Ptr<IRewardObject>>{card("Rewards/CardA", 50, First), card("Rewards/CardB", 51, Second),
                                             ConfigId<IRewardObject>(42u).Load()})
            Loot->Items.push_back(
                LootItem{IRewardObjectLinkSafe(ConfigId<IRewardObject>(reward->ConfigId())), 1, nullptr});
    }

    // Takes the place of the carousel window and records what the presenter hands over: Strip is
    // what rolls past, Landing is what it stops on.
    struct View final : ICarouselRewardView {
        void ActionClose() override {}
        void SetRollRewards(std::vector<RewardSlotData> rewards) override { Strip = std::move(rewards); }
        void SetRewards(std::vector<CarouselReward> rewards) override { Landing = std::move(rewards); }
        std::vector<RewardSlotData> Strip;
        std::vector<CarouselReward> Landing;
    };

    using Add = void (*)(const RewardLoot&, const RewardResultBase::List&, CommonRewardsContainer&);
    // Runs one of the two carousel functions on a fresh container, checks the entry it added and
    // then opens the entry's presenter on a recording view. Both functions fit the Add pointer
    // type, so the tests for them share these steps.
    View Open(Add add, const RewardResultBase::List& received, AssetId<SceneObject> under) const {
        CommonRewardsContainer container;
        add(*Loot, received, container);
        EXPECT_EQ(container.Items().size(), 1u) << "one entry, also when it lands on nothing";
        View view;
        // The check above is an EXPECT, which reports and goes on, because ASSERT cannot be used
        // in a function that returns a value. Leaving here keeps at(0) from throwing on an empty
        // container.
        if (container.Items().empty())
            return view;
        EXPECT_EQ(container.Items().at(0).Prefab, under);
        // If the popup data is of another type the presenter is not opened and both lists stay
        // empty, which the callers then notice by their size.
        if (const auto data = container.Items().at(0).PopupData.As<RewardPopupViewData<ICarouselRewardView>>())
            data->Presenter->OnOpen(view);
        return view;
    }

    static Ptr<RewardResultBase> Coins() {
        return Make<RewardResultCurrency>(ConfigId<CurrencyConfig>(1u), 10, std::vector<ConfigId<IRewardObject>>{});
    }
    static Ptr<RewardResultBase> Item(uint32_t id) {
        return Make<RewardResultItem>(ConfigId<ItemConfig>(id), 1, std::vector<ConfigId<IRewardObject>>{});
    }

    // These members are created before the constructor body runs, so the body can already use the
    // cards and fill the loot. ResourceSystem must be set up by then, which the fixture's
    // constructor has done.
    Ptr<CardItemConfig> First = ResourceSystem::Create<CardItemConfig>("Items/CardA", 70);
    Ptr<CardItemConfig> Second = ResourceSystem::Create<CardItemConfig>("Items/CardB", 71);
    Ptr<RewardLoot> Loot = ResourceSystem::Create<RewardLoot>("Rewards/Deck", 53);
};

// A roulette over the loot's cards only, landing on the first card received and nothing else received.
TEST_F(RewardResults, TheCardCarouselRollsOverTheLootsCardsAndLandsOnTheFirstCardReceived) {
    const Roulette roulette;
    const AssetId<SceneObject> template_ = UIPrefabConfig::Instance()->CardsCarouselItem.Id();
    // The coins stand first but are no card, so the landing is card 71. Card 70 is also received
    // and must not show up as a second landing.
    const Roulette::View view = roulette.Open(&RewardsHelper::AddCardCarousel,
                                              {Roulette::Coins(), Roulette::Item(71), Roulette::Item(70)}, template_);
    ASSERT_EQ(view.Strip.size(), 2u) << "the loot's premium reward is no card";
    for (const RewardSlotData& slot : view.Strip) {
        EXPECT_TRUE(slot.Data.As<CardItemConfig>());
        EXPECT_EQ(slot.SlotData->Count, 0);
    }
    ASSERT_EQ(view.Landing.size(), 1u);
    EXPECT_EQ(view.Landing[0].Reward(), Ptr<Object>(roulette.Second)) << "the first card received, not the coins";
    EXPECT_TRUE(view.Landing[0].DropData(false));

    LogWatch logs;
    logs.Expect("Empty rewards");
    // Coins alone leave no card to land on. The entry is still added, with one landing that holds
    // no reward, and "Empty rewards" is expected in the log.
    const Roulette::View none = roulette.Open(&RewardsHelper::AddCardCarousel, {Roulette::Coins()}, template_);
    ASSERT_EQ(none.Landing.size(), 1u);
    EXPECT_FALSE(none.Landing[0].Reward());
}

// The ordinary roulette rolls over every reward of the loot and lands on the first reward received alone, a card as
// its card.
TEST_F(RewardResults, TheCarouselRollsOverTheWholeLootAndLandsOnTheFirstRewardReceivedOnly) {
    const Roulette roulette;
    const AssetId<SceneObject> template_ = UIPrefabConfig::Instance()->CarouselReward.Id();
    const Ptr<RewardResultBase> coins = Roulette::Coins();
    // A currency lands as the result object itself, whereas a card item lands as its card config.
    // Hence the first case expects the very coins pointer that was passed in, and the second
    // expects the card Second and not the result made for item 71.
    const struct {
        RewardResultBase::List received;
        Ptr<Object> landed;
    } cases[] = {
        {{coins, Roulette::Item(71), Roulette::Item(70)}, coins},
        {{Roulette::Item(71), coins}, Ptr<Object>(roulette.Second)},
    };
    for (const auto& c : cases) {
        const Roulette::View view = roulette.Open(&RewardsHelper::AddCarousel, c.received, template_);
        EXPECT_EQ(view.Strip.size(), 3u) << "both cards and the chest";
        ASSERT_EQ(view.Landing.size(), 1u) << "one landing, however many were received";
        EXPECT_EQ(view.Landing[0].Reward(), c.landed);
        EXPECT_TRUE(view.Landing[0].FakeData(false));
    }

    LogWatch logs;
    logs.Expect("Empty rewards");
    // With nothing received the ordinary carousel acts like the card one: one landing without a
    // reward, and the same log message.
    const Roulette::View none = roulette.Open(&RewardsHelper::AddCarousel, {}, template_);
    ASSERT_EQ(none.Landing.size(), 1u);
    EXPECT_FALSE(none.Landing[0].Reward());
}

} // namespace
} // namespace corvane
