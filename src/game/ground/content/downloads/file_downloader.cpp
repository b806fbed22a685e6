/*
 * Carries one address into one file, either within the client or through the device's own
 * downloader, and turns the callbacks into events. Both kinds take their request from RequestFor,
 * which posts each report to the main thread before the event fires. Listeners belong on the
 * events before Download, and Release takes them off.
 */
#include "game/ground/content/downloads/file_downloader.h"

#include "game/ground/content/downloads/i_background_downloader.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/dispatcher/main_thread.h"
#include "game/ground/foundation/utils/string_utils.h"

namespace corvane {

HttpTransfer::Request IFileDownloader::RequestFor(std::string url, std::filesystem::path fileName) {
    const auto complete =
        MainThread::PostingTo<DownloadResult>({this, [this](const DownloadResult& result) { CompleteEvent(result); }});
    // The address and the name are copied, not moved, because the completion callback needs them
    // again for its result.
    return {url, fileName,
            MainThread::PostingTo<int64_t, int64_t>(
                {this, [this](int64_t received, int64_t total) { ProgressEvent(received, total); }}),
            [=](const Bytes&, std::optional<std::string> error) { complete({fileName, url, std::move(error)}); }};
}

void WebClientFileDownloader::Download(std::string url, std::filesystem::path fileName) {
    _client.emplace(RequestFor(std::move(url), std::move(fileName)));
}

void WebClientFileDownloader::Release() {
    // The events are cleared before the transfer is destroyed, so that nothing it reports while
    // ending finds a listener.
    ProgressEvent.Clear();
    CompleteEvent.Clear();
    _client.reset();
}

Ptr<AndroidDownloadManager> AndroidDownloadManager::GetRunningDownloader() {
    const std::vector<IBackgroundDownloader::Info> infos = IBackgroundDownloader::Current->GetInfos();
    const auto running = std::ranges::find(infos, false, &IBackgroundDownloader::Info::Completed);
    if (running == infos.end())
        return nullptr;
    const auto downloader = Make<AndroidDownloadManager>();
    // Kept so that the caller can tell which pack the transfer is for.
    downloader->_fileName = running->FileName;
    IBackgroundDownloader::Current->BindCallback(running->Id, downloader->RequestFor(running->Url, running->FileName));
    return downloader;
}

void AndroidDownloadManager::Download(std::string url, std::filesystem::path fileName) {
    _fileName = fileName;
    IBackgroundDownloader::Current->Download(RequestFor(std::move(url), std::move(fileName)));
}

void AndroidDownloadManager::Release() {
    // Only the listeners go; the transfer stays with the device, where GetRunningDownloader can
    // find it.
    ProgressEvent.Clear();
    CompleteEvent.Clear();
}

std::string DownloadSizeText(int64_t bytes) {
    // Ordered from the smallest unit up. The views passed on point into this array, which lives
    // until the text is made.
    const std::string units[] = {Localized("download_size_b"), Localized("download_size_kb"),
                                 Localized("download_size_mb"), Localized("download_size_gb"),
                                 Localized("download_size_tb")};
    return StringUtils::BytesToString(bytes, std::vector<std::string_view>(std::begin(units), std::end(units)));
}

} // namespace corvane
