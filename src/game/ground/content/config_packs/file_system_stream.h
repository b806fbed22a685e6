#pragma once

#include "base/bytes.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

namespace corvane {

// Turns a stream of file records into files under one folder, however the stream is cut into pieces. The stream is a
// count, and for each file its name's length, its name, its size and its bytes; the size has 64 bits and the other
// numbers 32, all little-endian. A file takes its place only once it is complete.
class FileSystemStream {
public:
    using FileMap = std::map<std::string, Bytes>;

    // The packing direction. Reading a folder leaves out ".meta" files and those that the callback refuses.
    static Bytes Pack(const FileMap& files);
    static Bytes Read(const std::filesystem::path& folder,
                      const std::function<bool(const std::filesystem::path&)>& checkCallback = {});
    static std::vector<std::filesystem::path> GetAllFiles(const std::filesystem::path& folder);

    explicit FileSystemStream(std::filesystem::path folder) : _path(std::move(folder)) {}
    ~FileSystemStream();

    // Both throw for a malformed stream, or a name that would leave the folder.
    void Write(ByteSpan bytes);
    void Close();

private:
    enum class State { FillHead, FillFileNameSize, FillFileName, FillFileSize, WriteFile };

    void Expect(State state, int64_t size);
    void EndField();
    std::filesystem::path PartialFile() const;

    std::filesystem::path _path;
    State _writerState = State::FillHead;
    int64_t _owed = sizeof(int32_t); // To the current field or file.
    Bytes _currentBuffer;
    std::filesystem::path _currentFileName;
    std::ofstream _writeFileStream;
};

} // namespace corvane
