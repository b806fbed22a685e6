#pragma once

#include "game/ground/content/downloads/i_background_downloader.h"

#include <deque>
#include <mutex>

namespace corvane {

// Its transfers last through the client's restarts, but end with the process.
class BackgroundDownloader final : public Object, public IBackgroundDownloader {
public:
    void Download(HttpTransfer::Request request) override;
    void BindCallback(int64_t id, HttpTransfer::Request callbacks) override;
    std::vector<Info> GetInfos() const override;

private:
    struct Entry {
        IBackgroundDownloader::Info Info;
        HttpTransfer::Request Callbacks;
        std::optional<HttpTransfer> Transfer;
    };

    mutable std::mutex _lock;
    std::deque<Entry> _entries; // An id is an index.
};

} // namespace corvane
