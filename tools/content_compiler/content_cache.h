#pragma once

#include "base/bytes.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <set>

namespace corvane {

// What the compiler remembers between runs: the assets that it has made, each under a digest of all that went into
// it, and the files that it has put into the package. The folder can be deleted at any time.
class ContentCache {
public:
    explicit ContentCache(std::filesystem::path folder) : _folder(std::move(folder)) {}

    static std::string Digest(std::string_view text);

    // Both may be called from any thread.
    std::optional<Bytes> Find(const std::string& digest);
    void Keep(const std::string& digest, ByteSpan data) const;

    // Writes the files that differ and removes those of earlier runs that are no longer made. Then it forgets the
    // assets that this run did not ask for. Returns how many files it wrote.
    int Publish(const std::filesystem::path& package, const std::map<std::string, Bytes>& files);

private:
    void RemoveStale(const std::filesystem::path& package, const std::map<std::string, Bytes>& files) const;

    std::filesystem::path _folder;
    std::mutex _mutex;
    std::set<std::string> _askedFor;
};

} // namespace corvane
