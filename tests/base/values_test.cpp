/*
 * Fixes the edge behaviour of the base helpers for numbers, text, Guid, insertion-ordered
 * containers and files. The file tests each work in a TempDir of their own, and those on failed
 * writes count the entries afterwards to catch anything left behind. One of them lowers a limit of
 * the whole process and must restore it.
 */
#include "base/files.h"
#include "base/guid.h"
#include "base/numbers.h"
#include "base/ordered_map.h"
#include "base/text.h"
#include "support/paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

namespace corvane {
namespace {

using testing::ElementsAre;

TEST(Numbers, AreDefinedForEveryInput) {
    // Halves go to the even neighbour, 2.5 to 2 and 3.5 to 4; what doesn't fit an int stops at its
    // nearest end, and NaN gives 0.
    for (const auto& [value, rounded] :
         {std::pair<double, int>(2.5, 2), {3.5, 4}, {-2.5, -2}, {1e30, INT32_MAX}, {-1e30, INT32_MIN}, {NAN, 0}})
        EXPECT_EQ(RoundToInt(value), rounded) << value;
    EXPECT_EQ(TruncateToLong(0x1p63), INT64_MAX);
    // The true quotient is one more than an int can hold, and the built-in division is undefined
    // there.
    EXPECT_EQ(Divide(INT32_MIN, -1), INT32_MIN);
    EXPECT_EQ(Remainder(INT32_MIN, -1), 0);
    EXPECT_THROW(Divide(1, 0), RangeError);
}

TEST(Numbers, ParseOnlyWholeTexts) {
    EXPECT_EQ(TryParse<int>(" +12 "), 12);
    EXPECT_EQ(TryParse<float>("-1.5e2"), -150);
    EXPECT_EQ(TryParse<bool>("True"), true);
    // The last text is INT32_MAX + 1: overflow gives no value instead of a wrapped one.
    for (const char* text : {"", "1x", "1.0", "+-1", "2147483648"})
        EXPECT_FALSE(TryParse<int>(text)) << text;
    EXPECT_THROW(Parse<double>("1,5"), FormatError);
}

TEST(Texts, WorkOnCodePoints) {
    // C0 and AF can't begin a character and give one mark each; E2 82 is a single sequence cut
    // short and gives one for both.
    EXPECT_EQ(Text::DecodeUtf8(Bytes{'a', 0xC0, 0xAF, 0xE2, 0x82}), "a\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(Text::Left("я🚀z", 2), "я🚀");
    EXPECT_EQ(Text::Trim("\u00A0\t a b\u3000\n"), "a b");
    EXPECT_EQ(Text::ToUpper("iя"), "IЯ");
    EXPECT_THAT(Text::Split(",a,", ','), ElementsAre("", "a", ""));
    EXPECT_THAT(Text::Split(",a,", ',', Text::EmptyParts::Skip), ElementsAre("a"));
    // Replaced text is not searched again, or this would never end.
    EXPECT_EQ(Text::Replace("aXaa", "a", "aa"), "aaXaaaa");
}

TEST(Guid, ReadsWhatItPrints) {
    const Guid guid = Guid::NewGuid();
    EXPECT_NE(guid, Guid::NewGuid());
    EXPECT_EQ(Guid::Parse(guid.ToString()), guid);
    EXPECT_EQ(Guid::Parse(guid.ToString("N")), guid);
    // All the digits are there and the length is right, but the first dash is one place early.
    EXPECT_FALSE(Guid::TryParse("0011223-34455-6677-8899-aabbccddeeff"));
}

TEST(OrderedMap, KeepsInsertionOrderAndCopiesAreIndependent) {
    OrderedMap<std::string, int> copy;
    {
        OrderedMap<std::string, int> map{{"c", 1}, {"a", 2}, {"b", 3}};
        map.Set("c", 4);
        map.Remove("a");
        // Set kept "c" in its place, but a key that was removed and comes back goes to the end.
        map["a"] = 5;
        EXPECT_THROW(map.Add("b", 0), KeyError);
        copy = map;
    }
    EXPECT_THAT(copy.Keys(), ElementsAre("c", "b", "a"));
    EXPECT_EQ(copy.RemoveIf([](const auto& entry) { return entry.second == 3; }), 1);
    EXPECT_EQ(copy.At("c"), 4);
    EXPECT_THROW(copy.At("b"), KeyError);
    EXPECT_THAT((OrderedSet<int>{3, 1, 3, 2}), ElementsAre(3, 1, 2));
}

TEST(Files, AWriteReplacesTheFileOrLeavesNoTrace) {
    const TempDir folder;
    Files::WriteText(folder / "deep/file", "something long");
    Files::WriteText(folder / "deep/file", "\uFEFFnew");
    EXPECT_THROW(Files::WriteText(folder / "deep", "x"), FileError);
    EXPECT_EQ(Files::ReadText(folder / "deep/file"), "new");
    // The two entries are "deep" and "file"; a third would be a leftover of the failed write.
    EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(folder.Path()), {}), 2);

    EXPECT_FALSE(Files::TryRead(folder / "missing"));
    EXPECT_THROW(Files::TryRead(folder / "deep"), FileError);
}

// The process may write no more than a kilobyte to a file, as on a disk that fills up halfway through.
TEST(Files, AWriteThatRunsOutOfSpaceLeavesTheOldFileWhole) {
    const TempDir folder;
    Files::WriteText(folder / "file", "old");
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit unlimited = limit;
    limit.rlim_cur = 1024;
    // By default this signal ends the process; ignored, it lets the write fail with an error that
    // can be caught.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_THROW(Files::WriteText(folder / "file", std::string(4096, 'x')), FileError);
    // The limit goes back before the handler, so that no write meets the low limit with the
    // signal's default action restored.
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, handler);
    EXPECT_EQ(Files::ReadText(folder / "file"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(Files, ADamagedFileIsKeptAsideUnderAFreeName) {
    const TempDir folder;
    for (const char* content : {"first", "second"}) {
        Files::WriteText(folder / "save", content);
        EXPECT_EQ(Files::KeepAside(folder / "save").filename(),
                  content == std::string_view("first") ? "save.damaged" : "save.damaged-2");
    }
    EXPECT_EQ(Files::ReadText(folder / "save.damaged"), "first");
    EXPECT_EQ(Files::ReadText(folder / "save.damaged-2"), "second");
    EXPECT_FALSE(Files::Exists(folder / "save"));
    EXPECT_THROW(Files::KeepAside(folder / "missing"), FileError);
}

TEST(Files, ANameFromOutsideCannotLeaveItsFolder) {
    EXPECT_EQ(Files::Inside("packs", "a/b..c"), "packs/a/b..c");
    for (const char* name : {"", "/etc", "..", "a/../../b", "a\\b", "a/", "."})
        EXPECT_THROW(Files::Inside("packs", name), ArgumentError) << name;
    // The explicit length keeps the null character inside the name; without it the text would end
    // there.
    EXPECT_FALSE(Files::IsSafeRelativeName(std::string_view("..\0x", 4)));
}

} // namespace
} // namespace corvane
