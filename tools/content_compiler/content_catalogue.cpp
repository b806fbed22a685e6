/*
 * Enters assets under the names that authors may use, and resolves such a name back to one asset.
 * Declare fills three maps that point to the same sources, so these must stay in place for as long
 * as the catalogue is used. Find reads only the map of names, and its answer holds once all
 * declaring is over, as a later entry could make a clear name ambiguous.
 */
#include "content_compiler/content_catalogue.h"

#include "content_compiler/content_importer.h"
#include "engine/assets/asset_paths.h"

namespace corvane {
namespace {

using Sources = std::vector<const ContentSource*>;

std::string_view FolderOf(std::string_view file) {
    // Without a slash, rfind gives npos, and adding 1 wraps to 0, so the folder is empty.
    return file.substr(0, file.rfind('/') + 1);
}

// Narrows the list only if something better is in it; otherwise all stay, so a preference never
// empties the list.
void Prefer(Sources& sources, const ContentCatalogue::Fits& isBetter) {
    const auto worse = [&](const ContentSource* source) { return !isBetter(*source); };
    if (!std::ranges::all_of(sources, worse))
        std::erase_if(sources, worse);
}

std::string Listed(const Sources& sources) {
    std::string text;
    for (const ContentSource* source : sources)
        text += (text.empty() ? "" : ", ") + source->Relative;
    return text;
}

} // namespace

std::string ContentCatalogue::PathOf(std::string_view bundle, std::string_view inside) {
    if (bundle == ResourcesFolder)
        return fmt::format("{}{}", AssetPaths::Resources, inside);
    if (bundle == ConfigsFolder)
        return fmt::format("{}{}", AssetPaths::Configs, inside);
    return fmt::format("{}{}/{}", AssetPaths::Bundled, bundle, inside);
}

void ContentCatalogue::Declare(ContentSource& source, std::string_view extension, const ClassInfo* info,
                               LinkKind kind) {
    source.Name = source.Relative.substr(0, source.Relative.size() - source.Importer->Suffix().size());
    const size_t slash = source.Name.find('/');
    source.Bundle = slash == std::string::npos ? "common" : source.Name.substr(0, slash);
    if (source.Name.starts_with(KitFolder))
        source.Bundle = ResourcesFolder;
    // 'shop/icons/coin' gives the bundle 'shop' and the inside 'icons/coin'. Without a slash, npos
    // + 1 is 0 and the whole name is kept. A file of the kit moves to the resources but keeps
    // 'kit/' in its path.
    source.Path = PathOf(source.Bundle, source.Name.substr(slash + 1)) + std::string(extension);
    source.Id = AssetPaths::MakeId(source.Path);
    if (const auto [other, isNew] = _byId.emplace(source.Id, &source); !isNew)
        throw ContentError(source.Start(), "has the same asset id as {}; rename one of them", other->second->File);
    // Bundles look paths up without regard to case, so one of the two could never be loaded.
    if (const auto [other, isNew] = _byFoldedPath.emplace(AssetPaths::Folded(source.Path), &source); !isNew)
        throw ContentError(source.Start(), "differs from {} only in case; rename one of them", other->second->Relative);
    source.Class = info;
    source.Kind = kind;

    _byName.emplace(source.Path, &source);
    // 'shop/icons/coin' is entered in full, as 'icons/coin' and as 'coin', each with and without
    // the extension.
    for (std::string_view tail = source.Name;; tail.remove_prefix(tail.find('/') + 1)) {
        _byName.emplace(tail, &source);
        _byName.emplace(std::string(tail).append(extension), &source);
        if (tail.find('/') == tail.npos)
            break;
    }
}

const ContentSource& ContentCatalogue::Find(const YamlNode& name, std::string_view wanted, const Fits& fits) const {
    Sources fitting, others;
    for (auto [entry, end] = _byName.equal_range(name.AsText()); entry != end; ++entry)
        (fits(*entry->second) ? fitting : others).push_back(entry->second);
    // The folder is asked before the whole name: in a file in 'shop', 'coin' means 'shop/coin'
    // even if there is a 'coin' at the top.
    Prefer(fitting, [&](const ContentSource& source) { return FolderOf(source.File) == FolderOf(name.Where.File); });
    Prefer(fitting, [&](const ContentSource& source) { return source.Name == name.Text; });
    if (fitting.size() == 1)
        return *fitting[0];
    if (!fitting.empty())
        throw ContentError(name.Where, "'{}' could be any of {}", name.Text, Listed(fitting));
    if (!others.empty())
        throw ContentError(name.Where, "'{}' ({}) is no {}", name.Text, Listed(others), wanted);

    std::vector<std::string_view> names;
    for (const auto& entry : _byName)
        names.push_back(entry.first);
    throw ContentError(name.Where, "there is no {} named '{}'{}", wanted, name.Text, DidYouMean(name.Text, names));
}

} // namespace corvane
