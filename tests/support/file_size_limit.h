#pragma once

#include <sys/resource.h>

namespace corvane {

// While it lives, the process may write no file beyond that many bytes, as on a disk with that little room left: a
// write past it fails with EFBIG instead of ending the process. It holds for every thread, so the work under it must be
// done before it ends.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit _before{};
    void (*_handler)(int) = nullptr;
};

} // namespace corvane
