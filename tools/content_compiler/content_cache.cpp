/*
 * Keeps packed assets on disk under the digest of their inputs, and brings the package folder in
 * line with a finished run. Find notes each digest it is asked for, and Publish, which comes last,
 * deletes the entries that were not noted; a Keep without a Find before it would lose its entry
 * there.
 */
#include "content_compiler/content_cache.h"

#include "base/files.h"

#include <fmt/format.h>
#include <xxhash.h>

#include <sstream>

namespace corvane {
namespace {

constexpr std::string_view AssetsFolder = "assets";
constexpr std::string_view PublishedList = "published.txt";

} // namespace

std::string ContentCache::Digest(std::string_view text) {
    const XXH128_hash_t hash = XXH3_128bits(text.data(), text.size());
    return fmt::format("{:016x}{:016x}", hash.high64, hash.low64);
}

// An entry ends in the digest of its own bytes, so that a damaged one is made again and never shipped.
std::optional<Bytes> ContentCache::Find(const std::string& digest) {
    {
        const std::scoped_lock lock(_mutex);
        _askedFor.insert(digest);
    }
    std::optional<Bytes> data = Files::TryRead(_folder / AssetsFolder / digest);
    // A shorter file cannot hold the digest at its end, and the subtraction below would wrap
    // around.
    if (!data || data->size() < digest.size())
        return std::nullopt;
    // The digest is always 32 hex digits, so an entry of 132 bytes holds 100 of data.
    const size_t size = data->size() - digest.size();
    if (Digest(AsText(*data).substr(0, size)) != AsText(*data).substr(size))
        return std::nullopt;
    data->resize(size);
    return data;
}

void ContentCache::Keep(const std::string& digest, ByteSpan data) const {
    const std::string entry = std::string(AsText(data)) + Digest(AsText(data));
    Files::WriteText(_folder / AssetsFolder / digest, entry, Files::Survives::Process);
}

int ContentCache::Publish(const std::filesystem::path& package, const std::map<std::string, Bytes>& files) {
    int written = 0;
    std::string list;
    for (const auto& [name, bytes] : files) {
        list += name + '\n';
        const std::filesystem::path path = Files::Inside(package, name);
        if (Files::TryRead(path) == bytes)
            continue;
        Files::Write(path, bytes, Files::Survives::Process);
        ++written;
    }
    // Must come before the new list is written, since it reads the list of the previous run to
    // learn what to delete.
    RemoveStale(package, files);
    Files::WriteText(_folder / PublishedList, list, Files::Survives::Process);
    return written;
}

void ContentCache::RemoveStale(const std::filesystem::path& package, const std::map<std::string, Bytes>& files) const {
    std::istringstream published{std::string(AsText(Files::TryRead(_folder / PublishedList).value_or(Bytes())))};
    for (std::string name; std::getline(published, name);) {
        if (!files.contains(name) && Files::IsSafeRelativeName(name))
            std::filesystem::remove(package / name);
    }
    // With the error code, a folder that does not exist gives an empty loop instead of an
    // exception.
    std::error_code noFolderYet;
    for (const auto& entry : std::filesystem::directory_iterator(_folder / AssetsFolder, noFolderYet)) {
        if (!_askedFor.contains(entry.path().filename()))
            std::filesystem::remove(entry);
    }
}

} // namespace corvane
