#pragma once

#include "base/bytes.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace corvane {

// One HTTP GET on a thread of its own, which begins with this object and is cancelled and waited for at its end.
// Certificates are verified, and a status from 400 on is an error.
class HttpTransfer {
public:
    static constexpr int64_t MaxBodySize = 64 << 20;
    static constexpr int64_t MaxFileSize = int64_t{2} << 30;

    struct Request {
        std::string Url;
        std::filesystem::path File; // Where the body goes as it arrives. Without one it is kept in memory.
        // Both are called on the transfer's thread. The total is 0 if the server does not tell it.
        std::function<void(int64_t received, int64_t total)> Progress;
        std::function<void(Bytes body, std::optional<std::string> error)> Completed;
    };

    explicit HttpTransfer(Request request);
    ~HttpTransfer();

private:
    class Worker;
    std::unique_ptr<Worker> _worker;
};

} // namespace corvane
