/*
 * Covers the game's texts from lookup to content rules: plural forms in English and Russian, the
 * change of language, fallbacks for missing texts, the rewriting of links, and the errors that the
 * content compiler reports. Tests of spoken text boot a client, and those that change the language
 * wait for its restart before they look anything up again. The others work on a bare string
 * manager, on the source files or on a small compiled content.
 */
#include "game/ground/app/storage/settings.h"
#include "game/ground/content/strings/string_manager.h"
#include "game/ground/content/strings/string_system.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"
#include "support/paths.h"

#include <boost/json.hpp>

#include <fstream>
#include <sstream>

namespace corvane {
namespace {

TEST(Strings, TheRunAfterAChangeOfLanguageSpeaksItWithItsPlurals) {
    // The number before the colon is the argument that picks the form. English gives two forms and
    // Russian four, and "untranslated" is left out of the Russian file on purpose of the fallback
    // check below.
    const SampleVariant game(
        {{"strings/English/test.json", R"({"count": "[0:one|many]", "untranslated": "{0} [0:ship|ships]"})"},
         {"strings/Russian/test.json", R"({"count": "[0:f0|f1|f2|f3]"})"}});
    ClientDriver client;
    client.Options.Package = client.ServerSetup.Package = game.Package();
    client.Boot();
    EXPECT_EQ(LocalizedWithVariables("count", 1), "one");
    EXPECT_EQ(LocalizedWithVariables("count", 21), "many");

    Settings::Instance()->SetSelectedLanguage(DeviceLanguage::Russian);
    client.WaitForRestart();
    EXPECT_EQ(Localized("common_yes"), "Да");
    // The last digits decide: 21 takes the first form and 22 the second, but 11 and 112 take the
    // third, since endings 11 to 14 are exceptions in Russian.
    for (const auto& [count, form] : {std::pair(21, "f0"), {22, "f1"}, {11, "f2"}, {112, "f2"}})
        EXPECT_EQ(LocalizedWithVariables("count", count), form) << count;
    // A text without a translation falls back to English and is counted by the English rule, so 5
    // gives "ships".
    EXPECT_EQ(LocalizedWithVariables("untranslated", 5), "5 ships");

    // With no handler set, a missing key comes back as its own text.
    StringManager::OnMissingKey = {};
    EXPECT_EQ(Localized("no_such_key"), "no_such_key");
    StringSystem::Strings->ReplaceKey("no_such_key", "common_yes");
    EXPECT_EQ(Localized("no_such_key"), "Да");
}

// The key timer of the day's keys counts them in the plural rules of each language: one key, and the Russian forms.
TEST(Strings, TheKeyTimerCountsItsKeysAsEachLanguageDoes) {
    ClientDriver client;
    client.Boot();
    // The count is argument 0 and the time argument 1. The time is passed as finished text, which
    // is why it stays "9h 3m" in Russian.
    const auto timer = [](int count) { return LocalizedWithVariables("tournament_enemies_key_timer", count, "9h 3m"); };
    EXPECT_EQ(timer(1), "+1 key in 9h 3m");
    EXPECT_EQ(timer(3), "+3 keys in 9h 3m");

    Settings::Instance()->SetSelectedLanguage(DeviceLanguage::Russian);
    client.WaitForRestart();
    for (const auto& [count, text] : {std::pair(1, "+1 ключ через 9h 3m"),
                                      {3, "+3 ключа через 9h 3m"},
                                      {5, "+5 ключей через 9h 3m"},
                                      {21, "+21 ключ через 9h 3m"}})
        EXPECT_EQ(timer(count), text) << count;
}

TEST(Strings, LinksAreRewrittenOneByOneAndNeverAcrossLines) {
    // In turn: the address is trimmed, an empty address and a placeholder survive, a link broken
    // by a line end stays as it was while the next one is still converted, and an unclosed link is
    // left alone.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"(a <link=" x ">one</link>, <link="y">two</link>.)", "a [x|one], [y|two]."},
        {R"(<link="">{0}</link>)", "[|{0}]"},
        {"<link=\"x\">one\ntwo</link> <link=\"y\">z</link>", "<link=\"x\">one\ntwo</link> [y|z]"},
        {R"(<link="x">open)", R"(<link="x">open)"},
    };
    const auto strings = Make<StringManager>(nullptr);
    for (const auto& [text, converted] : cases)
        EXPECT_EQ(strings->ConvertLinks(text, "[{0}|{1}]"), converted);
}

// Commander Vale is one of the characters, and the player is the pilot whom she and the engineer speak to: no other
// text of either language calls anybody by her rank, which would leave the player taken for her.
TEST(Strings, OnlyCommanderValeIsCalledCommander) {
    // The first letter is left off so that the search finds the word with a capital or a small
    // one.
    for (const auto& [language, rank] : {std::pair("English", "ommander"), {"Russian", "омандир"}}) {
        int named = 0;
        for (const auto& file : std::filesystem::directory_iterator(SourceRoot() / "assets/strings" / language)) {
            std::ifstream in(file.path());
            std::stringstream text;
            text << in.rdbuf();
            const boost::json::value table = boost::json::parse(text.str());
            for (const auto& [key, value] : table.as_object()) {
                if (!value.is_string() || std::string_view(value.as_string()).find(rank) == std::string_view::npos)
                    continue;
                EXPECT_EQ(std::string_view(key), "dialog_commander")
                    << language << ": " << std::string_view(value.as_string());
                ++named;
            }
        }
        // Exactly one hit is wanted; with none, the check inside the loop would never have run.
        EXPECT_EQ(named, 1) << language << ": her name";
    }
}

TEST(Strings, TheCompilerTellsWhatWouldFailInTheGame) {
    // The Russian file is spread over lines so that the errors can be told apart by their line, 2
    // and 3.
    const TestContent content({{"strings/English/a.json", R"({"ships": "[0:ship|ships]"})"},
                               {"strings/Russian/a.json", "{\n\"ships\": \"[0:a|b]\",\n\"stray\": \"x\"}"}});
    EXPECT_EQ(content.Compile().Errors,
              (std::vector<std::string>{"strings/Russian/a.json:2: a plural group in Russian needs 4 forms",
                                        "strings/Russian/a.json:3: 'stray' has no English text"}));
    EXPECT_EQ(TestContent({{"packs.yaml", "start:\n  Bundles: [lost]"}}).Compile().Errors,
              std::vector<std::string>{"packs.yaml:2: there is no bundle named 'lost'"});
}

} // namespace
} // namespace corvane
