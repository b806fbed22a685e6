#pragma once

#include "engine/assets/bundle_file.h"
#include "engine/assets/load_operation.h"
#include "engine/scene/scene_object.h"

#include <future>
#include <map>
#include <unordered_map>

namespace corvane {

class AssetLibrary;
class StoredAssetReader;
class Texture;

// An open bundle, from AssetLibrary::Open. An asset is read when it is first asked for, together with whatever it
// refers to in any open bundle, and from then on everybody gets that same object.
//
// Paths are compared without regard to case. T is a class of asset, SceneObject for a template, or a component or an
// interface on a template's root. Loading gives null if there is no such asset or it is no T; a damaged one is also
// logged, with the file's name.
class AssetBundle final : public Object {
public:
    AssetBundle(AssetLibrary& library, const std::filesystem::path& file, uint64_t offset);

    // At first the file's name without its extension.
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Every path in it, in lower case and in order. They can still be read after Unload.
    std::vector<std::string> AssetNames() const;
    bool Contains(std::string_view path) const { return Find(path) != nullptr; }
    bool Contains(uint32_t id) const { return _byId.contains(id); }

    template <class T>
    Ptr<T> Load(std::string_view path) {
        return Pick<T>(Load(Find(path)));
    }
    template <class T>
    Ptr<T> Load(uint32_t id) {
        return Pick<T>(Load(Find(id)));
    }
    template <class T>
    Ptr<LoadRequest<T>> LoadAsync(std::string path) {
        const auto request = Make<LoadRequest<T>>([self = Ptr(this), path] { return self->Load<T>(path); });
        Start(request);
        return request;
    }

    // Closes the file, destroys its templates and lets go of its assets. Copies of the templates are not affected, and
    // an asset that somebody still holds stays good for them.
    void Unload();
    bool IsOpen() const { return _file.has_value(); }

private:
    friend class AssetLibrary;

    struct Slot {
        BundleFile::Entry Entry;
        Ptr<Object> Loaded;
        bool IsPinned = false;      // A Ref points at it, which would not keep it loaded.
        std::vector<uint32_t> Uses; // The ids of the assets outside it that it refers to, as last read.
        size_t Unpacked = 0;        // Its size before compression, once it has been read.
    };

    template <class T>
    static Ptr<T> Pick(const Ptr<Object>& loaded) {
        if (const Ptr<T> itself = loaded.As<T>())
            return itself;
        const Ptr<SceneObject> root = loaded.As<SceneObject>();
        return root ? root->GetComponent<T>().Lock() : nullptr;
    }

    Slot* Find(std::string_view path) const;
    Slot* Find(uint32_t id) const;
    Ptr<Object> Load(Slot* slot);
    std::unique_ptr<StoredAssetReader> BeginReading(Slot& slot);
    // A texture's pixels as the file holds them, in a texture of their own. Read ahead, the bytes are taken as they
    // are, once they are there, and only made into the texture here.
    Ptr<Texture> ReadAgain(std::string_view path);
    // Starts reading and unpacking the asset's bytes on a thread of its own, for ReadAgain to take. False if they are
    // being read already or the bundle is closed.
    bool ReadAhead(const Slot& slot);
    // Whether the bytes of the asset read ahead are there, so that ReadAgain would not wait for its thread.
    bool HasReadAhead(std::string_view path) const;
    // Waits for and drops the bytes read ahead that nobody took.
    void ForgetReadAhead();
    void Start(Ptr<LoadOperation> operation) const;
    bool DropUnused();

    Ref<AssetLibrary> _library;
    std::optional<BundleFile> _file;
    std::string _fileName;
    std::string _name;
    mutable std::map<std::string, Slot, std::less<>> _slots; // By path in lower case.
    std::unordered_map<uint32_t, Slot*> _byId;
    // Last, since the threads read _file: the bytes read ahead, by path in lower case.
    std::map<std::string, std::future<Bytes>, std::less<>> _ahead;
};

} // namespace corvane
