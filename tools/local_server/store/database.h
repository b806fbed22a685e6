#pragma once

#include "base/error.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace corvane {

class DatabaseError : public Error {
public:
    // The system's code is the errno of the system's last failure, which is this one's for an I/O error.
    DatabaseError(const std::string& message, int code, int systemCode = 0)
        : Error(message), _code(code), _systemCode(systemCode) {}

    // Whether the file holds something other than a database, or a damaged one, rather than failing to be opened.
    bool IsDamage() const;
    // Whether a write found no room: the disk or the quota is full, or the file may grow no larger.
    bool IsOutOfSpace() const;

private:
    int _code;
    int _systemCode;
};

// One SQLite file. Statements are literals and values are always bound, so nothing from outside becomes SQL.
class Database {
public:
    class Sql {
    public:
        consteval Sql(const char* text) : _text(text) {}
        const char* Text() const { return _text; }

    private:
        const char* _text;
    };

    // A text may hold any bytes. NULL reads as 0 and as the empty text.
    struct Cell {
        int64_t Number;
        std::string Text;
    };
    using Row = std::vector<Cell>;
    using Value = std::variant<int64_t, std::string_view>;

    // Everything between its making and `Commit` happens, or nothing does. They nest: only the outermost one's commit
    // writes, and may fail for it.
    class Transaction {
    public:
        explicit Transaction(Database& database);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        void Commit();

    private:
        Database& _database;
        size_t _laterAtStart; // What `AfterCommit` held when it began, which its rollback keeps.
        bool _isOpen = true;
    };

    explicit Database(const std::filesystem::path& file);

    // Several statements, with no values.
    void RunScript(Sql script);
    std::vector<Row> Run(Sql statement, std::initializer_list<Value> values = {});
    // The first cell of the first row, or an empty one.
    Cell First(Sql statement, std::initializer_list<Value> values = {});
    // Runs the work once what has been done so far is on the disk: at once outside of a transaction, or when the
    // outermost one has committed. A rollback drops it; a failure of the work itself is only logged.
    void AfterCommit(std::function<void()> work);

private:
    struct Closer {
        void operator()(sqlite3* handle) const;
        void operator()(sqlite3_stmt* statement) const;
    };

    sqlite3_stmt* Prepare(Sql statement);
    void Check(int result) const;

    std::unique_ptr<sqlite3, Closer> _handle;
    std::map<const char*, std::unique_ptr<sqlite3_stmt, Closer>> _prepared;
    int _openTransactions = 0;
    std::vector<std::function<void()>> _later;
};

} // namespace corvane
