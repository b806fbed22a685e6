/*
 * Holds the state of the pack downloads and the steps that change it. A name moves from _queue to
 * _transfer, and its file counts in _downloadedPacks once the queue has run empty and the folder
 * has been searched. The private methods hand over to one another through callbacks, so the
 * members carry the state between them.
 */
#pragma once

#include "game/ground/content/downloads/file_downloader.h"
#include "game/ground/content/downloads/i_download_manager.h"
#include "game/ground/content/downloads/pack_list.h"
#include "game/ground/foundation/i_loading_progress.h"
#include "game/ground/foundation/queue_executer.h"

#include <set>

namespace corvane {

// Start-up waits until the packs on the device have been checked with the server, and the outdated ones and the start
// packs have been fetched.
class DownloadManager final : public Object, public IDownloadManager, public ILoadingProgress {
public:
    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override { ReleaseLoader(); }

    int64_t GetEstimatedSize(const std::string& packName) const override;
    bool IsPackDownloaded(const std::string& packName) const override;
    bool IsAllPacksDownloaded(const std::vector<std::string>& packsNames) const override;
    const std::optional<Transfer>& Current() const override { return _transfer; }
    bool StartDownloadPack(const std::string& packName, bool showLoadScreen) override;
    bool StartDownloadPacks(const std::vector<std::string>& packsNames, bool showLoadScreen) override;

    float Progress() const override;
    std::string Message() const override;

    static std::string FormatUrl(std::string url, std::string_view fileName);

private:
    bool IsBuildCrc(const std::string& pack, std::string_view crc) const;
    bool IsUnderWay(const std::string& pack) const;
    void FindDownloadedPacks();
    void CheckServerCrc(const std::string& pack, Action done);
    void HoldStartUpFor(const std::string& pack);
    void FinishStartUp();

    void StartDownloadFromQueue();
    void StartDownloadFromQueueInternal();
    void OnCrcFile(const std::string& crc);
    void Listen(Ptr<IFileDownloader> loader);
    void ReleaseLoader();
    void Fetch(Ptr<IFileDownloader> loader);
    void OnProgressEvent(int64_t downloaded, int64_t total);
    void OnCompleteEvent(std::optional<std::string> error);
    void AskToRetry(const std::string& pack);
    void GoOnAfter(const std::string& pack, bool success);

    // Read in Init before anything else uses it; IsBuildCrc measures packs against it.
    PackList _packList;
    // Rebuilt from the folder by FindDownloadedPacks, and reduced when the server's checksum
    // differs.
    std::set<std::string> _downloadedPacks;
    // Excludes the pack in _transfer, except that AskToRetry puts a failed one back at the front.
    std::deque<std::string> _queue;
    // Set from the moment a pack leaves the queue, so also while its checksum file is fetched and
    // there is no loader yet.
    std::optional<Transfer> _transfer;
    // Null between transfers.
    Ptr<IFileDownloader> _loader;

    Ptr<SimpleQueueExecuter> _serverChecks = Make<SimpleQueueExecuter>();
    // Called once the server checks are over and _startUpWaits is false.
    Action _initCallback;
    bool _startUpWaits = false; // For the queue to run empty.
};

} // namespace corvane
