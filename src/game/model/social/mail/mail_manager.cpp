/*
 * Holds the unread mails in a system box and a friends' box, and remembers when the player last
 * wrote to each friend. A box is filled by a full list from the server on first demand, and
 * new-mail events add to it in between, whether or not it was loaded. Every record is built into a
 * mail and then sorted: unread mails from others go into a box, while the player's own only update
 * the send times. Collecting mails takes them out of the boxes again once the server confirms.
 */
#include "game/model/social/mail/mail_manager.h"

#include "game/ground/app/container/container.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/events/social_events.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/engine_utils/disposable_utils.h"
#include "game/model/economy/rewards/reward_result_base.h"
#include "game/model/mechanics/player/i_player_manager.h"
#include "game/model/social/mail/mail_config.h"
#include "game/model/social/mail/mail_data.h"

namespace corvane {

void MailManager::Declare(Dependencies& needs) {
    needs.Inject(_serverManager, "_serverManager");
    needs.Inject(_timeManager, "_timeManager");
}

void MailManager::Init(IContainer&, Action ready) {
    const ServerData& data = *_serverManager->Data();
    // The session data tells whether mail is waiting before either list has been fetched.
    _hasFriendMail = data.hasFriendMails;
    _hasSystemMail = data.hasSystemMails;
    _systemLoaded = false;
    _friendLoaded = false;
    _newMailEvents = _serverManager->AddEventListener<NewMailEventResponse>(
        {this, [this](const NewMailEventResponse& event) { OnNewMail(event); }});
    _distributionEvents = _serverManager->AddEventListener<NewMailDistributionEventResponse>(
        {this, [this](const NewMailDistributionEventResponse&) { _serverManager->CheckNewMailDistribution(); }});
    ready();
}

void MailManager::OnShutdown() {
    _systemLoaded = _friendLoaded = _hasSystemMail = _hasFriendMail = false;
    // The server subscriptions end before the boxes are cleared.
    _newMailEvents.Dispose();
    _distributionEvents.Dispose();
    NewSystemMailEvent.Clear();
    NewFriendMailEvent.Clear();
    ReceiveMailEvent.Clear();
    _systemBox.Clear();
    _friendBox.Clear();
}

// Returns a new list that shares the mail objects. A callback may therefore collect mails, and so
// change the box, while it walks the list, and it still sees changes to Read.
IMailManager::Mails MailManager::Contents(const Box& box) {
    Mails mails;
    mails.reserve(box.size());
    for (const auto& [id, mail] : box)
        mails.push_back(mail);
    return mails;
}

Ptr<MailData> MailManager::Build(const ServerData::Mail& record) const {
    return Make<MailData>(record, *_playerManager.Instance());
}

Token MailManager::GetSystemMails(Callback<void(const Mails&)> callback) {
    if (_systemLoaded) {
        callback(Contents(_systemBox));
        return {};
    }
    // The token governs the answer and not the load: after it is disposed the list still arrives
    // and fills the box. A failed load also answers, with an empty list, and leaves the box
    // unloaded so that the next call asks again.
    const auto token = Make<utils::DisposableToken>();
    LoadSystem({this, [this, token, callback](bool) {
                    if (token->IsActive())
                        callback(Contents(_systemBox));
                }});
    return Token(token);
}

Token MailManager::GetFriendMails(Callback<void(const Mails&)> callback) {
    if (_friendLoaded) {
        callback(Contents(_friendBox));
        return {};
    }
    const auto token = Make<utils::DisposableToken>();
    LoadFriends({this, [this, token, callback](bool) {
                     if (token->IsActive())
                         callback(Contents(_friendBox));
                 }});
    return Token(token);
}

Token MailManager::GetLastSendFriendTime(Callback<void(const LastSendTimes&)> callback) {
    if (_friendLoaded) {
        callback(_lastSend);
        return {};
    }
    // Send times come from the player's own mails in the friends' list, so loading that list is
    // what fills them. If the load fails, the callback gets the times known so far.
    return GetFriendMails({this, [this, callback](const Mails&) { callback(_lastSend); }});
}

void MailManager::LoadSystem(Callback<void(bool)> done) {
    _serverManager->GetSystemMailList({this, [this, done](bool success, std::vector<ServerData::Mail> records) {
                                           // The box and its loaded flag are set before the
                                           // callback and the event, so both find the new
                                           // contents.
                                           OnSystemList(success, records);
                                           done(success);
                                           // A failed load raises nothing, or an open inbox would ask again at once.
                                           if (success)
                                               NewSystemMailEvent();
                                       }});
}

void MailManager::LoadFriends(Callback<void(bool)> done) {
    _serverManager->GetFriendMailList({this, [this, done](bool success, std::vector<ServerData::Mail> records) {
                                           OnFriendList(success, records);
                                           done(success);
                                           // Raised only when the box holds something, so a list
                                           // with nothing but sent or read mails stays silent.
                                           if (!_friendBox.IsEmpty())
                                               NewFriendMailEvent();
                                       }});
}

void MailManager::OnSystemList(bool success, const std::vector<ServerData::Mail>& records) {
    _systemBox.Clear();
    const PlayerId own = _serverManager->Uid();
    for (const ServerData::Mail& record : records) {
        const Ptr<MailData> mail = Build(record);
        // Read mails and the player's own are left out, as the box holds what can still be
        // collected.
        if (!mail->Read && mail->SenderUid != own)
            _systemBox.Set(mail->Id, mail);
    }
    // Set from the result, so a failed list leaves an empty box that the next request fetches
    // again.
    _systemLoaded = success;
}

void MailManager::OnFriendList(bool success, const std::vector<ServerData::Mail>& records) {
    _friendBox.Clear();
    const PlayerId own = _serverManager->Uid();
    for (const ServerData::Mail& record : records) {
        const Ptr<MailData> mail = Build(record);
        // An own mail counts as sent whether or not it was read. A read mail from someone else
        // also comes this way, and NoteSent ignores it.
        if (mail->Read || mail->SenderUid == own)
            NoteSent(*mail);
        else
            _friendBox.Set(mail->Id, mail);
    }
    _friendLoaded = success;
}

// The time only moves forward.
void MailManager::NoteSent(const MailData& mail) {
    if (mail.SenderUid != _serverManager->Uid() || mail.RecipientUid == PlayerId::Invalid)
        return;
    // Lists need not be in order of time. If 10:00 is stored for a friend, a mail of 09:00 leaves
    // it alone and one of 11:00 replaces it.
    const auto [entry, added] = _lastSend.try_emplace(mail.RecipientUid, mail.CreateTime);
    if (!added && entry->second < mail.CreateTime)
        entry->second = mail.CreateTime;
}

// Expired mails are not removed by a timer but when a new-mail event arrives or mails are
// collected. No event announces the removal.
void MailManager::RemoveExpired() {
    _systemBox.RemoveIf([](const auto& entry) { return entry.second->IsExpire(); });
    _friendBox.RemoveIf([](const auto& entry) { return entry.second->IsExpire(); });
}

// An event without mails asks for both lists, the friends' after the system's, and does not clear the boxes.
void MailManager::OnNewMail(const NewMailEventResponse& event) {
    RemoveExpired();
    if (!OrEmpty(event.Data).empty())
        return HandleNewMails(*event.Data);
    _serverManager->GetSystemMailList(
        {this, [this](bool systemOk, std::vector<ServerData::Mail> system) {
             _serverManager->GetFriendMailList(
                 {this, [this, systemOk, system](bool friendsOk, std::vector<ServerData::Mail> friends) {
                      // The two answers are joined so that they are handled in one go, with at
                      // most one event for each box. A list that failed is skipped and the other
                      // still counts.
                      std::vector<ServerData::Mail> records;
                      if (systemOk)
                          records = system;
                      if (friendsOk)
                          records.insert(records.end(), friends.begin(), friends.end());
                      if (!records.empty())
                          HandleNewMails(records);
                  }});
         }});
}

void MailManager::HandleNewMails(const std::vector<ServerData::Mail>& records) {
    const PlayerId own = _serverManager->Uid();
    bool friendJoined = false;
    bool systemJoined = false;
    for (const ServerData::Mail& record : records) {
        const Ptr<MailData> mail = Build(record);
        // This test comes first because the player's own mails also have a valid sender and would
        // otherwise land in the friends' box.
        if (mail->Read || mail->SenderUid == own) {
            NoteSent(*mail);
        } else if (mail->SenderUid != PlayerId::Invalid) {
            // An id already in the box is left alone: the object others hold is not replaced and
            // no event is raised for it. This matters when whole lists are fetched again, since
            // they repeat known mails.
            if (_friendBox.TryAdd(mail->Id, mail))
                friendJoined = _hasFriendMail = true;
        } else if (_systemBox.TryAdd(mail->Id, mail)) {
            systemJoined = _hasSystemMail = true;
        }
    }
    // Raised after the loop, once the boxes are complete. Three new system mails and one known one
    // raise a single NewSystemMailEvent.
    if (friendJoined)
        NewFriendMailEvent();
    if (systemJoined)
        NewSystemMailEvent();
}

// The request goes out even when no id is left, and its success still announces a receive.
void MailManager::Receive(const std::vector<MailId>& ids,
                          Callback<void(bool, const std::vector<Ptr<RewardResultBase>>&)> callback) {
    // Run before the filter below, so an expired mail is no longer in a box and its id is not
    // sent.
    RemoveExpired();
    std::vector<MailId> kept;
    for (const MailId id : ids) {
        if (_friendBox.Contains(id) || _systemBox.Contains(id))
            kept.push_back(id);
    }
    _serverManager->ReceiveMails(kept, {this, [this, kept, callback](bool success, RewardResults results) {
                                            if (success) {
                                                for (const MailId id : kept) {
                                                    for (Box* box : {&_friendBox, &_systemBox}) {
                                                        // Looked up again because the boxes may have changed
                                                        // while the server worked. Read is set before
                                                        // Remove, as the pointer leads into the box's own
                                                        // entry; those who still hold the mail then see it
                                                        // as read.
                                                        if (const Ptr<MailData>* mail = box->Find(id)) {
                                                            (*mail)->Read = true;
                                                            box->Remove(id);
                                                            break;
                                                        }
                                                    }
                                                }
                                                // Listeners and the callback run after the boxes are
                                                // updated. On failure the boxes stay as they are and
                                                // the callback alone is told.
                                                ReceiveMailEvent();
                                            }
                                            callback(success, results);
                                        }});
}

void MailManager::Send(std::vector<PlayerId> targets, const MailTemplateConfig& config, Callback<void(bool)> callback) {
    _serverManager->SendMail(std::move(targets), ConfigId<MailTemplateConfig>(config.ConfigId()),
                             {this, [this, callback](bool success) {
                                  if (!success)
                                      return callback(false);
                                  // The friends' list is fetched again so that the mail just sent
                                  // updates the send times. The callback then gets the result of
                                  // that load, and runs after the times are updated.
                                  LoadFriends(callback);
                              }});
}

void MailManager::SendDefaultGift(std::vector<PlayerId> targets, Callback<void(bool)> callback) {
    const Ptr<MailTemplateConfig> gift = MailManagerConfig::Instance()->GiftTemplateConfig.Load();
    // Without a template nothing is sent, and the callback gets false at once.
    if (!gift) {
        Log::Error("[MailManager] There is no gift template");
        return callback(false);
    }
    Send(std::move(targets), *gift, std::move(callback));
}

} // namespace corvane
