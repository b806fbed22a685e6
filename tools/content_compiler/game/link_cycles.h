#pragma once

#include "content_compiler/content_build.h"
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

// Where an error about a whole record goes: its key, or its file's start.
inline SourceLine RecordWhere(const ContentSource& source) {
    return source.Yaml && !source.Yaml->Key.empty() ? source.Yaml->KeyWhere : source.Start();
}

// Walks from each record of `order` in turn, and adds an error for each cycle found, at the key of the record where the
// walk began: `words` turns the cycle, written "A -> B -> A", into the message.
inline void ReportLinkCycles(ContentBuild& build, const std::vector<const ContentSource*>& order,
                             const SourceLinks& links,
                             const std::function<std::string(const std::string& cycle)>& words) {
    std::map<const ContentSource*, bool> done;
    for (const ContentSource* source : order) {
        std::vector<const ContentSource*> path;
        build.Errors.Try(RecordWhere(*source), [&] {
            FindLinkCycle(source, links, done, path, [&](const ContentSource& first, const std::string& cycle) {
                throw ContentError(RecordWhere(first), "{}", words(cycle));
            });
        });
    }
}

} // namespace corvane
