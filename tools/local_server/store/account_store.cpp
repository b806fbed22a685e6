/*
 * Keeps the local server's accounts, and what hangs on them, in one SQLite file. Opening it
 * applies the schema and sets a damaged file aside; after that the methods are thin statements
 * over the one connection. Larger structures pass through as opaque bodies that the callers write
 * and read, with the nickname lookup as the one place that looks inside a model. Nearly all rows
 * hang on an account and go with it. A method that runs several statements opens no transaction
 * around them, so a caller that needs them to stand or fall together has to see to it.
 */
#include "local_server/store/account_store.h"

#include "base/files.h"
#include "base/hash/hash_tools.h"
#include "base/log.h"

#include <sys/random.h>

namespace corvane {
namespace {

// Written out as hex, these give a session id of 32 characters.
constexpr size_t SessionBytes = 16;

// Runs at each opening. IF NOT EXISTS adds a new table to an old file but leaves an existing
// table's columns as they are. Many inserts below give values by position, so the column order
// counts. AUTOINCREMENT keeps the numbers of deleted accounts, flights and mails from being given
// out again. A mail's sender has no reference to accounts, because the system sends as 0, which is
// no account. A joined flight carries a number that came from elsewhere, so its key is the number
// together with the player.
constexpr Database::Sql Schema = R"(
    BEGIN;
    CREATE TABLE IF NOT EXISTS accounts (
        uid INTEGER PRIMARY KEY AUTOINCREMENT,
        session BLOB UNIQUE,
        device BLOB,
        last_event INTEGER NOT NULL DEFAULT 1,
        ban_reason INTEGER NOT NULL DEFAULT 0,
        ban_until INTEGER NOT NULL DEFAULT 0,
        delete_at INTEGER NOT NULL DEFAULT 0);
    CREATE TABLE IF NOT EXISTS models (
        uid INTEGER PRIMARY KEY REFERENCES accounts ON DELETE CASCADE,
        model BLOB NOT NULL);
    CREATE TABLE IF NOT EXISTS identities (
        network INTEGER, user_id BLOB,
        uid INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
        PRIMARY KEY (network, user_id));
    CREATE TABLE IF NOT EXISTS answers (
        uid INTEGER REFERENCES accounts ON DELETE CASCADE, request_id INTEGER,
        body BLOB NOT NULL,
        PRIMARY KEY (uid, request_id));
    CREATE TABLE IF NOT EXISTS events (
        uid INTEGER REFERENCES accounts ON DELETE CASCADE, id INTEGER,
        body BLOB NOT NULL,
        PRIMARY KEY (uid, id));
    CREATE TABLE IF NOT EXISTS flights (
        flight INTEGER PRIMARY KEY AUTOINCREMENT,
        uid INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
        mode INTEGER NOT NULL, point INTEGER NOT NULL, complexity INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS joined_flights (
        flight INTEGER NOT NULL,
        uid INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
        mode INTEGER NOT NULL, point INTEGER NOT NULL, complexity INTEGER NOT NULL,
        PRIMARY KEY (flight, uid));
    CREATE TABLE IF NOT EXISTS friends (
        uid INTEGER REFERENCES accounts ON DELETE CASCADE,
        other INTEGER REFERENCES accounts ON DELETE CASCADE,
        status INTEGER NOT NULL,
        PRIMARY KEY (uid, other));
    CREATE TABLE IF NOT EXISTS mails (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        sender INTEGER NOT NULL,
        recipient INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
        sent INTEGER NOT NULL, expire INTEGER NOT NULL,
        read INTEGER NOT NULL DEFAULT 0,
        body BLOB NOT NULL);
    CREATE INDEX IF NOT EXISTS mails_by_recipient ON mails (recipient);
    CREATE INDEX IF NOT EXISTS mails_by_sender ON mails (sender);
    CREATE TABLE IF NOT EXISTS rivals (
        name BLOB PRIMARY KEY,
        uid INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE);
    CREATE TABLE IF NOT EXISTS charges (
        transaction_id BLOB PRIMARY KEY,
        uid INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
        credited INTEGER NOT NULL, body BLOB NOT NULL);
    CREATE TABLE IF NOT EXISTS tournament_buckets (
        uid INTEGER PRIMARY KEY REFERENCES accounts ON DELETE CASCADE,
        body BLOB NOT NULL);
    CREATE TABLE IF NOT EXISTS player_stores (
        uid INTEGER PRIMARY KEY REFERENCES accounts ON DELETE CASCADE,
        body BLOB NOT NULL);
    CREATE TABLE IF NOT EXISTS challenge_days (
        uid INTEGER PRIMARY KEY REFERENCES accounts ON DELETE CASCADE,
        body BLOB NOT NULL);
    CREATE TABLE IF NOT EXISTS raid_logs (
        uid INTEGER PRIMARY KEY REFERENCES accounts ON DELETE CASCADE,
        body BLOB NOT NULL);
    CREATE TABLE IF NOT EXISTS patrol_standings (
        uid INTEGER PRIMARY KEY REFERENCES accounts ON DELETE CASCADE,
        body BLOB NOT NULL);
    CREATE TABLE IF NOT EXISTS found_carriers (
        uid INTEGER PRIMARY KEY REFERENCES accounts ON DELETE CASCADE,
        body BLOB NOT NULL);
    CREATE TABLE IF NOT EXISTS raid_flights (
        uid INTEGER PRIMARY KEY REFERENCES accounts ON DELETE CASCADE,
        flight INTEGER NOT NULL,
        target INTEGER NOT NULL,
        revenge_of INTEGER NOT NULL);
    -- What the carrier of a raid flight yields; a table of its own, so that the flights of a store that came before
    -- it keep their form and yield by the stage.
    CREATE TABLE IF NOT EXISTS raid_loot (
        uid INTEGER PRIMARY KEY REFERENCES accounts ON DELETE CASCADE,
        gold INTEGER NOT NULL,
        tech_points INTEGER NOT NULL,
        stages INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS used_promocodes (
        uid INTEGER NOT NULL REFERENCES accounts ON DELETE CASCADE,
        code BLOB NOT NULL,
        PRIMARY KEY (uid, code));
    COMMIT;
)";

// User ids have to be stored as they are, since a client may list its own. So only the owner may enter the folder.
std::filesystem::path PrivateFile(const std::filesystem::path& folder) {
    // An existing folder is no error here, and its permissions are set again at each start, so one
    // made earlier with wider access is narrowed too.
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    return folder / "accounts.sqlite";
}

Database OpenWithSchema(const std::filesystem::path& file) {
    Database database(file);
    // Damage may show only when the schema touches the file, so opening and schema are one step
    // that OpenAccounts can catch as a whole.
    database.RunScript(Schema);
    return database;
}

// A damaged file is kept for a look, with its journal, and the server starts again with no accounts: refusing to run
// would keep every player out as well.
Database OpenAccounts(const std::filesystem::path& folder) {
    std::filesystem::path file;
    try {
        file = PrivateFile(folder);
    } catch (const std::filesystem::filesystem_error& failure) {
        // A folder that cannot be made or restricted is reported as a DatabaseError as well, so
        // the caller has one kind of failure to handle, with the path in its text.
        throw DatabaseError(Args("The server cannot keep its accounts in {0}: {1}", folder, failure.code().message()),
                            0);
    }
    try {
        return OpenWithSchema(file);
    } catch (const DatabaseError& failure) {
        // Starting over is for damage alone. After any other failure the file stays where it is
        // and the error goes on to the caller.
        if (!failure.IsDamage())
            throw DatabaseError(Args("The accounts in {0} cannot be opened: {1}", file, failure.what()), 0);
        const std::filesystem::path aside = Files::KeepAside(file);
        // SQLite finds its write-ahead log by the database's name. Left in place, the old one
        // would lie beside the new, empty database as though it belonged to it.
        for (const char* journal : {"-wal", "-shm"}) {
            std::filesystem::path companion = file;
            companion += journal;
            if (std::filesystem::exists(companion))
                Files::KeepAside(companion);
        }
        Log::Error("[Server] The accounts in {0} are damaged ({1}): the file is kept as {2}, and the server starts "
                   "with no accounts",
                   file, failure.what(), aside);
        // This second attempt stands outside the try block, so a failure here leaves the function
        // instead of setting files aside again.
        return OpenWithSchema(file);
    }
}

// Session and device ids are stored as digests, so a lookup has to hash the given value the same
// way before it compares.
std::string Hashed(std::string_view secret) {
    return HashTools::Sha256(AsBytes(secret));
}

// The enum's values are part of the file's format: renumbering them would detach the identities
// already stored.
int64_t NumberOf(SocialNetwork network) {
    return static_cast<int64_t>(network);
}

// A row of mode, point and complexity.
AccountStore::Flight FlightOf(const Database::Row& row) {
    // The cells are read by position, so a query that feeds this must select the three columns in
    // this order. Joined keeps its default; EndFlight sets it.
    return {.Mode = static_cast<uint32_t>(row[0].Number),
            .Point = static_cast<int32_t>(row[1].Number),
            .Complexity = static_cast<int32_t>(row[2].Number)};
}

// Account numbers start from 1, which leaves 0 to mean nobody, as Rival and the friend handlers
// read it.
int32_t AsUid(const Database::Cell& cell) {
    return static_cast<int32_t>(cell.Number);
}

} // namespace

// A failure to open leaves the constructor as an exception, so a store that exists has its schema
// in place.
AccountStore::AccountStore(const std::filesystem::path& folder) : _database(OpenAccounts(folder)) {}

// Makes the account's row from the column defaults and links the identity to it. There is no model
// yet: until SetModel runs, Exists is true while Model is empty, a state that Profiles checks for.
int32_t AccountStore::Create(const Identity& identity) {
    const int32_t uid = AsUid(_database.First("INSERT INTO accounts DEFAULT VALUES RETURNING uid"));
    Link(uid, identity);
    return uid;
}

bool AccountStore::Exists(int32_t uid) {
    return !_database.Run("SELECT 1 FROM accounts WHERE uid = ?", {uid}).empty();
}

std::string AccountStore::Model(int32_t uid) {
    return _database.First("SELECT model FROM models WHERE uid = ?", {uid}).Text;
}

void AccountStore::SetModel(int32_t uid, std::string_view model) {
    // REPLACE deletes the old row and inserts a new one. That is harmless here because no table
    // refers to models; on accounts the delete would cascade to all that the player has.
    _database.Run("REPLACE INTO models VALUES (?, ?)", {uid, model});
}

// A ban lapses by itself, with no write: one until 500 holds at 499 and is over at 500. The
// column's default of 0 therefore means no ban, and an empty Ban is the answer for it.
AccountStore::Ban AccountStore::BanAt(int32_t uid, int64_t now) {
    const auto rows =
        _database.Run("SELECT ban_reason, ban_until FROM accounts WHERE uid = ? AND ban_until > ?", {uid, now});
    return rows.empty() ? Ban{} : Ban{static_cast<uint32_t>(rows[0][0].Number), rows[0][1].Number};
}

// Replaces the earlier ban, if there is one; an Until that is not in the future lifts it.
void AccountStore::SetBan(int32_t uid, Ban ban) {
    _database.Run("UPDATE accounts SET ban_reason = ?, ban_until = ? WHERE uid = ?", {ban.ReasonId, ban.Until, uid});
}

void AccountStore::SetDeletionTime(int32_t uid, int64_t time) {
    _database.Run("UPDATE accounts SET delete_at = ? WHERE uid = ?", {time, uid});
}

void AccountStore::DeleteDueAccounts(int64_t now) {
    // A time of 0 means that no deletion was asked for, hence the lower bound of 1. With now at
    // 1000, accounts due at 1 to 1000 go, while 0 and 1001 stay. The cascade takes their rows in
    // the other tables along, including other players' friend entries for them, but mails that
    // they sent to others remain.
    _database.Run("DELETE FROM accounts WHERE delete_at BETWEEN 1 AND ?", {now});
}

int32_t AccountStore::OwnerOf(const Identity& identity) {
    return AsUid(_database.First("SELECT uid FROM identities WHERE network = ? AND user_id = ?",
                                 {NumberOf(identity.Network), identity.UserId}));
}

std::vector<Identity> AccountStore::IdentitiesOf(int32_t uid) {
    std::vector<Identity> identities;
    // The row order is the order of linking. Linking an identity again replaces its row, which
    // moves it to the end.
    for (const auto& row : _database.Run("SELECT network, user_id FROM identities WHERE uid = ? ORDER BY rowid", {uid}))
        identities.push_back({static_cast<SocialNetwork>(row[0].Number), row[1].Text});
    return identities;
}

// The key is the network with the user id, so an identity that belongs to another account moves to
// this one. One account may hold several, even of the same network.
void AccountStore::Link(int32_t uid, const Identity& identity) {
    _database.Run("REPLACE INTO identities VALUES (?, ?, ?)", {NumberOf(identity.Network), identity.UserId, uid});
}

void AccountStore::Unlink(const Identity& identity) {
    _database.Run("DELETE FROM identities WHERE network = ? AND user_id = ?",
                  {NumberOf(identity.Network), identity.UserId});
}

// Hands out the id in plain form this once and stores its digest. An account has a single session
// column, so a new session ends the one before it.
std::string AccountStore::OpenSession(int32_t uid) {
    Bytes random(SessionBytes);
    // getentropy gives at most 256 bytes a call, which 16 stay well below. On failure nothing has
    // been written, and the old session still holds.
    if (getentropy(random.data(), random.size()) != 0)
        throw StateError("The system has no randomness for a session id");
    const std::string session = ToHex(random);
    _database.Run("UPDATE accounts SET session = ? WHERE uid = ?", {Hashed(session), uid});
    return session;
}

// An account that has never opened a session holds NULL there, which equals nothing in SQL and so
// cannot be found by any id.
int32_t AccountStore::OwnerOfSession(std::string_view session) {
    return AsUid(_database.First("SELECT uid FROM accounts WHERE session = ?", {Hashed(session)}));
}

// Binds the account to the device and drops its kept answers and events. The client numbers its
// requests from 1 again after this, so an old answer left under 1 would be taken for the answer to
// a new request. The event counter is not reset: event ids go on rising.
void AccountStore::StartAfresh(int32_t uid, std::string_view device) {
    _database.Run("UPDATE accounts SET device = ? WHERE uid = ?", {Hashed(device), uid});
    _database.Run("DELETE FROM answers WHERE uid = ?", {uid});
    _database.Run("DELETE FROM events WHERE uid = ?", {uid});
}

bool AccountStore::StartedOn(int32_t uid, std::string_view device) {
    return _database.First("SELECT device FROM accounts WHERE uid = ?", {uid}).Text == Hashed(device);
}

// Looks at the rows and not just the text, so that an empty answer that was kept differs from
// none.
std::optional<std::string> AccountStore::FindAnswer(int32_t uid, uint32_t requestId) {
    const auto rows = _database.Run("SELECT body FROM answers WHERE uid = ? AND request_id = ?", {uid, requestId});
    return rows.empty() ? std::nullopt : std::optional(rows[0][0].Text);
}

// A plain INSERT on purpose of the key: a second answer under the same id is refused by the
// database instead of quietly replacing the first.
void AccountStore::KeepAnswer(int32_t uid, uint32_t requestId, std::string_view answer) {
    _database.Run("INSERT INTO answers VALUES (?, ?, ?)", {uid, requestId, answer});
}

void AccountStore::ForgetAnswer(int32_t uid, uint32_t requestId) {
    _database.Run("DELETE FROM answers WHERE uid = ? AND request_id = ?", {uid, requestId});
}

// Asks by the transaction alone, without the player, since a transaction is kept once across all
// accounts.
std::optional<std::string> AccountStore::FindCharge(std::string_view transaction) {
    const auto rows = _database.Run("SELECT body FROM charges WHERE transaction_id = ?", {transaction});
    return rows.empty() ? std::nullopt : std::optional(rows[0][0].Text);
}

void AccountStore::KeepCharge(int32_t uid, std::string_view transaction, bool credited, std::string_view answer) {
    // The values follow the table's columns, with the transaction before the uid, unlike the
    // parameters. A transaction that is already kept violates the key.
    _database.Run("INSERT INTO charges VALUES (?, ?, ?, ?)", {transaction, uid, credited ? 1 : 0, answer});
}

int32_t AccountStore::CreditedCharges(int32_t uid) {
    const auto rows = _database.Run("SELECT COUNT(*) FROM charges WHERE uid = ? AND credited = 1", {uid});
    // COUNT gives one row even when nothing matches, so the first cell is there for a player
    // without charges.
    return static_cast<int32_t>(rows[0][0].Number);
}

// A player has one flight at a time, so earlier ones go from both tables, whether started or
// joined. The new number is never one used before, so a late end of an old flight cannot match
// this one.
uint64_t AccountStore::StartFlight(int32_t uid, const Flight& flight) {
    _database.Run("DELETE FROM flights WHERE uid = ?", {uid});
    _database.Run("DELETE FROM joined_flights WHERE uid = ?", {uid});
    return static_cast<uint64_t>(
        _database
            .First("INSERT INTO flights (uid, mode, point, complexity) VALUES (?, ?, ?, ?) RETURNING flight",
                   {uid, static_cast<int64_t>(flight.Mode), static_cast<int64_t>(flight.Point),
                    static_cast<int64_t>(flight.Complexity)})
            .Number);
}

// Like StartFlight, but under a number that the caller gives, since both players of a co-op flight
// share it. The player's own started flight is given up for it.
void AccountStore::JoinFlight(int32_t uid, uint64_t flight, const Flight& what) {
    _database.Run("DELETE FROM flights WHERE uid = ?", {uid});
    _database.Run("DELETE FROM joined_flights WHERE uid = ?", {uid});
    _database.Run("INSERT INTO joined_flights (flight, uid, mode, point, complexity) VALUES (?, ?, ?, ?, ?)",
                  {static_cast<int64_t>(flight), uid, static_cast<int64_t>(what.Mode), static_cast<int64_t>(what.Point),
                   static_cast<int64_t>(what.Complexity)});
}

// Finding and removing are one statement, so a flight ends once: a repeat, or a number that is not
// the player's current flight, gives nothing and removes nothing.
std::optional<AccountStore::Flight> AccountStore::EndFlight(int32_t uid, uint64_t flight) {
    auto rows = _database.Run("DELETE FROM flights WHERE uid = ? AND flight = ? RETURNING mode, point, complexity",
                              {uid, static_cast<int64_t>(flight)});
    if (!rows.empty())
        return FlightOf(rows[0]);
    // Not one that the player started, so it may be one that it joined.
    rows = _database.Run("DELETE FROM joined_flights WHERE uid = ? AND flight = ? RETURNING mode, point, complexity",
                         {uid, static_cast<int64_t>(flight)});
    if (rows.empty())
        return std::nullopt;
    Flight joined = FlightOf(rows[0]);
    // This is the one lookup that marks a joined flight; CurrentFlight and FindFlight leave the
    // mark at its default.
    joined.Joined = true;
    return joined;
}

// Looks through both tables, since the current flight may be a started or a joined one, and takes
// the highest number.
std::optional<AccountStore::Flight> AccountStore::CurrentFlight(int32_t uid) {
    const auto rows =
        _database.Run("SELECT mode, point, complexity FROM (SELECT flight, mode, point, complexity FROM flights WHERE "
                      "uid = ? UNION ALL SELECT flight, mode, point, complexity FROM joined_flights WHERE uid = ?) "
                      "ORDER BY flight DESC LIMIT 1",
                      {uid, uid});
    if (rows.empty())
        return std::nullopt;
    return FlightOf(rows[0]);
}

// Searches in the same order as EndFlight but leaves the flight in place, so it can be asked
// repeatedly.
std::optional<AccountStore::Flight> AccountStore::FindFlight(int32_t uid, uint64_t flight) {
    auto rows = _database.Run("SELECT mode, point, complexity FROM flights WHERE uid = ? AND flight = ?",
                              {uid, static_cast<int64_t>(flight)});
    if (rows.empty())
        rows = _database.Run("SELECT mode, point, complexity FROM joined_flights WHERE uid = ? AND flight = ?",
                             {uid, static_cast<int64_t>(flight)});
    if (rows.empty())
        return std::nullopt;
    return FlightOf(rows[0]);
}

std::string AccountStore::Bucket(int32_t uid) {
    return _database.First("SELECT body FROM tournament_buckets WHERE uid = ?", {uid}).Text;
}

std::string AccountStore::Stores(int32_t uid) {
    return _database.First("SELECT body FROM player_stores WHERE uid = ?", {uid}).Text;
}

void AccountStore::SetStores(int32_t uid, std::string_view stores) {
    _database.Run("INSERT OR REPLACE INTO player_stores VALUES (?, ?)", {uid, stores});
}

std::string AccountStore::Challenges(int32_t uid) {
    return _database.First("SELECT body FROM challenge_days WHERE uid = ?", {uid}).Text;
}

void AccountStore::SetChallenges(int32_t uid, std::string_view challenges) {
    _database.Run("INSERT OR REPLACE INTO challenge_days VALUES (?, ?)", {uid, challenges});
}

std::string AccountStore::RaidLogs(int32_t uid) {
    return _database.First("SELECT body FROM raid_logs WHERE uid = ?", {uid}).Text;
}

void AccountStore::SetRaidLogs(int32_t uid, std::string_view logs) {
    _database.Run("INSERT OR REPLACE INTO raid_logs VALUES (?, ?)", {uid, logs});
}

std::string AccountStore::FoundCarrier(int32_t uid) {
    return _database.First("SELECT body FROM found_carriers WHERE uid = ?", {uid}).Text;
}

// An empty carrier removes the row, so clearing it and never having found one come to the same
// state. SetBucket follows the same rule, whereas the stores, challenges, raid logs and standings
// are written as given.
void AccountStore::SetFoundCarrier(int32_t uid, std::string_view carrier) {
    if (carrier.empty())
        _database.Run("DELETE FROM found_carriers WHERE uid = ?", {uid});
    else
        _database.Run("INSERT OR REPLACE INTO found_carriers VALUES (?, ?)", {uid, carrier});
}

// Writes the flight and its loot side by side, each under the uid, so a new raid replaces both
// halves of the last one.
void AccountStore::SetRaidFlight(int32_t uid, const RaidFlight& raid) {
    _database.Run("INSERT OR REPLACE INTO raid_flights VALUES (?, ?, ?, ?)",
                  {uid, static_cast<int64_t>(raid.Flight), static_cast<int64_t>(raid.Target), raid.RevengeOf});
    _database.Run("INSERT OR REPLACE INTO raid_loot VALUES (?, ?, ?, ?)",
                  {uid, raid.Gold, raid.TechPoints, raid.Stages});
}

// Takes the raid out as it reads it, so its result can be claimed once. Another flight's number
// matches nothing and leaves both the raid and its loot untouched.
std::optional<AccountStore::RaidFlight> AccountStore::TakeRaidFlight(int32_t uid, uint64_t flight) {
    const auto rows =
        _database.Run("DELETE FROM raid_flights WHERE uid = ? AND flight = ? RETURNING flight, target, revenge_of",
                      {uid, static_cast<int64_t>(flight)});
    if (rows.empty())
        return std::nullopt;
    RaidFlight raid{.Flight = static_cast<uint64_t>(rows[0][0].Number),
                    .Target = static_cast<int32_t>(rows[0][1].Number),
                    .RevengeOf = rows[0][2].Number};
    // The loot carries no flight number. It may be taken only now that the flight has matched, or
    // a wrong number would cost the player the loot of the raid still under way.
    const auto loot = _database.Run("DELETE FROM raid_loot WHERE uid = ? RETURNING gold, tech_points, stages", {uid});
    // A raid stored without a loot row keeps the struct's defaults for these three fields.
    if (!loot.empty()) {
        raid.Gold = static_cast<int32_t>(loot[0][0].Number);
        raid.TechPoints = static_cast<int32_t>(loot[0][1].Number);
        raid.Stages = static_cast<int32_t>(loot[0][2].Number);
    }
    return raid;
}

void AccountStore::SetBucket(int32_t uid, std::string_view bucket) {
    if (bucket.empty())
        _database.Run("DELETE FROM tournament_buckets WHERE uid = ?", {uid});
    else
        _database.Run("INSERT OR REPLACE INTO tournament_buckets VALUES (?, ?)", {uid, bucket});
}

std::string AccountStore::PatrolStandings(int32_t uid) {
    return _database.First("SELECT body FROM patrol_standings WHERE uid = ?", {uid}).Text;
}

void AccountStore::SetPatrolStandings(int32_t uid, std::string_view standings) {
    _database.Run("INSERT OR REPLACE INTO patrol_standings VALUES (?, ?)", {uid, standings});
}

// The counter starts at 1 by the column's default, so the first event that an account keeps gets
// id 2.
int64_t AccountStore::LastEvent(int32_t uid) {
    return _database.First("SELECT last_event FROM accounts WHERE uid = ?", {uid}).Number;
}

void AccountStore::KeepEvent(int32_t uid, std::string_view event) {
    // The counter goes up before it is read back for the new row. With it at 7, the event is
    // stored as 8; in the other order it would clash with event 7.
    _database.Run("UPDATE accounts SET last_event = last_event + 1 WHERE uid = ?", {uid});
    _database.Run("INSERT INTO events VALUES (?, ?, ?)", {uid, LastEvent(uid), event});
}

// Leaves the counter alone, so later ids go on from where they were even when no event is left.
void AccountStore::ForgetEventsUpTo(int32_t uid, uint64_t id) {
    _database.Run("DELETE FROM events WHERE uid = ? AND id <= ?", {uid, static_cast<int64_t>(id)});
}

// Gives the events that follow the one the client names, or nothing if they cannot be given
// without a gap. An empty list is a good answer: the client has them all.
std::optional<std::vector<std::string>> AccountStore::EventsAfter(int32_t uid, uint64_t id) {
    const auto last = static_cast<uint64_t>(LastEvent(uid));
    // An id that was never given out cannot be continued from. This also keeps the unsigned
    // subtraction below from wrapping around.
    if (id > last)
        return std::nullopt;
    std::vector<std::string> events;
    for (auto& row :
         _database.Run("SELECT body FROM events WHERE uid = ? AND id > ? ORDER BY id", {uid, static_cast<int64_t>(id)}))
        events.push_back(std::move(row[0].Text));
    // Ids have no gaps, so the count shows whether all are still there. From 4 with the last at 7,
    // three rows are needed; if event 5 has been dropped, two are found and the answer is nothing.
    return events.size() == last - id ? std::optional(std::move(events)) : std::nullopt;
}

int32_t AccountStore::OwnerOfNickname(std::string_view nickname) {
    // The model is stored as a blob, so it is cast to text for the JSON function. The nickname is
    // cast back because SQLite never holds a text equal to a blob. The match is exact to the byte,
    // and among equal nicknames the lowest uid wins. No index helps here: the models are searched
    // one after another.
    return AsUid(_database.First("SELECT uid FROM models WHERE CAST(json_extract(CAST(model AS TEXT), "
                                 "'$.player.nickname') AS BLOB) = ? ORDER BY uid LIMIT 1",
                                 {nickname}));
}

// Returns the same account for a name each time, making it on the first call. It links no
// identity, so OwnerOf does not lead to it, and it writes no model: Rivals::Find fills that in.
int32_t AccountStore::Rival(std::string_view name) {
    const int32_t uid = AsUid(_database.First("SELECT uid FROM rivals WHERE name = ?", {name}));
    if (uid != 0)
        return uid;
    const int32_t created = AsUid(_database.First("INSERT INTO accounts DEFAULT VALUES RETURNING uid"));
    _database.Run("INSERT INTO rivals VALUES (?, ?)", {name, created});
    return created;
}

bool AccountStore::IsRival(int32_t uid) {
    return !_database.Run("SELECT 1 FROM rivals WHERE uid = ?", {uid}).empty();
}

std::vector<std::pair<int32_t, int32_t>> AccountStore::FriendsOf(int32_t uid) {
    std::vector<std::pair<int32_t, int32_t>> friends;
    // Entries come in the order in which they were first added.
    for (const auto& row : _database.Run("SELECT other, status FROM friends WHERE uid = ? ORDER BY rowid", {uid}))
        friends.emplace_back(AsUid(row[0]), static_cast<int32_t>(row[1].Number));
    return friends;
}

// Reads one side only; the other player's view is a row of its own and may differ. Having no row
// counts as 0, no relation.
int32_t AccountStore::FriendStatus(int32_t uid, int32_t other) {
    return static_cast<int32_t>(
        _database.First("SELECT status FROM friends WHERE uid = ? AND other = ?", {uid, other}).Number);
}

void AccountStore::SetFriendStatus(int32_t uid, int32_t other, int32_t status) {
    // Status 0 is kept as the absence of a row, so FriendsOf does not list ended relations. The
    // update form below changes a row in place, which preserves its position in the list, where
    // REPLACE would move it to the end.
    if (status == 0)
        _database.Run("DELETE FROM friends WHERE uid = ? AND other = ?", {uid, other});
    else
        _database.Run("INSERT INTO friends VALUES (?, ?, ?) ON CONFLICT DO UPDATE SET status = excluded.status",
                      {uid, other, status});
}

// The id in the given mail is ignored: the database assigns it, and Post::Send puts the returned
// one into the mail.
int64_t AccountStore::AddMail(const StoredMail& mail) {
    return _database
        .First("INSERT INTO mails (sender, recipient, sent, expire, read, body) VALUES (?, ?, ?, ?, ?, ?) "
               "RETURNING id",
               {mail.Sender, mail.Recipient, mail.Sent, mail.Expire, static_cast<int64_t>(mail.Read), mail.Body})
        .Number;
}

namespace {

// The cells go by position, so the queries below must keep the same seven columns in the same
// order. The body is moved out, which leaves the row without it.
AccountStore::StoredMail MailOf(Database::Row& row) {
    return {.Id = row[0].Number,
            .Sender = AsUid(row[1]),
            .Recipient = AsUid(row[2]),
            .Sent = row[3].Number,
            .Expire = row[4].Number,
            .Read = row[5].Number != 0,
            .Body = std::move(row[6].Text)};
}

} // namespace

// Includes expired and read mails; the callers sort out what a player may see.
std::vector<AccountStore::StoredMail> AccountStore::MailsTo(int32_t recipient) {
    std::vector<StoredMail> mails;
    for (auto& row : _database.Run("SELECT id, sender, recipient, sent, expire, read, body FROM mails "
                                   "WHERE recipient = ? ORDER BY id",
                                   {recipient}))
        mails.push_back(MailOf(row));
    return mails;
}

// Counts a mail sent exactly at the given time, and goes by when it was sent, not by whether it
// has expired.
std::vector<AccountStore::StoredMail> AccountStore::MailsFrom(int32_t sender, int64_t since) {
    std::vector<StoredMail> mails;
    for (auto& row : _database.Run("SELECT id, sender, recipient, sent, expire, read, body FROM mails "
                                   "WHERE sender = ? AND sent >= ? ORDER BY id",
                                   {sender, since}))
        mails.push_back(MailOf(row));
    return mails;
}

// Finds a mail whoever it is for. ReceiveMails compares the recipient itself before it hands
// anything out.
std::optional<AccountStore::StoredMail> AccountStore::FindMail(int64_t id) {
    auto rows = _database.Run("SELECT id, sender, recipient, sent, expire, read, body FROM mails WHERE id = ?", {id});
    return rows.empty() ? std::nullopt : std::optional(MailOf(rows[0]));
}

// Changes the column but not the JSON body, so a reader has to take the mark from the column, as
// Post::Restore does.
void AccountStore::MarkMailRead(int64_t id) {
    _database.Run("UPDATE mails SET read = 1 WHERE id = ?", {id});
}

bool AccountStore::HasUsedPromocode(int32_t uid, std::string_view code) {
    return _database.First("SELECT count(*) FROM used_promocodes WHERE uid = ? AND code = ?", {uid, code}).Number > 0;
}

// Using a code again changes nothing and raises no error, so a caller that must refuse a repeat
// has to ask HasUsedPromocode first.
void AccountStore::UsePromocode(int32_t uid, std::string_view code) {
    _database.Run("INSERT OR IGNORE INTO used_promocodes VALUES (?, ?)", {uid, code});
}

} // namespace corvane
