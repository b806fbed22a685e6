#include "base/files.h"
#include "base/hash/crypt_utils.h"
#include "base/hash/hash_tools.h"
#include "game/ground/connection/session/user_id_manager.h"
#include "game/ground/foundation/device/platform_tools.h"
#include "game/ground/foundation/launch_settings.h"
#include "platform/device/desktop_device.h"
#include "support/log_capture.h"
#include "support/paths.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

namespace fs = std::filesystem;

Bytes Cipher(std::string_view id, std::string_view key = "{6E2B90D4-17A5-4F8B-B5E1-09D7C2A4F63B}") {
    return CryptUtils::Transform(AsBytes(id), AsBytes(key)).value();
}

struct UserIdFile : testing::Test {
    UserIdFile() {
        LaunchSettings::LoadDefaults(SourceRoot() / "assets" / LaunchSettings::FileName);
        PlatformTools::SetDevice(Make<DesktopDevice>("", Root.Path(), "1"));
    }
    ~UserIdFile() override {
        PlatformTools::SetDevice(nullptr);
        LaunchSettings::Clear();
    }

    static fs::path File(const char* name) { return PlatformTools::Application().PersistentDataPath / name; }

    TempDir Root;
};

TEST_F(UserIdFile, IsEncipheredAndPrivateAndTellsOnlyOfARealChange) {
    const auto manager = Make<UserIdManager>();
    EXPECT_EQ(manager->Id().size(), 36);
    EXPECT_EQ(Files::Read(File(".userIdNg")), Cipher(manager->Id()));
    EXPECT_EQ(fs::status(File(".userIdNg")).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    std::string announced;
    manager->NewIdEvent.Add(manager, [&](const std::string& id) { announced += id; });
    manager->SetId(manager->Id());
    manager->SetId("other");
    EXPECT_EQ(announced, "other");
    EXPECT_EQ(Make<UserIdManager>()->Id(), "other");
}

TEST_F(UserIdFile, TakesOverTheFileOfOlderVersions) {
    const DeviceInfo& device = PlatformTools::Device();
    Files::Write(File(".userId"),
                 Cipher("veteran", HashTools::Md5(device.Model + device.Name + device.Graphics.Name +
                                                  device.Graphics.Vendor + "9B2E04A7F61C3D58E0B97A4C12D6F83B")));
    const auto manager = Make<UserIdManager>();
    EXPECT_EQ(manager->Id(), "veteran");
    EXPECT_FALSE(manager->IsNewUser());
    EXPECT_EQ(Files::Read(File(".userIdNg")), Cipher("veteran"));
    EXPECT_FALSE(fs::exists(File(".userId")));
}

TEST_F(UserIdFile, OneThatHoldsNoIdIsKeptAsideUntilTheIdIsDeleted) {
    Files::Write(File(".userIdNg"), Cipher("d\xE4maged"));
    const LogCapture log;
    const auto manager = Make<UserIdManager>();
    EXPECT_TRUE(manager->IsNewUser());
    EXPECT_EQ(Files::Read(File(".userIdNg.bak")), Cipher("d\xE4maged"));
    EXPECT_TRUE(log.Has(Args("holds no id: it is kept as {0}", File(".userIdNg.bak"))));

    // A second damaged file is kept beside the first, which stays as it was.
    Files::Write(File(".userIdNg"), Cipher("sp\xF6iled"));
    const auto second = Make<UserIdManager>();
    EXPECT_EQ(Files::Read(File(".userIdNg.bak")), Cipher("d\xE4maged"));
    EXPECT_EQ(Files::Read(File(".userIdNg.bak2")), Cipher("sp\xF6iled"));
    EXPECT_TRUE(log.Has(Args("holds no id: it is kept as {0}", File(".userIdNg.bak2"))));

    second->DeleteUserId();
    EXPECT_FALSE(fs::exists(File(".userIdNg.bak")));
    EXPECT_FALSE(fs::exists(File(".userIdNg.bak2")));
    EXPECT_NE(Make<UserIdManager>()->Id(), second->Id());
}

} // namespace
} // namespace corvane
