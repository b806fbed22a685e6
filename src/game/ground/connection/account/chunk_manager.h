#pragma once

#include "game/ground/app/container/manager.h"
#include "game/ground/connection/data/account_records.h"
#include "game/ground/foundation/utils/time_utils.h"

#include <map>

namespace corvane {

class ConfigBase;
class IServerManager;

// The value of one chunk.
class ChunkData : public Object {
public:
    // The text that the server keeps.
    virtual std::string GetValue() const = 0;
};

class FavoriteChunk final : public ChunkData {
public:
    std::vector<uint32_t> Resources; // Config ids, in the order in which they were added.

    std::string GetValue() const override;
};

class PlatformDestroyChunk final : public ChunkData {
public:
    DateTime RestoreTime; // When the player last restored the carrier's destroyed platforms.

    explicit PlatformDestroyChunk(DateTime restoreTime = TimeUtils::Epoch) : RestoreTime(restoreTime) {}
    std::string GetValue() const override;
};

// The client's own state that the server keeps without reading it. Each type is saved whole.
class ChunkManager final : public Object, public IManager {
public:
    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override { _clientChunks.clear(); }

    // The stored value itself, or else a new empty one. Null if that is no T.
    template <class T>
    Ptr<T> GetChunk(ChunkType type) const {
        return ValueOf(type).As<T>();
    }
    // The value counts at once. The callback runs when the server has it.
    void UpdateChunks(ChunkType type, Ptr<ChunkData> data, Callback<void(ChunkType, Ptr<ChunkData>)> callback = {});

    bool IsFavorite(uint32_t resourceId) const;
    // Does nothing if the first is a favourite already.
    void AddFavorite(const std::vector<Ptr<ConfigBase>>& configs);
    void RemoveFavorite(const std::vector<Ptr<ConfigBase>>& configs);

    // The value of a type's text as the server keeps it. A text that cannot be read is logged, and counts as empty;
    // a type that the client keeps no value of reads as null.
    static Ptr<ChunkData> Parse(ChunkType type, std::string_view text);

private:
    struct Stored {
        Ptr<ChunkData> Value;
        int Saves = 0;
    };

    Ptr<ChunkData> ValueOf(ChunkType type) const;

    Ref<IServerManager> _serverManager;
    std::map<ChunkType, Stored> _clientChunks;
};

} // namespace corvane
