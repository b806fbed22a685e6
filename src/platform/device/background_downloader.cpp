/*
 * Runs HTTP transfers and keeps an entry for each, so that callbacks bound later under an entry's
 * id still hear how it ended. One lock guards the entries, and the callbacks are called while it
 * is held.
 */
#include "platform/device/background_downloader.h"

namespace corvane {

void BackgroundDownloader::Download(HttpTransfer::Request request) {
    const std::lock_guard guard(_lock);
    // The id is the count before the insertion, so the first download gets 0. The transfer's
    // lambdas keep this reference, which holds because a deque does not move its elements when it
    // grows at the end.
    Entry& entry = _entries.emplace_back(Info{std::ssize(_entries), request.Url, request.File}, request);
    request.Progress = [this, &entry](int64_t received, int64_t total) {
        const std::lock_guard reporting(_lock);
        entry.Callbacks.Progress(received, total);
    };
    request.Completed = [this, &entry](const Bytes&, const std::optional<std::string>& error) {
        const std::lock_guard reporting(_lock);
        entry.Info.Completed = true;
        entry.Info.Error = error;
        entry.Callbacks.Completed({}, error);
    };
    entry.Transfer.emplace(std::move(request));
}

void BackgroundDownloader::BindCallback(int64_t id, HttpTransfer::Request callbacks) {
    const std::lock_guard guard(_lock);
    Entry& entry = _entries.at(id);
    entry.Callbacks = std::move(callbacks);
    // A transfer that has already ended will not report again, so its end is replayed to the new
    // callbacks.
    if (entry.Info.Completed)
        entry.Callbacks.Completed({}, entry.Info.Error);
}

std::vector<IBackgroundDownloader::Info> BackgroundDownloader::GetInfos() const {
    const std::lock_guard guard(_lock);
    std::vector<Info> infos;
    for (const Entry& entry : _entries)
        infos.push_back(entry.Info);
    return infos;
}

} // namespace corvane
