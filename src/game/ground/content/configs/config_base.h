#pragma once

#include "base/bytes.h"
#include "base/fields/describe.h"
#include "base/located.h"
#include "game/ground/connection/resource_id.h"

namespace corvane {

class INetworkStreamReader;
class INetworkStreamWriter;

// Marks a concrete record class with the number by which files name it. Unique, and never changed once files exist.
struct ConfigTypeId {
    uint32_t Id;
};

// Where authored records live, as far as their ids are concerned.
namespace ConfigUtils {
inline constexpr std::string_view EditorConfigsAssetPath = "Assets/Editor/Configs";
inline constexpr std::string_view EditorConfigsAssetPathWs = "Assets/Editor/Configs/";
inline constexpr std::string_view EditorConfigFileExt = ".asset";

// The path and the id of the record with a name such as "Ships/Kestrel".
std::string PathOf(std::string_view name);
uint32_t IdOf(std::string_view name);
// Where the record's file lies inside a configs folder: "0/4/70234840.json". It is binary, whatever its name says.
std::string FileOf(uint32_t id);
} // namespace ConfigUtils

// A record of rules, balance or content, with an id and a file of its own. Loaded records are shared and left
// unchanged.
//
//     void ChestConfig::Describe(Fields<ChestConfig>& f) {
//         f.With(ConfigTypeId{57});
//         f.Base<ItemConfig>();
//         f("Reward", &ChestConfig::Reward);
//     }
//     const Registered<ChestConfig> registered;
//
// record_stream.h says how each kind of field is stored. Inside a record class, write `corvane::ConfigId<T>` for the
// id type, since the member hides it.
class ConfigBase : public Object, public ILocated {
public:
    // A note for authors; never stored.
    std::string Comment;

    // 0 and empty for a record that is stored inside another.
    uint32_t ConfigId() const { return _configId; }
    const std::string& ConfigPath() const { return _configPath; }
    ResourceId ToResourceId() const { return ResourceId(_configId); }

    std::string ShortName() const;
    std::string ToString() const;
    std::string Location() const override { return ToString(); }

    bool operator==(const ConfigBase& other) const { return _configId == other._configId; }

    // By the class's field list. A record that is irregular overrides both.
    virtual void Serialize(INetworkStreamWriter& writer) const;
    virtual void Deserialize(INetworkStreamReader& reader);

    // An empty record. Throws if the class is no concrete record class.
    static Ptr<ConfigBase> Create(const ClassInfo& type, uint32_t id, std::string path);

    // The record's whole file: signature, type id and fields.
    Bytes ToFile() const;

    // From the launch settings, which the content compiler shares.
    static Bytes SignKey();
    // The same four bytes for every body: files in the field are signed that way. Any thread may ask.
    static Bytes GetSignature(ByteSpan body);

private:
    uint32_t _configId = 0;
    std::string _configPath;
};

// The record classes by type id, gathered from the registered classes on first use.
namespace ConfigTypeResolver {
// Null for an unknown id. Throws if two classes claim one id.
const ClassInfo* TryGet(uint32_t typeId);
} // namespace ConfigTypeResolver

} // namespace corvane
