/*
 * Fills a temporary asset folder from strings or copied folders and runs the content build on it.
 */
#include "support/test_content.h"

namespace corvane {

TestContent::TestContent(const Sources& sources) {
    // Made even when there are no sources, so the folder exists for Copy and Compile.
    std::filesystem::create_directory(Source());
    for (const auto& [name, text] : sources)
        Write(name, text);
}

void TestContent::Write(std::string_view name, std::string_view text) const {
    _folder.Write(Source() / name, text);
}

void TestContent::Copy(const std::filesystem::path& folder) const {
    using enum std::filesystem::copy_options;
    // A file already there under the same name is replaced; others stay.
    std::filesystem::copy(folder, Source(), recursive | overwrite_existing);
}

ContentResult TestContent::Compile() const {
    ContentResult result = ContentBuild::Run(Source(), Package());
    // Joining an empty name adds the trailing slash, so what is left of a path starts at
    // "battle/", not "/battle/".
    const std::string prefix = Source() / "";
    for (std::string& error : result.Errors) {
        for (size_t at = error.find(prefix); at != std::string::npos; at = error.find(prefix))
            error.erase(at, prefix.size());
    }
    return result;
}

} // namespace corvane
