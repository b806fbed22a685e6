#pragma once

#include "game/ground/app/container/manager.h"
#include "game/ground/content/config_packs/configs_pack_updater.h"
#include "game/ground/foundation/queue_executer.h"

namespace corvane {

class IConfigsReader;
class IEventsProxy;
class ILoginManager;

class IConfigsDownloadManager : public IManager {};

// Keeps the downloaded configs current, at start-up and whenever the server says that they have changed. After an
// update the client restarts, so start-up goes on only once there is nothing to update.
class ConfigsDownloadManager final : public Object, public IConfigsDownloadManager {
public:
    explicit ConfigsDownloadManager(Ptr<IConfigsReader> configsReader);

    void Declare(Dependencies& needs) override;
    void Init(IContainer& container, Action ready) override;
    void OnShutdown() override;

private:
    // Holds the loading screen between two packs.
    class LoadingProgress final : public Object, public ILoadingProgress {};

    void CleanOldConfigs() const;
    void OnConfigsChanged();
    ConfigsInfo ConfigsToken() const;

    // The callback runs if the configs turn out to be current.
    void CheckConfigs(Action callback);
    void RequestVersionFile(const std::string& url);
    void OnCheckFailed(const std::exception& error);
    void OnVersions(const std::string& url, const ConfigsInfo& server);

    void UpdateAllConfigs(const std::string& url, const ConfigsInfo& server);
    void OnPackUpdateError(ConfigsPackUpdater& updater);
    void OnAllPacksUpdated(const ConfigsInfo& server);
    void Restart();
    void ShowErrorWindow(Action whenCurrent);

    Ptr<IConfigsReader> _configsReader;
    Ref<IEventsProxy> _eventsProxy;
    Ref<ILoginManager> _loginManager;
    Ptr<LoadingProgress> _progress = Make<LoadingProgress>();

    bool _busy = false;
    bool _checkAgain = false; // The server announced a change meanwhile.
    Action _whenCurrent;
    int _tryCheckCount = 0;
    Token _serverEvents;
    Token _pending; // The one request or retry timer that is under way.
    Ptr<SimpleQueueExecuter> _queue;
    std::vector<Ptr<ConfigsPackUpdater>> _updaters;
};

} // namespace corvane
