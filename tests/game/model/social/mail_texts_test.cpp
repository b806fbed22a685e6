/*
 * Checks how a mail's text gets its parameters filled in and how lists of mail ids pass through
 * JSON. Both write into an object that already has a value, so the tests also look at what must
 * stay untouched.
 */
#include "game/ground/connection/mail_id_extensions.h"
#include "game/model/social/mail/mail_data.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// With no string table every key reads as itself.
TEST(MailParametrizedText, FillsEveryPlaceOfAParameterOnceAndLeavesOthersAlone) {
    MailParametrizedText text("%who% flew %far% km, %who%!", "");
    text.ApplyParameters({{"who", "pilot_name"}, {"unused", "x"}});
    // The value looks like a place itself. The step for "who" has already run, so it stays in the
    // title as plain text.
    text.ApplyParameterWithoutLocalize("far", "%who%");
    EXPECT_EQ(text.Title, "pilot_name flew %who% km, pilot_name!")
        << "a place filled by one step is not seen by the next";
    EXPECT_EQ(text.Description, "");
}

TEST(MailIdExtensions, WriteAListAsNumbersAndReadItBack) {
    JsonDocument document;
    // The second id is 1099511627776, which needs more than 32 bits.
    MailIdExtensions::SerializeArray(std::vector{MailId(7), MailId(int64_t{1} << 40)}, document.Edit(), "ids");
    MailIdExtensions::SerializeArray(std::nullopt, document.Edit(), "none");
    EXPECT_EQ(document.Root().ToJson(), R"({"ids":[7,1099511627776],"none":null})");

    // Starts with a list that differs from the written one, so that keeping it and replacing it
    // can be told apart.
    std::optional<std::vector<MailId>> read = std::vector{MailId(1)};
    MailIdExtensions::DeserializeArray(read, document.Root()["none"]);
    EXPECT_EQ(read, std::vector{MailId(1)}) << "null leaves the list as it was";
    MailIdExtensions::DeserializeArray(read, document.Root()["ids"]);
    EXPECT_EQ(read, (std::vector{MailId(7), MailId(int64_t{1} << 40)}));
}

} // namespace
} // namespace corvane
