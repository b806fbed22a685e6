#include "game/ground/app/storage/local_storage.h"

#include "base/files.h"
#include "base/log.h"
#include "game/ground/app/storage/storage_json.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/device/platform_tools.h"
#include "game/ground/windows/i_system_windows.h"

#include <utility>

namespace corvane {
namespace {

OrderedMap<std::string, Ptr<LocalStorageBase>> loaded;

std::filesystem::path PathOf(std::string_view name) {
    return PlatformTools::Application().PersistentDataPath / name;
}

template <class Work>
void Attempt(std::string_view failure, Work work) {
    try {
        work();
    } catch (const std::exception& error) {
        Log::Error("{0}: {1}", failure, error.what());
    }
}

} // namespace

void LocalStorageBase::UnloadAll() {
    loaded.Clear();
}

bool LocalStorageBase::Load(std::string_view name, const ClassInfo& info) {
    std::filesystem::path file;
    std::optional<std::string> text;
    Attempt("Can't load storage", [&] {
        file = PathOf(name);
        if (Files::Exists(file))
            text = Files::ReadText(file);
    });
    if (!text)
        return false;
    try {
        return StorageJson::Read(info, info.AddressOf(*this), *text);
    } catch (const std::exception& failure) {
        // The next save would overwrite it: set aside, it can still be looked at or mended by hand.
        std::filesystem::path aside;
        Attempt("Can't keep damaged storage aside", [&] { aside = Files::KeepAside(file); });
        Log::Error("Can't load storage: {0} is damaged ({1}), kept as {2}", file, failure.what(), aside);
        return false;
    }
}

void LocalStorageBase::Save(std::string_view name, const ClassInfo& info) const {
    // A slider saves on every frame of a drag, which cannot wait for the disk. Against a full disk each save is still
    // tried, and writes the latest values once one gets through, but the failure is told only once until then: to the
    // player too when it is for want of room, which only they can make. The file is replaced in one step, so a save
    // that fails leaves the last one whole.
    try {
        Files::WriteText(PathOf(name), StorageJson::Write(info, info.AddressOf(*this)), Files::Survives::Process);
        _saveFailing = false;
    } catch (const std::exception& error) {
        if (std::exchange(_saveFailing, true))
            return;
        Log::Error("Can't apply storage: {0}", error.what());
        if (dynamic_cast<const OutOfSpaceError*>(&error))
            ISystemWindows::Current->ShowWarning(LocalizedOrKey(LocalizationKeysConfig::StorageDiskFull), false);
    }
}

void LocalStorageBase::Clear(std::string_view name) {
    loaded.Remove(name);
    Attempt("Can't clear storage", [&] { Files::WriteText(PathOf(name), ""); });
}

Ptr<LocalStorageBase>& LocalStorageBase::Cached(std::string_view name) {
    return loaded[name];
}

} // namespace corvane
