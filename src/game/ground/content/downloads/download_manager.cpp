/*
 * Fetches asset packs one at a time into the external bundles folder, and holds start-up until the
 * needed ones have come. A name waits in _queue and then becomes _transfer; its checksum file is
 * fetched and written first, then the pack itself through _loader. OnCompleteEvent checks the
 * result and retries, asks the player or goes on to the next name. Once the queue is empty,
 * FindDownloadedPacks rebuilds _downloadedPacks from the folder. Start-up goes on only when both
 * the server checks and that queue are done.
 */
#include "game/ground/content/downloads/download_manager.h"

#include "base/files.h"
#include "base/text.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/build_preferences.h"
#include "game/ground/app/constants.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/runner.h"
#include "game/ground/content/assets/asset_pack.h"
#include "game/ground/content/assets/i_asset_manager.h"
#include "game/ground/content/downloads/download_manager_config.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/dpi_manager.h"
#include "game/ground/engine_utils/web/web_helper.h"
#include "game/ground/foundation/device/platform_tools.h"
#include "game/ground/foundation/sleep_utils.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/windows/i_system_windows.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using Keys = LocalizationKeysConfig;

fs::path FileOf(const std::string& pack) {
    return AssetPack::ExternalBundlesPath() / pack;
}

std::string GetPackUrl(const std::string& pack) {
    return DownloadManager::FormatUrl(DownloadManagerConfig::Instance()->DownloadPacksUrl, pack);
}

// An unreadable checksum file gives "-1" and not an empty text, because a list entry without a
// Crc32 has an empty one and would match it.
std::string StoredCrcOf(const fs::path& file) {
    const std::optional<Bytes> text = Files::TryRead(AssetPack::CrcFileOf(file));
    return text ? std::string(AsText(*text)) : "-1";
}

void DeletePack(const fs::path& file) {
    std::error_code ignored;
    for (const fs::path& part : {file, AssetPack::CrcFileOf(file), AssetPack::ModFileOf(file)})
        fs::remove(part, ignored);
}

// The text is trimmed.
void DownloadCrcFile(const std::string& pack, Callback<void(std::string)> completed,
                     Callback<void(const WebHelperException&)> failed) {
    WebHelper::Get(
        GetPackUrl(pack) + ".crc",
        {completed.GetOwner(), [completed](const Bytes& body) { completed(std::string(Text::Trim(AsText(body)))); }},
        std::move(failed));
}

void MoveOldBundlesFolder() {
    const fs::path from = AssetPack::OldExternalBundlesPath();
    const fs::path to = AssetPack::ExternalBundlesPath();
    std::error_code error;
    // If both paths are the same, going on would let remove_all below delete the bundles in use.
    if (from == to || !fs::exists(from, error))
        return;
    // The old folder is renamed only if there is no new one yet; otherwise its packs are deleted
    // with it, not merged. After a rename nothing is left at the old path, which remove_all does
    // not count as an error.
    if (!fs::exists(to, error))
        fs::rename(from, to, error);
    if (error)
        Log::Error("[Downloader] Can't move bundles from old path ({0}) to new ({1}): {2}", from, to, error.message());
    fs::remove_all(from, error);
    if (error)
        Log::Error("[Downloader] Can't delete old bundles path ({0}): {1}", from, error.message());
}

} // namespace

std::string DownloadManager::FormatUrl(std::string url, std::string_view fileName) {
    // Goes first, so that placeholders in the server's address are filled in too. With
    // "/b/{NAME}{EXT}", the name "ui.hd" and the extension ".ETC2", the result is that address
    // followed by "/b/ui.hd.ETC2".
    if (url.starts_with('/'))
        url.insert(0, LaunchSettings::Text("Server.Url", ""));
    url = Text::Replace(url, "{VERSION}", PlatformTools::Application().Version);
    url = Text::Replace(url, "{PLATFORM}", Constants::Platform);
    url = Text::Replace(url, "{NAME}", fileName);
    url = Text::Replace(url, "{EXT}", PackList::GetSupportedPackExt());
    return Text::Replace(url, "{BASE_DPI}", DpiManager::SelectDpi().Path);
}

// Start-up

void DownloadManager::Declare(Dependencies& needs) {
    needs.Require<ILoadscreenManager>();
}

void DownloadManager::Init(IContainer&, Action ready) {
    Log::Info("[Downloader] Using pack variant: {0}", PackList::GetSupportedPackExt());
    MoveOldBundlesFolder();
    _packList = PackList::Parse(AsText(PlatformTools::ReadAsset(PackList::PackSizeFilePath).value_or(Bytes())));
    _initCallback = std::move(ready);

    // A transfer that the device kept going through a restart is taken up before the folder is
    // searched. IsUnderWay then covers its half-written file, which FindDownloadedPacks could
    // otherwise delete. The file name serves as the pack name, as in FileOf.
    if (const Ptr<AndroidDownloadManager> running = AndroidDownloadManager::GetRunningDownloader()) {
        _transfer = {running->FileName().filename().string()};
        Listen(running);
    }
    FindDownloadedPacks();

    if (BuildPreferences::AllowDownload()) {
        // Each check keeps its own copy of the name, since a check may erase the pack from
        // _downloadedPacks.
        for (const std::string& pack : _downloadedPacks)
            _serverChecks->Add({this, [this, pack](Action done) { CheckServerCrc(pack, std::move(done)); }});
        for (const std::string& name : DownloadManagerConfig::Instance()->GetStartPacks()) {
            if (const std::string pack = Args("{0}.{1}", name, DpiManager::SelectDpi().Path); !IsPackDownloaded(pack))
                HoldStartUpFor(pack);
        }
    }
    _serverChecks->Run({this, &DownloadManager::FinishStartUp});
}

// _loader is emptied before Release, so a second call does nothing. At shutdown a transfer on the
// device goes on, because its loader only drops its listeners.
void DownloadManager::ReleaseLoader() {
    if (const Ptr<IFileDownloader> loader = std::exchange(_loader, nullptr))
        loader->Release();
}

void DownloadManager::FindDownloadedPacks() {
    _downloadedPacks.clear();
    Log::Info("[Downloader] Searching downloaded packs...");
    std::error_code noFolder;
    // The whole listing is taken before the loop, since DeletePack changes the folder under a
    // running iterator. A missing folder gives an empty list.
    const std::vector<fs::path> files(fs::directory_iterator(AssetPack::ExternalBundlesPath(), noFolder), {});
    for (const fs::path& file : files) {
        const std::string pack = file.filename().string();
        // The listing may still name a file that an earlier DeletePack removed. A file without a
        // checksum file is passed over, not deleted.
        if (!Files::Exists(file) || !Files::Exists(AssetPack::CrcFileOf(file)) || IsUnderWay(pack))
            continue;
        if (IsBuildCrc(pack, StoredCrcOf(file)) && AssetPack::CheckIsPackValid(file)) {
            _downloadedPacks.insert(pack);
            Log::Info("[Downloader] - Found pack: {0}", pack);
        } else {
            DeletePack(file);
            Log::Warning("[Downloader] - Incorrect CRC32 for pack file \"{0}\", deleted.", pack);
        }
    }
}

// Both callbacks end in done, which lets the queue of checks move on. If the server's checksum is
// empty or can't be fetched, the pack is kept as it is.
void DownloadManager::CheckServerCrc(const std::string& pack, Action done) {
    const auto compare = [this, pack, done](const std::string& crc) {
        if (crc.empty()) {
            Log::Warning("[Downloader] Can't verify pack file is empty CRC");
        } else if (crc != StoredCrcOf(FileOf(pack))) {
            DeletePack(FileOf(pack));
            _downloadedPacks.erase(pack);
            Log::Info("[Downloader] Pack {0} outdated, update...", pack);
            // Has to come before done, so that _startUpWaits is set when the last check leads to
            // FinishStartUp.
            HoldStartUpFor(pack);
        }
        done();
    };
    DownloadCrcFile(pack, {this, compare}, {this, [done](const WebHelperException& error) {
                                                Log::Warning("[Downloader] Can't verify pack {0} CRC", error);
                                                done();
                                            }});
}

void DownloadManager::HoldStartUpFor(const std::string& pack) {
    _startUpWaits = true;
    AppController::Loading()->Show(this);
    if (IsUnderWay(pack))
        return;
    _queue.push_back(pack);
    StartDownloadFromQueue();
}

// Reached from two sides: the end of the server checks and the queue running empty. Whichever
// comes last during start-up finds both conditions met and uses up the callback.
void DownloadManager::FinishStartUp() {
    if (!_startUpWaits && !_serverChecks->IsRunning())
        std::exchange(_initCallback, nullptr)();
}

// Questions

bool DownloadManager::IsBuildCrc(const std::string& pack, std::string_view crc) const {
    const PackFileInfo* info = _packList.Find(pack);
    return info && info->Crc32 == crc;
}

bool DownloadManager::IsUnderWay(const std::string& pack) const {
    return (_transfer && _transfer->DownloadingPack == pack) || std::ranges::count(_queue, pack) > 0;
}

int64_t DownloadManager::GetEstimatedSize(const std::string& packName) const {
    const PackFileInfo* info = _packList.Find(packName);
    return info ? info->Size : 0;
}

bool DownloadManager::IsPackDownloaded(const std::string& packName) const {
    return !BuildPreferences::AllowDownload() || _downloadedPacks.contains(packName);
}

bool DownloadManager::IsAllPacksDownloaded(const std::vector<std::string>& packsNames) const {
    return std::ranges::all_of(packsNames, [this](const std::string& pack) { return IsPackDownloaded(pack); });
}

// Measures the current pack, not the whole queue: 512 of 2048 bytes give 0.25. Without a transfer,
// or while the total is unknown, the size is 0 and the division is skipped.
float DownloadManager::Progress() const {
    const Transfer now = _transfer.value_or(Transfer());
    return now.DownloadingSize < 1 ? 0
                                   : static_cast<float>(now.DownloadedSize) / static_cast<float>(now.DownloadingSize);
}

std::string DownloadManager::Message() const {
    const Transfer now = _transfer.value_or(Transfer());
    return LocalizedWithVariables(Keys::DownloadingMsgKey, now.DownloadingPack, DownloadSizeText(now.DownloadedSize),
                                  DownloadSizeText(now.DownloadingSize));
}

// The queue

bool DownloadManager::StartDownloadPack(const std::string& packName, bool showLoadScreen) {
    if (IsPackDownloaded(packName)) {
        Log::Info("[Downloader] Pack {0} already downloaded", packName);
        return false;
    }
    if (IsUnderWay(packName)) {
        Log::Info("[Downloader] Already downloading pack {0}", packName);
        return false;
    }
    if (showLoadScreen)
        AppController::Loading()->Show(this);
    _queue.push_back(packName);
    StartDownloadFromQueue();
    return true;
}

bool DownloadManager::StartDownloadPacks(const std::vector<std::string>& packsNames, bool showLoadScreen) {
    // count_if visits every name, where any_of would stop at the first pack queued and leave out
    // the rest. A name listed twice is not queued twice, as IsUnderWay finds the first.
    return std::ranges::count_if(packsNames,
                                 [&](const std::string& pack) { return StartDownloadPack(pack, showLoadScreen); }) > 0;
}

void DownloadManager::StartDownloadFromQueue() {
    if (_transfer)
        return;
    if (PlatformTools::IsWifiNetwork())
        return StartDownloadFromQueueInternal();
    ISystemWindows::Current->ShowServerError(
        Localized(Keys::DownloadNotWiFiNetworkWarningMsg), Localized(Keys::DownloadNotWiFiNetworkWarningBtnOk),
        Localized(Keys::DownloadNotWiFiNetworkWarningBtnExit), nullptr,
        {this, [this](bool yes) { yes ? StartDownloadFromQueueInternal() : Runner::Exit(); }});
}

void DownloadManager::StartDownloadFromQueueInternal() {
    // Asked again because the answer to the Wi-Fi question comes later, when another call may have
    // started a transfer or emptied the queue.
    if (_transfer || _queue.empty())
        return;
    SleepUtils::Lock(this);
    _transfer = {_queue.front()};
    _queue.pop_front();
    // The checksum comes before the pack, so that a finished pack already has the companion file
    // that FindDownloadedPacks asks for.
    DownloadCrcFile(
        _transfer->DownloadingPack, {this, [this](const std::string& crc) { OnCrcFile(crc); }},
        {this, [this](const WebHelperException& error) { OnCompleteEvent(Args("Can't load CRC file: {0}", error)); }});
}

void DownloadManager::OnCrcFile(const std::string& crc) {
    const std::string pack = _transfer->DownloadingPack;
    // FileOf turns the name into a path in the bundles folder, so it has to be a single plain file
    // name before anything is written. Failures here reach OnCompleteEvent without a loader, and
    // so without the fallback.
    if (!Files::IsSafeRelativeName(pack) || pack.find('/') != pack.npos)
        return OnCompleteEvent("The pack's name is not a plain file name");
    if (crc.empty())
        return OnCompleteEvent("Can't load CRC file: file is empty");
    try {
        Files::WriteText(AssetPack::CrcFileOf(FileOf(pack)), crc);
    } catch (const std::exception& error) {
        return OnCompleteEvent(error.what());
    }
    Fetch(Make<AndroidDownloadManager>());
}

void DownloadManager::Listen(Ptr<IFileDownloader> loader) {
    _loader = std::move(loader);
    _loader->ProgressEvent.Add(this, &DownloadManager::OnProgressEvent);
    _loader->CompleteEvent.Add(this, [this](const DownloadResult& result) { OnCompleteEvent(result.Error); });
}

void DownloadManager::Fetch(Ptr<IFileDownloader> loader) {
    Listen(std::move(loader));
    const std::string url = GetPackUrl(_transfer->DownloadingPack);
    Log::Info("[DownloadManager] DOWNLOAD {0}", url);
    _loader->Download(url, FileOf(_transfer->DownloadingPack));
}

void DownloadManager::OnProgressEvent(int64_t downloaded, int64_t total) {
    _transfer->DownloadingSize = total;
    _transfer->DownloadedSize = downloaded;
    PackDownloadProgressEvent(_transfer->DownloadingPack, downloaded, total);
}

// Ends the current transfer, which must be set, as its name is read without a check. A failure of
// the device's downloader is followed by one try with WebClientFileDownloader. A failure of that,
// or one before any loader existed, goes to the player while start-up waits and to the event's
// listeners otherwise.
void DownloadManager::OnCompleteEvent(std::optional<std::string> error) {
    const std::string pack = std::exchange(_transfer, std::nullopt)->DownloadingPack;
    // Has to be read before ReleaseLoader empties _loader.
    const bool wasInBackground = _loader.As<AndroidDownloadManager>() != nullptr;
    ReleaseLoader();

    // A transfer that reports no error still has to match: the checksum is computed from the file
    // and compared with the build's own list, not with the text the server sent.
    if (!error && !(Files::Exists(FileOf(pack)) && IsBuildCrc(pack, AssetPack::ChecksumTextOfFile(FileOf(pack)))))
        error = "CRC not match";
    if (!error) {
        Log::Info("[Downloader] Download pack {0} from \"{1}\" done", pack, GetPackUrl(pack));
        return GoOnAfter(pack, true);
    }
    if (wasInBackground) {
        Log::Error("[Downloader] Can't download pack \"{0}\" from \"{1}\": {2}\nRetry with fallback downloader", pack,
                   GetPackUrl(pack), error);
        // Set again because the exchange above emptied it. The checksum file is already written,
        // so Fetch is enough.
        _transfer = {pack};
        return Fetch(Make<WebClientFileDownloader>());
    }
    Log::Error("[Downloader] Can't download pack \"{0}\" from \"{1}\": {2}", pack, GetPackUrl(pack), error);
    if (_startUpWaits)
        AskToRetry(pack);
    else
        GoOnAfter(pack, false);
}

void DownloadManager::AskToRetry(const std::string& pack) {
    SleepUtils::Unlock(this);
    // Back in the queue already, so that start-up cannot pass without it while the question is open.
    _queue.push_front(pack);
    // A retry starts over with the checksum file and the device's downloader, and asks about Wi-Fi
    // again if there is none.
    ISystemWindows::Current->ShowServerError(
        LocalizedWithVariables(Keys::DownloadFailedMessageKey, pack), Localized(Keys::DownloadFailedBtnRetryKey),
        Localized(Keys::DownloadFailedBtnExitKey), nullptr, {this, [this](bool retry) {
                                                                 if (!retry)
                                                                     Runner::Exit();
                                                                 else if (!_queue.empty())
                                                                     StartDownloadFromQueue();
                                                             }});
}

void DownloadManager::GoOnAfter(const std::string& pack, bool success) {
    // A listener may queue another pack during the event and so start a transfer;
    // StartDownloadFromQueue then leaves that one alone.
    if (!_queue.empty()) {
        PackDownloadedEvent(pack, success);
        return StartDownloadFromQueue();
    }
    SleepUtils::Unlock(this);
    // The folder is searched before start-up goes on and the events are sent, so that whoever they
    // reach finds the new packs counted as downloaded.
    FindDownloadedPacks();
    AppController::Assets()->CheckExternalPacks();
    AppController::Loading()->Hide(this);
    _startUpWaits = false;
    FinishStartUp();
    PackDownloadedEvent(pack, success);
    AllPackDownloadedEvent();
}

} // namespace corvane
