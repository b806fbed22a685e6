#pragma once

#include "game/ground/connection/mail_id.h"
#include "game/ground/connection/serialization/json_view.h"

#include <optional>
#include <vector>

namespace corvane {

// Lists of mail ids in the hand-written JSON of client data, where an id is a plain number.
namespace MailIdExtensions {

// An absent or null node is no mail.
MailId FromJson(JsonView node);
// A missing list is written as null.
void SerializeArray(const std::optional<std::vector<MailId>>& ids, JsonBuilder parent, std::string_view name);
// An absent or null node leaves the list as it was.
void DeserializeArray(std::optional<std::vector<MailId>>& target, JsonView node);

} // namespace MailIdExtensions

} // namespace corvane
