/*
 * Packs files into one stream of records and, in the other direction, writes such a stream out as
 * files. The writer is a state machine: the state names the field being received, and _owed says
 * how many of its bytes are still to come. Write hands out bytes until a field is full, EndField
 * interprets it, and Expect sets up the next one. File contents go straight to a partial file on
 * disk, and only the short fields are collected in the buffer. Call Close after the last Write,
 * since only it notices a stream that stops early.
 */
#include "game/ground/content/config_packs/file_system_stream.h"

#include "base/files.h"
#include "base/log.h"

#include <algorithm>

namespace corvane {
namespace {

namespace fs = std::filesystem;

constexpr int64_t MaxNameLength = 4096;

} // namespace

Bytes FileSystemStream::Pack(const FileMap& files) {
    Bytes stream;
    // The map is sorted by name, so equal files give equal streams in whatever order they were
    // found.
    AppendLittleEndian(stream, static_cast<int32_t>(files.size()));
    for (const auto& [name, content] : files) {
        AppendLittleEndian(stream, static_cast<int32_t>(name.size()));
        stream.insert(stream.end(), name.begin(), name.end());
        AppendLittleEndian(stream, static_cast<int64_t>(content.size()));
        stream.insert(stream.end(), content.begin(), content.end());
    }
    return stream;
}

Bytes FileSystemStream::Read(const fs::path& folder, const std::function<bool(const fs::path&)>& checkCallback) {
    FileMap files;
    for (const fs::path& file : GetAllFiles(folder)) {
        // Names are relative to the folder with forward slashes, so "Ships/A.asset" means the same
        // file under any target folder.
        if (!checkCallback || checkCallback(file))
            files[file.lexically_relative(folder).generic_string()] = Files::Read(file);
    }
    Bytes stream = Pack(files);
    Log::Info("FSS: length={0}, count={1}", stream.size(), files.size());
    return stream;
}

std::vector<fs::path> FileSystemStream::GetAllFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code noFolder;
    // With the error code, a folder that can't be opened gives an empty list instead of an
    // exception.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, noFolder)) {
        if (entry.is_regular_file() && entry.path().extension() != ".meta")
            files.push_back(entry);
    }
    return files;
}

FileSystemStream::~FileSystemStream() {
    std::error_code ignored;
    // In this state a file was begun but not finished, so its partial file goes. Errors are
    // ignored because a destructor must not throw.
    if (_writerState == State::WriteFile)
        fs::remove(PartialFile(), ignored);
}

fs::path FileSystemStream::PartialFile() const {
    // Appended after the real extension, so a leftover is never taken for an ".asset" file.
    return fs::path(_currentFileName) += ".partial";
}

void FileSystemStream::Write(ByteSpan bytes) {
    while (!bytes.empty()) {
        // Never reaches past the current field. If a 4-byte field arrives in pieces of 3 and 5,
        // the first leaves 1 owed; the second pays that one, and its other 4 bytes go to the next
        // field.
        const ByteSpan piece = bytes.first(std::min<size_t>(bytes.size(), _owed));
        if (_writerState == State::WriteFile)
            _writeFileStream << AsText(piece);
        else
            _currentBuffer.insert(_currentBuffer.end(), piece.begin(), piece.end());
        bytes = bytes.subspan(piece.size());
        _owed -= std::ssize(piece);
        // More than once for an empty name or file.
        while (_owed == 0)
            EndField();
    }
}

void FileSystemStream::Close() {
    // The only valid end is between two records, with no byte of a next name length received. A
    // stream of just the 4-byte count passes, and a shorter one fails.
    if (_writerState != State::FillFileNameSize || !_currentBuffer.empty())
        throw FormatError("The pack ends inside a record");
}

void FileSystemStream::Expect(State state, int64_t size) {
    // Refused before anything changes, so a bad length leaves the state as it was.
    if (size < 0 || (state == State::FillFileName && size > MaxNameLength))
        throw FormatError(Args("The pack holds a length of {0}", size));
    _writerState = state;
    _owed = size;
    _currentBuffer.clear();
}

void FileSystemStream::EndField() {
    switch (_writerState) {
    // The count is passed over; the records simply follow one another until the stream ends.
    case State::FillHead: return Expect(State::FillFileNameSize, sizeof(int32_t));
    case State::FillFileNameSize: return Expect(State::FillFileName, ReadLittleEndian<int32_t>(_currentBuffer));
    case State::FillFileName:
        _currentFileName = Files::Inside(_path, AsText(_currentBuffer));
        return Expect(State::FillFileSize, sizeof(int64_t));
    case State::FillFileSize:
        // The state changes before the partial file exists, so a failure in the next two lines
        // still makes the destructor clean up.
        Expect(State::WriteFile, ReadLittleEndian<int64_t>(_currentBuffer));
        fs::create_directories(_currentFileName.parent_path());
        return _writeFileStream.open(PartialFile(), std::ios::binary | std::ios::trunc);
    case State::WriteFile:
        _writeFileStream.close();
        // Stream errors stick, so this one test after closing covers the opening, all the writes
        // and the final flush.
        if (!_writeFileStream)
            throw FileError(Args("Can't write {0}", _currentFileName));
        // Replaces an older file of that name. The state is still WriteFile here, so if the rename
        // fails the destructor removes the partial file.
        fs::rename(PartialFile(), _currentFileName);
        return Expect(State::FillFileNameSize, sizeof(int32_t));
    }
}

} // namespace corvane
