#pragma once

#include "local_server/core/turn.h"

namespace corvane {

class MailTemplateConfig;

// Mails between the server and players, and between players. A mail is made from its template and kept until it
// expires; a connected recipient hears of it at once.
namespace Post {

// The system is sender 0.
constexpr int32_t System = 0;

// Sends one mail from the template, and pushes "NewMail" to the recipient unless told not to.
ServerData::Mail Send(Turn& turn, int32_t sender, int32_t recipient, const MailTemplateConfig& config,
                      bool announce = true);

// The content's welcome mail, to a new player. The login's flag tells of it, so it is not pushed.
void Welcome(Turn& turn);

// The recipient's mails that it may still see, read or not, oldest first.
std::vector<ServerData::Mail> MailsTo(Turn& turn, int32_t recipient);
// The gifts that the sender sent within the send interval, read or not.
std::vector<ServerData::Mail> RecentFrom(Turn& turn, int32_t sender);

// A stored mail as the client gets it.
ServerData::Mail Restore(const AccountStore::StoredMail& stored);

// The login's flags: an unread, unexpired mail of each kind waits.
void StampLogin(Turn& turn, ServerData& model);

} // namespace Post

} // namespace corvane
