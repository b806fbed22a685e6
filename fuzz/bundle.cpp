#include "base/files.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/stored_asset.h"
#include "engine/scene/world.h"

#include <unistd.h>

// Reads the input as a bundle. Checksums stop nearly all of that at the door, so it is also read as the bytes of a
// template, and of each class of asset, behind a checksum that holds.

namespace corvane {
namespace {

void ReadAsBundle(ByteSpan input) {
    const auto file = std::filesystem::temp_directory_path() / fmt::format("corvane-fuzz-{}.bin", getpid());
    Files::Write(file, input, Files::Survives::Process);
    Guarded([&] {
        const Ptr<AssetBundle> bundle = AssetLibrary::Current().Open(file);
        for (const std::string& path : bundle->AssetNames())
            bundle->Load<Object>(path);
    });
    std::filesystem::remove(file);
}

void ReadAsAsset(std::string_view className, ByteSpan input) {
    Guarded([&] {
        StoredAssetReader reader(className, Bytes(input.begin(), input.end()), [](auto&&...) { return nullptr; });
        while (!reader.IsDone())
            reader.Step();
        StoredAssetReader::Prepare(*reader.Result());
    });
}

std::vector<std::string> ClassNames() {
    std::vector<std::string> names{std::string(StoredTemplateClass)};
    for (const ClassInfo* info : Classes::All()) {
        if (info->IsA("Asset"))
            names.push_back(info->Name);
    }
    return names;
}

} // namespace
} // namespace corvane

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvane;
    static const std::vector<std::string> classNames = ClassNames();
    Log::SetConsoleEnabled(false);
    World world;
    ReadAsBundle({data, size});
    for (const std::string& name : classNames)
        ReadAsAsset(name, {data, size});
    return 0;
}
