/*
 * Pins the byte layout and the reading rules of the quest records, together with the defaults of
 * several kinds. HexOf turns a record into hex text for comparison with expected bytes, and
 * RoundTrip writes a record and reads it into a newly made one, so a test can see what survives.
 * Other tests cover the quest objects a config makes, positions in a chain, and the manager
 * config. The last test compiles that config from text, installs a ConfigManager over the package
 * and loads the record through the global ResourceSystem, which it releases at the end.
 */
#include "base/bytes.h"
#include "base/fields/fields.h"
#include "base/stream/fast_buffer_reader.h"
#include "base/stream/fast_buffer_writer.h"
#include "game/ground/content/configs/config_manager.h"
#include "game/ground/content/configs/record_stream.h"
#include "game/ground/foundation/launch_settings.h"
#include "game/model/mechanics/conditions/condition.h"
#include "game/model/quests/kinds/battle_quests.h"
#include "game/model/quests/kinds/client_quests.h"
#include "game/model/quests/kinds/economy_quests.h"
#include "game/model/quests/kinds/mode_quests.h"
#include "game/model/quests/quest_manager_config.h"
#include "support/test_content.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

template <class T>
std::string HexOf(const T& record) {
    FastBufferWriter writer;
    record.Serialize(writer);
    return ToHex(writer.ToArray());
}

template <class T>
Ptr<T> RoundTrip(const T& record) {
    FastBufferWriter writer;
    record.Serialize(writer);
    const Bytes bytes = writer.ToArray();
    FastBufferReader reader(bytes);
    // The target keeps whatever its constructor set for a condition that the bytes mark as absent.
    // The ShowCondition check below rests on this.
    auto read = Make<T>();
    read->Deserialize(reader);
    return read;
}

// Built through Condition's own class description and not spelled out in hex, so a change to
// Condition's layout moves the expected text along with the record and does not fail the video
// quest test.
std::string AlwaysTrueCondition() {
    Condition condition;
    condition.ForceResult = true;
    condition.ForceResultValue = true;
    FastBufferWriter writer;
    WriteRecord(writer, ClassOf<Condition>(), &condition);
    return ToHex(writer.ToArray());
}

// The layout the server reads: the kind's own fields, then the thirty common ones, with nothing after GameEvent.
TEST(QuestRecords, AFreshVideoQuestIsStoredAsTheServerReadsIt) {
    ViewVideoAdQuestConfig config;
    config.NeedCount = 3;
    // A null list such as HiddenRewards is stored with the same five bytes as a null string, so
    // one constant serves both.
    const std::string nullString = "04ffffffff";
    const std::string expected = "83" // NeedCount
                                 "01"
                                 "80"
                                 "80"
                                 "00"                                   // Enabled, Group, ItemPrefab, Transition
                                 + nullString + "02e703"                // collect label and state
                                 + nullString + "02e703"                // go-to label and state
                                 + nullString + nullString + nullString // Name, NameParameters, Description
                                 + "80"
                                   "00"
                                   "80"         // Icon, Pinned, Order
                                   "0000000000" // Daily to AllowClientCounterChange
                                   "000000"     // three absent conditions
                                   "01" +
                                 AlwaysTrueCondition()     // ShowCondition
                                 + "80"                    // MainReward
                                 + nullString + nullString // HiddenRewards, Tags
                                 + nullString + nullString // achievement ids
                                 + "80"
                                   "80"; // PreviousQuest, GameEvent
    EXPECT_EQ(HexOf(config), expected);
}

TEST(QuestRecords, KeepAbsentAndEmptyApartAndTheShownConditionWhenNoneIsStored) {
    KillEnemiesQuestConfig config;
    config.Count = 7;
    config.Name = "";
    config.HiddenRewards = std::vector<IRewardObjectLink>();
    // Null is written as absent, and the reader then leaves the always-true condition that the
    // constructor made.
    config.ShowCondition = nullptr;
    config.PreviousQuest = IQuestConfigLink(ConfigId<IQuestConfig>(41u));
    const Ptr<KillEnemiesQuestConfig> read = RoundTrip(config);
    EXPECT_EQ(read->Count, 7);
    EXPECT_EQ(read->Name, std::optional<std::string>(""));
    EXPECT_FALSE(read->Description) << "null stays null";
    ASSERT_TRUE(read->HiddenRewards);
    EXPECT_TRUE(read->HiddenRewards->empty());
    EXPECT_FALSE(read->Tags);
    EXPECT_FALSE(read->Condition);
    ASSERT_TRUE(read->ShowCondition) << "an absent one keeps the constructor's";
    EXPECT_TRUE(read->ShowCondition->Check());
    EXPECT_EQ(read->PreviousQuest.ConfigId(), 41u);
    // Compares the read record with its own copy and not with config, whose bytes differ: config
    // wrote ShowCondition as absent, while the read record has one to write.
    EXPECT_EQ(HexOf(*read), HexOf(*RoundTrip(*read)));
}

TEST(QuestRecords, KindsStartWithTheirOwnDefaultsAndNeededCounts) {
    EXPECT_EQ(AcquireItemRankQuestConfig().Count, 1);
    EXPECT_EQ(AcquireItemRankQuestConfig().Rank, Rank::B);
    EXPECT_EQ(AcquirePlatformQuestConfig().Rank, Rank::C);
    EXPECT_EQ(ActivateCounterAttackNTimesQuestConfig().NeededActivationCount(), 5);
    EXPECT_EQ(ClientDistanceQuestConfig().MaximumHpPercentThreshold(), 30.0f);
    EXPECT_EQ(ModePointPlayStarsQuestConfig().StarsCount, 3);
    EXPECT_EQ(ModePointPlayQuestConfig().NeededCount(), 0);
    EXPECT_EQ(SocialNetworkLoginQuestConfig().SocialNetwork, SocialNetwork::Facebook);
    EXPECT_EQ(GoToUrlQuestConfig().Url, "https://example.org/");
    EXPECT_EQ(BossKillQuestConfig().NeededCount(), 1);
    EXPECT_EQ(RangeTimeQuestConfig().NeededCount(), 1) << "a kind without a count needs 1";
    EXPECT_EQ(HexOf(DistanceQuestConfig()).substr(0, 8), "0000c842") << "100.0 as the IEEE single";
    RangeTimeQuestConfig lunch;
    // 45000 is AFC8 in hex. The value is stored as its length, 02, followed by its two bytes with
    // the low one first, and it opens the record because a kind's own fields come before the
    // common ones.
    lunch.BeginTime = 45000;
    EXPECT_EQ(HexOf(lunch).substr(0, 6), "02c8af");
}

TEST(QuestRecords, MakeQuestGivesANewObjectBoundToTheSharedRecord) {
    const auto config = Make<KillEnemiesQuestConfig>();
    config->Count = 4;
    const Ptr<IQuestData> first = config->MakeQuest();
    const Ptr<IQuestData> second = config->MakeQuest();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Config(), config);
    // Init sets the starting count of 3 before the listener is added, so the first UpdateData with
    // 3 repeats a known value and only the move to 4 raises the event. Reaching 4 of 4 completes
    // the quest.
    first->Init(ServerData::Quest{.Count = 3});
    EXPECT_FALSE(first->Completed());
    int changes = 0;
    first->ChangeEvent.Add(Owner::None(), [&](IQuestData&) { ++changes; });
    first->UpdateData(ServerData::Quest{.Count = 3});
    EXPECT_EQ(changes, 0) << "only a moved count is a change";
    first->UpdateData(ServerData::Quest{.Count = 4});
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(first->Completed());
}

TEST(QuestChains, AQuestBelongsToTheFirstChainThatListsIt) {
    QuestChainConfig chain;
    EXPECT_FALSE(chain.Exists(ConfigId<IQuestConfig>(5u))) << "a chain without quests holds none";
    chain.QuestConfigs =
        std::vector{IQuestConfigLink(ConfigId<IQuestConfig>(5u)), IQuestConfigLink(ConfigId<IQuestConfig>(6u))};
    // The position follows the order of QuestConfigs from 0. An unlisted id gives -1, and the
    // Invalid id counts as unlisted even though the chain has quests.
    EXPECT_EQ(chain.IndexOf(ConfigId<IQuestConfig>(5u)), 0);
    EXPECT_EQ(chain.IndexOf(ConfigId<IQuestConfig>(6u)), 1);
    EXPECT_EQ(chain.IndexOf(ConfigId<IQuestConfig>(7u)), -1);
    EXPECT_FALSE(chain.Exists(ConfigId<IQuestConfig>::Invalid));
}

TEST(QuestManagerConfig, KeepsAbsentAndEmptyTagListsApart) {
    QuestManagerConfig config;
    config.DefaultQuestTags = std::vector<ClientTagConfigLinkSafe>();
    const Ptr<QuestManagerConfig> read = RoundTrip(config);
    ASSERT_TRUE(read->DefaultQuestTags);
    EXPECT_TRUE(read->DefaultQuestTags->empty());
    EXPECT_FALSE(read->Chains);
    EXPECT_FALSE(read->FacebookLogin) << "an absent group reads back absent";
}

// The record's id follows from the class's name, and is the one that the server knows it by: a rename moves it off.
TEST(QuestManagerConfig, IsCompiledUnderItsStatedIdAndLoadedByIt) {
    constexpr uint32_t statedId = 1987729780;
    TestContent content(
        {{"settings.json", R"({"Configs.SignKey": "Key"})"}, {"configs/QuestManagerConfig.yaml", "Chains: []"}});
    // Comparing the list itself with an empty one prints the compile errors when the check fails.
    ASSERT_EQ(content.Compile().Errors, std::vector<std::string>());
    EXPECT_TRUE(std::filesystem::exists(content.Package() / "Configs" / ConfigUtils::FileOf(statedId)));

    // The config manager must be installed before Instance() is asked, since the record is loaded
    // from the package through it.
    ResourceSystem::SetConfigs(
        Make<ConfigManager>(Make<AssetResolver>(), Make<JsonConfigBaseReader>(content.Package())));
    const Ptr<QuestManagerConfig> loaded = QuestManagerConfig::Instance();
    EXPECT_EQ(loaded->ConfigId(), statedId);
    EXPECT_TRUE(loaded->Chains && loaded->Chains->empty()) << "the compiled record, not a blank one";
    // The record, the ResourceSystem and the launch settings are global to the process, so they
    // are released here to keep this test's package out of later tests.
    AbstractManagerConfig::Release();
    ResourceSystem::ReleaseInstance();
    LaunchSettings::Clear();
}

} // namespace
} // namespace corvane
