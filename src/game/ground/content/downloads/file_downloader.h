#pragma once

#include "base/signal.h"
#include "game/ground/engine_utils/web/http_transfer.h"

namespace corvane {

struct DownloadResult {
    std::filesystem::path FileName;
    std::string Url;
    std::optional<std::string> Error;
};

// Fetches an address into a file, and reports on the main thread. What a failed transfer wrote stays.
class IFileDownloader : public Object {
public:
    // The total is 0 if the server does not tell it.
    Signal<int64_t /*received*/, int64_t /*total*/> ProgressEvent;
    Signal<const DownloadResult&> CompleteEvent;

    virtual void Download(std::string url, std::filesystem::path fileName) = 0;
    // Nothing is reported after it.
    virtual void Release() = 0;

protected:
    // A request that reports through the events.
    HttpTransfer::Request RequestFor(std::string url, std::filesystem::path fileName);
};

// Its transfer ends with it.
class WebClientFileDownloader final : public IFileDownloader {
public:
    void Download(std::string url, std::filesystem::path fileName) override;
    void Release() override;

private:
    std::optional<HttpTransfer> _client;
};

// Hands the transfer to the device, which goes on with it through a restart of the client.
class AndroidDownloadManager final : public IFileDownloader {
public:
    // Takes up the first transfer that the device is still at, if there is one.
    static Ptr<AndroidDownloadManager> GetRunningDownloader();

    const std::filesystem::path& FileName() const { return _fileName; }

    void Download(std::string url, std::filesystem::path fileName) override;
    void Release() override;

private:
    std::filesystem::path _fileName;
};

// In the player's language.
std::string DownloadSizeText(int64_t bytes);

} // namespace corvane
