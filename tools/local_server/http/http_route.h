#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

struct Backend;

// A GET or a HEAD as a route sees it, with the escapes undone.
struct HttpCall {
    std::string Path;
    std::map<std::string, std::string, std::less<>> Query;
    std::string Range; // The header's value.

    // Gives nothing for a malformed escape.
    static std::optional<HttpCall> Parse(std::string_view target);

    // Empty if it was not given.
    std::string_view Parameter(std::string_view name) const;
};

// What a route answers: a text, or a stretch of a file that is read while it is sent.
struct HttpReply {
    enum Code {
        Ok = 200,
        PartialContent = 206,
        BadRequest = 400,
        NotFound = 404,
        MethodNotAllowed = 405,
        RangeNotSatisfiable = 416,
        InternalError = 500,
        Unavailable = 503,
    };

    struct FileStretch {
        std::filesystem::path Path;
        uint64_t Offset = 0;
        uint64_t Length = 0;
    };

    Code Status = Ok;
    std::string Body;
    std::map<std::string, std::string> Headers = {{"Content-Type", "text/plain; charset=utf-8"}};
    std::optional<FileStretch> File;
};

// Registers the function that answers a path. A path that ends in `*` takes all that begin like it.
//
//     const HttpRoute Health("/health", [](Backend&, const HttpCall&) { return HttpReply{.Body = "fine"}; });
class HttpRoute {
public:
    using Function = HttpReply (*)(Backend& backend, const HttpCall& call);

    HttpRoute(std::string_view path, Function function);

    static HttpReply Answer(Backend& backend, const HttpCall& call);
};

} // namespace corvane
