// The engine's file of small values, in the data folder. A file that does not read is kept aside and counts as empty;
// one that reads is written again at the next save, and what is written must be written the same once read again.

#include "engine/assets/preferences.h"

#include "base/files.h"
#include "base/format.h"
#include "base/log.h"

#include <unistd.h>

#include <cstdlib>

namespace corvane {
namespace {

// Opens the file and saves it at once, and gives what was saved.
Bytes Saved(const std::filesystem::path& file) {
    constexpr std::string_view touched = "\x01touched";
    Preferences preferences;
    preferences.Open(file);
    preferences.SetInt(touched, 1);
    preferences.DeleteKey(touched);
    preferences.Save();
    return Files::TryRead(file).value_or(Bytes());
}

} // namespace
} // namespace corvane

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace corvane;
    Log::SetConsoleEnabled(false);
    const auto folder = std::filesystem::temp_directory_path() / Args("corvane-fuzz-{0}", getpid());
    Files::Write(folder / "preferences", {data, size}, Files::Survives::Process);
    const Bytes saved = Saved(folder / "preferences");
    if (Saved(folder / "preferences") != saved)
        std::abort();
    std::filesystem::remove_all(folder);
    return 0;
}
