/*
 * Names the fields of the test configuration and of the damage log for the field system. Each
 * Describe pairs a string with a member, and ToJson and FromJson hand the description of
 * TestDamageJsonLogger to StorageJson, so one list of names serves both writing and reading. The
 * nested structs describe themselves in the same way, which lets the log hold them as single
 * values or in vectors.
 */
#include "game/autotest/test_config.h"

#include "base/error.h"
#include "base/fields/fields.h"
#include "game/ground/app/storage/storage_json.h"

namespace corvane {
namespace {

// Nothing reads this constant; constructing it at program start is what registers the two classes.
// The damage log's structs are not listed, and ToJson and FromJson reach theirs through ClassOf.
const Registered<ShopItemCollection, TestConfig> registered;

} // namespace

void ShopItemCollection::Describe(Fields<ShopItemCollection>& f) {
    f("Name", &ShopItemCollection::Name);
    f("IsNeedRestartClient", &ShopItemCollection::IsNeedRestartClient);
    f("Items", &ShopItemCollection::Items);
}

void TestConfig::Describe(Fields<TestConfig>& f) {
    f.With(ConfigTypeId{3801});
    f("LootBoxesBrobotsCardsReward", &TestConfig::LootBoxesBrobotsCardsReward);
    f("LootBoxesPlanesCardsReward", &TestConfig::LootBoxesPlanesCardsReward);
    f("rewardCoop", &TestConfig::rewardCoop);
    f("specRewardCoop", &TestConfig::specRewardCoop);
    f("DailyAdCooldownLimitConfig", &TestConfig::DailyAdCooldownLimitConfig);
    f("BossTag", &TestConfig::BossTag);
    f("IgnoredMates", &TestConfig::IgnoredMates);
    f("IgnoredShips", &TestConfig::IgnoredShips);
    f("IgnoredKeys", &TestConfig::IgnoredKeys);
    f("IgnoredDailyQuestConfigs", &TestConfig::IgnoredDailyQuestConfigs);
    f("ShipShadowsMaterial", &TestConfig::ShipShadowsMaterial);
    f("PlayerP1Mark", &TestConfig::PlayerP1Mark);
    f("PlayerP2Mark", &TestConfig::PlayerP2Mark);
    f("BonusGroupConfig", &TestConfig::BonusGroupConfig);
    f("ChallengesPoint", &TestConfig::ChallengesPoint);
    f("PatrolPoint", &TestConfig::PatrolPoint);
    f("Collections", &TestConfig::Collections);
}

// Ship, MateLeft, MateRight and Enemy all use this struct, so a name changed here changes in four
// places of the log.
void TestDamageJsonLogger::Obj::Describe(Fields<Obj>& f) {
    f("Name", &Obj::Name);
    f("ResId", &Obj::ResId);
    f("Level", &Obj::Level);
    f("Rank", &Obj::Rank);
}

// Before :: only types and namespaces are looked up, so this finds the nested struct although a
// data member has the same name.
void TestDamageJsonLogger::Laboratory::Describe(Fields<Laboratory>& f) {
    f("Technology", &Laboratory::Technology);
    f("Level", &Laboratory::Level);
}

void TestDamageJsonLogger::TotalDamage::Describe(Fields<TotalDamage>& f) {
    f("Time", &TotalDamage::Time);
    f("All", &TotalDamage::All);
    f("Base", &TotalDamage::Base);
    f("Special", &TotalDamage::Special);
    f("Other", &TotalDamage::Other);
}

void TestDamageJsonLogger::DamageLog::Describe(Fields<DamageLog>& f) {
    // A 64-bit integer here, while the same key in TotalDamage holds a double.
    f("Time", &DamageLog::Time);
    f("Damage", &DamageLog::Damage);
    f("DamageType", &DamageLog::DamageType);
    f("Dealer", &DamageLog::Dealer);
}

void TestDamageJsonLogger::DamageByDealer::Describe(Fields<DamageByDealer>& f) {
    f("Dealer", &DamageByDealer::Dealer);
    f("Damage", &DamageByDealer::Damage);
}

// A member without a line here takes no part in the JSON, in either direction.
void TestDamageJsonLogger::Describe(Fields<TestDamageJsonLogger>& f) {
    f("DateTime", &TestDamageJsonLogger::DateTime);
    f("Version", &TestDamageJsonLogger::Version);
    f("MajorVersion", &TestDamageJsonLogger::MajorVersion);
    f("Ship", &TestDamageJsonLogger::Ship);
    f("MateLeft", &TestDamageJsonLogger::MateLeft);
    f("MateRight", &TestDamageJsonLogger::MateRight);
    f("Enemy", &TestDamageJsonLogger::Enemy);
    // Here the name means the vector, because a data member hides a nested struct of the same
    // name. The same holds for TotalDamage, DamageLog and DamageByDealer below.
    f("Laboratory", &TestDamageJsonLogger::Laboratory);
    f("TotalDamage", &TestDamageJsonLogger::TotalDamage);
    f("TotalDamageOverTime", &TestDamageJsonLogger::TotalDamageOverTime);
    f("DamageLog", &TestDamageJsonLogger::DamageLog);
    f("DamageByDealer", &TestDamageJsonLogger::DamageByDealer);
}

std::string TestDamageJsonLogger::ToJson() const {
    return StorageJson::Write(ClassOf<TestDamageJsonLogger>(), this);
}

TestDamageJsonLogger TestDamageJsonLogger::FromJson(std::string_view json) {
    TestDamageJsonLogger log;
    // Read fills the local log in place. When it reports failure the exception leaves the
    // function, so a caller never receives a half-filled log.
    if (!StorageJson::Read(ClassOf<TestDamageJsonLogger>(), &log, json))
        throw FormatError("A damage log needs an object");
    return log;
}

} // namespace corvane
