/*
 * Checks the static helpers that turn time spans, numbers and colours into text, mostly with
 * tables of inputs and expected results. The helpers take their unit names from the client's
 * string table, so a client is booted first, once for the whole suite, and shared by the tests.
 */
#include "game/ground/content/strings/number_formatter.h"
#include "game/model/economy/items/common_utility.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The units come from the sample game's English table: "{0}d", "{0}h", "{0}m" and "{0}s".
class Formatting : public testing::Test {
protected:
    // Runs once before the first test of the suite, unlike a fixture's constructor, which would
    // boot a client for each test.
    static void SetUpTestSuite() {
        Client = new ClientDriver;
        Client->Options.Settings["Debug.Gallery"] = "true";
        Client->Boot();
    }
    // The exchange leaves the shared pointer null before the old client is deleted, so no pointer
    // to it stays behind.
    static void TearDownTestSuite() { delete std::exchange(Client, nullptr); }

    static inline ClientDriver* Client = nullptr;
};

// Adds the parts up, so seconds may have a fraction; a negative span is made by putting a minus
// before the whole.
TimeSpan Span(int days, int hours, int minutes, double seconds) {
    return TimeSpan::FromDays(days) + TimeSpan::FromHours(hours) + TimeSpan::FromMinutes(minutes) +
           TimeSpan::FromSeconds(seconds);
}

TEST_F(Formatting, CountdownsShowTheLargestUnitsThatAreTaken) {
    struct Case {
        TimeSpan Remaining;
        int CountThreshold;
        bool ShowZero;
        std::string_view Separator;
        std::string_view Text;
    };
    // Counting starts at the largest unit that is not zero and includes zero units after it. One
    // day and five minutes by 2 takes days and hours, so the minutes are lost; by 3 it reaches
    // them. A threshold of 0 takes nothing. A time 30 s below zero gives an empty text, but half a
    // second below still gives "0s".
    const Case cases[] = {
        {Span(1, 5, 3, 0), 2, true, " ", "1d 5h"},
        {Span(0, 0, 7, 0), 2, true, " ", "7m 0s"},
        {Span(0, 0, 0, 45), 2, true, " ", "45s"},
        {Span(0, 0, 0, 0), 2, true, " ", "0s"},
        {Span(0, 0, 0, 0), 2, false, " ", ""},
        // A unit that is taken but zero keeps the separator before it.
        {Span(2, 0, 0, 0), 2, false, " ", "2d "},
        {Span(1, 0, 5, 0), 2, false, " ", "1d "},
        {Span(1, 0, 5, 0), 3, true, ":", "1d:0h:5m"},
        {Span(0, 3, 0, 20), 1, true, " ", "3h"},
        {Span(3, 0, 0, 0), 1, true, " ", "3d"},
        {Span(0, 2, 0, 9), 3, false, " ", "2h 9s"},
        {Span(5, 0, 0, 0), 0, true, " ", ""},
        {-Span(0, 0, 0, 30), 2, true, " ", ""},
        {-TimeSpan::FromMilliseconds(500), 2, true, " ", "0s"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommonUtility::FormatTimeSpan(c.Remaining, c.CountThreshold, c.ShowZero, c.Separator), c.Text)
            << c.Remaining.TotalSeconds() << " s by " << c.CountThreshold;
}

TEST_F(Formatting, RoundingStopsAtTheLastUnitShown) {
    struct Case {
        TimeSpan Time;
        RoundType Type;
        int CountThreshold;
        TimeSpan Rounded;
    };
    // The threshold fixes the last unit kept: 1d 5h 30m rounded up by 2 ends on hours and gives 1d
    // 6h, by 1 it ends on days and gives 2d. Round takes a half to the even neighbour, so 2h 30m
    // becomes 2h but 3h 30m becomes 4h. A time under a second has no unit to round to and comes
    // back unchanged.
    const Case cases[] = {
        {Span(1, 5, 30, 0), RoundType::Ceil, 2, Span(1, 6, 0, 0)},
        {Span(1, 5, 30, 0), RoundType::Ceil, 1, Span(2, 0, 0, 0)},
        {Span(0, 2, 59, 59), RoundType::Floor, 2, Span(0, 2, 59, 0)},
        {Span(0, 2, 30, 0), RoundType::Round, 1, Span(0, 2, 0, 0)},
        {Span(0, 3, 30, 0), RoundType::Round, 1, Span(0, 4, 0, 0)},
        {Span(0, 0, 0, 12.5), RoundType::Round, 2, Span(0, 0, 0, 12)},
        {Span(0, 0, 5, 0.25), RoundType::Ceil, 2, Span(0, 0, 5, 1)},
        {TimeSpan::FromMilliseconds(400), RoundType::Ceil, 2, TimeSpan::FromMilliseconds(400)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommonUtility::RoundTimeSpan(c.Time, c.Type, c.CountThreshold), c.Rounded)
            << c.Time.TotalSeconds() << " s by " << c.CountThreshold;
}

TEST_F(Formatting, NumbersRomanAbbreviatedAndColoured) {
    // Zero and negative numbers have no numeral and give an empty text. Above 3999 the M is simply
    // repeated.
    const std::pair<int, std::string_view> romans[] = {{0, ""},   {-3, ""},          {4, "IV"},
                                                       {9, "IX"}, {1994, "MCMXCIV"}, {4000, "MMMM"}};
    for (const auto& [number, roman] : romans)
        EXPECT_EQ(CommonUtility::ToRomanNumeral(number), roman) << number;

    // Fractions and thousands are rounded up, so 12345 becomes 13 K. The limit of 10000 applies to
    // the number before rounding: 9999.2 is written as 10000, without the K.
    const std::pair<float, std::string_view> shortened[] = {{9999, "9999"},
                                                            {9999.2f, "10000"},
                                                            {0, "0"},
                                                            {10000, "10<size=70%>K</size>"},
                                                            {12345, "13<size=70%>K</size>"},
                                                            {2500000, "2500<size=70%>K</size>"}};
    for (const auto& [number, text] : shortened)
        EXPECT_EQ(NumberFormatter::SetNumToK(number), text) << number;

    // Channels are cut down, not rounded: 0.5 x 255 = 127.5 gives 7F and 0.999 x 255 = 254.7 gives
    // FE. Values outside 0 to 1 are clamped, and alpha is left out.
    EXPECT_EQ(ColorUtility::ToRGBHex(Color(1, 0.5f, 0, 0.2f)), "#FF7F00");
    EXPECT_EQ(ColorUtility::ToRGBHex(Color(2, -1, 0.999f)), "#FF00FE");
    // Converting a NaN to an integer is undefined in C++, so it has to be caught before the cast.
    EXPECT_EQ(ColorUtility::ToByte(std::nanf("")), 0);

    EXPECT_FLOAT_EQ(CommonUtility::UnwrapSpecDamageMultiplier(165), 1);
    EXPECT_FLOAT_EQ(CommonUtility::UnwrapCoinsMultiplier(250), 0.25f);
}

} // namespace
} // namespace corvane
