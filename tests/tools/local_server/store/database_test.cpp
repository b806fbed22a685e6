#include "local_server/store/database.h"

#include "support/log_capture.h"
#include "support/paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

class DatabaseHooks : public testing::Test {
protected:
    DatabaseHooks() { Store.RunScript("CREATE TABLE kept (value INTEGER)"); }

    int64_t Rows() { return Store.First("SELECT COUNT(*) FROM kept").Number; }
    void Add(int64_t value) { Store.Run("INSERT INTO kept VALUES (?)", {value}); }

    const TempDir Folder;
    Database Store{Folder / "store.sqlite"};
    std::vector<std::string> Heard;
};

// Work after a commit waits for the outermost one, and goes with any transaction around it that rolls back.
TEST_F(DatabaseHooks, WorkAfterACommitWaitsForTheOutermostAndARollbackDropsIt) {
    {
        Database::Transaction outer(Store);
        {
            Database::Transaction inner(Store);
            Add(1);
            Store.AfterCommit([&] { Heard.push_back("inner of the kept one"); });
            inner.Commit();
        }
        {
            Database::Transaction dropped(Store);
            Add(2);
            Store.AfterCommit([&] { Heard.push_back("rolled back"); });
        }
        EXPECT_TRUE(Heard.empty()) << "work ran before the outermost commit";
        Store.AfterCommit([&] { Heard.push_back("outer, seeing " + std::to_string(Rows())); });
        outer.Commit();
    }
    EXPECT_EQ(Heard, (std::vector<std::string>{"inner of the kept one", "outer, seeing 1"}));
    {
        Database::Transaction abandoned(Store);
        Add(3);
        Store.AfterCommit([&] { Heard.push_back("abandoned"); });
    }
    Store.AfterCommit([&] { Heard.push_back("outside of any"); });
    EXPECT_EQ(Heard.back(), "outside of any");
    EXPECT_EQ(Rows(), 1);
}

// Once the commit is on the disk it cannot be taken back: a piece of work that fails is logged, the rest still run,
// and the commit is not told as failed.
TEST_F(DatabaseHooks, AFailingPieceOfWorkAfterACommitLeavesTheCommitAndTheOthers) {
    const LogCapture log;
    Database::Transaction transaction(Store);
    Add(1);
    Store.AfterCommit([&] { Heard.push_back("first"); });
    Store.AfterCommit([] { throw std::runtime_error("a listener broke"); });
    Store.AfterCommit([&] { Heard.push_back("last"); });
    EXPECT_NO_THROW(transaction.Commit());
    EXPECT_EQ(Heard, (std::vector<std::string>{"first", "last"}));
    EXPECT_TRUE(log.Has("a listener broke"));
    EXPECT_EQ(Rows(), 1);
    {
        Database::Transaction next(Store);
        Add(2);
        next.Commit();
    }
    EXPECT_EQ(Rows(), 2) << "the store is left inside a transaction";
    // Outside of a transaction what is done is written already, and the work runs at once under the same rule.
    EXPECT_NO_THROW(Store.AfterCommit([] { throw std::runtime_error("a late listener broke"); }));
    EXPECT_TRUE(log.Has("a late listener broke"));
}

} // namespace
} // namespace corvane
