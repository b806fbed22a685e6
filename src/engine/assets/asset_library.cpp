/*
 * Finds assets across the open bundles, loads what they refer to, works out which texture pages a
 * screen needs and runs queued operations in slices. Loading recurses: a bundle's Load steps a
 * reader, the reader calls Resolve, and Resolve calls Load on the bundle that holds the target.
 * The screen and resource walks follow the ids that each slot noted when last read, so an asset
 * that was never read leads nowhere.
 */
#include "engine/assets/asset_library.h"

#include "base/files.h"
#include "engine/assets/asset_paths.h"
#include "engine/assets/stored_asset.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/texture.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <unordered_set>

namespace corvane {
namespace {

// Resolve and Load call each other for each link of a chain, so this bounds the stack. Past it
// Resolve throws, and the Load that was reading logs that and gives null.
constexpr int LongestChainOfReferences = 200;

// Searches from the back, so a bundle opened later hides the same path or id in earlier ones.
template <class Key>
Ptr<AssetBundle> LastThatHolds(const std::vector<Ptr<AssetBundle>>& bundles, Key key) {
    const auto found =
        std::find_if(bundles.rbegin(), bundles.rend(), [&](const auto& bundle) { return bundle->Contains(key); });
    return found == bundles.rend() ? nullptr : *found;
}

} // namespace

AssetLibrary& AssetLibrary::Current() {
    return World::Current().Get<AssetLibrary>();
}

void AssetLibrary::SetPackage(std::filesystem::path folder) {
    // Open runs before the exchange, so if it throws, the old resources and _package stay in use.
    if (const Ptr<AssetBundle> old = std::exchange(_resources, Open(folder / AssetPaths::ResourcesFile)))
        old->Unload();
    _package = std::move(folder);
}

std::filesystem::path AssetLibrary::BundlePath(std::string_view name) const {
    return Files::Inside(_package / AssetPaths::BundlesFolder, std::string(name).append(AssetPaths::BundleExtension));
}

Ptr<AssetBundle> AssetLibrary::Open(const std::filesystem::path& file, uint64_t offset) {
    return _bundles.emplace_back(Make<AssetBundle>(*this, file, offset));
}

Ptr<LoadRequest<AssetBundle>> AssetLibrary::OpenAsync(std::filesystem::path file, uint64_t offset) {
    const auto request = Make<LoadRequest<AssetBundle>>([this, file, offset] { return Open(file, offset); });
    Start(request);
    return request;
}

Ptr<AssetBundle> AssetLibrary::BundleOf(std::string_view path) const {
    return LastThatHolds(_bundles, path);
}

Ptr<AssetBundle> AssetLibrary::BundleOf(uint32_t id) const {
    return LastThatHolds(_bundles, id);
}

std::vector<std::string> AssetLibrary::ResourcePaths(std::string_view name) const {
    std::vector<std::string> paths;
    if (!_resources)
        return paths;
    const std::string stem = AssetPaths::Folded(std::string(AssetPaths::Resources).append(name));
    const auto& slots = _resources->_slots;
    // Sorting puts paths that share the stem side by side, but near matches can come first: for
    // "ui/icon", "ui/icon-big.png" precedes "ui/icon.png". So the loop passes over them instead of
    // stopping.
    for (auto slot = slots.lower_bound(stem); slot != slots.end() && slot->first.starts_with(stem); ++slot) {
        if (AssetPaths::WithoutExtension(slot->first) == stem)
            paths.push_back(slot->first);
    }
    return paths;
}

Object* AssetLibrary::Resolve(const StoredReference& reference, bool isShared, std::string_view from) {
    if (_loadDepth > LongestChainOfReferences)
        throw FormatError("its references lead too far");
    const Ptr<AssetBundle> bundle = BundleOf(reference.AssetPath);
    if (!bundle) {
        Log::Error("[Assets] '{0}' refers to '{1}', which is in no open bundle", from, reference.AssetPath);
        return nullptr;
    }
    AssetBundle::Slot* slot = bundle->Find(reference.AssetPath);
    // A Ref does not keep its target alive, so DropUnused must skip this slot. Later shared
    // references don't undo the pin.
    slot->IsPinned |= !isShared;
    // In a circle of references this gives an object still being read, since Load fills the slot
    // before stepping the reader. The raw pointers returned below rely on the slot owning the
    // object.
    if (!bundle->Load(slot))
        return nullptr;
    if (reference.Member == 0)
        return slot->Loaded.Get();
    // Member counts components from 1: with four components, 3 gives Components()[2] and 5 gives
    // null.
    const Ptr<SceneObject> root = slot->Loaded.As<SceneObject>();
    return root && reference.Member <= root->Components().size() ? root->Components()[reference.Member - 1].Get()
                                                                 : nullptr;
}

// Nothing is prepared until all that was loaded with it has its fields, and then what is referred to comes first.
void AssetLibrary::EndLoad(const Ptr<Object>& loaded) {
    // Nested loads end before the one that asked for them, which puts referred-to objects first. A
    // failed load adds nothing but must still lower the depth.
    if (loaded)
        _unprepared.push_back(loaded);
    if (--_loadDepth > 0)
        return;
    for (const Ptr<Object>& object : std::exchange(_unprepared, {}))
        StoredAssetReader::Prepare(*object);
}

// Matches the whole path or the name alone, newest bundle first. The reader writes to the slot's
// Uses as it is stepped, so the bundle must outlive it.
AssetLibrary::SceneReading AssetLibrary::BeginReadingScene(std::string_view pathOrName) {
    const std::string wanted = AssetPaths::Folded(pathOrName);
    for (auto bundle = _bundles.rbegin(); bundle != _bundles.rend(); ++bundle) {
        for (auto& [path, slot] : (*bundle)->_slots) {
            if (slot.Entry.ClassName == StoredSceneClass && (path == wanted || AssetPaths::NameOf(path) == wanted)) {
                Asked(slot.Entry.Path);
                return {slot.Entry.Path, (*bundle)->_fileName, (*bundle)->BeginReading(slot)};
            }
        }
    }
    throw KeyError(Args("The scene '{0}' is in no open bundle", pathOrName));
}

Ptr<LoadOperation> AssetLibrary::UnloadUnused() {
    // Each pass calls DropUnused on all bundles, and passes repeat until one drops nothing. If the
    // atlas is visited before its sprite, the first pass drops the sprite, the second the atlas,
    // and the third ends the loop.
    const auto operation = Make<LoadRequest<Object>>([this] {
        // Dropping a sprite can leave its atlas unused.
        while (std::ranges::count_if(_bundles, [](const Ptr<AssetBundle>& bundle) { return bundle->DropUnused(); }) >
               0) {
        }
        _art->LetGoOfUnheld();
        return nullptr;
    });
    Start(operation);
    return operation;
}

std::vector<uint32_t> AssetLibrary::ScreenReach(uint32_t id) const {
    std::vector<uint32_t> ids{id};
    // Merges the pages of this opening and of the last recorded one without repeats: screen 7 with
    // {8, 9} and {9, 10} gives 7, 8, 9, 10.
    for (const auto* beyond : {&_drawnBeyond, &_drewBeyond})
        if (const auto found = beyond->find(id); found != beyond->end())
            for (const uint32_t page : found->second)
                if (std::ranges::find(ids, page) == ids.end())
                    ids.push_back(page);
    return ids;
}

std::vector<Ptr<Texture>> AssetLibrary::ScreenPagesOf(uint32_t id) const {
    std::vector<Ptr<Texture>> pages = PagesOf({id});
    std::erase_if(pages, [](const Ptr<Texture>& page) { return !page->LoadedWithScreens; });
    return pages;
}

ScreenArt::Hold AssetLibrary::HoldScreenArt(uint32_t id) {
    // The shared pages that the screen reaches (the kit's) are held too: the scene lets go of them, but not while a
    // screen that may draw them is open.
    return _art->Take(PagesOf(ScreenReach(id)));
}

std::vector<Ptr<Texture>> AssetLibrary::ReadScreenArtAhead(uint32_t id) {
    std::vector<Ptr<Texture>> started;
    if (!Graphics::Get().WillDraw)
        return started;
    std::vector<Ptr<Texture>> reached;
    std::vector<std::pair<Ptr<AssetBundle>, const AssetBundle::Slot*>> unread;
    std::vector<uint32_t> next = ScreenReach(id);
    std::unordered_set<uint32_t> seen(next.begin(), next.end());
    while (!next.empty()) {
        const uint32_t at = next.back();
        next.pop_back();
        const Ptr<AssetBundle> bundle = BundleOf(at);
        const AssetBundle::Slot* slot = bundle ? bundle->Find(at) : nullptr;
        if (!slot)
            continue;
        if (const Ptr<Texture> page = slot->Loaded.As<Texture>(); page && page->LoadedWithScreens)
            reached.push_back(page);
        if (const Ptr<Texture> page = slot->Loaded.As<Texture>(); page && !page->IsResident() && page->CanReadAgain())
            unread.emplace_back(bundle, slot);
        for (const uint32_t used : slot->Uses)
            if (seen.insert(used).second)
                next.push_back(used);
    }
    // The closed screens' pages that would no longer fit beside these go before these are made.
    _art->MakeRoomFor(reached);
    // ReadAhead refuses a page whose bytes were already asked for, so the result holds just the
    // reads started by this call.
    for (const auto& [bundle, slot] : unread)
        if (bundle->ReadAhead(*slot))
            started.push_back(slot->Loaded.As<Texture>());
    return started;
}

ScreenArt::Hold AssetLibrary::HoldFor(uint32_t screen, const Ptr<Texture>& page) {
    if (!page || !page->LoadedWithScreens || !page->Id())
        return {};
    // Recorded so that ScreenReach takes the page in from now on, even if no reference leads to
    // it.
    std::vector<uint32_t>& beyond = _drawnBeyond[screen];
    if (std::ranges::find(beyond, page->Id()) == beyond.end())
        beyond.push_back(page->Id());
    return _art->Take({page});
}

// Forgets the pages that earlier sub-scenes brought and that are no longer needed, and returns the
// loaded ones. Say the screen drew {1, 2, 5} beyond its references, 1 and 2 came with the first
// sub-scene, and the next shows {2, 3}: 1 is returned, 2 is still shown, and 5 stays because no
// sub-scene brought it.
std::vector<Ptr<Texture>> AssetLibrary::ShowsSubScene(uint32_t screen, const std::vector<Ptr<Texture>>& pages) {
    std::unordered_set<uint32_t>& ofSubScenes = _subScenePages[screen];
    std::unordered_set<uint32_t> kept;
    for (const Ptr<Texture>& page : pages)
        if (page && page->Id()) {
            ofSubScenes.insert(page->Id());
            kept.insert(page->Id());
        }
    for (const Ptr<Texture>& page : PagesOf({screen}))
        kept.insert(page->Id());
    std::vector<Ptr<Texture>> others;
    for (auto* beyond : {&_drawnBeyond, &_drewBeyond}) {
        const auto found = beyond->find(screen);
        if (found == beyond->end())
            continue;
        std::erase_if(found->second, [&](uint32_t id) {
            if (kept.contains(id) || !ofSubScenes.contains(id))
                return false;
            // An id may stand in both lists, hence the check for repeats. A page that is not
            // loaded is forgotten but not returned.
            const Ptr<AssetBundle> bundle = BundleOf(id);
            const AssetBundle::Slot* slot = bundle ? bundle->Find(id) : nullptr;
            if (const Ptr<Texture> page = slot ? slot->Loaded.As<Texture>() : nullptr;
                page && std::ranges::find(others, page) == others.end())
                others.push_back(page);
            return true;
        });
    }
    return others;
}

void AssetLibrary::ClosedScreen(uint32_t screen) {
    // A screen that drew nothing beyond its references this time keeps its earlier record.
    if (const auto found = _drawnBeyond.find(screen); found != _drawnBeyond.end()) {
        _drewBeyond[screen] = std::move(found->second);
        _drawnBeyond.erase(found);
    }
}

bool AssetLibrary::HasReadAhead(const Texture& page) const {
    const Ptr<AssetBundle> bundle = BundleOf(page.Path());
    return bundle && bundle->HasReadAhead(page.Path());
}

void AssetLibrary::ForgetReadAhead() {
    for (const Ptr<AssetBundle>& bundle : _bundles)
        bundle->ForgetReadAhead();
}

std::vector<uint32_t> AssetLibrary::TakeAsked() {
    std::vector<uint32_t> ids;
    if (_asked)
        ids.assign(_asked->begin(), _asked->end());
    _asked.reset();
    return ids;
}

bool AssetLibrary::HasBeenRead(uint32_t id) const {
    const Ptr<AssetBundle> bundle = BundleOf(id);
    const AssetBundle::Slot* slot = bundle ? bundle->Find(id) : nullptr;
    // Unpacked is set once the bytes are read and outlives the object, so this stays true after
    // the asset is dropped.
    return slot && slot->Unpacked > 0;
}

std::vector<uint32_t> AssetLibrary::ResourceReach(std::string_view name) const {
    std::vector<uint32_t> reach;
    for (const std::string& path : ResourcePaths(name))
        if (const AssetBundle::Slot* slot = _resources->Find(path))
            reach.push_back(AssetPaths::MakeId(slot->Entry.Path));
    std::unordered_set<uint32_t> seen(reach.begin(), reach.end());
    // The list is both result and queue. It grows inside the loop, so it is walked by index, which
    // push_back does not invalidate.
    for (size_t i = 0; i < reach.size(); ++i) {
        const Ptr<AssetBundle> bundle = BundleOf(reach[i]);
        if (const AssetBundle::Slot* slot = bundle ? bundle->Find(reach[i]) : nullptr)
            for (const uint32_t used : slot->Uses)
                if (seen.insert(used).second)
                    reach.push_back(used);
    }
    return reach;
}

std::vector<Ptr<Texture>> AssetLibrary::PagesOf(const std::vector<uint32_t>& ids) const {
    std::vector<Ptr<Texture>> pages;
    std::unordered_set<uint32_t> seen(ids.begin(), ids.end());
    std::vector<uint32_t> next(seen.begin(), seen.end());
    while (!next.empty()) {
        const uint32_t at = next.back();
        next.pop_back();
        const Ptr<AssetBundle> bundle = BundleOf(at);
        const AssetBundle::Slot* slot = bundle ? bundle->Find(at) : nullptr;
        if (!slot)
            continue;
        if (const Ptr<Texture> page = slot->Loaded.As<Texture>())
            pages.push_back(page);
        for (const uint32_t used : slot->Uses)
            if (seen.insert(used).second)
                next.push_back(used);
    }
    return pages;
}

void AssetLibrary::Run() {
    _bytesThisFrame = 0;
    // The count is taken first, so operations queued meanwhile wait for the next Run. Finished
    // ones are erased after the loop, which keeps the indexes right.
    for (size_t i = 0, count = _operations.size(); i < count; ++i) {
        const Ptr<LoadOperation> operation = _operations[i];
        Advance(*operation);
    }
    std::erase_if(_operations, [](const Ptr<LoadOperation>& operation) { return operation->IsDone(); });
}

void AssetLibrary::Advance(LoadOperation& operation) {
    using Next = LoadOperation::Next;
    Next next = Next::Now;
    // The budget is shared by all operations and checked before a step, so one large read may
    // overshoot it. Once it is spent, the rest wait for the next Run.
    while (next == Next::Now && _bytesThisFrame < BytesPerFrame) {
        if (!Guarded([&] { next = operation.Advance(); }))
            next = Next::Done;
    }
    if (next != Next::Done)
        return;
    // Set before Completed, so a handler already finds the operation done.
    operation._done = true;
    operation.Completed();
}

} // namespace corvane
