#pragma once

#include "engine/scene/system.h"

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace corvane {

// Small values by key that outlast the process. Until it is given a file it only keeps them in memory. Changes are
// written once in the next frame, and when the world ends.
class Preferences final : public System {
public:
    static constexpr Phase RunsIn = Phase::Loading;

    static Preferences& Current();
    ~Preferences() override { Save(); }

    // Takes the file's values in place of its own. A damaged file is logged, and counts as empty.
    void Open(std::filesystem::path file);

    bool HasKey(std::string_view key) const { return _values.contains(key); }
    // The fallback also stands in for a value of another type.
    int GetInt(std::string_view key, int fallback = 0) const { return Get(key, fallback); }
    float GetFloat(std::string_view key, float fallback = 0) const { return Get(key, fallback); }
    std::string GetString(std::string_view key, std::string fallback = {}) const {
        return Get(key, std::move(fallback));
    }

    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
    void DeleteKey(std::string_view key) {
        const bool changed = _values.erase(std::string(key)) > 0;
        _changed |= changed;
        _failed &= !changed;
    }

    // Writes any changes now. A failure is logged once until a write succeeds, and the changes wait for the next save.
    void Save();

    void Run() override {
        if (!_failed)
            Save();
    }

private:
    // The order of these types is in the file.
    using Value = std::variant<int, float, std::string>;

    template <class T>
    T Get(std::string_view key, T fallback) const {
        const auto found = _values.find(key);
        const T* value = found == _values.end() ? nullptr : std::get_if<T>(&found->second);
        return value ? *value : fallback;
    }
    void Set(std::string_view key, Value value);

    std::filesystem::path _file;
    std::map<std::string, Value, std::less<>> _values;
    bool _changed = false;
    // The last write failed: the frames leave the file alone until something changes again.
    bool _failed = false;
    // Writes have failed since the last that succeeded, and that has been told.
    bool _failing = false;
};

} // namespace corvane
