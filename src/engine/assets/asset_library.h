#pragma once

#include "base/signal.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/asset_paths.h"
#include "engine/assets/screen_art.h"
#include "engine/assets/shared_art.h"
#include "engine/scene/system.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace corvane {

struct StoredReference;

// The open bundles of a world and its built-in resources, and the loading that is under way. Where two bundles hold
// one path, the one opened last counts. See AssetBundle for what T may be.
//
// A reference from one bundle into another is followed when its holder is loaded. The other bundle must be open by
// then; if it is not, the reference stays null and an error is logged.
class AssetLibrary final : public System {
public:
    static constexpr Phase RunsIn = Phase::Loading;
    // A frame's loading stops once it has read this much. Bytes, unlike time, make every run the same.
    static constexpr size_t BytesPerFrame = size_t{4} << 20;

    AssetLibrary() {
        _art->CountBeside(_shared);
        _shared->ShownBy(_art);
    }

    static AssetLibrary& Current();

    // Names the application package, which the content compiler made, and opens its built-in resources. Throws if
    // they are missing or damaged.
    void SetPackage(std::filesystem::path folder);
    const std::filesystem::path& Package() const { return _package; }
    // Where the package keeps the bundle of this name.
    std::filesystem::path BundlePath(std::string_view name) const;

    // Throws FileError or FormatError, which name the file.
    Ptr<AssetBundle> Open(const std::filesystem::path& file, uint64_t offset = 0);
    Ptr<LoadRequest<AssetBundle>> OpenAsync(std::filesystem::path file, uint64_t offset = 0);
    // In the order they were opened, with the built-in resources among them.
    const std::vector<Ptr<AssetBundle>>& Bundles() const { return _bundles; }
    // With the path of each asset that is read from a bundle: a screen or a battle that has preloaded all it needs
    // reads none while it runs.
    Signal<const std::string&> AssetRead;

    // From whichever open bundle holds it.
    template <class T>
    Ptr<T> Load(std::string_view path) {
        const Ptr<AssetBundle> bundle = BundleOf(path);
        return bundle ? bundle->Load<T>(path) : nullptr;
    }
    template <class T>
    Ptr<T> Load(uint32_t id) {
        const Ptr<AssetBundle> bundle = BundleOf(id);
        return bundle ? bundle->Load<T>(id) : nullptr;
    }

    // A built-in resource by its path below "Assets/Resources/", without the extension: "Prefabs/UpdatePopUp".
    template <class T>
    Ptr<T> LoadResource(std::string_view name) {
        for (const std::string& path : ResourcePaths(name)) {
            if (Ptr<T> resource = _resources->Load<T>(path))
                return resource;
        }
        return nullptr;
    }

    // Frees the assets that nothing holds any more, and lets go of the screens' pages that no screen holds. Templates
    // stay until their bundle is unloaded.
    Ptr<LoadOperation> UnloadUnused();

    // The screens' pages that the asset or scene of this id reaches through its references, and the assets that they
    // reach, as they were last read: what a screen's template or a scene draws.
    std::vector<Ptr<Texture>> ScreenPagesOf(uint32_t id) const;
    // The same of all the textures that these reach, shared pages among them.
    std::vector<Ptr<Texture>> PagesOf(const std::vector<uint32_t>& ids) const;
    // Whether the asset or scene of this id has been read from the bundle that holds it since that bundle opened, so
    // that what it reaches is known.
    bool HasBeenRead(uint32_t id) const;
    // The ids of the built-in resource of this name (see LoadResource) and of all that it reaches.
    std::vector<uint32_t> ResourceReach(std::string_view name) const;
    // Holds the screens' pages of the template, reading again those that were let go of, and makes the shared pages
    // that it reaches resident.
    ScreenArt::Hold HoldScreenArt(uint32_t id);
    // Starts reading again, off the main thread, the screens' pages of the template that were let go of, so that
    // HoldScreenArt finds their bytes unpacked and only makes the textures of them. Nothing is read for a world that
    // no display draws, which reads no pixels again. The pages being read, for PagesOneAFrame.
    std::vector<Ptr<Texture>> ReadScreenArtAhead(uint32_t id);
    // A screen's page that a screen draws beyond what its template reaches (a picture that a config names): held for it
    // now, and from now on part of what that screen reaches, held and read ahead with its template's pages as it is
    // asked for, rather than drawn with no screen holding it until the next change of scene.
    ScreenArt::Hold HoldFor(uint32_t screen, const Ptr<Texture>& page);
    // The sub-scene that the screen shows is known, and it draws these pages, which the screen holds with HoldFor:
    // those that the screen held for another sub-scene, in this opening or read ahead from its last, are no longer part
    // of what it reaches, unless its template reaches them. Returns them, for the screen to let go of.
    std::vector<Ptr<Texture>> ShowsSubScene(uint32_t screen, const std::vector<Ptr<Texture>>& pages);
    // As the screen closes: what it drew beyond its template this time is what its next opening reads ahead.
    void ClosedScreen(uint32_t screen);
    // Whether the page's bytes read ahead are there, so that making it resident would not wait for its thread.
    bool HasReadAhead(const Texture& page) const;
    // Drops what was read ahead and not taken: a screen change that did not hold its pages.
    void ForgetReadAhead();
    ScreenArt& Art() { return *_art; }
    SharedArt& Shared() { return *_shared; }

    // From now on, the ids of the assets and scenes asked of the open bundles are noted, until they are taken: what a
    // scene's loading reaches.
    void NoteAsked() { _asked.emplace(); }
    std::vector<uint32_t> TakeAsked();
    // While one lives, what is asked of the open bundles is not noted: a walk over the assets that were read before the
    // scene, which loads nothing that it draws, is no part of what its loading reaches.
    class Unnoted {
    public:
        explicit Unnoted(AssetLibrary& library) : _library(&library) { ++_library->_unnoted; }
        ~Unnoted() { --_library->_unnoted; }
        Unnoted(const Unnoted&) = delete;
        Unnoted& operator=(const Unnoted&) = delete;

    private:
        AssetLibrary* _library;
    };

    // Works on the operation from the next frame on, after those that were started before it.
    void Start(Ptr<LoadOperation> operation) { _operations.push_back(std::move(operation)); }
    bool IsLoading() const { return !_operations.empty(); }

    struct SceneReading {
        std::string Path;
        std::string FileName;
        std::unique_ptr<StoredAssetReader> Reader;
    };
    // For SceneLoader. Throws if no open bundle has a scene of this path or name.
    SceneReading BeginReadingScene(std::string_view pathOrName);

    void Run() override;

private:
    // The template of this id and the pages that its screen drew beyond it.
    std::vector<uint32_t> ScreenReach(uint32_t id) const;
    friend class AssetBundle;

    Ptr<AssetBundle> BundleOf(std::string_view path) const;
    Ptr<AssetBundle> BundleOf(uint32_t id) const;
    std::vector<std::string> ResourcePaths(std::string_view name) const;
    Object* Resolve(const StoredReference& reference, bool isShared, std::string_view from);
    void Asked(std::string_view path) {
        if (_asked && _unnoted == 0)
            _asked->insert(AssetPaths::MakeId(path));
    }
    void BeginLoad() { ++_loadDepth; }
    void EndLoad(const Ptr<Object>& loaded);
    void Advance(LoadOperation& operation);

    std::filesystem::path _package;
    Ptr<ScreenArt> _art = Make<ScreenArt>();
    // By screen, the pages of HoldFor: those of its opening under way, and those of its last.
    std::unordered_map<uint32_t, std::vector<uint32_t>> _drawnBeyond;
    std::unordered_map<uint32_t, std::vector<uint32_t>> _drewBeyond;
    // By screen, those of its pages beyond its template that a sub-scene that it showed drew.
    std::unordered_map<uint32_t, std::unordered_set<uint32_t>> _subScenePages;
    Ptr<SharedArt> _shared = Make<SharedArt>();
    Ptr<AssetBundle> _resources;
    std::vector<Ptr<AssetBundle>> _bundles;
    std::vector<Ptr<LoadOperation>> _operations;
    size_t _bytesThisFrame = 0;
    int _loadDepth = 0;
    std::vector<Ptr<Object>> _unprepared;
    std::optional<std::unordered_set<uint32_t>> _asked;
    int _unnoted = 0;
};

} // namespace corvane
