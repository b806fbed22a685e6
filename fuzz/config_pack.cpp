/*
 * Saves the input in a folder named after the process id, runs three readers on it, each in a
 * Guarded call of its own, and removes the folder.
 */
#include "base/files.h"
#include "base/log.h"
#include "game/ground/content/config_packs/configs_un_packer.h"
#include "game/ground/content/config_packs/file_system_stream.h"
#include "game/ground/content/downloads/zlib_reader.h"

#include <unistd.h>

// The readers that work on files: a configuration pack, its payload alone, and a zlib file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvane;
    Log::SetConsoleEnabled(false);
    const ByteSpan input(data, size);
    const auto folder = std::filesystem::temp_directory_path() / Args("corvane-fuzz-{0}", getpid());
    Files::Write(folder / "input", input, Files::Survives::Process);
    Guarded([&] { ConfigsUnPacker::UnpackConfigsFiles(folder / "input", folder / "pack"); });
    Guarded([&] { FileSystemStream(folder / "payload").Write(input); });
    Guarded([&] { ZLibReader(folder / "input").ReadString(); });
    // The next input in this process uses the same folder name, so nothing unpacked from this one
    // may stay behind.
    std::filesystem::remove_all(folder);
    return 0;
}
