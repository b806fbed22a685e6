#include "engine/assets/asset_bundle.h"

#include "engine/assets/asset.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/asset_paths.h"
#include "engine/assets/page_reads.h"
#include "engine/assets/stored_asset.h"
#include "engine/graphics/texture.h"

#include <chrono>
#include <cstdint>

namespace corvane {

AssetBundle::AssetBundle(AssetLibrary& library, const std::filesystem::path& file, uint64_t offset)
    : _library(&library), _file(std::in_place, file, offset), _fileName(file), _name(file.stem()) {
    for (const BundleFile::Entry& entry : _file->Entries()) {
        Slot& slot = _slots[AssetPaths::Folded(entry.Path)] = Slot{entry};
        _byId[AssetPaths::MakeId(entry.Path)] = &slot;
    }
}

std::vector<std::string> AssetBundle::AssetNames() const {
    std::vector<std::string> names;
    for (const auto& [name, slot] : _slots)
        names.push_back(name);
    return names;
}

AssetBundle::Slot* AssetBundle::Find(std::string_view path) const {
    const auto found = _slots.find(AssetPaths::Folded(path));
    return found == _slots.end() ? nullptr : &found->second;
}

AssetBundle::Slot* AssetBundle::Find(uint32_t id) const {
    const auto found = _byId.find(id);
    return found == _byId.end() ? nullptr : found->second;
}

Ptr<Object> AssetBundle::Load(Slot* slot) {
    if (!slot || !IsOpen() || slot->Entry.ClassName == StoredSceneClass)
        return nullptr;
    _library->Asked(slot->Entry.Path);
    if (slot->Loaded && !slot->Loaded->IsDestroyed())
        return slot->Loaded;

    const Ptr<AssetBundle> held = this;
    const std::string& path = slot->Entry.Path;
    Ptr<Object> loaded;
    _library->BeginLoad();
    try {
        const std::unique_ptr<StoredAssetReader> reader = BeginReading(*slot);
        slot->Loaded = reader->Result();
        if (const Ptr<Asset> asset = slot->Loaded.As<Asset>())
            asset->SetSource(AssetPaths::MakeId(path), path);
        while (!reader->IsDone())
            reader->Step();
        loaded = reader->Result();
        std::ranges::sort(slot->Uses);
        slot->Uses.erase(std::ranges::unique(slot->Uses).begin(), slot->Uses.end());
        // Every picture read from a bundle can be read from it again: a screen's page as its screens come and go, a
        // shared one at a change of scene that does not draw it.
        if (const Ptr<Texture> page = loaded.As<Texture>()) {
            page->SetReadAgain([bundle = Ref<AssetBundle>(this), path] {
                const Ptr<AssetBundle> open = bundle.Lock();
                if (!open || !open->IsOpen())
                    throw StateError("its bundle is closed");
                return open->ReadAgain(path);
            });
            if (page->LoadedWithScreens)
                _library->Art().Noted(page, this);
            _library->Shared().Noted(page, this);
        }
    } catch (const std::exception& error) {
        slot->Loaded = nullptr;
        Log::Error("[Assets] Can't read '{0}' from '{1}': {2}", path, _fileName, error.what());
    }
    _library->EndLoad(loaded);
    return loaded;
}

std::unique_ptr<StoredAssetReader> AssetBundle::BeginReading(Slot& slot) {
    Bytes bytes = _file.value().Read(slot.Entry, slot.Unpacked);
    slot.Unpacked = bytes.size();
    _library->_bytesThisFrame += bytes.size();
    _library->AssetRead(slot.Entry.Path);
    slot.Uses.clear();
    return std::make_unique<StoredAssetReader>(slot.Entry.ClassName, std::move(bytes),
                                               [library = _library, from = slot.Entry.Path,
                                                uses = &slot.Uses](const StoredReference& reference, bool isShared) {
                                                   uses->push_back(AssetPaths::MakeId(reference.AssetPath));
                                                   return library->Resolve(reference, isShared, from);
                                               });
}

namespace {

uint64_t pagesReadAgain = 0;

} // namespace

uint64_t PagesReadAgainSoFar() {
    return pagesReadAgain;
}

namespace {

// A page's bytes read ahead reach the main thread in one block, its record already split on the reading thread
// (TakeTrailingBlock), so that the main thread neither copies its pixels nor moves them: the pixels, the record without
// them, that record's size in two bytes and a 1. Bytes of any other shape go as they were read, and a 0.
Bytes SplitAhead(Bytes bytes) {
    std::optional<Bytes> pixels = TakeTrailingBlock(bytes);
    if (!pixels || bytes.size() > UINT16_MAX) {
        bytes.push_back(0);
        return bytes;
    }
    // The record without its pixels and the three bytes after it fit in the room that the pixels' move left at the
    // end: a block this large had a count of four bytes or more, and the record keeps a count of one. Nothing grows.
    pixels->insert(pixels->end(), bytes.begin(), bytes.end());
    pixels->push_back(static_cast<uint8_t>(bytes.size()));
    pixels->push_back(static_cast<uint8_t>(bytes.size() >> 8));
    pixels->push_back(1);
    return *std::move(pixels);
}

struct SplitRecord {
    Bytes Record;
    std::optional<Bytes> Pixels;
};

SplitRecord Unsplit(Bytes ahead) {
    if (ahead.empty() || ahead.back() == 0) {
        if (!ahead.empty())
            ahead.pop_back();
        return {std::move(ahead)};
    }
    const size_t size = ahead.size() < 3 ? 0 : ahead[ahead.size() - 3] | size_t{ahead[ahead.size() - 2]} << 8;
    if (ahead.size() < 3 + size)
        throw FormatError("its bytes read ahead are broken");
    ahead.resize(ahead.size() - 3);
    Bytes record(ahead.end() - static_cast<ptrdiff_t>(size), ahead.end());
    ahead.resize(ahead.size() - size);
    return {std::move(record), std::move(ahead)};
}

// A page's texture made of its bytes: a texture refers to nothing outside itself.
Ptr<Texture> MakePage(const BundleFile::Entry& entry, SplitRecord bytes) {
    const auto nothing = [](const StoredReference&, bool) -> Object* { return nullptr; };
    StoredAssetReader reader =
        bytes.Pixels ? StoredAssetReader(entry.ClassName, std::move(bytes.Record), *std::move(bytes.Pixels), nothing)
                     : StoredAssetReader(entry.ClassName, std::move(bytes.Record), nothing);
    while (!reader.IsDone())
        reader.Step();
    const Ptr<Texture> texture = reader.Result().As<Texture>();
    if (!texture)
        throw FormatError(Args("'{0}' is no texture", entry.Path));
    return texture;
}

} // namespace

Ptr<Texture> AssetBundle::ReadAgain(std::string_view path) {
    Slot* slot = Find(path);
    if (!slot || !IsOpen())
        throw KeyError(Args("'{0}' is not in '{1}'", path, _fileName));
    SplitRecord bytes;
    if (const auto ahead = _ahead.find(AssetPaths::Folded(path)); ahead != _ahead.end()) {
        std::future<Bytes> read = std::move(ahead->second);
        _ahead.erase(ahead);
        bytes = Unsplit(read.get());
    } else {
        ++pagesReadAgain;
        bytes.Record = _file.value().Read(slot->Entry, slot->Unpacked);
    }
    // One read ahead was read before, at the size that it still comes out as.
    if (!bytes.Pixels)
        slot->Unpacked = bytes.Record.size();
    return MakePage(slot->Entry, std::move(bytes));
}

bool AssetBundle::ReadAhead(const Slot& slot) {
    if (!IsOpen())
        return false;
    std::string path = AssetPaths::Folded(slot.Entry.Path);
    if (_ahead.contains(path))
        return false;
    ++pagesReadAgain;
    // The thread has its own copy of the entry; the file outlives it, since Unload and the destructor wait for it.
    _ahead.emplace(std::move(path),
                   std::async(std::launch::async, [file = &_file.value(), entry = slot.Entry, size = slot.Unpacked] {
                       return SplitAhead(file->Read(entry, size));
                   }));
    return true;
}

bool AssetBundle::HasReadAhead(std::string_view path) const {
    const auto ahead = _ahead.find(AssetPaths::Folded(path));
    return ahead != _ahead.end() && ahead->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void AssetBundle::ForgetReadAhead() {
    _ahead.clear();
}

void AssetBundle::Start(Ptr<LoadOperation> operation) const {
    _library->Start(std::move(operation));
}

void AssetBundle::Unload() {
    const Ptr<AssetBundle> held = this;
    ForgetReadAhead();
    _file.reset();
    if (_library)
        std::erase(_library->_bundles, held);
    for (auto& [name, slot] : _slots) {
        if (const Ptr<SceneObject> root = std::exchange(slot.Loaded, nullptr).As<SceneObject>())
            root->DestroyNow();
    }
}

bool AssetBundle::DropUnused() {
    bool dropped = false;
    for (auto& [name, slot] : _slots) {
        if (slot.IsPinned || !slot.Loaded.Is<Asset>())
            continue;
        // It survives being let go of exactly if somebody else holds it.
        const Ref<Object> watched = slot.Loaded;
        slot.Loaded = nullptr;
        slot.Loaded = watched.Lock();
        dropped |= !slot.Loaded;
    }
    return dropped;
}

} // namespace corvane
