/*
 * Reads a scene in steps from a bundle and then moves its objects into the world in one go. Load
 * drives the steps in a loop on the spot, while LoadAsync hands the same operation to the asset
 * library to advance. The world is left alone until the reader has finished, so an error in
 * reading leaves the loaded scenes standing.
 */
#include "engine/assets/scene_loader.h"

#include "engine/assets/asset_paths.h"
#include "engine/assets/stored_asset.h"
#include "engine/scene/world.h"

namespace corvane {

SceneLoad::SceneLoad(std::string pathOrName, LoadSceneMode mode) : _pathOrName(std::move(pathOrName)), _mode(mode) {}

SceneLoad::~SceneLoad() = default;

// A call begins the reading, reads some more, or activates. With the reader done and activation
// held, it asks for the next frame.
LoadOperation::Next SceneLoad::Advance() {
    if (!_reading.Reader) {
        _reading = AssetLibrary::Current().BeginReadingScene(_pathOrName);
    } else if (!_reading.Reader->IsDone()) {
        ReadSome();
    } else if (AllowActivation) {
        Activate();
        return Next::Done;
    } else {
        return Next::NextFrame;
    }
    // A reader at 0.5 shows as 0.45.
    _progress = _reading.Reader->Progress() * ReadyProgress;
    return Next::Now;
}

void SceneLoad::ReadSome() {
    try {
        _reading.Reader->Step();
    } catch (const std::exception& error) {
        throw FormatError(Args("Can't read '{0}' from '{1}': {2}", _reading.Path, _reading.FileName, error.what()));
    }
}

void SceneLoad::Activate() {
    // Takes the reader out but leaves Path, which is used below. Advance must not run again after
    // this, since without a reader it would begin anew.
    const Ptr<SceneObject> holder = std::exchange(_reading.Reader, nullptr)->Result().As<SceneObject>();
    StoredAssetReader::Prepare(*holder);
    // The pages that the scene draws, such as a map's sky, stay until the next change of scene lets go of those that
    // no screen holds and that the next scene does not want.
    for (const Ptr<Texture>& page : AssetLibrary::Current().PagesOf({AssetPaths::MakeId(_reading.Path)}))
        page->MakeResident();
    // An exception from the preparing above leaves before the world is touched.
    World& world = World::Current();
    _scene = _mode == LoadSceneMode::Single ? world.ReplaceScenes(_reading.Path) : world.AddScene(_reading.Path);
    _scene->Add(std::vector(holder->Children()));
    SceneLoader::Current().SceneLoaded(_scene, _mode);
}

SceneLoader& SceneLoader::Current() {
    return World::Current().Get<SceneLoader>();
}

Ref<Scene> SceneLoader::Load(std::string pathOrName, LoadSceneMode mode) {
    SceneLoad load(std::move(pathOrName), mode);
    // Ends, since AllowActivation stays true on this local load.
    while (load.Advance() != SceneLoad::Next::Done) {
    }
    return load.Result();
}

Ptr<SceneLoad> SceneLoader::LoadAsync(std::string pathOrName, LoadSceneMode mode) {
    const Ptr<SceneLoad> load = Make<SceneLoad>(std::move(pathOrName), mode);
    AssetLibrary::Current().Start(load);
    return load;
}

Ptr<LoadOperation> SceneLoader::UnloadAsync(Ref<Scene> scene) {
    const auto operation = Make<LoadRequest<Object>>([scene] {
        World::Current().UnloadScene(scene);
        return nullptr;
    });
    AssetLibrary::Current().Start(operation);
    return operation;
}

} // namespace corvane
