#pragma once

#include "game/ground/content/config_packs/configs_info.h"
#include "game/ground/content/downloads/file_downloader.h"
#include "game/ground/foundation/i_loading_progress.h"

#include <thread>

namespace corvane {

// Downloads one configuration pack and unpacks it on a thread of its own. The download fills the first half of its
// share of the loading bar, and the unpacking the second.
class ConfigsPackUpdater final : public Object, public ILoadingProgress {
public:
    ConfigsPackUpdater(std::filesystem::path externalConfigsPath, std::string url, ConfigsInfo::ConfigEntry entry,
                       float minProgress, float maxProgress, Callback<void(ConfigsPackUpdater&)> errorCallback);

    // One attempt.
    void Run(Action continueCallback);
    void Retry() { Run(_continueCallback); }
    int TryCount() const { return _tryCount; }

    float Progress() const override { return _progress; }
    std::string Message() const override { return _message; }
    std::string ToString() const { return "(ConfigsPackUpdater){ Entry=" + _entry.ToString() + " }"; }

private:
    void SetProgress(float value, std::string message);
    void OnDownloadProgress(int64_t received, int64_t total);
    void OnDownloadCompleted(const DownloadResult& result);
    void StartUnpacking();
    void OnUnpackProgress(int64_t total, int64_t produced);
    void Finish(bool success);

    std::filesystem::path _externalConfigsPath;
    std::string _url;
    ConfigsInfo::ConfigEntry _entry;
    float _minProgress;
    float _maxProgress;
    Callback<void(ConfigsPackUpdater&)> _errorCallback;
    Action _continueCallback;

    int _tryCount = 0;
    float _progress = 0;
    std::string _message;
    Ptr<IFileDownloader> _downloader;
    std::jthread _unpacker;
};

} // namespace corvane
