#include "game/ground/foundation/launch_settings.h"
#include "game/ground/services/nuvra_config.h"
#include "support/paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace corvane {
namespace {

class ServiceKeys : public testing::Test {
protected:
    ~ServiceKeys() override { LaunchSettings::Clear(); }
};

// The services' keys are the launch's settings; a record of its own is read only where a setting is missing, so a
// build can take its keys from where it is launched rather than from its content.
TEST_F(ServiceKeys, TheSettingsGiveTheKeysAndTheRecordOnlyStandsInForAMissingOne) {
    NuvraConfig config;
    config.SecretKey = "from-the-record";
    config.DidomiKey = "consent-from-the-record";
    EXPECT_EQ(config.AppSecret(), "from-the-record");
    EXPECT_EQ(config.ConsentKey(), "consent-from-the-record");

    LaunchSettings::Set("Services.AppSecret", "from-the-launch");
    LaunchSettings::Set("Services.ConsentKey", "consent-from-the-launch");
    EXPECT_EQ(config.AppSecret(), "from-the-launch");
    EXPECT_EQ(config.ConsentKey(), "consent-from-the-launch");
}

// The shipped settings carry both keys, and the shipped record carries neither.
TEST_F(ServiceKeys, TheSampleKeepsItsServiceKeysInItsSettingsAndNotInItsContent) {
    LaunchSettings::LoadDefaults(SourceRoot() / "assets" / LaunchSettings::FileName);
    EXPECT_TRUE(LaunchSettings::Find("Services.AppSecret").has_value());
    EXPECT_TRUE(LaunchSettings::Find("Services.ConsentKey").has_value());
    std::ifstream file(SourceRoot() / "assets" / "resources" / "Configs" / "NuvraConfig.yaml");
    std::stringstream text;
    text << file.rdbuf();
    ASSERT_FALSE(text.str().empty());
    EXPECT_EQ(text.str().find("SecretKey:"), std::string::npos);
    EXPECT_EQ(text.str().find("DidomiKey:"), std::string::npos);
}

} // namespace
} // namespace corvane
