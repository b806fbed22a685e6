#pragma once

#include "base/bytes.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace corvane {

// One asset as a bundle holds it.
struct PackedAsset {
    std::string Path;
    std::string ClassName;
    Bytes Data; // From BundleFile::Compress.
};

// The container format of bundles. It says its own length, so that a pack can hold several back to back:
//
//     "CVB1"   index size (4 bytes)   index checksum (8 bytes)
//     index    a count, then for each asset its path, class, size and checksum
//     data     each asset's bytes in that order, as a zlib stream
//
// Only the index is read on opening. The file then stays open, so replacing it on disk does not disturb a reader.
// Damage throws FormatError and an unreadable file FileError; both name the file.
class BundleFile {
public:
    struct Entry {
        std::string Path;
        std::string ClassName;
        uint64_t Offset; // In the file.
        uint32_t Size;
        uint64_t Checksum;
    };

    BundleFile(const std::filesystem::path& file, uint64_t offset);

    static Bytes Compress(ByteSpan data);
    static Bytes Build(std::span<const PackedAsset> assets);

    const std::string& FileName() const { return _fileName; }
    const std::vector<Entry>& Entries() const { return _entries; }
    // The asset's bytes as they were before compression. A caller that has read the asset before gives the size that
    // it came out as, which spares the read a copy of the whole; a wrong size costs only time. Any thread may read:
    // the file is read by one at a time, and unpacked in each reader's own thread.
    Bytes Read(const Entry& entry, size_t unpackedSize = 0);
    // How many assets have been read from bundles so far, by any thread: what a screen costs in files.
    static uint64_t ReadsSoFar();

private:
    void ReadIndex(uint64_t offset);
    Bytes ReadAt(uint64_t offset, size_t size);

    std::string _fileName;
    std::ifstream _stream;
    std::unique_ptr<std::mutex> _streamLock = std::make_unique<std::mutex>();
    uint64_t _fileSize = 0;
    std::vector<Entry> _entries;
};

} // namespace corvane
