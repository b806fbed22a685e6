#include "base/class_cast.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

namespace corvane {
namespace {

struct Part {
    virtual ~Part() = default;
};
struct Wanted : Part {};
struct Other : Part {};
struct Both : Wanted, Other {};

// Two Wanted and a third Part outside of both: a Part inside either Wanted finds its own, the third finds no single
// one.
struct LeftWanted : Wanted {};
struct RightWanted : Wanted {};
struct Split : LeftWanted, RightWanted, Other {};

TEST(ClassCast, GivesWhatDynamicCastGivesAlsoOnceLearnt) {
    Wanted wanted;
    Other other;
    Both both;
    Part* const parts[] = {&wanted, &other, static_cast<Wanted*>(&both), static_cast<Other*>(&both)};
    for (int round = 0; round < 2; ++round) {
        for (Part* part : parts) {
            EXPECT_EQ(ClassCast<Wanted>(part), dynamic_cast<Wanted*>(part));
            EXPECT_EQ(ClassCast<Other>(part), dynamic_cast<Other*>(part));
            EXPECT_EQ(ClassCast<const Both>(static_cast<const Part*>(part)), dynamic_cast<const Both*>(part));
        }
    }
    EXPECT_EQ(ClassCast<Wanted>(static_cast<Part*>(nullptr)), nullptr);
    EXPECT_EQ(ClassCast<Part>(&wanted), &wanted);
}

TEST(ClassCast, TellsApartThePartsOfOneObjectThatAreOfOneClass) {
    Split split;
    Part* const left = static_cast<LeftWanted*>(&split);
    Part* const right = static_cast<RightWanted*>(&split);
    Part* const outside = static_cast<Other*>(&split);
    // The part outside comes first, so that what it learns would be wrong for the others.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(ClassCast<Wanted>(outside), nullptr);
        EXPECT_EQ(ClassCast<Wanted>(left), static_cast<Wanted*>(static_cast<LeftWanted*>(&split)));
        EXPECT_EQ(ClassCast<Wanted>(right), static_cast<Wanted*>(static_cast<RightWanted*>(&split)));
    }
}

// While a Maker is made its class is Maker's, which is no Made.
struct Made;
struct Maker : Part {
    Maker() { SeenWhileMade = ClassCast<Made>(static_cast<Part*>(this)) != nullptr; }
    bool SeenWhileMade = true;
};
struct Made : Maker {};

TEST(ClassCast, SeesTheClassThatAnObjectHasWhileItIsMade) {
    for (int round = 0; round < 2; ++round) {
        Made made;
        EXPECT_FALSE(made.SeenWhileMade);
        EXPECT_EQ(ClassCast<Made>(static_cast<Part*>(&made)), &made);
    }
}

// More pairs than the table has room for, so that answers are put out of it and learnt again.
template <int N>
struct Many : Part {};
template <int N>
struct ManyWanted : Wanted {};

template <int... N>
void CheckMany(std::integer_sequence<int, N...>) {
    std::tuple<Many<N>...> many;
    std::tuple<ManyWanted<N>...> wanted;
    for (int round = 0; round < 3; ++round) {
        const auto check = [](auto&... objects) {
            for (Part* part : {static_cast<Part*>(&objects)...}) {
                ASSERT_EQ(ClassCast<Wanted>(part), dynamic_cast<Wanted*>(part));
                ASSERT_EQ(ClassCast<Other>(part), nullptr);
                ASSERT_EQ(ClassCast<Both>(part), nullptr);
            }
        };
        std::apply(check, many);
        std::apply(check, wanted);
    }
}

TEST(ClassCast, StaysRightWhenItsTableIsFull) {
    CheckMany(std::make_integer_sequence<int, 200>());
}

} // namespace
} // namespace corvane
