/*
 * Compares the local list of config packs with the server's and fetches the packs that differ. A
 * check runs from CheckConfigs through the URL and the version file to OnVersions, which either
 * calls the waiting callback or starts UpdateAllConfigs. An update runs its packs through a queue,
 * writes the version file and restarts the client. The steps are asynchronous and share _busy,
 * _whenCurrent and _pending, so only one check or update is meant to be under way, and a change
 * announced meanwhile is only noted in _checkAgain.
 */
#include "game/ground/content/config_packs/configs_download_manager.h"

#include "base/files.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/container.h"
#include "game/ground/app/events_proxy.h"
#include "game/ground/app/runner.h"
#include "game/ground/connection/events/session_events.h"
#include "game/ground/connection/session/i_login_manager.h"
#include "game/ground/content/configs/configs_reader.h"
#include "game/ground/content/configs/mechanic_config_base.h"
#include "game/ground/content/downloads/download_manager_config.h"
#include "game/ground/content/strings/localization_keys_config.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/engine_utils/web/web_helper.h"
#include "game/ground/foundation/dispatcher/observable_utils.h"
#include "game/ground/scenes/i_loadscreen_manager.h"
#include "game/ground/services/nuvra_manager.h"
#include "game/ground/windows/i_system_windows.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

const DownloadManagerConfig& Config() {
    return *DownloadManagerConfig::Instance();
}

} // namespace

ConfigsDownloadManager::ConfigsDownloadManager(Ptr<IConfigsReader> configsReader)
    : _configsReader(std::move(configsReader)) {}

void ConfigsDownloadManager::Declare(Dependencies& needs) {
    needs.Inject(_eventsProxy, "_eventsProxy");
    needs.Inject(_loginManager, "_loginManager");
}

// The subscription comes before the check, so that a change announced while the first check runs
// is not missed. The ready action goes along with the check and is called once the configs prove
// current.
void ConfigsDownloadManager::Init(IContainer&, Action ready) {
    CleanOldConfigs();
    _serverEvents = _eventsProxy->ServerEvent.Subscribe(this, [this](const Ptr<EventResponse>& event) {
        if (event.As<UpdateConfigsEventResponse>())
            OnConfigsChanged();
    });
    CheckConfigs(std::move(ready));
}

// The callbacks of the subscription and of the pending request or timer use this object, so they
// are cut off before the queue and the updaters are dropped.
void ConfigsDownloadManager::OnShutdown() {
    _serverEvents.Dispose();
    _pending.Dispose();
    _queue = nullptr;
    _updaters.clear();
}

// Removes each folder in the cache except the one in use; loose files stay. Both paths are made
// canonical, so that two spellings of one folder compare equal, and the weak form allows for a
// current folder that does not exist yet. A missing cache folder just gives an empty loop, and a
// file system error is logged without stopping start-up.
void ConfigsDownloadManager::CleanOldConfigs() const {
    try {
        const fs::path current = fs::weakly_canonical(_configsReader->GetExternalConfigsPath());
        std::error_code noFolder;
        for (const fs::directory_entry& entry :
             fs::directory_iterator(_configsReader->GetExternalCachePath(), noFolder)) {
            if (entry.is_directory() && fs::weakly_canonical(entry) != current)
                fs::remove_all(entry);
        }
    } catch (const fs::filesystem_error& error) {
        Log::Error("[ConfigsDownloadManager] Can't remove old configs: {0} at \n{1}", error.what(), error.path1());
    }
}

void ConfigsDownloadManager::OnConfigsChanged() {
    if (_busy)
        _checkAgain = true;
    else
        CheckConfigs({});
}

// A version file that is missing or damaged covers no pack, so all of them are fetched again.
ConfigsInfo ConfigsDownloadManager::ConfigsToken() const {
    try {
        return ConfigsInfo::Parse(_configsReader->ReadConfigsData(ConfigsInfo::InfoFileName, true).value_or(Bytes()));
    } catch (const Error&) {
        return {};
    }
}

// The check

void ConfigsDownloadManager::CheckConfigs(Action callback) {
    if (MechanicConfigBase::Current().SkipConfigUpdate)
        return callback();
    // Stays set through retries, the error window and a whole update. Only OnVersions clears it,
    // when nothing needs an update.
    _busy = true;
    _whenCurrent = std::move(callback);
    ++_tryCheckCount;
    _pending =
        _loginManager->GetConfigsUrl({this, [this](const std::optional<std::string>& url) {
                                          if (url && !url->empty())
                                              return RequestVersionFile(*url);
                                          Log::Error("[ConfigsDownloadManager] Configs URL empty, skip configs check!");
                                          OnVersions("", {});
                                      }});
}

void ConfigsDownloadManager::RequestVersionFile(const std::string& url) {
    // A version file that arrives but can't be parsed takes the same path as a failed request,
    // retries included.
    const auto parse = [this, url](const Bytes& file) {
        ConfigsInfo server;
        try {
            server = ConfigsInfo::Parse(file);
        } catch (const Error& error) {
            return OnCheckFailed(error);
        }
        OnVersions(url, server);
    };
    // The changing t value makes each address new, so that a cache does not answer with an older
    // version file.
    _pending = WebHelper::Get(Args("{0}/configs_version.bin?t={1}", url, DateTime::UtcNow().Ticks()), {this, parse},
                              {this, [this](const WebHelperException& error) { OnCheckFailed(error); }},
                              Config().RequestTimeout);
}

void ConfigsDownloadManager::OnCheckFailed(const std::exception& error) {
    // The count includes the first attempt: with a MaxRetryCount of 3, the first and second
    // failures start the timer and the third shows the window. The reset gives the check after the
    // window a full set of attempts.
    if (_tryCheckCount < Config().MaxRetryCount) {
        _pending = ObservableUtils::RealTimer(Config().RetryDelay, {this, [this] { CheckConfigs(_whenCurrent); }});
        return;
    }
    _tryCheckCount = 0;
    Log::Error("[ConfigsDownloadManager] Can't download configs version file: {0}", error);
    ShowErrorWindow(_whenCurrent);
}

void ConfigsDownloadManager::OnVersions(const std::string& url, const ConfigsInfo& server) {
    _tryCheckCount = 0;
    if (!ConfigsToken().EntriesEqual(server)) {
        Log::Info("[ConfigsDownloadManager] Client configs need update");
        return UpdateAllConfigs(url, server);
    }
    Log::Info("[ConfigsDownloadManager] Client configs is up-to-date");
    _busy = false;
    // The member is emptied before the call, so the callback runs once and may itself start
    // another check. _busy has to be clear by then for the same reason.
    std::exchange(_whenCurrent, nullptr)();
    if (std::exchange(_checkAgain, false))
        CheckConfigs({});
}

// The update

void ConfigsDownloadManager::UpdateAllConfigs(const std::string& url, const ConfigsInfo& server) {
    AppController::Loading()->Show(_progress);
    const std::vector<ConfigsInfo::ConfigEntry> changed = ConfigsToken().GetEntryDiffFromOther(server);
    // The mark is the share of packs already queued, so it must be read before the push_back
    // below. With four packs the third gets the range 0.5 to 0.75.
    const auto mark = [&] { return static_cast<float>(_updaters.size()) / static_cast<float>(changed.size()); };
    const float share = 1 / static_cast<float>(changed.size());

    _updaters.clear();
    _queue = Make<SimpleQueueExecuter>();
    for (const ConfigsInfo::ConfigEntry& entry : changed) {
        const auto updater = Make<ConfigsPackUpdater>(
            _configsReader->GetExternalConfigsPath(), url, entry, mark(), mark() + share,
            Callback<void(ConfigsPackUpdater&)>(this, &ConfigsDownloadManager::OnPackUpdateError));
        _updaters.push_back(updater);
        _queue->Add({updater.Get(), &ConfigsPackUpdater::Run});
    }
    // The list is captured by value, because the caller's object may be gone when the last pack is
    // done.
    _queue->Run({this, [this, server] { OnAllPacksUpdated(server); }});
}

// A retry runs the same updater again after a delay and leaves the queue as it is. Once the tries
// are used up, the window leads to a new check; if that finds a difference, the queue is built
// anew, and if not, the client restarts instead of going on with start-up.
void ConfigsDownloadManager::OnPackUpdateError(ConfigsPackUpdater& updater) {
    if (updater.TryCount() > Config().MaxRetryCount)
        ShowErrorWindow({this, &ConfigsDownloadManager::Restart});
    else
        _pending = ObservableUtils::RealTimer(Config().RetryDelay, {&updater, &ConfigsPackUpdater::Retry});
}

// The version file comes last, so that an update which is cut off is repeated in full.
void ConfigsDownloadManager::OnAllPacksUpdated(const ConfigsInfo& server) {
    try {
        Files::Write(_configsReader->GetExternalConfigsPath() / ConfigsInfo::InfoFileName, server.Serialize());
    } catch (const std::exception& error) {
        Log::Exception(error);
        return ShowErrorWindow({this, &ConfigsDownloadManager::Restart});
    }
    Log::Info("[ConfigsDownloadManager] All packs updated!");
    Restart();
}

// This can also run as the callback inside OnVersions, which tests _checkAgain right afterwards.
// Clearing the flag keeps a new check from starting in a client that is about to restart.
void ConfigsDownloadManager::Restart() {
    _checkAgain = false; // The next run checks anyway.
    Runner::RestartApp("");
}

// There is no way to give up: both buttons check again.
void ConfigsDownloadManager::ShowErrorWindow(Action whenCurrent) {
    ISystemWindows::Current->ShowServerError(
        Localized("config_downloader_msg_failed"), Localized("config_downloader_btn_retry"),
        Localized("config_downloader_btn_support"), nullptr, {this, [this, whenCurrent](bool retry) {
                                                                  if (!retry)
                                                                      NuvraManager::Instance().OpenDefaultSupport("");
                                                                  CheckConfigs(whenCurrent);
                                                              }});
}

} // namespace corvane
