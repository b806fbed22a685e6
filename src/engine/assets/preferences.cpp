#include "engine/assets/preferences.h"

#include "base/files.h"
#include "base/log.h"
#include "base/stream/network_stream.h"
#include "engine/scene/world.h"

namespace corvane {

Preferences& Preferences::Current() {
    return World::Current().Get<Preferences>();
}

void Preferences::Open(std::filesystem::path file) {
    Save();
    _file = std::move(file);
    _values.clear();
    const auto read = [&] {
        std::optional<Bytes> bytes = Files::TryRead(_file);
        if (!bytes)
            return;
        NetworkStream stream(std::move(*bytes));
        for (size_t count = stream.ReadCount().value_or(0); count > 0; --count) {
            Value& value = _values[stream.ReadString().value_or("")];
            switch (stream.ReadUInt8()) {
            case 0: value = stream.ReadInt32(); break;
            case 1: value = stream.ReadSingle(); break;
            case 2: value = stream.ReadString().value_or(""); break;
            default: throw FormatError("A preference has an unknown type");
            }
        }
    };
    try {
        read();
    } catch (const std::exception& failure) {
        _values.clear();
        // Set aside rather than overwritten by the next save: it may still be mended by hand.
        std::filesystem::path aside;
        Guarded([&] { aside = Files::KeepAside(_file); });
        Log::Error("[Preferences] {0} cannot be read ({1}): it is kept as {2}, and the preferences start empty", _file,
                   failure.what(), aside);
    }
}

void Preferences::Set(std::string_view key, Value value) {
    const auto [entry, isNew] = _values.try_emplace(std::string(key));
    const bool changed = isNew || entry->second != value;
    _changed |= changed;
    _failed &= !changed;
    entry->second = std::move(value);
}

void Preferences::Save() {
    if (!_changed || _file.empty())
        return;
    NetworkStream stream;
    stream.WriteCount(_values.size());
    for (const auto& [key, value] : _values) {
        stream.WriteString(key);
        stream.WriteByte(static_cast<uint8_t>(value.index()));
        if (const int* number = std::get_if<int>(&value))
            stream.WriteInt32(*number);
        if (const float* number = std::get_if<float>(&value))
            stream.WriteSingle(*number);
        if (const std::string* text = std::get_if<std::string>(&value))
            stream.WriteString(*text);
    }
    // Sign-in services keep their accounts here.
    // A failed write keeps the changes for the next attempt: the next change, an explicit save or the world's end,
    // rather than every frame against a full disk. It is told once, however many attempts fail after it, until a
    // write succeeds again: a value dragged on a slider changes, and is tried, on every frame.
    bool written = false;
    try {
        Files::Write(_file, stream.ToArray(), Files::Survives::PowerLoss, Files::Readers::Owner);
        written = true;
    } catch (const std::exception& failure) {
        if (!_failing)
            Log::Exception(failure);
    }
    _changed = !written;
    _failed = _changed;
    _failing = _changed;
}

} // namespace corvane
