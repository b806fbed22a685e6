#pragma once

#include "content_compiler/content_source.h"

#include <functional>
#include <map>
#include <set>

namespace corvane {

// Every asset that authors can name. A name is any tail of the asset's place in the content folder, such as "button"
// or "kit/button", or its full asset path.
class ContentCatalogue {
public:
    // The folders that are no bundles. Every other folder at the top is one, and files at the top go into "common".
    static constexpr std::string_view ResourcesFolder = "resources";
    static constexpr std::string_view ConfigsFolder = "configs";
    // The interface kit joins the built-in resources, since some windows open before any bundle does.
    static constexpr std::string_view KitFolder = "ui/kit/";

    // Gives the source its name, path, bundle and id. The asset's path ends in `extension`.
    void Declare(ContentSource& source, std::string_view extension, const ClassInfo* info,
                 LinkKind kind = LinkKind::Asset);

    // The asset path of a place in the content folder.
    static std::string PathOf(std::string_view bundle, std::string_view inside);

    using Fits = std::function<bool(const ContentSource&)>;
    // Of several that fit, the one with the whole name or in the naming file's own folder wins. Throws if that
    // leaves none or more than one; `wanted` says in the message what would have fitted.
    const ContentSource& Find(const YamlNode& name, std::string_view wanted, const Fits& fits) const;
    bool Knows(std::string_view name) const { return _byName.contains(name); }

    // The keys that have a text.
    std::set<std::string, std::less<>> StringKeys;

    // By id.
    const std::map<uint32_t, const ContentSource*>& All() const { return _byId; }

private:
    std::map<uint32_t, const ContentSource*> _byId;
    std::map<std::string, const ContentSource*> _byFoldedPath;
    std::multimap<std::string, const ContentSource*, std::less<>> _byName;
};

} // namespace corvane
