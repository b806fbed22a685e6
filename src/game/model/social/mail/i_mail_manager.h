#pragma once

#include "base/signal.h"
#include "game/ground/app/container/manager.h"
#include "game/ground/connection/mail_id.h"
#include "game/ground/connection/player_id.h"

#include <unordered_map>

namespace corvane {

class MailData;
class MailTemplateConfig;
class RewardResultBase;

// The player's unread mails in two boxes, the system's and the friends' gifts, each loaded on demand and kept current
// by the server's new-mail events; collecting mails; sending gifts to friends.
class IMailManager : public IManager {
public:
    using LastSendTimes = std::unordered_map<PlayerId, DateTime>;
    using Mails = std::vector<Ptr<MailData>>;

    Signal<> NewSystemMailEvent;
    Signal<> NewFriendMailEvent;
    Signal<> ReceiveMailEvent;

    // Each answers at once, and gives no token, when its box is loaded. Disposing the token drops the answer.
    virtual Token GetLastSendFriendTime(Callback<void(const LastSendTimes&)> callback) = 0;
    virtual Token GetSystemMails(Callback<void(const Mails&)> callback) = 0;
    virtual Token GetFriendMails(Callback<void(const Mails&)> callback) = 0;
    virtual bool HasSystemMail() const = 0;
    virtual bool HasFriendMail() const = 0;
    virtual void Send(std::vector<PlayerId> targets, const MailTemplateConfig& config,
                      Callback<void(bool)> callback) = 0;
    virtual void SendDefaultGift(std::vector<PlayerId> targets, Callback<void(bool)> callback) = 0;
    virtual void Receive(const std::vector<MailId>& ids,
                         Callback<void(bool, const std::vector<Ptr<RewardResultBase>>&)> callback) = 0;
};

} // namespace corvane
