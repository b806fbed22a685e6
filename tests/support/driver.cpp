/*
 * Prepares content and drives a world for tests. Sources are compiled into a package, its bundles
 * are opened in the current asset library, and scenes and objects are then loaded from there. Time
 * moves only through the step functions, which all end in `StepWorld`; its running total is the
 * clock that the waits measure patience by.
 */
#include "support/driver.h"

#include "engine/assets/asset_paths.h"
#include "engine/scene/instantiate.h"

namespace corvane {

void Driver::Compile(const TestContent::Sources& sources) {
    // The content is created once and kept, so later calls compile their sources together with the
    // earlier ones.
    if (!_content)
        _content.emplace();
    for (const auto& [name, text] : sources)
        _content->Write(name, text);
    CompileAndOpen();
}

void Driver::CompileAndOpen() {
    if (const ContentResult result = _content->Compile(); !result.Errors.empty())
        throw FormatError(fmt::format("The content has errors:\n{}", fmt::join(result.Errors, "\n")));
    OpenPackage(_content->Package());
}

void Driver::OpenPackage(const std::filesystem::path& package) {
    AssetLibrary& library = AssetLibrary::Current();
    if (!HasPackageOfItsOwn())
        library.SetPackage(package);
    // With an error code, a package that has no bundles folder gives an empty loop instead of an
    // exception.
    std::error_code noBundles;
    // Directory order is unspecified; the set makes bundles open in path order.
    std::set<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(package / AssetPaths::BundlesFolder, noBundles)) {
        if (entry.path().extension() == AssetPaths::BundleExtension)
            files.insert(entry);
    }
    for (const std::filesystem::path& file : files)
        library.Open(file);
}

Ref<Scene> Driver::LoadScene(std::string pathOrName, LoadSceneMode mode) {
    return SceneLoader::Current().Load(std::move(pathOrName), mode);
}

std::vector<std::string> Driver::PathsEndingIn(std::string_view name) {
    // The leading slash makes the name match from the start of a path part: "crate" finds
    // "props/crate" but not "props/bigcrate".
    const std::string tail = "/" + AssetPaths::Folded(name);
    std::vector<std::string> paths;
    for (const Ptr<AssetBundle>& bundle : AssetLibrary::Current().Bundles()) {
        for (const std::string& path : bundle->AssetNames()) {
            if (AssetPaths::WithoutExtension(path).ends_with(tail))
                paths.push_back(path);
        }
    }
    return paths;
}

Ref<SceneObject> Driver::Spawn(std::string_view name, Ref<SceneObject> parent) {
    return Instantiate(Load<SceneObject>(name), parent);
}

Ref<SceneObject> Driver::Find(std::string_view path) const {
    Ref<SceneObject> found = _world.FindObject(path);
    const std::string tail = "/" + std::string(path);
    for (const Ref<SceneObject>& root : _world.Roots()) {
        root->Walk(Inactive::Include, [&](SceneObject& object) {
            if (!found && ("/" + object.Path()).ends_with(tail))
                found = &object;
            // Returning false once something is found ends the walk, so the first match in root
            // order wins, inactive objects included.
            return !found;
        });
    }
    if (!found)
        throw KeyError(Args("There is no object '{0}'", path));
    return found;
}

void Driver::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame)
        StepWorld(FrameTime);
}

void Driver::StepWorld(float seconds) {
    _world.Step(seconds);
    _stepped += seconds;
}

void Driver::Run(float seconds) {
    // Rounded to whole frames, so less than half a frame steps nothing.
    Step(static_cast<int>(std::lround(seconds / FrameTime)));
}

int Driver::WaitUntil(const std::function<bool()>& condition, float patience) {
    int frames = 0;
    const double began = _stepped;
    // The condition is tested before patience, so one that already holds returns 0 without a step,
    // and one met on the last frame still passes.
    for (; !condition(); ++frames) {
        if (_stepped - began >= patience)
            throw StateError(Args("Still waiting after {0} seconds", patience));
        Step();
    }
    return frames;
}

int Driver::WaitFor(const Ptr<Wait>& wait, float patience) {
    return WaitUntil([&] { return !wait->KeepWaiting(); }, patience);
}

} // namespace corvane
