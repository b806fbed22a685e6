/*
 * Counts which open screens hold each page and decides how long a page that none holds stays on
 * the display. Take raises the counts and gives out a Hold, whose Release or LetGoOf lowers them
 * again through Let. A screen's page whose count falls to zero joins the back of _unheld, and Trim
 * lets pages go from the front until the rest fit the room. Shared pages are only counted, in
 * _shared, so that SharedArt can ask HoldsOf before it lets go of one.
 */
#include "engine/assets/screen_art.h"

#include "engine/assets/shared_art.h"

#include <algorithm>

namespace corvane {

ScreenArt::Hold& ScreenArt::Hold::operator=(Hold&& other) noexcept {
    // Without this check, assigning a hold to itself would release its own pages.
    if (this != &other) {
        Release();
        _art = std::move(other._art);
        _pages = std::exchange(other._pages, {});
    }
    return *this;
}

void ScreenArt::Hold::Release() {
    // Both members are emptied before the counts change, so a second Release, such as the
    // destructor's after an explicit one, lowers nothing twice. If the ScreenArt has gone, there
    // is no count left to lower.
    std::vector<Ptr<Texture>> pages = std::exchange(_pages, {});
    if (const Ptr<ScreenArt> art = std::exchange(_art, nullptr).Lock())
        art->Let(pages);
}

void ScreenArt::Hold::LetGoOf(const std::vector<Ptr<Texture>>& pages) {
    std::vector<Ptr<Texture>> gone;
    std::erase_if(_pages, [&](const Ptr<Texture>& page) {
        if (std::ranges::find(pages, page) == pages.end())
            return false;
        // Collected first and let go of in one call, so that Let trims once for the whole group.
        gone.push_back(page);
        return true;
    });
    if (const Ptr<ScreenArt> art = _art.Lock(); art && !gone.empty())
        art->Let(gone);
}

ScreenArt::Hold ScreenArt::Take(std::vector<Ptr<Texture>> pages) {
    const auto address = [](const Ptr<Texture>& page) { return page.Get(); };
    // Nulls and repeats go first, so that a page named twice counts as one hold. The Hold keeps
    // this same list, which makes Let lower exactly what was raised here.
    std::erase_if(pages, [](const Ptr<Texture>& page) { return !page; });
    std::ranges::sort(pages, {}, address);
    pages.erase(std::ranges::unique(pages, {}, address).begin(), pages.end());
    for (const Ptr<Texture>& page : pages) {
        page->MakeResident();
        if (!page->LoadedWithScreens) {
            std::erase_if(_shared, [](const SharedHold& hold) { return !hold.Page; });
            const auto found =
                std::ranges::find(_shared, page.Get(), [](const SharedHold& hold) { return hold.Page.Get(); });
            if (found == _shared.end())
                _shared.push_back({page, 1});
            else
                ++found->Holds;
            continue;
        }
        // An entry made here has no bundle until Noted gives it one, and until then LetGo leaves
        // its page resident.
        if (!Find(*page))
            _entries.push_back({page});
        // Looked up again, since push_back may have moved the entries and left an earlier pointer
        // dangling.
        Entry* entry = Find(*page);
        ++entry->Holds;
        entry->HeldInScene = true;
        std::erase(_unheld, Ref<Texture>(page));
    }
    // Trims only after the pages are counted and out of _unheld, so that none of them can be let
    // go of here.
    Trim();
    return {this, std::move(pages)};
}

void ScreenArt::MakeRoomFor(const std::vector<Ptr<Texture>>& coming) {
    Trim(coming);
}

void ScreenArt::Noted(const Ptr<Texture>& page, Ref<AssetBundle> bundle) {
    if (!page)
        return;
    // A known page only changes its bundle; its holds and its mark for the scene stay.
    if (Entry* entry = Find(*page)) {
        entry->Bundle = std::move(bundle);
        return;
    }
    std::erase_if(_entries, [](const Entry& entry) { return !entry.Page; });
    _entries.push_back({page, std::move(bundle)});
}

// Also reaches pages that were noted but never held, which are not in _unheld. HeldInScene starts
// over here, so SharedArt::EndScene, which reads it, has to run before this.
void ScreenArt::LetGoOfUnheld() {
    for (Entry& entry : _entries) {
        entry.HeldInScene = entry.Holds > 0;
        if (const Ptr<Texture> page = entry.Page.Lock(); page && entry.Holds == 0)
            LetGo(*page);
    }
    _unheld.clear();
}

void ScreenArt::LetGoOfNow(const std::vector<Ptr<Texture>>& pages) {
    for (const Ptr<Texture>& page : pages) {
        const Entry* entry = page ? Find(*page) : nullptr;
        if (!entry || entry->Holds > 0)
            continue;
        std::erase(_unheld, Ref<Texture>(page));
        LetGo(*page);
    }
}

// Leaves the page resident if its bundle is unknown or closed. The counts and _unheld are the
// caller's to keep right.
void ScreenArt::LetGo(const Texture& page) {
    const Entry* entry = Find(page);
    const Ptr<AssetBundle> bundle = entry ? entry->Bundle.Lock() : nullptr;
    if (bundle && bundle->IsOpen())
        page.LetGo();
}

int ScreenArt::HoldsOf(const Texture& page) const {
    if (!page.LoadedWithScreens) {
        const auto shared = std::ranges::find(_shared, &page, [](const SharedHold& hold) { return hold.Page.Get(); });
        return shared == _shared.end() ? 0 : shared->Holds;
    }
    const auto found = std::ranges::find(_entries, &page, [](const Entry& entry) { return entry.Page.Get(); });
    return found == _entries.end() ? 0 : found->Holds;
}

bool ScreenArt::HeldInScene(const Texture& page) const {
    const auto found = std::ranges::find(_entries, &page, [](const Entry& entry) { return entry.Page.Get(); });
    return found != _entries.end() && found->HeldInScene;
}

int64_t ScreenArt::UnheldBytes() const {
    int64_t bytes = 0;
    for (const Ref<Texture>& page : _unheld)
        bytes += page && page->IsResident() ? page->DisplayBytes() : 0;
    return bytes;
}

// The pointer holds only until _entries next grows or shrinks. Entries whose page has died match
// nothing.
ScreenArt::Entry* ScreenArt::Find(const Texture& page) {
    const auto found = std::ranges::find(_entries, &page, [](const Entry& entry) { return entry.Page.Get(); });
    return found == _entries.end() ? nullptr : &*found;
}

void ScreenArt::Let(const std::vector<Ptr<Texture>>& pages) {
    for (const Ptr<Texture>& page : pages) {
        if (!page->LoadedWithScreens) {
            // The scene lets go of it, once no screen holds it.
            const auto found =
                std::ranges::find(_shared, page.Get(), [](const SharedHold& hold) { return hold.Page.Get(); });
            if (found != _shared.end() && --found->Holds <= 0)
                _shared.erase(found);
            continue;
        }
        Entry* entry = Find(*page);
        // Two holds become one and the page stays held; one becomes zero and the code below
        // decides whether to keep it. The test for zero stops the count from going negative.
        if (!entry || entry->Holds == 0 || --entry->Holds > 0)
            continue;
        // One that could never fit goes at once, rather than pushing out the smaller ones that do.
        if (page->IsResident() && page->DisplayBytes() > KeptBytes)
            LetGo(*page);
        else
            _unheld.emplace_back(page);
    }
    Trim();
}

void ScreenArt::Trim(const std::vector<Ptr<Texture>>& coming) {
    // From here on each page in _unheld is alive and resident, so the Lock calls below need no
    // null check.
    std::erase_if(_unheld, [](const Ref<Texture>& page) { return !page || !page->IsResident(); });
    const auto isComing = [&](const Ref<Texture>& page) {
        return std::ranges::any_of(coming, [&](const Ptr<Texture>& next) { return next.Get() == page.Get(); });
    };
    // The screens' pages on the display beside the kept ones: every other resident page, and those on their way.
    int64_t kept = 0;
    for (const Ref<Texture>& page : _unheld)
        kept += isComing(page) ? 0 : page.Lock()->DisplayBytes();
    // Starts at minus kept because the loop below adds every resident page, the kept ones
    // included. A kept page that is coming was left out of kept, so it counts here as one of the
    // others.
    int64_t others = -kept;
    for (const Entry& entry : _entries)
        if (const Ptr<Texture> page = entry.Page.Lock(); page && page->IsResident())
            others += page->DisplayBytes();
    for (const Ptr<Texture>& page : coming)
        others += page && !page->IsResident() ? page->DisplayBytes() : 0;
    // Every other page on the display: those that no screen's template reaches, read by the scene or the loading
    // screen.
    int64_t beside = 0;
    if (const Ptr<SharedArt> shared = _beside.Lock())
        for (const Ptr<Texture>& page : shared->AllPages())
            beside += page->IsResident() && !Find(*page) ? page->DisplayBytes() : 0;
    // With the default limits, others at 13 MiB and beside at 30 leave min(20 - 13, 46 - 13 - 30)
    // = 3 MiB. Kept pages of 4, 2 and 2 MiB, oldest first, then lose the first two, since 4 is
    // still over 3 and 2 is not. Others above 20 MiB leave no room at all. KeptBytes must not be
    // negative, as std::clamp needs its bounds in order.
    const int64_t room =
        std::clamp(std::min(ShownBytes - others, DisplayedBytes - others - beside), int64_t{0}, KeptBytes);
    for (auto next = _unheld.begin(); kept > room && next != _unheld.end();) {
        if (isComing(*next)) {
            ++next;
            continue;
        }
        // A strong pointer keeps the page alive once its place in the list is erased.
        const Ptr<Texture> oldest = next->Lock();
        next = _unheld.erase(next);
        kept -= oldest->DisplayBytes();
        LetGo(*oldest);
    }
}

} // namespace corvane
