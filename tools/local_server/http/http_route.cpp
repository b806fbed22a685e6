/*
 * Keeps one table from paths to functions, filled by the constructors of HttpRoute objects, and
 * answers a parsed call from it. A request target is split and unescaped into an HttpCall first;
 * the first route that matches its path then gives the reply. A path without a route gets
 * NotFound.
 */
#include "local_server/http/http_route.h"

#include "base/log.h"
#include "base/text.h"

namespace corvane {
namespace {

// In falling order, so that the longer of two matching paths is met first.
auto& Routes() {
    // Built on first use, so routes that are static objects in other source files can register in
    // whatever order they are constructed. The keys are views: a route's path must outlive the
    // table, as a literal does.
    static std::map<std::string_view, HttpRoute::Function, std::greater<>> routes;
    return routes;
}

bool Matches(std::string_view route, std::string_view path) {
    return route.ends_with('*') ? path.starts_with(route.substr(0, route.size() - 1)) : path == route;
}

std::pair<std::string_view, std::string_view> SplitAt(std::string_view text, char separator) {
    const size_t at = text.find(separator);
    return {text.substr(0, at), at == std::string_view::npos ? "" : text.substr(at + 1)};
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string plain;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            plain += text[at];
            continue;
        }
        // Near the end of the text substr gives fewer than two digits, which the size check helps
        // to refuse. "%41" becomes "A": two characters are skipped here and the third by the loop.
        const std::optional<Bytes> byte = FromHex(text.substr(at + 1, 2));
        if (!byte || byte->size() != 1)
            return std::nullopt;
        plain += AsText(*byte);
        at += 2;
    }
    return plain;
}

} // namespace

std::optional<HttpCall> HttpCall::Parse(std::string_view target) {
    const auto [escapedPath, query] = SplitAt(target, '?');
    const std::optional<std::string> path = Unescape(escapedPath);
    if (!path)
        return std::nullopt;
    HttpCall call{.Path = *path};
    // Pluses become spaces and pairs are split before the values are unescaped, so "%2B" and "%26"
    // stay a plus and an ampersand inside a value. Names are not unescaped, and the first of two
    // equal names is kept.
    for (const std::string& pair : Text::Split(Text::Replace(query, "+", " "), '&', Text::EmptyParts::Skip)) {
        const auto [name, escapedValue] = SplitAt(pair, '=');
        const std::optional<std::string> value = Unescape(escapedValue);
        if (!value)
            return std::nullopt;
        call.Query.emplace(name, *value);
    }
    return call;
}

// The view points into Query, so it must not outlive the call. A parameter given with an empty
// value looks the same as a missing one.
std::string_view HttpCall::Parameter(std::string_view name) const {
    const auto found = Query.find(name);
    return found == Query.end() ? std::string_view() : found->second;
}

HttpRoute::HttpRoute(std::string_view path, Function function) {
    // A path that is already registered keeps its first function, since emplace does not replace.
    Routes().emplace(path, function);
}

HttpReply HttpRoute::Answer(Backend& backend, const HttpCall& call) {
    for (const auto& [route, function] : Routes()) {
        if (!Matches(route, call.Path))
            continue;
        // The reply starts as an error and is replaced when the function returns, so one that
        // throws under Guarded leaves InternalError to be sent.
        HttpReply reply{HttpReply::InternalError};
        Guarded([&] { reply = function(backend, call); });
        return reply;
    }
    return {HttpReply::NotFound};
}

} // namespace corvane
