#include "game/ground/app/storage/local_storage.h"

#include "base/files.h"
#include "base/log.h"
#include "game/ground/app/storage/storage_json.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/device/platform_tools.h"
#include "game/ground/windows/i_system_windows.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

// A failed save is told once until one succeeds: to the player too when it is for want of room, which only they can
// make. On the main thread.
void TellFailure(bool& failing, const std::exception& error) {
    if (std::exchange(failing, true))
        return;
    Log::Error("Can't apply storage: {0}", error.what());
    if (dynamic_cast<const OutOfSpaceError*>(&error))
        ISystemWindows::Current->ShowWarning(LocalizedOrKey(LocalizationKeysConfig::StorageDiskFull), false);
}

// The thread that writes the storages behind the frames, one file at a time, each file's writes in the order asked. A
// write still waiting for the thread gives way to a later one of the same file, which holds all that it held.
class WritesBehind {
public:
    static WritesBehind& Get() {
        static WritesBehind writes;
        return writes;
    }

    ~WritesBehind() {
        {
            const std::scoped_lock lock(_mutex);
            _stopping = true;
        }
        _changed.notify_all();
        if (_thread.joinable())
            _thread.join();
    }

    void Start() {
        const std::scoped_lock lock(_mutex);
        StartLocked();
    }

    void Add(std::filesystem::path path, std::string content) {
        {
            const std::scoped_lock lock(_mutex);
            // Nothing waits for a thread that could not be started.
            StartLocked();
            if (const auto waiting = std::ranges::find(_waiting, path, &Write::Path); waiting != _waiting.end())
                waiting->Content = std::move(content);
            else
                _waiting.push_back({std::move(path), std::move(content)});
        }
        _changed.notify_all();
    }

    // Whether the last write of the file failed, so that the file does not hold what was asked of it; once the
    // writes have landed.
    bool Failed(const std::filesystem::path& path) {
        const std::scoped_lock lock(_mutex);
        return std::ranges::find(_failed, path) != _failed.end();
    }

    void Finish() {
        std::vector<std::string> failures;
        bool outOfSpace = false;
        {
            std::unique_lock lock(_mutex);
            _changed.wait(lock, [this] { return _waiting.empty() && !_writing; });
            failures = std::exchange(_failures, {});
            outOfSpace = std::exchange(_outOfSpace, false);
        }
        // Told on the thread that waited, which is the main one.
        for (const std::string& failure : failures)
            Log::Error("Can't apply storage: {0}", failure);
        if (outOfSpace && ISystemWindows::Current)
            ISystemWindows::Current->ShowWarning(LocalizedOrKey(LocalizationKeysConfig::StorageDiskFull), false);
    }

private:
    struct Write {
        std::filesystem::path Path;
        std::string Content;
    };

    void StartLocked() {
        if (!_thread.joinable())
            _thread = std::thread([this] { Run(); });
    }

    void Run() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _changed.wait(lock, [this] { return _stopping || !_waiting.empty(); });
            if (_waiting.empty())
                return;
            Write write = std::move(_waiting.front());
            _waiting.pop_front();
            _writing = true;
            lock.unlock();
            std::optional<std::string> failure;
            bool outOfSpace = false;
            try {
                Files::WriteText(write.Path, write.Content, Files::Survives::Process);
            } catch (const std::exception& error) {
                failure = error.what();
                outOfSpace = dynamic_cast<const OutOfSpaceError*>(&error) != nullptr;
            }
            lock.lock();
            _writing = false;
            if (!failure)
                std::erase(_failed, write.Path);
            else if (std::ranges::find(_failed, write.Path) == _failed.end())
                _failed.push_back(write.Path);
            // Told once until a write succeeds, by the next wait for the writes.
            if (!failure) {
                _failing = false;
            } else if (!std::exchange(_failing, true)) {
                _failures.push_back(*failure);
                _outOfSpace |= outOfSpace;
            }
            _changed.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Write> _waiting;
    bool _writing = false;
    bool _stopping = false;
    bool _failing = false;
    bool _outOfSpace = false;
    std::vector<std::string> _failures;
    std::vector<std::filesystem::path> _failed;
    std::thread _thread;
};

} // namespace

void LocalStorageBase::UnloadAll() {
    FinishWritesBehind();
    loaded.Clear();
}

void LocalStorageBase::FinishWritesBehind() {
    WritesBehind::Get().Finish();
}

void LocalStorageBase::StartWritingBehind() {
    try {
        WritesBehind::Get().Start();
    } catch (const std::exception& error) {
        Log::Warning("The storages' writing thread cannot start yet: {0}", error.what());
    }
}

bool LocalStorageBase::LandedBehind(std::string_view name) {
    FinishWritesBehind();
    return !WritesBehind::Get().Failed(PathOf(name));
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
    // that fails leaves the last one whole. The writes behind that were asked for before it land first.
    FinishWritesBehind();
    try {
        Files::WriteText(PathOf(name), StorageJson::Write(info, info.AddressOf(*this)), Files::Survives::Process);
        _saveFailing = false;
    } catch (const std::exception& error) {
        TellFailure(_saveFailing, error);
    }
}

void LocalStorageBase::SaveBehind(std::string_view name, const ClassInfo& info) const {
    try {
        WritesBehind::Get().Add(PathOf(name), StorageJson::Write(info, info.AddressOf(*this)));
    } catch (const std::exception&) {
        // Without the thread, as before it.
        Save(name, info);
    }
}

void LocalStorageBase::Clear(std::string_view name) {
    FinishWritesBehind();
    loaded.Remove(name);
    Attempt("Can't clear storage", [&] { Files::WriteText(PathOf(name), ""); });
}

Ptr<LocalStorageBase>& LocalStorageBase::Cached(std::string_view name) {
    return loaded[name];
}

} // namespace corvane
