#include "base/files.h"
#include "game/ground/content/assets/asset_pack.h"
#include "game/ground/content/binary_json/binary_convert.h"
#include "game/ground/content/binary_json/binary_tokens.h"
#include "game/ground/content/config_packs/configs_info.h"
#include "game/ground/content/config_packs/configs_un_packer.h"
#include "game/ground/content/config_packs/file_system_stream.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/downloads/zlib_reader.h"
#include "game/ground/foundation/launch_settings.h"
#include "support/paths.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <sstream>

namespace corvane {
namespace {

Bytes Hex(std::string text) {
    std::erase(text, ' ');
    return FromHex(text).value();
}

class ConfigPacks : public testing::Test {
protected:
    ConfigPacks() { LaunchSettings::Set("Configs.SignKey", "{6C1F0B52-9A3E-4D78-B2C4-51E07A9D3F86}"); }

    void UnpackFile(ByteSpan pack) {
        Files::Write(temp / "pack", pack);
        ConfigsUnPacker::UnpackConfigsFiles(temp / "pack", folder);
    }
    void Unpack(ByteSpan payload) { UnpackFile(ConfigsUnPacker::Compress(payload)); }

    TempDir temp;
    std::filesystem::path folder = temp / "configs";
};

TEST_F(ConfigPacks, TheVersionFileListsWhatTheOtherSideHasChanged) {
    const ConfigsInfo local = ConfigsInfo::Parse(Hex("82 8141 8131 8142 8132"));
    const ConfigsInfo server{{{"B", "3"}, {"A", "1"}, {"C", "4"}}};
    EXPECT_EQ(local.GetEntryDiffFromOther(server), (std::vector<ConfigsInfo::ConfigEntry>{{"B", "3"}, {"C", "4"}}));
    EXPECT_TRUE(local.EntriesEqual({}));
    EXPECT_EQ(local.Serialize(), Hex("82 8141 8131 8142 8132"));
}

TEST_F(ConfigPacks, APackFromAnotherEncoderUnpacks) {
    // One file, "1/2/21.json", that holds "abc".
    UnpackFile(Hex("1e00000000000000 5d00000400 "
                   "0000803c7b82fdc1b62c420a4e23ef43f958773275106bace0fcd14eb2fff2751000"));
    EXPECT_EQ(Files::ReadText(folder / "1/2/21.json"), "abc");
    EXPECT_EQ(FileSystemStream::Read(folder), Hex("01000000 0B000000 312F322F32312E6A736F6E 0300000000000000 616263"));
}

TEST_F(ConfigPacks, RecordsMayBeCutAnywhereAndTheLastMayBeEmpty) {
    FileSystemStream stream(folder);
    for (const uint8_t byte : FileSystemStream::Pack({{"a/b/c", ToBytes("deep")}, {"z", {}}}))
        stream.Write({&byte, 1});
    stream.Close();
    EXPECT_EQ(Files::ReadText(folder / "a/b/c"), "deep");
    EXPECT_TRUE(Files::Exists(folder / "z"));
}

TEST_F(ConfigPacks, ABadPayloadFailsAndLeavesTheOldFileWhole) {
    Unpack(FileSystemStream::Pack({{"x", ToBytes("old")}}));
    std::vector<Bytes> payloads = {Hex("01000000 01000000 78 0900000000000000 6E6577"),
                                   Hex("01000000 FFFFFFFF"),
                                   Hex("01000000 01000000 78 FFFFFFFFFFFFFFFF"),
                                   Hex("01000000 0100"),
                                   {}};
    for (const std::string& name : std::vector<std::string>{"../x", "/x", "", "a\\b", {"a\0b", 3}})
        payloads.push_back(FileSystemStream::Pack({{name, ToBytes("new")}}));
    for (const Bytes& payload : payloads)
        EXPECT_THROW(Unpack(payload), Error) << ToHex(payload);
    EXPECT_THROW(UnpackFile(Hex("FFFFFFFFFFFFFF7F 5D00001000 00")), Error);

    EXPECT_EQ(FileSystemStream::GetAllFiles(folder), std::vector{folder / "x"});
    EXPECT_EQ(Files::ReadText(folder / "x"), "old");
}

TEST_F(ConfigPacks, OnlyAssetFilesNeedASignature) {
    Bytes signedFile = ConfigBase::GetSignature({});
    signedFile.insert(signedFile.begin(), 4);
    Unpack(FileSystemStream::Pack({{"good.asset", signedFile}, {"plain.json", {0}}}));
    for (const Bytes& file : {Bytes(), Bytes{0}, Bytes{9, 1}, Bytes{4, 1, 2, 3, 4}})
        EXPECT_THROW(Unpack(FileSystemStream::Pack({{"bad.asset", file}})), FormatError);
}

TEST(AssetPackIndex, NothingMayPointOutsideTheFile) {
    const auto read = [](const Bytes& pack) {
        std::istringstream stream{std::string(AsText(pack))};
        return AssetPack::ReadIndex(stream, pack.size());
    };
    EXPECT_EQ(*read(Hex("01000000 01000000 61 01000000 AABB")).Find("a"), 14u);
    for (const char* pack : {"FFFFFF7F", "FFFFFFFF", "01000000 FFFF0000 61", "01000000 01000000 61 09000000 AA"})
        EXPECT_THROW(read(Hex(pack)), FormatError) << pack;
}

TEST(ZLibReader, ReadsTypedValuesUntilTheFileEnds) {
    const TempDir temp;
    Files::Write(temp / "z", Hex("789cedc1310100200c03b07ad98344d403fb268224e78eb455c90600000000000000800f3c3d7d87ef"));
    ZLibReader reader(temp / "z");
    EXPECT_EQ(reader.ReadLong(), -2);
    EXPECT_EQ(reader.ReadString(), std::nullopt);
    EXPECT_EQ(reader.ReadString(), "");
    EXPECT_EQ(reader.ReadString(), std::string(9000, 'x'));
    EXPECT_THROW(reader.ReadInt(), FormatError);

    RingMemoryStream ring(8);
    Bytes taken(4);
    ring.Write(AsBytes("abcdef"));
    ring.Read(taken);
    EXPECT_THROW(ring.Write(AsBytes("1234567")), RangeError);
    ring.Write(AsBytes("123456"));
    taken.resize(9);
    EXPECT_EQ(AsText(ByteSpan(taken).first(ring.Read(taken))), "ef123456");
}

TEST(BinaryJson, StringsAreStoredOnceAndDamageIsRefused) {
    EXPECT_EQ(BinaryConvert::Serialize(boost::json::parse(R"({"a":"x"})")), Hex("82 818161 828178 04 0181 0E82 05"));
    const boost::json::value mixed = boost::json::parse(R"([{"a":"a"},-1,1.5,true,null,[]])");
    EXPECT_EQ(BinaryConvert::Deserialize(BinaryConvert::Serialize(mixed)), mixed);
    for (const char* damaged : {"80 00", "80 1C", "80 02", "80 06 06", "80 04 06 06 05", "80 15 03"})
        EXPECT_THROW(BinaryConvert::Deserialize(Hex(damaged)), Error) << damaged;

    BinaryWriter writer;
    writer.WriteValue(int8_t{-1});
    writer.WriteValue(Decimal{{15, 0, 0, 1 << 16}});
    writer.WriteString(std::nullopt);
    const Bytes document = writer.Close();
    BinaryReader reader(document);
    EXPECT_EQ(reader.ReadAsDecimal(), -1);
    EXPECT_EQ(reader.ReadAsDecimal(), 1.5);
    EXPECT_THROW(reader.ReadAsBytes(), FormatError);
}

} // namespace
} // namespace corvane
