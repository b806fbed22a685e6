/*
 * Holds the player's unread mail in two boxes, one for system mail and one for mail from friends,
 * each keyed by mail id. Each box has its own loader, loaded flag and list handler, so one can be
 * ready while the other is not. Until a box has loaded, a separate flag answers whether it has
 * mail; from then on the box itself does.
 */
#pragma once

#include "base/ordered_map.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/connection/data/server_data.h"
#include "game/model/social/mail/i_mail_manager.h"

namespace corvane {

class IPlayerManager;
class IServerManager;
class ITimeManager;
struct NewMailEventResponse;

// The mail boxes. A box holds unread mails only; a read mail, or one that the player sent, only moves the player's
// last-send time to that recipient forward.
class MailManager final : public Object, public IMailManager {
public:
    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

    Token GetLastSendFriendTime(Callback<void(const LastSendTimes&)> callback) override;
    Token GetSystemMails(Callback<void(const Mails&)> callback) override;
    Token GetFriendMails(Callback<void(const Mails&)> callback) override;
    // _hasSystemMail counts only while _systemLoaded is false. Once loaded, an empty box gives
    // false even if the flag is still true, so code that changes the box need not keep the flag in
    // step.
    bool HasSystemMail() const override { return _systemLoaded ? !_systemBox.IsEmpty() : _hasSystemMail; }
    bool HasFriendMail() const override { return _friendLoaded ? !_friendBox.IsEmpty() : _hasFriendMail; }
    void Send(std::vector<PlayerId> targets, const MailTemplateConfig& config, Callback<void(bool)> callback) override;
    void SendDefaultGift(std::vector<PlayerId> targets, Callback<void(bool)> callback) override;
    void Receive(const std::vector<MailId>& ids,
                 Callback<void(bool, const std::vector<Ptr<RewardResultBase>>&)> callback) override;

private:
    using Box = OrderedMap<MailId, Ptr<MailData>>;

    static Mails Contents(const Box& box);
    Ptr<MailData> Build(const ServerData::Mail& record) const;
    void LoadSystem(Callback<void(bool)> done);
    void LoadFriends(Callback<void(bool)> done);
    void OnSystemList(bool success, const std::vector<ServerData::Mail>& records);
    void OnFriendList(bool success, const std::vector<ServerData::Mail>& records);
    void NoteSent(const MailData& mail);
    void OnNewMail(const NewMailEventResponse& event);
    void HandleNewMails(const std::vector<ServerData::Mail>& records);
    void RemoveExpired();

    Box _systemBox;
    Box _friendBox;
    LastSendTimes _lastSend;
    // Kept apart from the box being empty: a loaded box without mail must answer false, not fall
    // back to the flag.
    bool _systemLoaded = false;
    bool _friendLoaded = false;
    bool _hasSystemMail = false;
    bool _hasFriendMail = false;
    Token _newMailEvents;
    Token _distributionEvents;
    Ref<IServerManager> _serverManager;
    Ref<ITimeManager> _timeManager;
    LazyProvider<IPlayerManager> _playerManager;
};

} // namespace corvane
