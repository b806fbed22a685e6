#pragma once

#include "base/object.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace corvane {

class INetworkStreamReader;
class INetworkStreamWriter;

// Knows the path behind each asset id.
class IAssetResolver {
public:
    virtual ~IAssetResolver() = default;

    virtual bool Exists(uint32_t id) const = 0;
    // Null for an unknown id.
    virtual const std::string* ResolveId(uint32_t id) const = 0;
    // Adds or replaces.
    virtual void Register(std::string path, uint32_t id) = 0;
    // Under the path's own id, which it returns.
    virtual uint32_t Register(std::string path) = 0;
    // The ids whose paths begin so, in rising order.
    virtual std::vector<uint32_t> IdsUnder(std::string_view prefix) const = 0;
};

class AssetResolver final : public Object, public IAssetResolver {
public:
    // A 31-bit hash of the path; 0 for an empty one.
    static uint32_t MakeId(std::string_view path);

    bool Exists(uint32_t id) const override { return _assets.contains(id); }
    const std::string* ResolveId(uint32_t id) const override;
    void Register(std::string path, uint32_t id) override { _assets[id] = std::move(path); }
    uint32_t Register(std::string path) override;
    std::vector<uint32_t> IdsUnder(std::string_view prefix) const override;

private:
    std::unordered_map<uint32_t, std::string> _assets;
};

// One entry of the asset database, which is nothing but these in a row. The readers throw FormatError on a short one.
struct AssetInfo {
    uint32_t Id = 0;
    std::string Name;

    bool operator==(const AssetInfo&) const = default;

    static AssetInfo ReadFrom(INetworkStreamReader& stream);
    static void WriteTo(INetworkStreamWriter& stream, const AssetInfo& info);

    // One line an entry, for files that must be safe as text.
    static AssetInfo ReadFromBase64(INetworkStreamReader& stream);
    static void WriteToBase64(INetworkStreamWriter& stream, const AssetInfo& info);
};

} // namespace corvane
