#pragma once

#include "base/signal.h"
#include "game/ground/app/container/app_module.h"

namespace corvane {

// Owns the services of one run. It fills the fields that they declare, initialises the managers one after another in an
// order that meets their requirements, and shuts everything down again. It knows nothing of the game.
class AppContainer final : public Object, public IContainer {
public:
    // Raised once, after the callback of Initialize.
    Signal<IContainer&> ManagersInitialized;

    bool Started() const { return _started; }
    int Version() const override { return _version; }

    // Throws, with no manager initialised, if the requirements cannot be met.
    void Initialize(std::span<const AppModule> modules, Action callback);
    void Initialize(const AppModule& module, Action callback) { Initialize({&module, 1}, std::move(callback)); }

    // The managers in the order of their Init, once Initialize has worked that out.
    const std::vector<Service>& InitializationOrder() const { return _order; }

    // A ready action that arrives afterwards does nothing.
    void Release() override;
    void ReleaseScene() override;

private:
    void AddService(Service service) override;
    const Service* Resolve(ServiceType type, InstantFactory factory) override;

    void SetUp(const Ptr<Object>& instance);
    std::vector<Service> OrderManagers(const std::vector<Service>& managers) const;
    void InitializeManagers();
    void OnManagerReady(int run, size_t index);

    OrderedMap<ServiceType, Service> _instances;
    std::vector<Ptr<Object>> _startupQueue; // The shutdown listeners, in the order they were set up.
    int _version = 0;
    bool _started = false;
    bool _initialization = false;

    std::vector<Service> _order;
    size_t _readyCount = 0;
    int _run = 0;
    bool _inInit = false;
    Action _onStarted;
};

} // namespace corvane
