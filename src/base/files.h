#pragma once

#include "base/bytes.h"
#include "base/error.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// A write found no room for its content: the disk or the quota is full, or the file may grow no larger (EFBIG, which a
// process with a limit on its file size hears where a disk would say ENOSPC).
class OutOfSpaceError : public FileError {
public:
    using FileError::FileError;
};

} // namespace corvane

// Whole files at a time. Failures throw FileError with the path and the system's reason, or OutOfSpaceError.
namespace corvane::Files {

// False for a folder.
bool Exists(const std::filesystem::path& path);

Bytes Read(const std::filesystem::path& path);
// Gives nothing if there is no such file; any other failure still throws.
std::optional<Bytes> TryRead(const std::filesystem::path& path);
// Drops a byte-order mark and replaces malformed sequences.
std::string ReadText(const std::filesystem::path& path);

// `Process` is enough for what can be made again; `PowerLoss` also waits for the disk, which takes milliseconds.
enum class Survives { Process, PowerLoss };
// `Owner` makes the file readable by its owner alone from its first byte, for what holds a credential.
enum class Readers { Anyone, Owner };

// Replaces the file in one step, so that a reader sees either all of the old content or all of the new. Creates
// missing folders.
void Write(const std::filesystem::path& path, ByteSpan content, Survives survives = Survives::PowerLoss,
           Readers readers = Readers::Anyone);
void WriteText(const std::filesystem::path& path, std::string_view content, Survives survives = Survives::PowerLoss);

// Whether a name from outside stays inside the folder that it is joined to: not empty, not absolute, and without
// empty, "." or ".." steps, backslashes or control characters.
bool IsSafeRelativeName(std::string_view name);

// Moves a file that cannot be read out of the way, so that a new one can take its place while the old one is still
// there to look at: to "<name>.damaged", or "<name>.damaged-2" and so on when an earlier one is still there. Gives the
// new path.
std::filesystem::path KeepAside(const std::filesystem::path& path);
// Joins the two, or throws ArgumentError for a name that is not safe.
std::filesystem::path Inside(const std::filesystem::path& folder, std::string_view name);

} // namespace corvane::Files
