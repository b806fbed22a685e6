#pragma once

#include "game/ground/services/social_network.h"
#include "local_server/store/database.h"

#include <optional>

namespace corvane {

// What opens an account at the login service. The user id is a secret: it is never logged.
struct Identity {
    SocialNetwork Network = SocialNetwork::Unknown;
    std::string UserId;

    // The services' own user id is no secret, so it opens nothing.
    bool OpensAccount() const { return !UserId.empty() && Network != SocialNetwork::NuvraId; }
};

// All that the server keeps: accounts with their identities and sessions, and the answers and events that a client has
// not confirmed yet. Models and messages are opaque here. Uids begin at 1 and are never used twice; times are in Unix
// seconds.
class AccountStore {
public:
    struct Ban {
        uint32_t ReasonId = 0; // 0 is no ban.
        int64_t Until = 0;
    };

    // A mission that a player has begun and not yet ended.
    struct Flight {
        uint32_t Mode = 0;
        int32_t Point = 0;
        int32_t Complexity = 0;
        // Whether the player joined another's flight as its partner, as an ended flight tells.
        bool Joined = false;
    };

    // The carrier that a raid flight flies against: its owner, and for a revenge the logged raid it answers. A carrier
    // that a search found names what it yields over how many stages, as its briefing showed; a revenge names none.
    struct RaidFlight {
        uint64_t Flight = 0;
        int32_t Target = 0;
        int64_t RevengeOf = 0;
        int32_t Gold = 0;
        int32_t TechPoints = 0;
        int32_t Stages = 0;
    };

    explicit AccountStore(const std::filesystem::path& folder);

    Database::Transaction Begin() { return Database::Transaction(_database); }
    void AfterCommit(std::function<void()> work) { _database.AfterCommit(std::move(work)); }

    // Accounts

    int32_t Create(const Identity& identity);
    bool Exists(int32_t uid);
    // Empty until the account has been played.
    std::string Model(int32_t uid);
    void SetModel(int32_t uid, std::string_view model);
    Ban BanAt(int32_t uid, int64_t now);
    void SetBan(int32_t uid, Ban ban);
    // 0 calls a deletion off.
    void SetDeletionTime(int32_t uid, int64_t time);
    void DeleteDueAccounts(int64_t now);

    // Identities

    // 0 if nobody has it.
    int32_t OwnerOf(const Identity& identity);
    std::vector<Identity> IdentitiesOf(int32_t uid);
    // Takes it from whoever has it.
    void Link(int32_t uid, const Identity& identity);
    void Unlink(const Identity& identity);

    // Sessions

    // A new random id, which ends the account's previous one. Only its hash is kept.
    std::string OpenSession(int32_t uid);
    // 0 for an id that is not, or no longer, valid.
    int32_t OwnerOfSession(std::string_view session);
    // Forgets the answers and events that were kept for an earlier run of the client.
    void StartAfresh(int32_t uid, std::string_view device);
    bool StartedOn(int32_t uid, std::string_view device);

    // Answers and events

    // The test store answers each transaction once, and a repeat with that first answer.
    std::optional<std::string> FindCharge(std::string_view transaction);
    void KeepCharge(int32_t uid, std::string_view transaction, bool credited, std::string_view answer);
    int32_t CreditedCharges(int32_t uid);

    std::optional<std::string> FindAnswer(int32_t uid, uint32_t requestId);
    void KeepAnswer(int32_t uid, uint32_t requestId, std::string_view answer);
    void ForgetAnswer(int32_t uid, uint32_t requestId);

    // At least 1, because a client that has seen event 0 is one that starts afresh.
    int64_t LastEvent(int32_t uid);
    // Under the id that follows `LastEvent`.
    void KeepEvent(int32_t uid, std::string_view event);
    void ForgetEventsUpTo(int32_t uid, uint64_t id);
    // In order. Gives nothing if one of them is gone, or if the id has not been given out.
    std::optional<std::vector<std::string>> EventsAfter(int32_t uid, uint64_t id);

    // Flights

    // Its id, which rises and stays far below 10^15. A player flies one mission at a time.
    uint64_t StartFlight(int32_t uid, const Flight& flight);
    // The partner of a co-op flight flies the starter's flight under its id, and ends it for itself.
    void JoinFlight(int32_t uid, uint64_t flight, const Flight& what);
    // What the player's flight was, once; nothing for one that is not theirs or has ended.
    std::optional<Flight> EndFlight(int32_t uid, uint64_t flight);
    // The same, but the flight goes on.
    std::optional<Flight> FindFlight(int32_t uid, uint64_t flight);
    // The flight that the player is flying now, if any.
    std::optional<Flight> CurrentFlight(int32_t uid);

    // Players

    // 0 if nobody plays under it. The first account to take a nickname keeps it here.
    int32_t OwnerOfNickname(std::string_view nickname);
    // The account of a rival whom the server plays itself, made on first call. Nobody can sign in to it.
    int32_t Rival(std::string_view name);
    bool IsRival(int32_t uid);

    // Friends: each side keeps its own status of the other, a UserFriendStatus; 0 is none.

    // In the order they were first added.
    std::vector<std::pair<int32_t, int32_t>> FriendsOf(int32_t uid);
    int32_t FriendStatus(int32_t uid, int32_t other);
    void SetFriendStatus(int32_t uid, int32_t other, int32_t status);

    // Mail. The body is the record's JSON without its id, which the store gives. Sender 0 is the system.

    struct StoredMail {
        int64_t Id = 0;
        int32_t Sender = 0;
        int32_t Recipient = 0;
        int64_t Sent = 0;
        int64_t Expire = 0;
        bool Read = false;
        std::string Body;
    };

    int64_t AddMail(const StoredMail& mail);
    // By id, read or not.
    std::vector<StoredMail> MailsTo(int32_t recipient);
    std::vector<StoredMail> MailsFrom(int32_t sender, int64_t since);
    std::optional<StoredMail> FindMail(int64_t id);
    void MarkMailRead(int64_t id);

    // Promo codes: each account takes a code's rewards once.

    bool HasUsedPromocode(int32_t uid, std::string_view code);
    void UsePromocode(int32_t uid, std::string_view code);

    // Tournaments

    // The player's stores and offers as the server generated them; empty before the first.
    std::string Stores(int32_t uid);
    void SetStores(int32_t uid, std::string_view stores);

    // The player's tournament bucket, with its bots; empty while the player is in none.
    std::string Bucket(int32_t uid);
    // Empty drops it.
    void SetBucket(int32_t uid, std::string_view bucket);

    // Challenges

    // The player's challenge slots of today and tomorrow as the server drew them; empty before the first.
    std::string Challenges(int32_t uid);
    void SetChallenges(int32_t uid, std::string_view challenges);

    // Carrier raids

    // The player's raid logs and wreckages; empty before the first raid.
    std::string RaidLogs(int32_t uid);
    void SetRaidLogs(int32_t uid, std::string_view logs);
    // The carrier that the player's last search found, until it is raided; empty when there is none.
    std::string FoundCarrier(int32_t uid);
    // Empty drops it.
    void SetFoundCarrier(int32_t uid, std::string_view carrier);
    // One raid flight a player at a time, as with flights.
    void SetRaidFlight(int32_t uid, const RaidFlight& raid);
    // The raid of that flight, taken once.
    std::optional<RaidFlight> TakeRaidFlight(int32_t uid, uint64_t flight);

    // Patrol

    // The player's patrol scores by mode, as the server keeps them; empty before the first patrol battle.
    std::string PatrolStandings(int32_t uid);
    void SetPatrolStandings(int32_t uid, std::string_view standings);

private:
    Database _database;
};

} // namespace corvane
