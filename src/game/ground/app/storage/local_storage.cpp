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
#include <thread>
#include <utility>
#include <vector>

namespace corvane {
namespace {

OrderedMap<std::string, Ptr<LocalStorageBase>> loaded;

// The files of storages written behind the frames, on a thread of its own, one after the other in the order of their
// saves. A failure is kept for the main thread, which tells it, as a save of its own would.
class Writer {
public:
    struct Failure {
        std::string Message;
        bool OutOfSpace = false;
    };
    struct Outcome {
        std::vector<Failure> Failures;
        // The last file written was written whole.
        bool LastWritten = true;
    };

    ~Writer() {
        {
            const std::scoped_lock lock(_mutex);
            _ending = true;
        }
        _changed.notify_all();
        // The thread writes what it was handed before it ends, as the process ends.
    }

    void Write(std::filesystem::path path, std::string text) {
        {
            const std::scoped_lock lock(_mutex);
            _waiting.emplace_back(std::move(path), std::move(text));
            if (!_thread.joinable())
                _thread = std::jthread([this] { Run(); });
        }
        _changed.notify_all();
    }

    // Once every file handed to it is written: the failures since the last call.
    Outcome Settle() {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return _waiting.empty() && !_writing; });
        return Take();
    }
    // The failures since the last call, at once.
    Outcome SoFar() {
        const std::scoped_lock lock(_mutex);
        return Take();
    }

private:
    void Run() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _changed.wait(lock, [this] { return !_waiting.empty() || _ending; });
            if (_waiting.empty())
                return;
            auto [path, text] = std::move(_waiting.front());
            _waiting.pop_front();
            _writing = true;
            lock.unlock();
            std::optional<Failure> failure;
            try {
                Files::WriteText(path, text, Files::Survives::Process);
            } catch (const OutOfSpaceError& error) {
                failure = Failure{error.what(), true};
            } catch (const std::exception& error) {
                failure = Failure{error.what(), false};
            }
            lock.lock();
            _writing = false;
            _lastWritten = !failure;
            if (failure)
                _failures.push_back(std::move(*failure));
            _changed.notify_all();
        }
    }

    Outcome Take() { return {std::exchange(_failures, {}), _lastWritten}; }

    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<std::pair<std::filesystem::path, std::string>> _waiting;
    std::vector<Failure> _failures;
    bool _writing = false;
    bool _lastWritten = true;
    bool _ending = false;
    // Last, so that it ends before what it reads.
    std::jthread _thread;
};

Writer& Behind() {
    static Writer writer;
    return writer;
}

// The failures of the writer behind that have not yet been told; told once until a save succeeds, as Save tells its
// own.
bool behindFailing = false;

void TellFailures(const Writer::Outcome& outcome) {
    if (!outcome.Failures.empty() && !std::exchange(behindFailing, true)) {
        Log::Error("Can't apply storage: {0}", outcome.Failures.front().Message);
        if (std::ranges::any_of(outcome.Failures, &Writer::Failure::OutOfSpace))
            ISystemWindows::Current->ShowWarning(LocalizedOrKey(LocalizationKeysConfig::StorageDiskFull), false);
    }
    if (outcome.LastWritten)
        behindFailing = false;
}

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
    SettleWrites();
    loaded.Clear();
}

void LocalStorageBase::SettleWrites() {
    TellFailures(Behind().Settle());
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

void LocalStorageBase::SaveBehind(std::string_view name, const ClassInfo& info) const {
    std::filesystem::path path;
    std::string text;
    try {
        path = PathOf(name);
        text = StorageJson::Write(info, info.AddressOf(*this));
    } catch (const std::exception& error) {
        Log::Error("Can't apply storage: {0}", error.what());
        return;
    }
    TellFailures(Behind().SoFar());
    Behind().Write(std::move(path), std::move(text));
}

void LocalStorageBase::Clear(std::string_view name) {
    // A file written behind is on the disk before it is emptied.
    SettleWrites();
    loaded.Remove(name);
    Attempt("Can't clear storage", [&] { Files::WriteText(PathOf(name), ""); });
}

Ptr<LocalStorageBase>& LocalStorageBase::Cached(std::string_view name) {
    return loaded[name];
}

} // namespace corvane
