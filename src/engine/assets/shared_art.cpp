/*
 * Remembers by scene name which pages a scene drew and which it reached, and uses that to choose
 * what to read again and what to let go of. Noted fills the list of pages that the other steps
 * walk, and EndScene turns the record of drawn textures into the scene's history. LetGoBefore and
 * Settle consult that history on the next visit. Every letting go passes through MayLetGo, and
 * screens' pages are left to ScreenArt.
 */
#include "engine/assets/shared_art.h"

#include "engine/graphics/drawn_textures.h"

#include <algorithm>

namespace corvane {

void SharedArt::Noted(const Ptr<Texture>& page, Ref<AssetBundle> bundle) {
    if (!page)
        return;
    // Dead entries go first, so the list does not grow with pages that are read anew as other
    // objects.
    std::erase_if(_entries, [](const Entry& entry) { return !entry.Page; });
    const auto found = std::ranges::find(_entries, page.Get(), [](const Entry& entry) { return entry.Page.Get(); });
    if (found != _entries.end())
        found->Bundle = std::move(bundle);
    else
        _entries.push_back({page, std::move(bundle)});
}

void SharedArt::EndScene(const std::string& scene, const ScreenArt& screens) {
    // Creates the record even if nothing was drawn, which is what makes Visited true. Later visits
    // add to it, and a page already listed is not added twice.
    std::vector<Ref<Texture>>& drawn = _drawnIn[scene];
    std::erase_if(drawn, [](const Ref<Texture>& page) { return !page; });
    for (const Entry& entry : _entries) {
        const Ptr<Texture> page = entry.Page.Lock();
        if (!page || !DrawnTextures::Contains(*page) || std::ranges::find(drawn, entry.Page) != drawn.end())
            continue;
        if (page->LoadedWithScreens && screens.HeldInScene(*page))
            continue;
        drawn.push_back(entry.Page);
    }
    // Cleared last, since the loop above reads it, and so that the next scene does not inherit
    // this one's drawn pages.
    DrawnTextures::Clear();
}

std::vector<Ptr<Texture>> SharedArt::Settle(const std::string& scene, const std::vector<Ptr<Texture>>& reached,
                                            bool letGo, bool withDrawnBefore) {
    // Left empty without withDrawnBefore, in which case no screen's page is given back to be read
    // either.
    const std::vector<Ptr<Texture>> drawnBefore = withDrawnBefore ? DrawnIn(scene) : std::vector<Ptr<Texture>>();
    // Passes on the present mark, since plain true would erase it and let LetGoBefore trust a
    // reach that is not fully known.
    NoteReached(scene, reached, !_reachUnknown.contains(scene));
    std::vector<Ptr<Texture>> toRead;
    for (const Entry& entry : _entries) {
        const Ptr<Texture> page = entry.Page.Lock();
        if (!page)
            continue;
        const bool drewBefore = std::ranges::find(drawnBefore, page) != drawnBefore.end();
        if (page->LoadedWithScreens) {
            // A screen's page that the scene drew before, though no screen held it then, is read before it plays too;
            // the screens let go of it.
            if (drewBefore && !page->IsResident())
                toRead.push_back(page);
            continue;
        }
        // Any one of the three is enough to want a page. An unwanted page stays as it is while
        // letGo is false, so a call before play begins only gathers what to read.
        if (drewBefore || std::ranges::find(reached, page) != reached.end() || DrawnTextures::Contains(*page)) {
            if (!page->IsResident())
                toRead.push_back(page);
        } else if (letGo && MayLetGo(entry, *page)) {
            page->LetGo();
        }
    }
    return toRead;
}

void SharedArt::LetGoBefore(const std::string& scene, const std::vector<Ptr<Texture>>& kept) {
    // On a first visit, or with part of the reach unknown, a page missing from the records may
    // still be wanted, so nothing goes.
    if (!Visited(scene) || _reachUnknown.contains(scene))
        return;
    const std::vector<Ptr<Texture>> drawnBefore = DrawnIn(scene);
    // Compared by path, so a page matches even if its texture object is not the one noted on the
    // earlier visit.
    const std::unordered_set<std::string>& reachedBefore = _reachedIn[scene];
    for (const Entry& entry : _entries) {
        const Ptr<Texture> page = entry.Page.Lock();
        if (!page || page->LoadedWithScreens || !page->IsResident() ||
            std::ranges::find(drawnBefore, page) != drawnBefore.end() || std::ranges::find(kept, page) != kept.end() ||
            reachedBefore.contains(page->Path()))
            continue;
        if (MayLetGo(entry, *page))
            page->LetGo();
    }
}

void SharedArt::LetGoOfLoadingScreen(const std::string& scene, const std::vector<Ptr<Texture>>& pages,
                                     const std::vector<Ptr<Texture>>& reached) {
    // Only the reach given by the caller counts here, not the paths in _reachedIn; the earlier
    // visits speak through what they drew.
    const std::vector<Ptr<Texture>> drawnBefore = DrawnIn(scene);
    for (const Entry& entry : _entries) {
        const Ptr<Texture> page = entry.Page.Lock();
        if (!page || page->LoadedWithScreens || !page->IsResident() || std::ranges::find(pages, page) == pages.end() ||
            std::ranges::find(reached, page) != reached.end() ||
            std::ranges::find(drawnBefore, page) != drawnBefore.end() || DrawnTextures::Contains(*page))
            continue;
        if (MayLetGo(entry, *page))
            page->LetGo();
    }
}

// The bundle must be open, because the page is read from there again, and no open screen may hold
// the page. If the ScreenArt has gone, only the bundle decides.
bool SharedArt::MayLetGo(const Entry& entry, const Texture& page) const {
    const Ptr<AssetBundle> bundle = entry.Bundle.Lock();
    const Ptr<ScreenArt> screens = _screens.Lock();
    return bundle && bundle->IsOpen() && !(screens && screens->HoldsOf(page) > 0);
}

// Paths add up over the visits, while the mark follows the latest call: a partial reading sets it
// and a later whole one clears it.
void SharedArt::NoteReached(const std::string& scene, const std::vector<Ptr<Texture>>& pages, bool whole) {
    if (whole)
        _reachUnknown.erase(scene);
    else
        _reachUnknown.insert(scene);
    std::unordered_set<std::string>& reached = _reachedIn[scene];
    for (const Ptr<Texture>& page : pages)
        if (page && !page->LoadedWithScreens)
            reached.insert(page->Path());
}

// Adds to the ids of earlier loading screens, so WithoutLoadingScreen takes out those of every one
// made so far.
void SharedArt::NoteLoadingScreen(const std::vector<uint32_t>& reach) {
    _loadingScreen.insert(reach.begin(), reach.end());
}

std::vector<uint32_t> SharedArt::WithoutLoadingScreen(std::vector<uint32_t> asked) const {
    std::erase_if(asked, [this](uint32_t id) { return _loadingScreen.contains(id); });
    return asked;
}

std::vector<Ptr<Texture>> SharedArt::DrawnIn(const std::string& scene) const {
    std::vector<Ptr<Texture>> pages;
    // Looks the scene up without inserting, since an empty record would make Visited report a
    // scene that has not ended yet.
    if (const auto found = _drawnIn.find(scene); found != _drawnIn.end())
        for (const Ref<Texture>& page : found->second)
            if (const Ptr<Texture> live = page.Lock())
                pages.push_back(live);
    return pages;
}

std::vector<Ptr<Texture>> SharedArt::Pages() const {
    std::vector<Ptr<Texture>> pages;
    for (const Entry& entry : _entries)
        if (const Ptr<Texture> page = entry.Page.Lock(); page && !page->LoadedWithScreens)
            pages.push_back(page);
    return pages;
}

// ScreenArt::Trim walks these to count the resident pages that it has no entry for. The strong
// pointers keep the pages alive while the caller holds the list.
std::vector<Ptr<Texture>> SharedArt::AllPages() const {
    std::vector<Ptr<Texture>> pages;
    for (const Entry& entry : _entries)
        if (const Ptr<Texture> page = entry.Page.Lock())
            pages.push_back(page);
    return pages;
}

} // namespace corvane
