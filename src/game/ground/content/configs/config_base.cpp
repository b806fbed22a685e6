/*
 * Gives records their identity, their file form and the lookup from type id to class. A record's
 * id is the hash of its asset path, and the id in turn decides where its file lies. ToFile writes
 * the type id and then the fields through the virtual Serialize, and puts the signature in front;
 * the type id is what ConfigTypeResolver later turns back into a class. Create makes the empty
 * record that Deserialize can then fill.
 */
#include "game/ground/content/configs/config_base.h"

#include "base/fields/class_info.h"
#include "base/hash/crypt_utils.h"
#include "base/log.h"
#include "base/ordered_map.h"
#include "base/stream/fast_buffer_writer.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/record_stream.h"
#include "game/ground/foundation/launch_settings.h"

#include <chrono>
#include <filesystem>

namespace corvane {
namespace {

OrderedMap<uint32_t, const ClassInfo*> GatherTypes() {
    using namespace std::chrono;
    const auto start = steady_clock::now();
    OrderedMap<uint32_t, const ClassInfo*> types;
    for (const ClassInfo* info : Classes::All()) {
        const auto* typeId = info->Marks.Find<ConfigTypeId>();
        // Classes without the mark are passed over. A second class with the same id stops the
        // gathering, since files with that id would be ambiguous.
        if (typeId && !types.TryAdd(typeId->Id, info))
            throw KeyError(
                Args("{0} and {1} share the type id {2}", types.At(typeId->Id)->Name, info->Name, typeId->Id));
    }
    Log::Info("[ConfigTypeResolver] {0} types loaded in {1} ms", types.Count(),
              duration_cast<milliseconds>(steady_clock::now() - start).count());
    return types;
}

} // namespace

std::string ConfigUtils::PathOf(std::string_view name) {
    // "Ships/Kestrel" becomes "Assets/Editor/Configs/Ships/Kestrel.asset".
    return Args("{0}{1}{2}", EditorConfigsAssetPathWs, name, EditorConfigFileExt);
}

uint32_t ConfigUtils::IdOf(std::string_view name) {
    // The hash covers the folder and the extension too, so changing either constant, or renaming a
    // record, changes ids that other records have stored.
    return AssetResolver::MakeId(PathOf(name));
}

std::string ConfigUtils::FileOf(uint32_t id) {
    // The folders are the last digit and the one before it, which spreads the files over at most
    // 100 folders. Id 7 gives "7/0/7.json".
    return Args("{0}/{1}/{2}.json", id % 10, id % 100 / 10, id);
}

std::string ConfigBase::ShortName() const {
    // The file name without folders and extension, "Kestrel" for the path above; a record without
    // a path shows its id.
    return _configPath.empty() ? ToString() : std::filesystem::path(_configPath).stem().string();
}

std::string ConfigBase::ToString() const {
    return _configPath.empty() ? std::to_string(_configId) : _configPath;
}

void ConfigBase::Serialize(INetworkStreamWriter& writer) const {
    const ClassInfo& info = Classes::Of(*this);
    WriteRecord(writer, info, info.AddressOf(*this));
}

void ConfigBase::Deserialize(INetworkStreamReader& reader) {
    const ClassInfo& info = Classes::Of(*this);
    ReadRecord(reader, info, info.AddressOf(*this));
}

Ptr<ConfigBase> ConfigBase::Create(const ClassInfo& type, uint32_t id, std::string path) {
    // The factory may be missing, or may make something that is not a record; both end in the
    // exception below.
    const Ptr<ConfigBase> record = type.Create ? type.Create().As<ConfigBase>() : nullptr;
    if (!record)
        throw ArgumentError(type.Name + " is not a concrete record class");
    // The two fields are private and have no setter, so this is where a record gets its id and
    // path.
    record->_configId = id;
    record->_configPath = std::move(path);
    return record;
}

Bytes ConfigBase::ToFile() const {
    const ClassInfo& info = Classes::Of(*this);
    const auto* typeId = info.Marks.Find<ConfigTypeId>();
    if (!typeId)
        throw StateError(info.Name + " has no type id");
    FastBufferWriter body;
    body.WriteUInt32(typeId->Id);
    Serialize(body);

    const Bytes content = body.ToArray();
    Bytes file = GetSignature(content);
    // Has to happen before the content is appended, while the size is still that of the signature
    // alone. One byte holds it, and CheckConfigSignature reads it back to find where the body
    // starts.
    file.insert(file.begin(), static_cast<uint8_t>(file.size()));
    file.insert(file.end(), content.begin(), content.end());
    return file;
}

Bytes ConfigBase::SignKey() {
    return ToBytes(LaunchSettings::Text("Configs.SignKey"));
}

Bytes ConfigBase::GetSignature(ByteSpan) {
    const Bytes checksumOfNothing(4, 0);
    const std::optional<Bytes> signature = CryptUtils::Transform(checksumOfNothing, SignKey());
    // Throws instead of returning an empty signature, so neither ToFile nor the check goes on
    // without one.
    if (!signature)
        throw StateError("The setting Configs.SignKey is not a usable key");
    return *signature;
}

const ClassInfo* ConfigTypeResolver::TryGet(uint32_t typeId) {
    // Built once, by the first caller, while other threads wait. If the gathering throws, the next
    // call tries again. Classes registered after it succeeded are not found.
    static const auto types = GatherTypes();
    return types.GetOr(typeId);
}

} // namespace corvane
