#pragma once

#include "content_compiler/content_importer.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace corvane {

// The records that each record links to, by the link kind that a check follows.
using SourceLinks = std::map<const ContentSource*, std::vector<const ContentSource*>>;

// Walks the links depth first from `source`. A link back into the walk calls `fail` with the walk's first record and
// the cycle written "A -> B -> A", and `fail` throws. `done` marks what was walked, false while it is on the path.
inline void FindLinkCycle(const ContentSource* source, const SourceLinks& links,
                          std::map<const ContentSource*, bool>& done, std::vector<const ContentSource*>& path,
                          const std::function<void(const ContentSource& first, const std::string& cycle)>& fail) {
    if (const auto state = done.find(source); state != done.end()) {
        if (state->second)
            return;
        std::string cycle;
        for (auto step = std::ranges::find(path, source); step != path.end(); ++step)
            cycle += (*step)->Name + " -> ";
        for (const ContentSource* step : path)
            done[step] = true;
        fail(*path.front(), cycle + source->Name);
        return;
    }
    done[source] = false;
    path.push_back(source);
    if (const auto next = links.find(source); next != links.end())
        for (const ContentSource* target : next->second)
            FindLinkCycle(target, links, done, path, fail);
    path.pop_back();
    done[source] = true;
}

} // namespace corvane
