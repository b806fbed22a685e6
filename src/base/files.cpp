/*
 * Reads and writes whole files through POSIX calls, and checks relative names before they are
 * joined to a folder. Write does not touch the target while it produces content: WriteDraft fills
 * a draft beside it, and a rename then replaces the target in one step, so a reader finds either
 * the old content or the new. Failed system calls mostly end in Fail, which turns the error code
 * into an exception. TryRead reports a missing file as an empty optional, which Read turns into an
 * error.
 */
#include "base/files.h"

#include "base/error.h"
#include "base/text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

namespace corvane::Files {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t MinReadSize = 4096;

// The default for `code` is evaluated at the call, so nothing that could change errno may stand
// between the failed operation and Fail.
[[noreturn]] void Fail(std::string_view verb, const fs::path& path, int code = errno) {
    std::string message = Args("Can't {0} {1}: {2}", verb, path, std::generic_category().message(code));
    if (code == ENOSPC || code == EDQUOT || code == EFBIG)
        throw OutOfSpaceError(message);
    throw FileError(message);
}

// An open file that closes itself.
class Descriptor {
public:
    // The mode counts only when the file is created, and the umask narrows it. A failed open
    // leaves -1 here and its reason in errno for the caller.
    Descriptor(const fs::path& path, int flags) : _number(open(path.c_str(), flags | O_CLOEXEC, 0666)) {}
    ~Descriptor() {
        if (IsOpen())
            close(_number);
    }

    // A copy would close the same number twice, and by then it could belong to another file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    bool IsOpen() const { return _number >= 0; }
    int Number() const { return _number; }

private:
    int _number;
};

Bytes ReadToEnd(const Descriptor& file, const fs::path& path) {
    // The size is only a hint: the system's own files report none.
    struct stat status{};
    const size_t expected = fstat(file.Number(), &status) == 0 ? status.st_size : 0;
    // The extra byte leaves room for the read that finds the end: a file of 10000 bytes gets a
    // buffer of 10001, so it need not grow.
    Bytes content(std::max(expected + 1, MinReadSize));
    size_t size = 0;
    while (const ssize_t count =
               TEMP_FAILURE_RETRY(read(file.Number(), content.data() + size, content.size() - size))) {
        if (count < 0)
            Fail("read", path);
        size += count;
        // A full buffer must grow before the next read, since a read of zero bytes returns 0 and
        // would look like the end of the file.
        if (size == content.size())
            content.resize(size * 2);
    }
    content.resize(size);
    return content;
}

void WriteDraft(const fs::path& draft, const fs::path& path, ByteSpan content, Survives survives, Readers readers) {
    // O_TRUNC empties a draft that an earlier process left under the same name, and O_NOFOLLOW
    // makes the open fail if a symbolic link stands there.
    const Descriptor file(draft, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
    if (!file.IsOpen())
        Fail("write", path);
    // A file that was private stays private.
    struct stat old{};
    // If there is no old file to take the mode from, the draft keeps the one it was created with.
    if (readers == Readers::Owner)
        fchmod(file.Number(), S_IRUSR | S_IWUSR);
    else if (stat(path.c_str(), &old) == 0)
        fchmod(file.Number(), old.st_mode & ACCESSPERMS);
    while (!content.empty()) {
        const ssize_t count = TEMP_FAILURE_RETRY(write(file.Number(), content.data(), content.size()));
        if (count < 0)
            Fail("write", path);
        // A write may take only part of the bytes, so the loop goes on with the rest.
        content = content.subspan(count);
    }
    // The content has to reach the disk before Write renames the draft, or a power loss could
    // leave the final name on incomplete content.
    if (survives == Survives::PowerLoss && fsync(file.Number()) != 0)
        Fail("write", path);
}

// Beside the file, since renaming is atomic only within one file system; and unique among threads and processes.
fs::path DraftPath(const fs::path& path) {
    static std::atomic<unsigned> counter;
    return path.parent_path() / Args(".draft-{0}-{1}", getpid(), ++counter);
}

} // namespace

// A folder, and a path that cannot be looked up, both give false.
bool Exists(const fs::path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

Bytes Read(const fs::path& path) {
    std::optional<Bytes> content = TryRead(path);
    // The code is passed explicitly because errno may no longer hold the reason that TryRead saw.
    if (!content)
        Fail("read", path, ENOENT);
    return std::move(*content);
}

std::optional<Bytes> TryRead(const fs::path& path) {
    const Descriptor file(path, O_RDONLY);
    if (file.IsOpen())
        return ReadToEnd(file, path);
    // ENOTDIR means that a step of the path is not a folder, so the file cannot exist either.
    if (errno == ENOENT || errno == ENOTDIR)
        return std::nullopt;
    Fail("read", path);
}

std::string ReadText(const fs::path& path) {
    std::string text = Text::DecodeUtf8(Read(path));
    if (text.starts_with(ByteOrderMark))
        text.erase(0, ByteOrderMark.size());
    return text;
}

void Write(const fs::path& path, ByteSpan content, Survives survives, Readers readers) {
    std::error_code error;
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), error);
    if (error)
        Fail("create the folder of", path, error.value());

    const fs::path draft = DraftPath(path);
    try {
        WriteDraft(draft, path, content, survives, readers);
        if (rename(draft.c_str(), path.c_str()) != 0)
            Fail("replace", path);
    } catch (...) {
        // The draft is removed on any failure. Passing `error` keeps a failed removal from
        // throwing in place of the original exception.
        fs::remove(draft, error);
        throw;
    }
}

void WriteText(const fs::path& path, std::string_view content, Survives survives) {
    Write(path, AsBytes(content), survives);
}

bool IsSafeRelativeName(std::string_view name) {
    // The parameter is unsigned because a UTF-8 byte from 0x80 up would be negative as a signed
    // char and so count as below a space.
    const auto isBadCharacter = [](unsigned char c) { return c < ' ' || c == '\x7F' || c == '\\'; };
    // An empty step comes from a leading, trailing or doubled slash, as in "a//b".
    const auto isBadStep = [](const std::string& step) { return step.empty() || step == "." || step == ".."; };
    return std::ranges::none_of(name, isBadCharacter) && std::ranges::none_of(Text::Split(name, '/'), isBadStep);
}

fs::path KeepAside(const fs::path& path) {
    fs::path aside = path;
    aside += ".damaged";
    // Renaming would replace an existing file, so a free name is sought first: ".damaged", then
    // ".damaged-2", ".damaged-3" and so on. symlink_status does not follow links, so even a
    // dangling link counts as taken.
    for (int number = 2; fs::symlink_status(aside).type() != fs::file_type::not_found; ++number) {
        aside = path;
        aside += Args(".damaged-{0}", number);
    }
    if (rename(path.c_str(), aside.c_str()) != 0)
        Fail("keep aside", path);
    return aside;
}

fs::path Inside(const fs::path& folder, std::string_view name) {
    // The check must come before the join, since `folder / name` drops the folder when the name is
    // absolute.
    if (!IsSafeRelativeName(name))
        throw ArgumentError(Args("\"{0}\" is not a safe file name", name));
    return folder / name;
}

} // namespace corvane::Files
