#include "engine/assets/pages_one_a_frame.h"

#include "engine/scene/time.h"

#include <algorithm>

namespace corvane {

PagesOneAFrame::PagesOneAFrame(Ref<AssetLibrary> library, std::vector<Ptr<Texture>> pages,
                               std::function<bool()> meanwhile)
    : _library(std::move(library)), _pages(std::move(pages)), _meanwhile(std::move(meanwhile)) {}

bool PagesOneAFrame::KeepWaiting() {
    // A wait can be asked more than once in a frame, as a time-sliced routine asks it as it yields and again as it
    // waits. The frame that made one makes no other, and is not the frame in which the wait ends.
    const int64_t frame = Time::Frame();
    if (_madeIn == frame)
        return true;
    // A page that something else made resident meanwhile, as a display that drew it, costs nothing more.
    std::erase_if(_pages, [](const Ptr<Texture>& page) { return !page || page->IsResident(); });
    // With its world gone nothing is left to make.
    if (!_library)
        _pages.clear();
    const bool early = _meanwhile && _meanwhile();
    if (_pages.empty())
        return early;
    const auto next =
        early ? std::ranges::find_if(_pages, [&](const Ptr<Texture>& page) { return _library->HasReadAhead(*page); })
              : _pages.begin();
    if (next == _pages.end())
        return true;
    const Ptr<Texture> page = *next;
    _pages.erase(next);
    // One that cannot be read again stays let go of; the screen's hold tries once more and tells of it.
    page->MakeResident();
    _madeIn = frame;
    ++_made;
    return true;
}

} // namespace corvane
