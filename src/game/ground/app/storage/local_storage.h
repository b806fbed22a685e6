#pragma once

#include "base/fields/fields.h"

namespace corvane {

// The file handling behind LocalStorage. Failures are logged, never thrown; failing saves are told once until one
// succeeds.
class LocalStorageBase : public Object {
public:
    // Forgets every loaded storage, as the end of the process would, once the writes behind have landed. The files
    // stay.
    static void UnloadAll();
    // Returns once every write behind that was asked for has landed, or failed.
    static void FinishWritesBehind();
    // Starts the thread of the writes behind, if it is not running yet, so that the first write behind does not start
    // it in the frame that asks for it. Should it fail to start, the first write behind tries again.
    static void StartWritingBehind();

protected:
    // False if the file is missing, empty or unusable.
    bool Load(std::string_view name, const ClassInfo& info);
    void Save(std::string_view name, const ClassInfo& info) const;
    void SaveBehind(std::string_view name, const ClassInfo& info) const;
    // Once the writes behind have landed: false when the last of this storage's own failed.
    static bool LandedBehind(std::string_view name);
    static void Clear(std::string_view name);

    // The loaded storage of this name, if any.
    static Ptr<LocalStorageBase>& Cached(std::string_view name);

private:
    // Saves have failed since the last that succeeded, and that has been told.
    mutable bool _saveFailing = false;
};

// State that stays on the device: one JSON file in the persistent folder, written from T's field list. T derives from
// LocalStorage<T>, and may say `static constexpr std::string_view FileName` if the file is not named after it.
template <class T>
class LocalStorage : public LocalStorageBase {
public:
    static const std::string& StorageName() {
        static const std::string name = [] {
            if constexpr (requires { T::FileName; })
                return std::string(T::FileName);
            else
                return TypeName(typeid(T));
        }();
        return name;
    }

    // Read from the file on first use. Without a usable file the defaults are saved at once.
    static Ptr<T> Instance() {
        Ptr<LocalStorageBase>& cached = Cached(StorageName());
        if (!cached)
            cached = LoadOrCreate();
        return static_cast<T*>(cached.Get());
    }

    // Replaces the file in one step.
    void Apply() const { Save(StorageName(), ClassOf<T>()); }
    // The same, on the storages' writing thread, so that the frame that asks does not wait for the file system: the
    // values are taken now, and a storage's writes land in the order in which they were asked for, each whole or not
    // at all. An Apply, a FinishWritesBehind or the end of the process waits for those before it.
    void ApplyBehind() const { SaveBehind(StorageName(), ClassOf<T>()); }
    // Waits for the writes behind, and tells whether the file holds what the last ApplyBehind asked: false when that
    // failed, as on a full disk, and no write behind since has got through.
    static bool AppliedBehind() { return LandedBehind(StorageName()); }

    // Empties the file, so that the next Instance starts from the defaults.
    static void ClearStorageFile() { Clear(StorageName()); }

private:
    static Ptr<T> LoadOrCreate() {
        if (Ptr<T> loaded = Make<T>(); loaded->Load(StorageName(), ClassOf<T>()))
            return loaded;
        Ptr<T> fresh = Make<T>();
        fresh->Apply();
        return fresh;
    }
};

} // namespace corvane
