/*
 * Serves config records by id or by class, from a cache first and from files otherwise. Both
 * loading calls end in Load, which answers from _cache or passes the id to LoadInternal. Create
 * and CreateSingleton put empty records into the same cache, so a later Load of that id reads no
 * file. _singletons only redirects a class to the id of the record created for it.
 */
#include "game/ground/content/configs/config_manager.h"

#include "base/fields/class_info.h"
#include "base/log.h"
#include "base/stream/fast_buffer_reader.h"

namespace corvane {
namespace {

// The nearest ConfigName wins, searching from the class up through its bases, so an unmarked class
// shares the id of a marked base. With no mark at all, the name of the class itself counts, not
// that of a base.
uint32_t SingletonIdOf(const ClassInfo& type) {
    for (const ClassInfo* level = &type; level; level = level->Base) {
        if (const auto* name = level->Marks.Find<ConfigName>())
            return ConfigUtils::IdOf(name->Name);
    }
    return ConfigUtils::IdOf(type.Name);
}

} // namespace

ConfigManager::ConfigManager(Ptr<IAssetResolver> resolver, Ptr<IConfigsReader> configsReader)
    : _resolver(std::move(resolver)), _configsReader(std::move(configsReader)) {}

Ptr<ConfigBase> ConfigManager::Create(const ClassInfo& type, std::string name, std::optional<uint32_t> id) {
    const Ptr<ConfigBase> record = ConfigBase::Create(type, id.value_or(AssetResolver::MakeId(name)), name);
    // The name is moved away here, so the record has to be created first.
    _resolver->Register(std::move(name), record->ConfigId());
    return _cache[record->ConfigId()] = record;
}

Ptr<ConfigBase> ConfigManager::CreateSingleton(const ClassInfo& type) {
    const Ptr<ConfigBase> record = Create(type, type.Name, std::nullopt);
    _singletons[&type] = record->ConfigId();
    return record;
}

Ptr<ConfigBase> ConfigManager::Load(uint32_t id, const std::type_info& wanted) {
    if (id == 0)
        return nullptr;
    const auto cached = _cache.find(id);
    // A cached record is returned whatever its class; `wanted` is not compared with it.
    return cached != _cache.end() ? cached->second : LoadInternal(id, wanted);
}

Ptr<ConfigBase> ConfigManager::LoadSingleton(const ClassInfo& type) {
    const auto created = _singletons.find(&type);
    return Load(created != _singletons.end() ? created->second : SingletonIdOf(type), *type.Type);
}

Ptr<ConfigBase> ConfigManager::LoadInternal(uint32_t id, const std::type_info& wanted) {
    constexpr size_t smallestFile = 6;
    const std::string file = ConfigUtils::FileOf(id);
    const std::optional<Bytes> data = _configsReader->ReadConfigsData(file);
    // The first byte tells how many bytes to skip after it: with 64 the body starts at offset 65,
    // so the file needs at least 66 bytes. The size test runs first because front() needs a byte
    // to read.
    if (!data || data->size() < smallestFile || data->front() + 1u >= data->size()) {
        Log::Error("[ConfigBase] Can't load data from {0}.", file);
        return nullptr;
    }

    // The signature is checked when a pack is unpacked, not here.
    FastBufferReader body(*data, data->front() + 1);
    const uint32_t typeId = body.ReadUInt32();
    const ClassInfo* type = ConfigTypeResolver::TryGet(typeId);
    if (!type) {
        Log::Error("[ConfigBase] Can't find type \"{0}\" (request type is \"{1}\"): for asset #{2}.", typeId,
                   TypeName(wanted), id);
        return nullptr;
    }

    const std::string* path = _resolver->ResolveId(id);
    const Ptr<ConfigBase> record = ConfigBase::Create(*type, id, path ? *path : std::to_string(id));
    record->Deserialize(body);
    // Cached only once Deserialize has returned, so an exception leaves no half-read record
    // behind.
    return _cache[id] = record;
}

} // namespace corvane
