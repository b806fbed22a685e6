// The pack host: config packs and asset packs as plain files, whole or by range.

#include "base/files.h"
#include "base/format.h"
#include "base/numbers.h"
#include "local_server/core/backend.h"
#include "local_server/http/http_route.h"

namespace corvane {
namespace {

constexpr std::string_view Root = "/packs/";

// Satisfiable only if it is not empty.
struct ByteRange {
    uint64_t Begin;
    uint64_t End;
};

// Reads "bytes=first-last", "bytes=first-" and "bytes=-count". Anything else asks for the whole file.
std::optional<ByteRange> ParseRange(std::string_view header, uint64_t size) {
    constexpr std::string_view Unit = "bytes=";
    const size_t dash = header.find('-');
    if (!header.starts_with(Unit) || dash == std::string_view::npos)
        return std::nullopt;
    const auto first = TryParse<uint64_t>(header.substr(Unit.size(), dash - Unit.size()));
    const auto last = TryParse<uint64_t>(header.substr(dash + 1));
    if (first && last && *first <= *last)
        return ByteRange{*first, *last < size ? *last + 1 : size};
    if (first && header.ends_with('-'))
        return ByteRange{*first, size};
    if (last && dash == Unit.size())
        return ByteRange{size - std::min(*last, size), size};
    return std::nullopt;
}

// Neither the name nor a link on the way may lead out of the folder.
std::optional<std::filesystem::path> FindFile(const std::filesystem::path& folder, std::string_view name) {
    if (!Files::IsSafeRelativeName(name))
        return std::nullopt;
    std::error_code missing;
    const std::filesystem::path file = std::filesystem::canonical(folder / name, missing);
    if (missing || !Files::Exists(file))
        return std::nullopt;
    const std::filesystem::path inside = file.lexically_relative(std::filesystem::canonical(folder));
    return Files::IsSafeRelativeName(inside.string()) ? std::optional(file) : std::nullopt;
}

HttpReply ServePack(Backend& backend, const HttpCall& call) {
    const auto file = FindFile(backend.Options.PacksFolder(), call.Path.substr(Root.size()));
    if (!file)
        return {HttpReply::NotFound};
    const uint64_t size = std::filesystem::file_size(*file);
    HttpReply reply{.Headers = {{"Content-Type", "application/octet-stream"}, {"Accept-Ranges", "bytes"}}};
    const std::optional<ByteRange> range = ParseRange(call.Range, size);
    if (!range) {
        reply.File = {*file, 0, size};
    } else if (range->Begin < range->End) {
        reply.Status = HttpReply::PartialContent;
        reply.Headers["Content-Range"] = Args("bytes {0}-{1}/{2}", range->Begin, range->End - 1, size);
        reply.File = {*file, range->Begin, range->End - range->Begin};
    } else {
        reply.Status = HttpReply::RangeNotSatisfiable;
        reply.Headers["Content-Range"] = Args("bytes */{0}", size);
    }
    return reply;
}

const HttpRoute Packs("/packs/*", ServePack);

} // namespace
} // namespace corvane
