#include "base/files.h"
#include "base/stream/fast_buffer_reader.h"
#include "base/stream/fast_buffer_writer.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/content/configs/manager_config.h"
#include "game/ground/content/configs/record_stream.h"
#include "game/ground/content/configs/tag_config.h"
#include "game/ground/foundation/launch_settings.h"
#include "support/log_capture.h"
#include "support/paths.h"

#include <gtest/gtest.h>

namespace corvane {

struct ProbeBaseConfig : ConfigBase {
    int Inherited = 5;
    static void Describe(Fields<ProbeBaseConfig>& f) { f("Inherited", &ProbeBaseConfig::Inherited); }
};

struct ProbeConfig : ProbeBaseConfig {
    enum class Small : uint8_t { Two = 2 };
    struct Row {
        float Weight = 1;
        static void Describe(Fields<Row>& f) {
            f.With(StoredWithPresence{});
            f("Weight", &Row::Weight);
        }
    };

    Small Kind = Small::Two;
    std::optional<std::string> Label;
    std::vector<Row> Rows = {{}};
    TagConfigLink Tag;
    Color Tint = {1, 0.5f, 0, 1};
    Ptr<TagConfig> Inline;

    static void Describe(Fields<ProbeConfig>& f) {
        f.With(ConfigTypeId{9001});
        f.Base<ProbeBaseConfig>();
        f("Kind", &ProbeConfig::Kind);
        f("Label", &ProbeConfig::Label);
        f("Rows", &ProbeConfig::Rows);
        f("Tag", &ProbeConfig::Tag);
        f("Tint", &ProbeConfig::Tint);
        f("Inline", &ProbeConfig::Inline);
    }
};

struct ProbeManagerConfig : ManagerConfig<ProbeManagerConfig> {
    static void Describe(Fields<ProbeManagerConfig>& f) { f.With(ConfigTypeId{9002}); }
};

const Registered<ProbeConfig, ProbeManagerConfig> registered;

namespace {

class ConfigDatabase : public testing::Test {
protected:
    ConfigDatabase() {
        LaunchSettings::Set("Configs.SignKey", "Key");
        ResourceSystem::SetConfigs(Make<ConfigManager>(_resolver, _reader));
    }

    ~ConfigDatabase() override {
        AbstractManagerConfig::Release();
        ResourceSystem::ReleaseInstance();
        LaunchSettings::Clear();
    }

    void Package(uint32_t id, const Bytes& file) {
        Files::Write(_dir / "package/Configs" / ConfigUtils::FileOf(id), file);
    }

    TempDir _dir;
    Ptr<AssetResolver> _resolver = Make<AssetResolver>();
    Ptr<IConfigsReader> _reader = Make<JsonConfigBaseReader>(_dir / "package", _dir / "cache", "1.0");
    LogCapture _log;
};

TEST_F(ConfigDatabase, IdsAndFileNamesFollowFromThePath) {
    EXPECT_EQ(AssetResolver::MakeId(""), 0u);
    EXPECT_EQ(AssetResolver::MakeId("abc"), 1111565365u);
    EXPECT_EQ(ConfigUtils::FileOf(ConfigUtils::IdOf("ServerConfig")), "0/4/70234840.json");
    EXPECT_EQ(ConfigUtils::FileOf(5), "5/0/5.json");
}

TEST_F(ConfigDatabase, AFileHoldsItsOwnFieldsBeforeThoseOfItsBase) {
    ProbeConfig record;
    record.Tag.Initialize(300);
    // The signature is the start of the cipher's well-known key stream for "Key".
    EXPECT_EQ(ToHex(record.ToFile()), "04eb9f7781"
                                      "022923"
                                      "02"
                                      "04ffffffff"
                                      "81010000803f"
                                      "022c01"
                                      "ff8000ff"
                                      "00"
                                      "85");
}

TEST_F(ConfigDatabase, WhatIsAbsentKeepsItsDefaultAndATruncatedFileThrows) {
    Bytes file = *FromHex("00022923"
                          "07"
                          "80"
                          "04ffffffff"
                          "80"
                          "00000000"
                          "01"
                          "86");
    Package(1, file);
    file.pop_back();
    Package(2, file);

    const auto record = ResourceSystem::Load<ProbeConfig>(1);
    EXPECT_EQ(record->Label, "");
    EXPECT_EQ(record->Rows.size(), 1u);
    EXPECT_TRUE(record->Inline);
    EXPECT_EQ(record->Inherited, 6);
    EXPECT_THROW(ResourceSystem::Load<ProbeConfig>(2), Error);
}

TEST_F(ConfigDatabase, ADownloadedCopyWinsAndOnlySuccessIsCached) {
    ProbeConfig record;
    Package(7, record.ToFile());
    record.Inherited = 8;
    Files::Write(_dir / "cache/1.0" / ConfigUtils::FileOf(7), record.ToFile());
    EXPECT_FALSE(ResourceSystem::Load<TagConfig>(7));
    std::filesystem::remove_all(_dir.Path());
    EXPECT_EQ(ResourceSystem::Load<ProbeBaseConfig>(7)->Inherited, 8);

    Package(8, *FromHex("0400000000"));
    Package(9, *FromHex("0400000000020f27"));
    for (const uint32_t id : {0, 8, 8, 9})
        EXPECT_FALSE(ResourceSystem::Load<ConfigBase>(id));
    EXPECT_EQ(_log.Count("[ConfigBase] Can't load data from"), 2);
    EXPECT_TRUE(_log.Has("Can't find type \"9999\" (request type is \"ConfigBase\"): for asset #9."));
}

TEST_F(ConfigDatabase, AManagerConfigIsKeptUntilReleased) {
    EXPECT_THROW(ProbeManagerConfig::Instance(), NullError);
    Package(ConfigUtils::IdOf("ProbeManagerConfig"), ProbeManagerConfig().ToFile());
    const auto loaded = ProbeManagerConfig::Instance();
    const auto created = ResourceSystem::CreateSingleton<ProbeManagerConfig>();
    EXPECT_TRUE(ProbeManagerConfig::Instance() == loaded);
    AbstractManagerConfig::Release();
    EXPECT_TRUE(ProbeManagerConfig::Instance() == created);
}

TEST_F(ConfigDatabase, LinksCompareByIdAndOnlyStrictOnesFail) {
    const auto tag = ResourceSystem::Create<TagConfig>("Tags/Boss");
    const TagConfigLink link = tag;
    EXPECT_TRUE(link == tag && link.Config() == tag && link.TrySafe()->Config() == tag);
    EXPECT_EQ(link.ToString(), "Tags/Boss");

    EXPECT_FALSE(TagConfigLink::Empty.Config() || TagConfigLink::Empty.TrySafe());
    try {
        TagConfigLinkSafe().Config();
        FAIL();
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "Config not found (null)");
    }
}

TEST_F(ConfigDatabase, TheAssetDatabaseKeepsWhatCameBeforeADamagedEntry) {
    Files::Write(_dir / "package/Configs/assets.bin", *FromHex("010000000100000061"
                                                               "010000000100000062"
                                                               "02000000ffffffff"
                                                               "03000000ffffff7f63"));
    EXPECT_THROW(ResourceSystem::LoadDatabase(*_resolver, *_reader), FormatError);
    EXPECT_EQ(ResourceSystem::NameOf(1) + ResourceSystem::NameOf(2) + ResourceSystem::NameOf(3), "b3");

    FastBufferWriter writer;
    AssetInfo::WriteToBase64(writer, {1, "a"});
    const Bytes line = writer.ToArray();
    EXPECT_EQ(AsText(line), "AQAAAA==AQA=a\n");
    FastBufferReader reader(line);
    EXPECT_EQ(AssetInfo::ReadFromBase64(reader), (AssetInfo{1, "a"}));
}

} // namespace
} // namespace corvane
