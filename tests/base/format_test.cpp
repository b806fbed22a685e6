/*
 * Fixes the text that Args and ToText produce for numbers, enums, optionals, pointers and dates,
 * and how the log treats its lines and sinks. The number tests are tables of value, format and
 * expected text, including signs, rounding and sections. The log tests read their lines back
 * through a LogCapture, which has to exist before the lines are written.
 */
#include "base/format.h"

#include "base/date_time.h"
#include "base/fields/enum_info.h"
#include "base/log.h"
#include "base/math/vector.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

enum class Hull { Light, Heavy };
enum class Unnamed { Third = 3 };

// Found through the argument's type, so it has to stand in the namespace of Hull. Unnamed has no
// such function and prints as its number, 3.
const EnumInfo& EnumInfoOf(Hull) {
    static const EnumInfo info("Hull", false, "Light, Heavy", {Hull::Light, Hull::Heavy});
    return info;
}

TEST(Format, FillsAlignsAndEscapes) {
    EXPECT_EQ(Args("{1}{0}{1}", "a", std::string("b")), "bab");
    // Of three opening braces, two make a literal one and the third opens the item. After D2 the
    // first closing brace ends the item and the other two make a literal one, which gives "{07}".
    EXPECT_EQ(Args("{{{0:D2}}} {{0}}", 7), "{07} {0}");
    // Widths count characters, not bytes: "éa" is three bytes in UTF-8 but gets two blanks in a
    // width of four. A negative width aligns left, and a width below the text's length cuts
    // nothing.
    EXPECT_EQ(Args("[{0,4}][{0,-4}][{1,5:F1}][{0,1}]", "éa", 2.25f), "[  éa][éa  ][  2.3][éa]");
}

TEST(Format, RefusesMalformedFormats) {
    // Just one argument is passed, so {1} is refused as well as the broken forms. The last width
    // does not fit in 32 bits and must not wrap into a usable one.
    for (const char* format : {"{", "}", "{0", "{}", "{a}", "{1}", "{-1}", "{0,}", "{0:Q}", "{0,99999999999}"})
        EXPECT_THROW(Args(format, 1), FormatError) << format;
    EXPECT_THROW(Args("{0:D2}", 1.5), FormatError);
}

TEST(Format, PrintsEveryKindOfValue) {
    const Vector2 point(1, 2.5f);
    // A uint8_t prints as a number, not as a character, and a pointer to a printable value prints
    // that value.
    EXPECT_EQ(Args("{0} {1} {2} {3}", true, 'x', uint8_t{200}, &point), "True x 200 (1, 2.5)");
    EXPECT_EQ(Args("{0} {0:D} {1}", Hull::Heavy, Unnamed::Third), "Heavy 1 3");
    // An empty optional and a null pointer print as nothing, so only "04" is left between the
    // brackets.
    EXPECT_EQ(Args("[{0}{1}{2:00}]", std::optional<int>(), nullptr, std::optional(4)), "[04]");
    // Only the first colon separates the index from the format; the later ones belong to the
    // pattern. Hour 0 is 12 AM on a twelve-hour clock.
    EXPECT_EQ(Args("{0:hh:mm:ss tt}", DateTime(2024, 2, 29, 0, 5, 9)), "12:05:09 AM");
}

TEST(Format, Integers) {
    // D3 counts digits without the sign, so -5 gives "-005". Sections split by semicolons serve
    // positive, negative and zero values, and an empty third one prints zero as nothing. A comma
    // among the digit places groups thousands, while one right before the point divides by 1000:
    // 1500 with "0,.0K" is "1.5K". Behind the point it does neither.
    const std::tuple<int, const char*, const char*> cases[] = {{10, "X2", "0A"},
                                                               {-1, "x", "ffffffff"},
                                                               {-5, "D3", "-005"},
                                                               {0, "D", "0"},
                                                               {1234567, "N0", "1,234,567"},
                                                               {-123, "N2", "-123.00"},
                                                               {5, "00", "05"},
                                                               {123, "00", "123"},
                                                               {7, "#;-#;", "7"},
                                                               {-7, "#;-#;", "-7"},
                                                               {0, "#;-#;", ""},
                                                               {0, "+0;-0;none", "none"},
                                                               {1234567, "#,##0", "1,234,567"},
                                                               {1500, "0.0,", "1500.0"},
                                                               {1500, "0,.0K", "1.5K"},
                                                               {1234, "00:00", "12:34"},
                                                               {3, "'#'0\\%", "#3%"}};
    for (const auto& [value, format, text] : cases)
        EXPECT_EQ(ToText(value, format), text) << format;
    // The magnitude of INT64_MIN does not fit in int64_t, so the digits cannot be had by negating
    // the signed value.
    EXPECT_EQ(ToText(INT64_MIN, "D"), "-9223372036854775808");
    EXPECT_EQ(ToText(UINT64_MAX), "18446744073709551615");
}

TEST(Format, Fractions) {
    // Without a format a float shows up to seven significant digits, while R gives as many as are
    // needed to read the same float back. Rounding starts from the short decimal and goes away
    // from zero: 2.675f is really about 2.67499995, yet F2 gives 2.68. A negative value that
    // rounds to zero loses its sign.
    const std::tuple<float, const char*, const char*> cases[] = {{0, "", "0"},
                                                                 {0.1f, "", "0.1"},
                                                                 {1 / 3.0f, "", "0.3333333"},
                                                                 {1000000, "", "1000000"},
                                                                 {1e7f, "", "1E+07"},
                                                                 {0.0001f, "", "0.0001"},
                                                                 {0.00001f, "", "1E-05"},
                                                                 {2.5f, "0", "3"},
                                                                 {2.675f, "F2", "2.68"},
                                                                 {-0.004f, "F2", "0.00"},
                                                                 {-0.004f, "0.##", "0"},
                                                                 {0.005f, "0.00", "0.01"},
                                                                 {999.96f, "N1", "1,000.0"},
                                                                 {1.5f, "0.##", "1.5"},
                                                                 {2, "0.##", "2"},
                                                                 {-0.5f, "#.#", "-.5"},
                                                                 {0.256f, "0%", "26%"},
                                                                 {0, "0.0%", "0.0%"},
                                                                 {0.256f, "P1", "25.6 %"},
                                                                 {1234.5f, "E2", "1.23E+003"},
                                                                 {1 / 3.0f, "R", "0.33333334"},
                                                                 {NAN, "F1", "NaN"},
                                                                 {-INFINITY, "", "-Infinity"}};
    for (const auto& [value, format, text] : cases)
        EXPECT_EQ(ToText(value, format), text) << value << " as " << format;
    // A double shows up to fifteen digits by default, which hides the error in 0.1 + 0.2; R brings
    // it out.
    EXPECT_EQ(Args("{0} {0:R} {1} {2}", 0.1 + 0.2, 1 / 3.0, 1e15), "0.3 0.30000000000000004 0.333333333333333 1E+15");
}

TEST(Log, TakesABareTextAsItStandsAndSurvivesABadFormat) {
    LogCapture log;
    // Without arguments the text is not read as a format, or its braces would be refused. The next
    // line does lack an argument, and the error ends up in the log instead of reaching the caller.
    Log::Info("{\"json\": 1}");
    Log::Warning("{0} and {1}", 1);
    EXPECT_TRUE(log.Has("{\"json\": 1}"));
    EXPECT_TRUE(log.Has("no argument 1"));
}

TEST(Log, ACaptureThatKeepsOnlyTalliesCountsAndRemembersTheLastLineOfEachText) {
    LogCapture log;
    Log::Info("sent (Buy){ 1 }");
    Log::Info("other");
    // From here on, lines with one of these texts are only counted and the latest of each is
    // remembered; other lines are dropped. The earlier Buy line still counts, which makes two.
    // "sent" is not among the texts, so only the one line stored before is found for it.
    log.KeepOnly({"(Buy){", "(Ping){"});
    Log::Info("sent (Buy){ 2 }");
    Log::Info("sent (Ping){ 3 }");
    Log::Info("later");
    EXPECT_EQ(log.Count("(Buy){"), 2);
    EXPECT_EQ(log.Last("(Buy){"), "sent (Buy){ 2 }");
    EXPECT_EQ(log.Count("(Ping){"), 1);
    // Of the other texts, only the lines from before are there.
    EXPECT_TRUE(log.Has("other"));
    EXPECT_FALSE(log.Has("later"));
    EXPECT_EQ(log.Count("sent"), 1);
}

TEST(Log, GuardedBuildsItsContextOnlyAfterAFailure) {
    LogCapture log;
    int asked = 0;
    // The counter shows when the context is built: the failure reads "call 1", so the success
    // before it did not ask.
    const auto context = [&] { return Args("call {0}", ++asked); };
    EXPECT_TRUE(Guarded([] {}, context));
    EXPECT_FALSE(Guarded([] { throw KeyError("lost"); }, context));
    EXPECT_TRUE(log.Has("KeyError: lost (call 1)"));
}

TEST(Log, ASinkMayLogThrowAndRemoveItself) {
    int calls = 0;
    // The lambda may name the id that is still being initialised, because it runs only once a line
    // is logged, after AddSink has returned. What it logs from inside a sink reaches no capture,
    // and having removed itself it is not called for the second line.
    const Log::SinkId unruly = Log::AddSink([&](LogLevel, std::string_view) {
        Log::Info("echo");
        Log::RemoveSink(unruly);
        ++calls;
        throw Error("sink");
    });
    LogCapture log;
    Log::Info("line");
    Log::Info("line");
    EXPECT_EQ(calls, 1);
    // The sink's exception must not keep the first line from the capture, hence two.
    EXPECT_EQ(log.Count("line"), 2);
    EXPECT_FALSE(log.Has("echo"));
}

} // namespace
} // namespace corvane
