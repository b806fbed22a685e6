#pragma once

#include "base/signal.h"
#include "game/ground/app/container/manager.h"

namespace corvane {

// Fetches asset packs one at a time. While the build switch AllowDownload is off, every pack counts as downloaded.
class IDownloadManager : public IManager {
public:
    struct Transfer {
        std::string DownloadingPack;
        int64_t DownloadingSize = 0;
        int64_t DownloadedSize = 0;
    };

    Signal<const std::string& /*pack*/, bool /*success*/> PackDownloadedEvent;
    Signal<const std::string& /*pack*/, int64_t /*downloaded*/, int64_t /*total*/> PackDownloadProgressEvent;
    Signal<> AllPackDownloadedEvent;

    // In bytes; 0 for a pack that this build does not know.
    virtual int64_t GetEstimatedSize(const std::string& packName) const = 0;
    // A pack counts from when the queue that it was in has run empty.
    virtual bool IsPackDownloaded(const std::string& packName) const = 0;
    virtual bool IsAllPacksDownloaded(const std::vector<std::string>& packsNames) const = 0;

    virtual const std::optional<Transfer>& Current() const = 0;
    bool IsDownloading() const { return Current().has_value(); }

    // False if there is nothing new to fetch.
    virtual bool StartDownloadPack(const std::string& packName, bool showLoadScreen) = 0;
    virtual bool StartDownloadPacks(const std::vector<std::string>& packsNames, bool showLoadScreen) = 0;
};

} // namespace corvane
