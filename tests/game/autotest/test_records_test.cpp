/*
 * Checks that test records survive being stored and read back, in binary form for the config and
 * as JSON for the damage log. The config tests go through StoredAndRead, which writes a record,
 * reads the same bytes into a fresh one and can hand out the bytes as hex. They look hardest at
 * the difference between a missing list, an empty list and a gap inside a list.
 */
#include "base/bytes.h"
#include "base/stream/fast_buffer_reader.h"
#include "base/stream/fast_buffer_writer.h"
#include "game/autotest/test_config.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

Ptr<TestConfig> StoredAndRead(const TestConfig& config, std::string* hex = nullptr) {
    FastBufferWriter writer;
    config.Serialize(writer);
    const Bytes bytes = writer.ToArray();
    if (hex)
        *hex = ToHex(bytes);
    // Reads into a new object, so a field that was not stored shows its default and not the value
    // from the original.
    FastBufferReader reader(bytes);
    auto read = Make<TestConfig>();
    read->Deserialize(reader);
    return read;
}

// Missing lists are stored as a count of -1 and read back missing, not empty.
TEST(TestRecords, AConfigWithoutListsReadsBackWithoutThem) {
    std::string hex;
    const Ptr<TestConfig> read = StoredAndRead(TestConfig(), &hex);
    // A count of -1 is four bytes of ff, and the byte 04 stands before it.
    const std::string missing = "04ffffffff";
    size_t counts = 0;
    // The search goes on behind the match, so no digits are counted twice. Seven matches stand for
    // the seven lists checked below.
    for (size_t at = hex.find(missing); at != std::string::npos; at = hex.find(missing, at + missing.size()))
        ++counts;
    EXPECT_EQ(counts, 7u) << hex;
    EXPECT_FALSE(read->rewardCoop);
    EXPECT_FALSE(read->specRewardCoop);
    EXPECT_FALSE(read->IgnoredMates);
    EXPECT_FALSE(read->IgnoredShips);
    EXPECT_FALSE(read->IgnoredKeys);
    EXPECT_FALSE(read->IgnoredDailyQuestConfigs);
    EXPECT_FALSE(read->Collections);
}

// A missing collection is a zero flag between the others, and an empty item list stays empty, not missing.
TEST(TestRecords, CollectionsKeepTheirGapsAndEmptyLists) {
    TestConfig config;
    config.IgnoredKeys = std::vector<std::string>{"tutorial", "rate"};
    const auto first = Make<ShopItemCollection>();
    first->Name = "packs";
    first->IsNeedRestartClient = true;
    // Present but empty, unlike the Items of the last collection, which are left unset. The two
    // must still differ after reading.
    first->Items = std::vector<ShopItemConfigLink>{};
    const auto last = Make<ShopItemCollection>();
    last->Name = "rest";
    // The gap sits in the middle, so reading it wrongly would also spoil the collection that
    // follows.
    config.Collections = std::vector<Ptr<ShopItemCollection>>{first, nullptr, last};

    const Ptr<TestConfig> read = StoredAndRead(config);
    ASSERT_TRUE(read->IgnoredKeys);
    EXPECT_EQ(*read->IgnoredKeys, (std::vector<std::string>{"tutorial", "rate"}));
    ASSERT_TRUE(read->Collections);
    ASSERT_EQ(read->Collections->size(), 3u);
    ASSERT_TRUE(read->Collections->at(0));
    EXPECT_EQ(read->Collections->at(0)->Name, "packs");
    EXPECT_TRUE(read->Collections->at(0)->IsNeedRestartClient);
    ASSERT_TRUE(read->Collections->at(0)->Items);
    EXPECT_TRUE(read->Collections->at(0)->Items->empty());
    EXPECT_FALSE(read->Collections->at(1));
    ASSERT_TRUE(read->Collections->at(2));
    EXPECT_EQ(read->Collections->at(2)->Name, "rest");
    EXPECT_FALSE(read->Collections->at(2)->Items);
}

// The damage log's keys are its property names, in their order, and it reads back as written.
TEST(TestRecords, TheDamageLogIsWrittenUnderItsPropertyNames) {
    TestDamageJsonLogger log;
    // Eighteen digits, which must appear in the JSON in full and without an exponent.
    log.DateTime = 638000000000000000;
    log.Version = "1.4.0";
    log.MajorVersion = 1;
    log.Ship = {.Name = "Kestrel", .ResId = 7, .Level = 3, .Rank = Rank::B};
    log.Laboratory = {{.Technology = "Armor", .Level = 2}};
    log.TotalDamage = {.Time = 1.5, .All = 300, .Base = 200, .Special = 90, .Other = 10};
    log.DamageLog = {{.Time = 12, .Damage = 25.5f, .DamageType = "Laser", .Dealer = "Kestrel"}};
    log.DamageByDealer = {{.Dealer = "Kestrel", .Damage = 300}};

    const std::string json = log.ToJson();
    // The expected text stops after the rank, without a closing brace, so the order is checked up
    // to there and later fields may follow. Rank::B is written as the number 1.
    EXPECT_TRUE(json.starts_with(
        R"({"DateTime":638000000000000000,"Version":"1.4.0","MajorVersion":1,"Ship":{"Name":"Kestrel","ResId":7,"Level":3,"Rank":1})"))
        << json;
    // Several of these, such as MateLeft and Enemy, were not filled in above, and their keys must
    // be written all the same. Here just their presence counts, not their order.
    for (const char* key : {"\"MateLeft\"", "\"MateRight\"", "\"Enemy\"", "\"Laboratory\"", "\"TotalDamageOverTime\"",
                            "\"DamageLog\"", "\"DamageByDealer\"", "\"DamageType\"", "\"Technology\""})
        EXPECT_NE(json.find(key), std::string::npos) << key;

    const TestDamageJsonLogger read = TestDamageJsonLogger::FromJson(json);
    EXPECT_EQ(read.Ship.Name, "Kestrel");
    EXPECT_EQ(read.Ship.Rank, Rank::B);
    ASSERT_EQ(read.DamageLog.size(), 1u);
    EXPECT_EQ(read.DamageLog[0].DamageType, "Laser");
    EXPECT_FLOAT_EQ(read.TotalDamage.Special, 90);
    EXPECT_EQ(read.Laboratory.at(0).Level, 2);
}

} // namespace
} // namespace corvane
