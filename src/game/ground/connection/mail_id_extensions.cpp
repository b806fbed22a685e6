/*
 * Reads and writes lists of mail ids as JSON arrays of numbers, keeping a missing list apart from
 * an empty one.
 */
#include "game/ground/connection/mail_id_extensions.h"

namespace corvane::MailIdExtensions {

MailId FromJson(JsonView node) {
    return node.IsAbsent() ? MailId::Invalid : MailId(node.AsInt64());
}

void SerializeArray(const std::optional<std::vector<MailId>>& ids, JsonBuilder parent, std::string_view name) {
    const JsonBuilder list = parent[name];
    if (!ids)
        return list.SetNull();
    list.MakeArray();
    for (const MailId id : *ids)
        list.Append().SetInteger(id.Id);
}

void DeserializeArray(std::optional<std::vector<MailId>>& target, JsonView node) {
    if (node.IsAbsent())
        return;
    // Filled apart and moved in at the end, so old contents are replaced, not added to. A null
    // element becomes MailId::Invalid and keeps its place.
    std::vector<MailId> ids;
    ids.reserve(node.Size());
    for (size_t index = 0; index < node.Size(); ++index)
        ids.push_back(FromJson(node.At(index)));
    target = std::move(ids);
}

} // namespace corvane::MailIdExtensions
