#include "game/ground/content/assets/asset_pack.h"

#include "base/date_time.h"
#include "base/files.h"
#include "base/hash/hash_tools.h"
#include "base/log.h"
#include "game/ground/foundation/device/platform_tools.h"

#include <fstream>

namespace corvane::AssetPack {
namespace {

constexpr int32_t MaxNameLength = 65536;

void Require(bool holds) {
    if (!holds)
        throw FormatError("The pack's index does not fit the file");
}

int32_t ReadNumber(std::istream& pack) {
    uint8_t bytes[4];
    Require(!pack.read(reinterpret_cast<char*>(bytes), sizeof(bytes)).fail());
    return ReadLittleEndian<int32_t>(bytes);
}

Bytes WriteTimeMark(const std::filesystem::path& pack) {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>;
    const auto sinceEpoch = std::chrono::file_clock::to_sys(std::filesystem::last_write_time(pack)).time_since_epoch();
    Bytes mark;
    AppendLittleEndian(mark,
                       DateTime::UnixEpoch.AddTicks(std::chrono::duration_cast<Ticks>(sinceEpoch).count()).ToBinary());
    return mark;
}

} // namespace

std::filesystem::path ExternalBundlesPath() {
    return PlatformTools::GetNoBackupPath() / "Bundles";
}

std::filesystem::path OldExternalBundlesPath() {
    return PlatformTools::Application().PersistentDataPath / "Bundles";
}

std::filesystem::path CrcFileOf(std::filesystem::path pack) {
    return pack += ".crc";
}

std::filesystem::path ModFileOf(std::filesystem::path pack) {
    return pack += ".mod";
}

std::string ChecksumText(ByteSpan content) {
    return ToHex(HashTools::Crc32Bytes(content));
}

std::string ChecksumTextOfFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw FileError("Can't read " + file.string());
    return ToHex(HashTools::Crc32Bytes(stream));
}

bool CheckIsPackValid(const std::filesystem::path& pack) {
    const Bytes mark = WriteTimeMark(pack);
    if (Files::TryRead(ModFileOf(pack)) == mark)
        return true;
    if (Files::TryRead(CrcFileOf(pack)) != ToBytes(ChecksumTextOfFile(pack)))
        return false;
    // The mark only saves work, so the pack is good without it too.
    Guarded([&] { Files::Write(ModFileOf(pack), mark, Files::Survives::Process); });
    return true;
}

Offsets ReadIndex(std::istream& pack, uint64_t size) {
    Offsets offsets;
    uint64_t indexEnd = sizeof(int32_t);
    const int32_t count = ReadNumber(pack);
    Require(count >= 0);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t length = ReadNumber(pack);
        Require(length >= 0 && length <= MaxNameLength);
        std::string name(static_cast<size_t>(length), '\0');
        pack.read(name.data(), length);
        const int32_t offset = ReadNumber(pack);
        Require(offset >= 0 && offsets.TryAdd(name, static_cast<uint64_t>(offset)));
        indexEnd += 2 * sizeof(int32_t) + name.size();
    }
    for (auto& [name, offset] : offsets) {
        offset += indexEnd;
        Require(offset < size);
    }
    return offsets;
}

Bytes Build(const OrderedMap<std::string, Bytes>& bundles) {
    Bytes pack, data;
    AppendLittleEndian(pack, int32_t{bundles.Count()});
    for (const auto& [name, bundle] : bundles) {
        AppendLittleEndian(pack, static_cast<int32_t>(name.size()));
        pack.insert(pack.end(), name.begin(), name.end());
        AppendLittleEndian(pack, static_cast<int32_t>(data.size()));
        data.insert(data.end(), bundle.begin(), bundle.end());
    }
    pack.insert(pack.end(), data.begin(), data.end());
    return pack;
}

} // namespace corvane::AssetPack
