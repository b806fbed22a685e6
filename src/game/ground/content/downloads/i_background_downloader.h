#pragma once

#include "base/object.h"
#include "game/ground/engine_utils/web/http_transfer.h"

namespace corvane {

// The device's own downloader, whose transfers outlive a run of the client.
class IBackgroundDownloader {
public:
    struct Info {
        int64_t Id = 0;
        std::string Url;
        std::filesystem::path FileName;
        bool Completed = false;
        std::optional<std::string> Error;
    };

    // The boot code plugs it in.
    static inline Ptr<IBackgroundDownloader> Current;

    virtual ~IBackgroundDownloader() = default;

    virtual void Download(HttpTransfer::Request request) = 0;
    // Sends the further reports of a transfer to this request's callbacks. One that has just ended reports that again.
    virtual void BindCallback(int64_t id, HttpTransfer::Request callbacks) = 0;
    virtual std::vector<Info> GetInfos() const = 0;
};

} // namespace corvane
