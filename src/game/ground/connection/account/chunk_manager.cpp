/*
 * Holds the client's chunks by type, filled in Init from the server's data and translated to and
 * from JSON text. A change is stored here first and then sent whole. The server's answer is parsed
 * and takes the place of the stored value, unless that type has been saved again meanwhile. The
 * favourites methods edit the list and pass it through the same save.
 */
#include "game/ground/connection/account/chunk_manager.h"

#include "game/ground/app/container/container.h"
#include "game/ground/connection/data/server_data.h"
#include "game/ground/connection/serialization/json_view.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/config_base.h"

#include <boost/json.hpp>

namespace corvane {
namespace {

namespace json = boost::json;

// The type argument alone picks the class; the "@type" written by GetValue is not looked at. Parse
// and ValueOf pass an empty view to get a type's empty value. Tutorial gives null.
Ptr<ChunkData> Read(ChunkType type, JsonView text) {
    if (type == ChunkType::PlatformDestroy)
        return Make<PlatformDestroyChunk>(TimeUtils::FromUnixTime(text["restoreTime"].AsInt64()));
    if (type != ChunkType::Favorite)
        return nullptr;
    const auto favorites = Make<FavoriteChunk>();
    for (size_t i = 0; text["resources"].IsArray() && i < text["resources"].Size(); ++i)
        favorites->Resources.push_back(text["resources"].At(i).AsUInt32());
    return favorites;
}

} // namespace

std::string FavoriteChunk::GetValue() const {
    return serialize(json::object{{"resources", json::value_from(Resources)}, {"@type", "FavoriteChunk"}});
}

std::string PlatformDestroyChunk::GetValue() const {
    return serialize(
        json::object{{"@type", "PlatformDestroyChunk"}, {"restoreTime", TimeUtils::ToUnixTime(RestoreTime)}});
}

// The empty value is made first and replaced only once the whole text has been read, so a failure
// halfway leaves no partly filled chunk. For a type that reads as null the text is not parsed at
// all.
Ptr<ChunkData> ChunkManager::Parse(ChunkType type, std::string_view text) {
    Ptr<ChunkData> value = Read(type, {});
    if (value && !text.empty()) {
        Guarded([&] {
            const json::value document = json::parse(text);
            value = Read(type, JsonView(&document));
        });
    }
    return value;
}

void ChunkManager::Declare(Dependencies& needs) {
    needs.Inject(_serverManager, "_serverManager");
}

void ChunkManager::Init(IContainer&, Action ready) {
    for (const Chunk& chunk : OrEmpty(_serverManager->Data()->Chunks))
        _clientChunks[chunk.ChunkType].Value = Parse(chunk.ChunkType, OrEmpty(chunk.Data));
    ready();
}

// An entry can exist with a null value, as Init makes one for every type it is sent, so both cases
// fall back to an empty value. That value is not stored: changes to it are lost unless they go
// through UpdateChunks.
Ptr<ChunkData> ChunkManager::ValueOf(ChunkType type) const {
    const auto found = _clientChunks.find(type);
    return found != _clientChunks.end() && found->second.Value ? found->second.Value : Read(type, {});
}

void ChunkManager::UpdateChunks(ChunkType type, Ptr<ChunkData> data,
                                Callback<void(ChunkType, Ptr<ChunkData>)> callback) {
    _clientChunks[type].Value = data;
    // Each save takes the next number for its type. After two quick saves, numbered 1 and 2, the
    // answer to the first finds 2 stored and leaves the value alone, though its callback still
    // runs with the parsed text.
    const auto confirmed = [this, callback, save = ++_clientChunks[type].Saves](ChunkType saved,
                                                                                const std::string& text) {
        const Ptr<ChunkData> value = Parse(saved, text);
        // A later save must not be undone.
        if (Stored& stored = _clientChunks[saved]; stored.Saves == save)
            stored.Value = value;
        callback(saved, value);
    };
    _serverManager->UpdateChunk(type, data->GetValue(), {this, confirmed});
}

bool ChunkManager::IsFavorite(uint32_t resourceId) const {
    const Ptr<FavoriteChunk> favorites = GetChunk<FavoriteChunk>(ChunkType::Favorite);
    return std::ranges::count(favorites->Resources, resourceId) > 0;
}

void ChunkManager::AddFavorite(const std::vector<Ptr<ConfigBase>>& configs) {
    // Only the first config decides whether the group is already a favourite.
    if (!configs.empty() && IsFavorite(configs.front()->ConfigId()))
        return;
    const Ptr<FavoriteChunk> favorites = GetChunk<FavoriteChunk>(ChunkType::Favorite);
    for (const Ptr<ConfigBase>& config : configs) {
        // Checked one by one, since later configs may be listed already or occur twice: adding 7,
        // 5, 7 to a list of 5 gives 5, 7.
        if (std::ranges::count(favorites->Resources, config->ConfigId()) == 0)
            favorites->Resources.push_back(config->ConfigId());
    }
    UpdateChunks(ChunkType::Favorite, favorites);
}

// Edits the stored list in place, so holders of that chunk see the change before the server
// answers. Ids that are not listed are passed over, and the save is sent regardless.
void ChunkManager::RemoveFavorite(const std::vector<Ptr<ConfigBase>>& configs) {
    const Ptr<FavoriteChunk> favorites = GetChunk<FavoriteChunk>(ChunkType::Favorite);
    for (const Ptr<ConfigBase>& config : configs)
        std::erase(favorites->Resources, config->ConfigId());
    UpdateChunks(ChunkType::Favorite, favorites);
}

} // namespace corvane
