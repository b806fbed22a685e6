/*
 * Writes optional lists of player ids as JSON arrays of numbers and reads them back, element by
 * element through FromJson.
 */
#include "game/ground/connection/player_id_extensions.h"

namespace corvane::PlayerIdExtensions {

PlayerId FromJson(JsonView node) {
    // PlayerId::Invalid is 0, so an absent node and a written 0 give the same id.
    return node.IsAbsent() ? PlayerId::Invalid : PlayerId(node.AsInt32());
}

void SerializeArray(const std::optional<std::vector<PlayerId>>& data, JsonBuilder parent, std::string_view name) {
    const JsonBuilder list = parent[name];
    if (!data)
        return list.SetNull();
    list.MakeArray();
    for (const PlayerId id : *data)
        list.Append().SetInteger(id.Id);
}

void DeserializeArray(std::optional<std::vector<PlayerId>>& array, JsonView node) {
    if (node.IsAbsent())
        return;
    std::vector<PlayerId> ids;
    ids.reserve(node.Size());
    for (size_t index = 0; index < node.Size(); ++index)
        ids.push_back(FromJson(node.At(index)));
    // Reached for an empty array too, which therefore clears the list.
    array = std::move(ids);
}

} // namespace corvane::PlayerIdExtensions
