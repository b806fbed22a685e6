/*
 * Checks the rules of reuse and lifetime in a set of small containers: an object pool, a slot
 * registry, a step queue, a list pool and a list with a cached array. Memory addresses and slot
 * numbers show what was reused, and captured log lines show misuse that is reported without
 * throwing. The object pool and the list pool are reached through their type, not through an
 * instance, so their contents outlive a single call and the tests have to control the starting
 * state.
 */
#include "game/ground/foundation/list_pool.h"
#include "game/ground/foundation/list_with_array_cache.h"
#include "game/ground/foundation/pools/simple_pool_base.h"
#include "game/ground/foundation/queue_executer.h"
#include "game/ground/foundation/registry.h"
#include "support/allocations.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace corvane {
namespace {

using testing::ElementsAre;

// Passes itself to the base as template argument, and counts DoDestroy calls so that a second
// cleanup of one object would show.
class Pooled final : public SimplePoolBase<Pooled> {
public:
    int Clears = 0;

protected:
    void DoDestroy() override { ++Clears; }
};

TEST(SimplePool, MakesABatchWhenEmptyAndTakesEachObjectBackOnce) {
    // The pool belongs to the type, so it is emptied first to make the counts below exact.
    Pooled::ClearPool();
    const Ptr<Pooled> first = Pooled::Create(100);
    // A batch of 100 was made and one of them handed out.
    EXPECT_EQ(Pooled::PooledCount(), 99u);
    EXPECT_FALSE(first->IsPooled());
    const LogCapture log;
    first->Destroy();
    first->Destroy();
    // The second Destroy only logs. Had it pooled the object again, the count below would be 101
    // and two callers could be given the same object.
    EXPECT_EQ(log.Count("already destroyed"), 1);
    EXPECT_EQ(first->Clears, 1);
    EXPECT_TRUE(first->IsPooled());
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_EQ(Pooled::PooledCount(), 100u);
    EXPECT_EQ(Pooled::Create(100), first) << "the last one back is the next one out";
    EXPECT_FALSE(first->IsDestroyed());
    EXPECT_FALSE(first->IsPooled());
    Pooled::ClearPool();
    EXPECT_EQ(Pooled::PooledCount(), 0u);
    EXPECT_TRUE(Pooled::Create(0)) << "at least one is made";
    EXPECT_EQ(Pooled::PooledCount(), 0u);
}

TEST(Registry, ReusesTheSlotThatWasFreedLast) {
    Registry<int> registry;
    for (const int member : {10, 11, 12, 13})
        registry.Register(member);
    registry.Unregister(0);
    registry.Unregister(2);
    // A freed slot and an index out of range both read as the empty value.
    EXPECT_EQ(registry[2], 0);
    EXPECT_EQ(registry[-1], 0);
    // Slots 2 and 0 come back in reverse order of leaving; with none left free, the next member
    // goes to the end, slot 4. For int, 0 is a member like any other, while a null reference is
    // refused in the next test.
    for (const int slot : {2, 0, 4})
        EXPECT_EQ(registry.Register(0), slot);
}

TEST(Registry, StartsOverOnlyWhenAnInnerSlotIsTheLastToGo) {
    Object member;
    Registry<Ref<Object>> registry;
    EXPECT_EQ(registry.Register(nullptr), -1);
    // Fills one slot per entry, then frees them in the order given. The registry is shared between
    // calls, so the second call relies on the first having brought it back to empty.
    const auto leave = [&](std::initializer_list<int> slots) {
        for (size_t i = 0; i < slots.size(); ++i)
            registry.Register(&member);
        for (const int slot : slots)
            registry.Unregister(slot);
        return std::pair(registry.Count(), registry.FreeCount());
    };
    EXPECT_EQ(leave({1, 2, 0}), std::pair(0, 0));
    // Slot 0 leaves first and waits on the free list; slot 1, at the end, is simply cut off. Count
    // includes free slots, so it reads 1 although no member is left.
    EXPECT_EQ(leave({0, 1}), std::pair(1, 1));
}

// Members leave in a battle's deaths and despawns: that takes no memory, however many have come before.
TEST(Registry, LetsMembersGoWithoutAllocating) {
    Registry<int> registry;
    for (int member = 1; member <= 100; ++member)
        registry.Register(member);
    const size_t allocations = AllocationsOf([&] {
        // Slot 99 stays taken, so the registry does not start over and all 99 free slots remain to
        // be counted.
        for (int slot = 0; slot < 99; ++slot)
            registry.Unregister(slot);
    });
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(registry.FreeCount(), 99);
    EXPECT_EQ(registry.Register(7), 98);
}

// Each step writes its name to Trace when it starts and hands its done action to the test, which
// thereby decides when, and how often, the step finishes.
struct QueueExecuterTest : testing::Test {
    // Steps that wait for the test to call their entry of Done.
    void AddSteps(std::string_view names) {
        for (const char name : names)
            Queue.Add({Owner::None(), [this, name](Action done) {
                           Trace += name;
                           Done[name] = done;
                       }});
    }
    Action Mark(char name) {
        return {Owner::None(), [this, name] { Trace += name; }};
    }

    SimpleQueueExecuter Queue;
    std::map<char, Action> Done;
    std::string Trace;
};

TEST_F(QueueExecuterTest, RunsInOrderAndCountsEachDoneOnce) {
    AddSteps("ab");
    Queue.Run(Mark('!'));
    // A run is under way, so this call is ignored and its callback is lost: no question mark
    // appears in the trace.
    Queue.Run(Mark('?'));
    AddSteps("c");
    Done['a']();
    // A repeated done must not move the queue on again, or c would start while b is unfinished.
    Done['a']();
    EXPECT_EQ(Trace, "ab");
    Done['b']();
    Done['c']();
    EXPECT_EQ(Trace, "abc!");
}

TEST_F(QueueExecuterTest, StoppingDropsTheCallbackButKeepsTheSteps) {
    AddSteps("abcd");
    Queue.Run(Mark('?'));
    // Step a has started and not finished, so the queue still counts as running.
    Queue.Stop(false);
    EXPECT_TRUE(Queue.IsRunning());
    Done['a']();
    Queue.Run(Mark('?'));
    // Stops without waiting for b, so the next Run is accepted and starts c. The late done of b
    // then counts for nothing, otherwise d would appear in the trace.
    Queue.Stop(true);
    Queue.Run(Mark('!'));
    Done['b']();
    EXPECT_EQ(Trace, "abc");
    // Drops the waiting d but not the run itself: once c is done, the callback is due.
    Queue.Clear();
    Done['c']();
    EXPECT_EQ(Trace, "abc!");
}

TEST_F(QueueExecuterTest, ACallbackMayStartTheNextRun) {
    // The queue is empty, so the callback runs at once. The queue must have ended its run by then,
    // or the Run inside would be ignored.
    Queue.Run({Owner::None(), [this] {
                   AddSteps("a");
                   Queue.Run(Mark('!'));
               }});
    Done['a']();
    EXPECT_EQ(Trace, "a!");
}

TEST_F(QueueExecuterTest, NeitherEndNeedOutliveTheOther) {
    // The owner dies at the end of this statement, so the step is skipped and the queue goes on to
    // its callback.
    Queue.Add({Make<Object>(), [](Action) { FAIL(); }});
    Queue.Run(Mark('!'));
    EXPECT_EQ(Trace, "!");

    Ptr<SimpleQueueExecuter> brief = Make<SimpleQueueExecuter>();
    brief->Add({Owner::None(), [this](Action done) { Done['a'] = done; }});
    brief->Run(Mark('?'));
    brief = nullptr;
    // The queue is gone, but its done action was kept. Calling it must do nothing.
    Done['a']();
    EXPECT_EQ(Trace, "!");
}

TEST(ListPool, ReusesMemoryButNeverSharesIt) {
    // A type local to this test gives it a pool that no other test has touched.
    enum Item { A, B };
    LogCapture log;
    // The unnamed list returns to the pool at the end of the statement. The address is kept for
    // comparison only and is not read through.
    const Item* memory = ListPool<Item>::Get().data();
    auto list = ListPool<Item>::Get(std::array{B, A});
    EXPECT_EQ(list.data(), memory);
    EXPECT_THAT(ListPool<Item>::ToArrayAndRelease(list), ElementsAre(B, A));
    list.Dispose();
    EXPECT_TRUE(log.Has("already released to pool"));

    const auto first = ListPool<Item>::Get();
    const auto second = ListPool<Item>::Get();
    EXPECT_TRUE(first.empty());
    // Both lists are held at once, so even while empty they need separate memory.
    EXPECT_NE(first.data(), second.data());
    EXPECT_EQ(ListPool<Item>::Count(), 2);
}

TEST(ListPool, RemoveWithReplaceLastTakesTheFirstMatch) {
    std::vector list{1, 2, 2, 3};
    ListExtensions::RemoveWithReplaceLast(list, 9);
    // The last element fills the gap: the first 2 gives way to the 3, so {1, 2, 2, 3} becomes {1,
    // 3, 2}. The order is not kept. The missing 9 before it changed nothing.
    ListExtensions::RemoveWithReplaceLast(list, 2);
    EXPECT_THAT(list, ElementsAre(1, 3, 2));
    ListExtensions::RemoveWithReplaceLast(list, 2);
    EXPECT_THAT(list, ElementsAre(1, 3));
}

TEST(ListWithArrayCache, RebuildsOnlyAfterAChange) {
    struct Record : Object {};
    const Ptr<Record> a = Make<Record>(), b = Make<Record>();
    ListWithArrayCache<Ptr<Record>, Ref<Object>> list;
    list.Add(a);
    // The address tells a reused array from a rebuilt one; a lookup such as IndexOf must not cause
    // a rebuild.
    const auto* built = list.CachedArray().data();
    EXPECT_EQ(list.IndexOf(a), 0);
    EXPECT_EQ(list.CachedArray().data(), built);
    list.Insert(0, b);
    EXPECT_THAT(list.CachedArray(), ElementsAre(b, a));
    EXPECT_TRUE(list.Remove(b));
    EXPECT_THAT(list.CachedArray(), ElementsAre(a));
    EXPECT_THROW(list.RemoveAt(1), RangeError);
}

} // namespace
} // namespace corvane
