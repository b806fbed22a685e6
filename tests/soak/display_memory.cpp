/*
 * Lends a recording display to one client for some of its frames, and reports what the process and
 * that display hold between them. Two hooks on the client do the work: the one before a frame sets
 * the display on the global Graphics, the one after takes it off and now and then passes a reading
 * to the callback. Both hooks capture this object, so they must be cleared before it goes, while
 * the client still lives.
 */
#include "soak/display_memory.h"

#include "base/format.h"
#include "engine/assets/asset_library.h"
#include "engine/graphics/drawn_textures.h"
#include "engine/graphics/graphics.h"
#include "support/client/client_driver.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace corvane {
namespace {

// The second field of statm counts resident pages, so 2560 pages of 4096 bytes give 10485760. A
// file that cannot be read gives 0.
int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0;
    int64_t resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Who keeps a page on the display: the screens that hold it, or none (the room for closed screens' pages, or a page
// drawn with no screen holding it), the loading screen, or the scenes' shared pages; and whether the frames since the
// scene's play began (or its loading) have drawn it.
std::string WhoKeepsPage(const Texture& page) {
    if (page.Path().empty())
        return {};
    AssetLibrary& library = AssetLibrary::Current();
    std::string holder;
    const std::vector<Ptr<Texture>> loading = library.PagesOf(library.Shared().LoadingScreen());
    if (std::ranges::any_of(loading, [&](const Ptr<Texture>& other) { return other.Get() == &page; }))
        holder = "the loading screen's";
    else if (!page.LoadedWithScreens)
        holder = "shared";
    else if (const int holds = library.Art().HoldsOf(page); holds > 0)
        holder = Args("held by {0} screen{1}", holds, holds == 1 ? "" : "s");
    else
        holder = "no screen's";
    return Args("[{0}{1}]", holder, DrawnTextures::Contains(page) ? ", drawn" : "");
}

} // namespace

// At least 1, since the frame count is divided by it: a pace of 0.4 rounds to 0 in the caller.
DisplayMemory::DisplayMemory(int drawEvery, std::function<void(const Reading&)> read)
    : _drawEvery(std::max(drawEvery, 1)), _read(std::move(read)) {}

DisplayMemory::~DisplayMemory() {
    LetGo();
}

void DisplayMemory::Watch(ClientDriver& client) {
    LetGo();
    _client = &client;
    client.BeforeFrame = [this] {
        // Counted before the test, so with 4 the frames 4, 8 and 12 are drawn, and frame 40, the
        // tenth drawn, is the first to be read.
        if (++_frames % _drawEvery == 0)
            Graphics::Get().SetDevice(&_display);
    };
    client.AfterFrame = [this] {
        // An undrawn frame ends here, uncounted.
        if (Graphics::Get().Device() != &_display)
            return;
        Graphics::Get().SetDevice(nullptr);
        if (++_drawn % 10 == 0)
            _read({.Resident = ResidentBytes(), .Display = _display.UploadedBytes()});
    };
}

std::string DisplayMemory::Largest(size_t count) {
    std::string line;
    std::istringstream copies(_display.Largest(count, WhoKeepsPage));
    for (std::string copy; std::getline(copies, copy);)
        if (const size_t text = copy.find_first_not_of(' '); text != std::string::npos)
            line += (line.empty() ? " " : ", ") + copy.substr(text);
    return line;
}

std::string DisplayMemory::HeldPixels(size_t count) {
    std::vector<std::pair<int64_t, std::string>> held;
    int64_t total = 0;
    for (const Ptr<Texture>& page : AssetLibrary::Current().Shared().AllPages()) {
        // Skipped pages count neither in the list nor in the total, which does cover pages beyond
        // the count.
        if (!page->IsResident() || !page->HasPixels())
            continue;
        const auto bytes = static_cast<int64_t>(page->Pixels().size());
        total += bytes;
        held.emplace_back(bytes,
                          Args("{0} x {1} {2} {3}", page->Width(), page->Height(), page->Path(), WhoKeepsPage(*page)));
    }
    std::ranges::sort(held, std::greater{});
    std::string line = Args(" {0:F1} MB in all", static_cast<double>(total) / (1 << 20));
    for (size_t i = 0; i < std::min(count, held.size()); ++i)
        line += Args(", {0:F1} MB {1}", static_cast<double>(held[i].first) / (1 << 20), held[i].second);
    return line;
}

void DisplayMemory::LetGo() {
    if (!_client)
        return;
    _client->BeforeFrame = nullptr;
    _client->AfterFrame = nullptr;
    // A frame cut short by an exception may leave the display set, and Graphics would keep a
    // pointer to a member of a destroyed object.
    if (Graphics::Get().Device() == &_display)
        Graphics::Get().SetDevice(nullptr);
    _client = nullptr;
}

} // namespace corvane
