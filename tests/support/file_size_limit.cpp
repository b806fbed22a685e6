/*
 * Lowers the soft limit on file size for the whole process and ignores SIGXFSZ meanwhile, then
 * puts both back.
 */
#include "support/file_size_limit.h"

#include <csignal>

namespace corvane {

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &_before);
    _handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = _before;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &_before);
    std::signal(SIGXFSZ, _handler);
}

} // namespace corvane
