/*
 * Gives each property name one address, so that ids compare as pointers, and keeps the values of a
 * block in a list that is searched from the front.
 */
#include "engine/graphics/property_block.h"

#include <mutex>
#include <set>

namespace corvane {

PropertyId::PropertyId(std::string_view name) {
    static std::mutex mutex;
    // Nodes of a set stay in place as it grows, which keeps the pointers in earlier ids good.
    static std::set<std::string, std::less<>> names;
    // Held over both the search and the insertion, since ids may be made on several threads.
    const std::lock_guard lock(mutex);
    const auto known = names.find(name);
    _name = known != names.end() ? &*known : &*names.emplace(name).first;
}

const StandardProperties& StandardProperties::Get() {
    static const StandardProperties properties;
    return properties;
}

Color PropertyBlock::GetColor(PropertyId id) const {
    const Vector4 value = GetVector(id);
    return {value.x, value.y, value.z, value.w};
}

Vector4 PropertyBlock::GetVector(PropertyId id) const {
    const Entry* entry = Find(id);
    return entry ? entry->Numbers : Vector4::Zero;
}

Ptr<Texture> PropertyBlock::GetTexture(PropertyId id) const {
    const Entry* entry = Find(id);
    return entry ? entry->Picture : nullptr;
}

const PropertyBlock::Entry* PropertyBlock::Find(PropertyId id) const {
    for (const Entry& entry : _entries)
        if (entry.Id == id)
            return &entry;
    return nullptr;
}

void PropertyBlock::Remove(PropertyId id) {
    std::erase_if(_entries, [&](const Entry& entry) { return entry.Id == id; });
}

// Numbers and a texture under one name share an entry. Adding another may move the list, so the
// reference is for use at once.
PropertyBlock::Entry& PropertyBlock::FindOrAdd(PropertyId id) {
    for (Entry& entry : _entries)
        if (entry.Id == id)
            return entry;
    return _entries.emplace_back(Entry{id});
}

} // namespace corvane
