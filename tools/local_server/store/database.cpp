#include "local_server/store/database.h"

#include "base/log.h"

#include <sqlite3.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace corvane {
namespace {

constexpr int BusyPatienceMs = 2000;

int Bind(sqlite3_stmt* statement, int place, const Database::Value& value) {
    if (const int64_t* number = std::get_if<int64_t>(&value))
        return sqlite3_bind_int64(statement, place, *number);
    const std::string_view text = std::get<std::string_view>(value);
    return sqlite3_bind_blob64(statement, place, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC);
}

Database::Row ReadRow(sqlite3_stmt* statement) {
    Database::Row row(sqlite3_column_count(statement));
    for (int column = 0; column < std::ssize(row); ++column) {
        if (sqlite3_column_type(statement, column) == SQLITE_INTEGER)
            row[column].Number = sqlite3_column_int64(statement, column);
        else if (const void* bytes = sqlite3_column_blob(statement, column))
            row[column].Text.assign(static_cast<const char*>(bytes), sqlite3_column_bytes(statement, column));
    }
    return row;
}

} // namespace

Database::Transaction::Transaction(Database& database) : _database(database), _laterAtStart(database._later.size()) {
    _database.Run("SAVEPOINT work");
    ++_database._openTransactions;
}

// A commit that fails for want of room may have rolled the whole transaction back already, with every savepoint in it.
Database::Transaction::~Transaction() {
    if (!_isOpen)
        return;
    --_database._openTransactions;
    _database._later.resize(_laterAtStart);
    if (!sqlite3_get_autocommit(_database._handle.get()))
        Guarded([this] { _database.RunScript("ROLLBACK TO work; RELEASE work"); });
}

void Database::Transaction::Commit() {
    _database.Run("RELEASE work");
    _isOpen = false;
    if (--_database._openTransactions != 0)
        return;
    // What is written stays written: a piece of work that fails is only logged, and neither keeps the others from
    // running nor makes the commit look failed to its caller.
    for (const std::function<void()>& work : std::exchange(_database._later, {}))
        Guarded(work);
}

void Database::Closer::operator()(sqlite3* handle) const {
    sqlite3_close(handle);
}

void Database::Closer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

Database::Database(const std::filesystem::path& file) {
    sqlite3* handle = nullptr;
    const int result = sqlite3_open(file.c_str(), &handle);
    _handle.reset(handle);
    Check(result);
    sqlite3_busy_timeout(handle, BusyPatienceMs);
    // A commit outlives the process without waiting for the disk. A power loss can cost the last few, never the file.
    RunScript("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON");
}

void Database::RunScript(Sql script) {
    Check(sqlite3_exec(_handle.get(), script.Text(), nullptr, nullptr, nullptr));
}

std::vector<Database::Row> Database::Run(Sql statement, std::initializer_list<Value> values) {
    sqlite3_stmt* prepared = Prepare(statement);
    int place = 0;
    for (const Value& value : values)
        Check(Bind(prepared, ++place, value));
    std::vector<Row> rows;
    while (sqlite3_step(prepared) == SQLITE_ROW)
        rows.push_back(ReadRow(prepared));
    Check(sqlite3_reset(prepared)); // It repeats the failure of the last step.
    return rows;
}

Database::Cell Database::First(Sql statement, std::initializer_list<Value> values) {
    std::vector<Row> rows = Run(statement, values);
    return rows.empty() ? Cell{} : std::move(rows[0][0]);
}

void Database::AfterCommit(std::function<void()> work) {
    if (_openTransactions == 0)
        Guarded(work);
    else
        _later.push_back(std::move(work));
}

sqlite3_stmt* Database::Prepare(Sql statement) {
    auto& slot = _prepared[statement.Text()];
    if (!slot) {
        sqlite3_stmt* prepared = nullptr;
        Check(sqlite3_prepare_v2(_handle.get(), statement.Text(), -1, &prepared, nullptr));
        slot.reset(prepared);
    }
    return slot.get();
}

void Database::Check(int result) const {
    if (result == SQLITE_OK)
        return;
    std::string message = Args("{0}: {1}", sqlite3_errstr(result), sqlite3_errmsg(_handle.get()));
    const int systemCode = sqlite3_system_errno(_handle.get());
    // SQLite's own text of an I/O error does not say which.
    if ((result & 0xFF) == SQLITE_IOERR && systemCode != 0)
        message += Args(" ({0})", std::generic_category().message(systemCode));
    throw DatabaseError(message, result, systemCode);
}

bool DatabaseError::IsDamage() const {
    return (_code & 0xFF) == SQLITE_NOTADB || (_code & 0xFF) == SQLITE_CORRUPT;
}

// SQLite says SQLITE_FULL only for ENOSPC; the other two come as a failed write with the system's code.
bool DatabaseError::IsOutOfSpace() const {
    const bool isWrite = (_code & 0xFF) == SQLITE_IOERR;
    return (_code & 0xFF) == SQLITE_FULL || (isWrite && (_systemCode == EDQUOT || _systemCode == EFBIG));
}

} // namespace corvane
