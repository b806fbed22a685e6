/*
 * Merges the string files of each language into one table and stores it both as a plain JSON file
 * and as a text asset. Declare runs per file and records the English keys in the catalogue;
 * ImportTogether then gets the files together, merges them by language and fills the gaps from
 * English. The merge checks its keys against those recorded ones, so the files must all be
 * declared before it starts.
 */
#include "base/text.h"
#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "engine/assets/stored_asset.h"
#include "engine/assets/text_asset.h"
#include "game/ground/content/strings/language_dictionary.h"

#include <boost/json.hpp>

namespace corvane {
namespace {

// Keys are written in this language first. What another language lacks is filled in from it.
constexpr DeviceLanguage SourceLanguage = DeviceLanguage::English;

using Table = std::map<std::string, std::string>;

// Takes the language from the second step of the path: "strings/English/menu.json" splits into
// three steps and gives English. A file directly under strings/ has two steps and is refused, as
// is a folder whose name is no language.
DeviceLanguage LanguageOf(const ContentSource& source) {
    const std::vector<std::string> steps = Text::Split(source.Relative, '/');
    const auto language = steps.size() > 2 ? ParseEnum<DeviceLanguage>(steps[1]) : std::nullopt;
    if (!language)
        throw ContentError(source.Start(),
                           "strings lie in a folder named after their language, such as strings/English/");
    return *language;
}

std::string TablePathOf(DeviceLanguage language) {
    return Args("resources/Strings/{0}.json", language);
}

SourceLine LineOf(const ContentSource& source, std::string_view key) {
    const std::string_view before = std::string_view(source.Text).substr(0, source.Text.find(Args("\"{0}\"", key)));
    return {source.File, 1 + static_cast<int>(std::ranges::count(before, '\n'))};
}

// Uses the rewriting function merely to visit the plural groups; the rewritten text is dropped, so
// the empty replacement has no effect.
void CheckPlurals(std::string_view text, DeviceLanguage language, SourceLine where) {
    LanguageDictionary::RewritePlurals(text, [&](size_t, std::vector<std::string> forms) {
        if (const size_t needed = LanguageDictionary::FormsNeeded(language); forms.size() < needed)
            throw ContentError(where, "a plural group in {} needs {} forms", ToString(language), needed);
        return "";
    });
}

std::string WithFormsFor(std::string_view text, DeviceLanguage language) {
    return LanguageDictionary::RewritePlurals(text, [&](size_t variable, std::vector<std::string> forms) {
        // Pads with copies of the last form and never shortens. The forms "coin" and "coins"
        // become "coin|coins|coins" for a language that needs three.
        forms.resize(std::max(forms.size(), LanguageDictionary::FormsNeeded(language)), std::string(forms.back()));
        return Args("[{0}:{1}]", variable, Text::Join("|", forms));
    });
}

// Joins the files under strings/<Language>/ into that language's table, which is the built-in resource
// "Strings/<Language>". Each feature thus keeps its strings in files of its own.
class StringImporter final : public ContentImporter {
public:
    StringImporter() : ContentImporter(".json", "strings/") {}

    void Declare(ContentSource& source, ContentBuild& build) const override {
        const DeviceLanguage language = LanguageOf(source);
        // The first file of a language declares the shared table, and later files find it already
        // known.
        if (!build.Catalogue.Knows(Args("Strings/{0}", language)))
            build.Catalogue.Declare(build.AddPart(source, TablePathOf(language)), Suffix(), &ClassOf<TextAsset>());
        for (const auto& [key, text] : ParseLanguageData(source.Text)) {
            // The insertion result keeps a key that occurs in two files from being registered as a
            // dependency twice.
            if (language == SourceLanguage && build.Catalogue.StringKeys.insert(key).second)
                build.DependOn(key);
        }
    }

    void ImportTogether(const std::vector<const ContentSource*>& sources, ContentBuild& build) const override {
        std::map<DeviceLanguage, Table> tables;
        for (const ContentSource* source : sources)
            Merge(*source, tables[LanguageOf(*source)], build);
        // Looking up the source language creates its table if no file supplied one, so the loop
        // below writes an English table in any case. The copy stays unchanged while the tables are
        // being filled.
        const Table original = tables[SourceLanguage];
        for (auto& [language, table] : tables) {
            // A translation that is already there is kept. Texts taken over from English get the
            // number of plural forms that the receiving language needs.
            for (const auto& [key, text] : original)
                table.try_emplace(key, WithFormsFor(text, language));
            AddTable(language, table, build);
        }
    }

private:
    static void Merge(const ContentSource& source, Table& table, ContentBuild& build) {
        for (const auto& [key, text] : ParseLanguageData(source.Text)) {
            const SourceLine where = LineOf(source, key);
            // Each key is tried by itself, and it enters the table as the last test, so a text
            // with too few plural forms or without an English counterpart is left out.
            build.Errors.Try(where, [&] {
                CheckPlurals(text, LanguageOf(source), where);
                if (!build.Catalogue.StringKeys.contains(key))
                    throw ContentError(where, "'{}' has no {} text", key, ToString(SourceLanguage));
                if (!table.emplace(key, text).second)
                    throw ContentError(where, "'{}' is in another file of this language too", key);
            });
        }
    }

    void AddTable(DeviceLanguage language, const Table& table, ContentBuild& build) const {
        boost::json::object members;
        // The table is sorted by key and the JSON object keeps the order of insertion, so the
        // output does not depend on which file a key came from.
        for (const auto& [key, value] : table)
            members[key] = value;
        const std::string text = boost::json::serialize(members);
        build.AddFile(Args("Configs/Strings/{0}.json", language), ToBytes(text));
        for (const auto& [id, source] : build.Catalogue.All()) {
            // Finds the part that Declare added for this language by comparing with the same path.
            if (source->Relative != TablePathOf(language))
                continue;
            AssetJob job{source, source->Path, source->Class->Name, text};
            // The text is captured by value, so the job does not depend on a local of this
            // function when it is made later.
            job.Make = [text](ContentErrors&) {
                TextAsset asset;
                asset.Text = text;
                return StoreAsset(asset);
            };
            build.AddAsset(std::move(job));
        }
    }
};

const RegisteredContentStep<StringImporter> registered;

} // namespace
} // namespace corvane
