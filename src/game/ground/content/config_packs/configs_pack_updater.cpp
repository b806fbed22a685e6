/*
 * Carries one pack through a chain of callbacks: Run starts the download into a temporary file,
 * its completion starts the unpacking thread, and that thread posts its progress and its result
 * back to the main thread. Failed downloads and failed unpackings both end in Finish, as success
 * does, which takes the loading screen down and calls one of the two callbacks. The error callback
 * receives the updater itself, so it can look at the try count and call Retry, which goes through
 * Run again with the stored continuation.
 */
#include "game/ground/content/config_packs/configs_pack_updater.h"

#include "game/ground/app/app_controller.h"
#include "game/ground/content/config_packs/configs_un_packer.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/device/platform_tools.h"
#include "game/ground/foundation/dispatcher/main_thread.h"
#include "game/ground/scenes/i_loadscreen_manager.h"

#include <pthread.h>

#include <cmath>

namespace corvane {
namespace {

// The name is fixed, so every updater shares this one file and two of them must not work at the
// same time.
std::filesystem::path TmpFilePath() {
    return PlatformTools::Application().TemporaryCachePath / "configs.tmp";
}

// A whole below 1, such as a total that is not known, gives 0 instead of a division by zero. The
// result may exceed 1; SetProgress clamps it.
float Share(int64_t part, int64_t whole) {
    return whole < 1 ? 0 : static_cast<float>(part) / static_cast<float>(whole);
}

} // namespace

ConfigsPackUpdater::ConfigsPackUpdater(std::filesystem::path externalConfigsPath, std::string url,
                                       ConfigsInfo::ConfigEntry entry, float minProgress, float maxProgress,
                                       Callback<void(ConfigsPackUpdater&)> errorCallback)
    : _externalConfigsPath(std::move(externalConfigsPath)),
      _url(std::move(url)),
      _entry(std::move(entry)),
      _minProgress(minProgress),
      _maxProgress(maxProgress),
      _errorCallback(std::move(errorCallback)) {}

// Maps a share of this pack's own work onto its stretch of the whole bar: with limits 0.2 and 0.6,
// a value of 0.5 shows as 0.4.
void ConfigsPackUpdater::SetProgress(float value, std::string message) {
    _message = std::move(message);
    _progress = std::lerp(_minProgress, _maxProgress, std::clamp(value, 0.0f, 1.0f));
}

void ConfigsPackUpdater::Run(Action continueCallback) {
    _continueCallback = std::move(continueCallback);
    // The ticks make each attempt's address different, so a cache that goes by the full address
    // can't answer with an older pack. A pack named "main" is asked for as "configs.main.bin".
    const std::string downloadUrl = Args(
        "{0}/{1}?t={2}", _url, Args(ConfigsUnPacker::ArchiveFileFormat, _entry.PackName), DateTime::UtcNow().Ticks());
    Log::Info("[ConfigsPackUpdater] Start download configs pack \"{0}\" from URL \"{1}\"...", _entry.PackName,
              downloadUrl);
    // Counts the first run too, so the error callback sees 1 after the first failure.
    ++_tryCount;
    SetProgress(0, "");
    AppController::Loading()->Show(this);

    _downloader = Make<WebClientFileDownloader>();
    // Both handlers are attached before the download starts, so no event can come too early for
    // them.
    _downloader->ProgressEvent.Add(this, &ConfigsPackUpdater::OnDownloadProgress);
    _downloader->CompleteEvent.Add(this, &ConfigsPackUpdater::OnDownloadCompleted);
    Log::Info("[ConfigsPackUpdater] DOWNLOAD {0}", downloadUrl);
    _downloader->Download(downloadUrl, TmpFilePath());
}

void ConfigsPackUpdater::OnDownloadProgress(int64_t received, int64_t total) {
    // Halved, because the download owns only the first half: 30 of 40 bytes give 0.375.
    SetProgress(Share(received, total) / 2,
                LocalizedWithVariables(LocalizationKeysConfig::DownloadingConfigsMsgKey, DownloadSizeText(received),
                                       DownloadSizeText(total)));
}

void ConfigsPackUpdater::OnDownloadCompleted(const DownloadResult& result) {
    if (result.Error)
        Finish(false);
    else
        StartUnpacking();
}

void ConfigsPackUpdater::StartUnpacking() {
    // The thread touches nothing of this object, whose end stops it and waits for it.
    const auto progress = MainThread::PostingTo<int64_t, int64_t>({this, &ConfigsPackUpdater::OnUnpackProgress});
    const auto finish = MainThread::PostingTo<bool>({this, &ConfigsPackUpdater::Finish});
    // On a retry this assignment first stops and joins the previous thread, as any assignment to a
    // running jthread does. The path, folder and name are captured as copies.
    _unpacker = std::jthread(
        [=, pack = TmpFilePath(), folder = _externalConfigsPath, name = _entry.PackName](const std::stop_token& stop) {
            pthread_setname_np(pthread_self(), "ConfigsUnpacker");
            Log::Info("[ConfigsPackUpdater] Extracting configs...");
            try {
                ConfigsUnPacker::UnpackConfigsFiles(pack, folder, [&](int64_t total, int64_t produced) {
                    // Throwing is the only way out of the decoder from here. The callback runs
                    // after each decoded piece, so a stop request takes effect within one piece
                    // while decoding lasts.
                    if (stop.stop_requested())
                        throw StateError("Cancelled");
                    progress(total, produced);
                });
                Log::Info("[ConfigsPackUpdater] Configs pack \"{0}\" updated!", name);
                finish(true);
            } catch (const std::exception& error) {
                // After a stop request nobody waits for the result, so the exception ends the
                // thread without a log entry or a posted result.
                if (stop.stop_requested())
                    return;
                Log::Error("[ConfigsPackUpdater] Can't extract configs: {0}\n{1}", error.what(), pack);
                finish(false);
            }
        });
}

void ConfigsPackUpdater::OnUnpackProgress(int64_t total, int64_t produced) {
    const float done = Share(produced, total);
    // The bar continues from the middle, while the text counts the unpacking alone from 0 to 100:
    // half unpacked gives 0.75 and "50". Rounding up shows 1 as soon as anything has been
    // produced.
    SetProgress(0.5f + done / 2,
                LocalizedWithVariables("config_downloader_msg_extracting", static_cast<int>(std::ceil(done * 100))));
}

void ConfigsPackUpdater::Finish(bool success) {
    // Must come before the callbacks: a retry from the error callback shows the screen again, and
    // hiding afterwards would take it from the new attempt.
    AppController::Loading()->Hide(this);
    if (success)
        Action{_continueCallback}();
    else
        _errorCallback(*this);
}

} // namespace corvane
