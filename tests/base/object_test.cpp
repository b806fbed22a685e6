/*
 * Exercises object lifetime and what is built on it: Ptr owns, Ref watches and reads null after
 * the end, and Callback and Signal fall silent once their owner has gone. Thing serves as owner,
 * listener and source, and notes what it hears. Many tests change or destroy things from inside a
 * running call, so the expected values also fix which listeners that call still reaches.
 */
#include "base/signal.h"
#include "support/allocations.h"
#include "support/log_capture.h"
#include "support/sanitizers.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Has no tie to Object, so a Ptr or Ref to it has to reach the lifetime of the whole object from
// an unrelated base.
class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual int Greet() = 0;
};

class Thing : public IGreeter, public Object {
public:
    // The Ptr comes and goes while the object is still being constructed. Its release must not
    // destroy the object, although no other Ptr exists yet.
    Thing() : Self(this) { Ptr<Thing> passing = this; }
    int Greet() override { return 7; }
    void Note(int value) { Heard.push_back(value); }
    void Kill() { MarkDestroyed(); }

    Ref<IGreeter> Self;
    Signal<int> Rang;
    std::vector<int> Heard;
};

TEST(Object, ARefReadsNullOnceTheLastPtrHasGone) {
    Ptr<IGreeter> owner = Make<Thing>();
    const Ref<IGreeter> takenInConstructor = owner.As<Thing>()->Self;
    const Ref<IGreeter> fromInterface = owner.Get();
    EXPECT_EQ(takenInConstructor->Greet(), 7);

    owner = nullptr;
    EXPECT_FALSE(takenInConstructor);
    EXPECT_TRUE(takenInConstructor == fromInterface) << "still the same key";
    EXPECT_THROW(fromInterface->Greet(), NullError);
    EXPECT_THROW(owner->Greet(), NullError);
}

TEST(Object, RefsNoticeEveryKindOfEnd) {
    Ref<Object> ref;
    {
        // No Ptr ever owns this one; its destructor alone has to empty the ref.
        Thing onStack;
        ref = &onStack;
    }
    EXPECT_FALSE(ref);

    struct Failing : Object {
        // The constructor hands out a ref and then throws. Only the destructors of finished bases
        // run then, so the ref has to be emptied from Object's. WasSet still tells it from a ref
        // that was never given a target.
        explicit Failing(Ref<Object>& out) {
            out = this;
            throw Error("no");
        }
    };
    EXPECT_THROW(Make<Failing>(ref), Error);
    EXPECT_TRUE(ref.WasSet() && !ref);

    const auto held = Make<Thing>();
    ref = held;
    // held still keeps the memory, yet the ref already reads null: being marked is enough.
    held->Kill();
    EXPECT_FALSE(ref);
}

TEST(Callback, KeepsItsOwnerAndItsCapturesWhileItRunsAndIsSilentAfterwards) {
    auto owner = Make<Thing>();
    const Ref<Thing> watched = owner;
    Callback<std::string()> callback;
    // The call drops the last outside Ptr to its owner and clears the callback that it runs from.
    // Both owner and captures must last until it returns, or watched would be null and text gone.
    // Afterwards even the copy has no living owner and returns an empty string.
    callback = {owner, [&, text = std::string(100, 'x')] {
                    owner = nullptr;
                    callback = nullptr;
                    return watched ? text : "";
                }};
    const auto copy = callback;

    EXPECT_EQ(callback().size(), 100u);
    EXPECT_FALSE(watched);
    EXPECT_FALSE(copy);
    EXPECT_EQ(copy(), "");
}

// Whether small or kept apart, what a callback is moved out of runs nothing: neither a second time nor without its
// storage.
TEST(Callback, MovedFromIsEmpty) {
    int calls = 0;
    Action small(Owner::None(), [&calls] { ++calls; });
    const Action taken = std::move(small);
    EXPECT_FALSE(small);
    small();
    taken();
    EXPECT_EQ(calls, 1);

    Callback<size_t()> large(Owner::None(), [text = std::string(100, 'x')] { return text.size(); });
    Callback<size_t()> target;
    target = std::move(large);
    EXPECT_FALSE(large);
    EXPECT_EQ(large(), 0u);
    EXPECT_EQ(target(), 100u);
}

TEST(Signal, CallsTheListenersThatItHadWhenItWasRaised) {
    Thing source, first, second, late;
    source.Rang.Add(&first, [&](int value) {
        first.Note(value);
        if (value != 1)
            return;
        source.Rang.Remove(&second, &Thing::Note);
        source.Rang.Add(&late, &Thing::Note);
        // Raised inside the raise of 1, this reaches first and late. The outer raise then goes on
        // with the listeners it began with: second still hears 1, though already removed, and late
        // does not.
        source.Rang(2);
    });
    source.Rang.Add(&second, &Thing::Note);

    source.Rang(1);
    source.Rang(3);
    EXPECT_EQ(first.Heard, (std::vector{1, 2, 3}));
    EXPECT_EQ(second.Heard, (std::vector{1}));
    EXPECT_EQ(late.Heard, (std::vector{2, 3}));
}

// A pooled object's signals are filled and cleared with each of its spawns. Filled again, a signal calls its listeners
// in the order they came, a listener taken off during a raise is still called in that raise and not in the next, and
// none of it asks the heap for memory, be it for a listener too large to be stored in place or for a subscription.
TEST(Signal, FilledAgainAfterAClearItKeepsItsOrderWithoutTheHeap) {
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "the address sanitizer sends every pooled block to the heap";
    Thing source, first, second;
    const Ptr<Thing> captured = Make<Thing>();
    std::vector<int> calls;
    // Room is taken in advance so that the growth of the test's own vectors is not counted as the
    // signal's.
    calls.reserve(16);
    second.Heard.reserve(16);
    const auto round = [&] {
        calls.clear();
        second.Heard.clear();
        source.Rang.Add(&first, [&, captured](int value) {
            calls.push_back(value * 10 + 1);
            source.Rang.Remove(&second, &Thing::Note);
        });
        source.Rang.Add(&second, &Thing::Note);
        Token token = source.Rang.Subscribe(&first, [&](int value) { calls.push_back(value * 10 + 3); });
        // Gives 51 and 53, and second still hears 5 although it is removed on the way. 6 gives 61
        // and 63, 7 only 71 because the token is disposed, and 8 nothing after the clear.
        source.Rang(5);
        source.Rang(6);
        token.Dispose();
        source.Rang(7);
        source.Rang.Clear();
        source.Rang(8);
    };
    // The first round may allocate; the second has to make do with the memory that it left.
    round();
    EXPECT_EQ(AllocationsOf(round), 0u);
    EXPECT_EQ(calls, (std::vector{51, 53, 61, 63, 71}));
    EXPECT_EQ(second.Heard, std::vector{5});
}

TEST(Signal, MayBeClearedOfTheListenerThatKeptItAlive) {
    struct Holder final : Object {
        Signal<> Changed;
    };
    Ptr<Holder> holder = Make<Holder>();
    // The listener holds the object that holds the signal. Once the outer Ptr is given up, Clear
    // destroys the last one, and with it the very signal it is working on, so it must not touch
    // the signal after that.
    holder->Changed.Add(Owner::None(), [holder] {});
    Signal<>& changed = holder->Changed;
    const Ref<Holder> watch = std::exchange(holder, nullptr);
    changed.Clear();
    EXPECT_FALSE(watch);
}

TEST(Signal, SurvivesAListenerThatThrowsOrDestroysItsOwner) {
    LogCapture log;
    auto source = Make<Thing>();
    Thing listener;
    source->Rang.Add(&listener, [](int) { throw Error("broken"); });
    // Destroys the object that the signal belongs to in the middle of the raise. The next listener
    // is skipped because its owner was that object; the last has an owner of its own and still
    // hears 5.
    source->Rang.Add(&listener, [&](int) { source = nullptr; });
    source->Rang.Add(source, [](int) { FAIL() << "its owner has gone"; });
    source->Rang.Add(&listener, &Thing::Note);

    source->Rang(5);
    EXPECT_EQ(listener.Heard, std::vector{5});
    EXPECT_EQ(log.Count("broken"), 1);
}

TEST(Signal, ATokenCancelsWhenDisposedButNotWhenDropped) {
    Thing source, listener;
    Token token = source.Rang.Subscribe(&listener, &Thing::Note);
    Token copy = token;
    // The token is dropped at once and the subscription stays. Both subscriptions hear 1, and only
    // this one hears 2.
    static_cast<void>(source.Rang.Subscribe(&listener, &Thing::Note));
    source.Rang(1);
    token.Dispose();
    // Disposing of the copy again does nothing more; in particular it does not cancel the equal
    // subscription beside it.
    copy.Dispose();
    source.Rang(2);
    EXPECT_EQ(listener.Heard, (std::vector{1, 1, 2}));

    source.Rang.RemoveAll(&listener);
    EXPECT_FALSE(source.Rang.HasListeners());
}

} // namespace
} // namespace corvane
