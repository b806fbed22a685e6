/*
 * Registers the modules' managers, fills injected fields, then initialises the managers one at a
 * time in an order that meets their requirements. Each Init gets a ready action, and the next
 * manager starts once that is called, during Init or later. The action carries a run number, so it
 * goes dead after a release or a failed Init. Shutdown runs through the listeners that SetUp
 * queued, and only then are fields cleared and services dropped.
 */
#include "game/ground/app/container/app_container.h"

#include "base/text.h"

#include <algorithm>

namespace corvane {
namespace {

// A manager that waits for its place in the order.
struct ManagerInfo {
    Service Manager;
    std::vector<ServiceType> Requirements;

    bool HasAllRequirements(const OrderedSet<ServiceType>& ready) const {
        return GetRequiredRequirements(ready).empty();
    }

    std::vector<std::string> GetRequiredRequirements(const OrderedSet<ServiceType>& ready) const {
        std::vector<std::string> missing;
        for (const ServiceType type : Requirements) {
            if (!ready.Contains(type))
                missing.push_back(type.ToString());
        }
        return missing;
    }
};

// The suggested class is the type name without its first letter: "IShopManager" gives "new
// ShopManager()".
void ReportStuck(const ManagerInfo& info, const OrderedSet<ServiceType>& ready) {
    const std::vector<std::string> missing = info.GetRequiredRequirements(ready);
    std::vector<std::string> hints;
    for (const std::string& name : missing)
        hints.push_back("\nmodule.AddManager(new " + name.substr(1) + "(), typeof(" + name + "));");
    Log::Error("Can't insert manager {0} initialization into queue. Required: {1}\nAdd code:\n{2}\n",
               info.Manager.Type(), Text::Join(", ", missing), Text::Join("\n", hints));
}

void ShutDown(const Ptr<Object>& listener) {
    Guarded([&] { listener.As<IShutdownListener>()->OnShutdown(); }, [&] { return LocationOf(listener.Get()); });
}

void ReleaseInject(const Service& service) {
    Guarded([&] {
        const Dependencies needs = Dependencies::Of(*service.Instance());
        for (const Dependencies::Field& field : needs.InjectedFields())
            field.Clear();
    });
}

} // namespace

void AppContainer::Initialize(std::span<const AppModule> modules, Action callback) {
    if (_started) {
        Log::Error("Container is already started");
        return;
    }
    _initialization = true;

    std::vector<Service> managers;
    for (const AppModule& module : modules) {
        for (const auto& [type, manager] : module.Managers())
            managers.push_back(_instances.Add(type, manager));
    }
    // Over a copy: an instant that is made on the way is set up at once.
    for (const Service& service : _instances.Values())
        SetUp(service.Instance());

    // This can throw before the first Init, but by now the services have been set up and their
    // OnStartup has run.
    _order = OrderManagers(managers);
    _readyCount = 0;
    _onStarted = std::move(callback);
    InitializeManagers();
}

// Works in passes, and a manager counts as ready as soon as it is placed. If A needs C, B needs
// nothing and C needs B, the first pass places B and C, the second A. Managers that are free in
// the same pass keep their module order.
std::vector<Service> AppContainer::OrderManagers(const std::vector<Service>& managers) const {
    OrderedSet<ServiceType> ready;
    for (const auto& [type, service] : _instances) {
        // Services that are not managers have no Init to wait for, so they meet requirements from
        // the start.
        if (!service.Instance().Is<IManager>())
            ready.Add(type);
    }
    std::vector<ManagerInfo> pending;
    for (const Service& manager : managers)
        pending.push_back({manager, Dependencies::Of(*manager.Instance()).Requirements()});

    std::vector<Service> order;
    while (!pending.empty()) {
        std::vector<ManagerInfo> left;
        for (const ManagerInfo& info : pending) {
            if (info.HasAllRequirements(ready)) {
                order.push_back(info.Manager);
                ready.Add(info.Manager.Type());
            } else {
                left.push_back(info);
            }
        }
        // A pass that places nothing leaves the ready set unchanged, so another would fail too: a
        // requirement is absent or runs in a circle.
        if (left.size() == pending.size()) {
            for (const ManagerInfo& info : left)
                ReportStuck(info, ready);
            throw StateError("Can't order managers init queue!");
        }
        pending = std::move(left);
    }
    return order;
}

void AppContainer::InitializeManagers() {
    // Keeps the container alive to the end of this method, even if an Init or the callback makes
    // its holder forget it.
    const Ptr<AppContainer> held = this;
    const int run = _run;
    while (_readyCount < _order.size()) {
        const size_t index = _readyCount;
        const Ptr<Object> manager = _order[index].Instance();
        const Action ready(this, [this, run, index] { OnManagerReady(run, index); });

        // While this is set, a ready action only counts and the loop moves on by itself. Managers
        // that answer at once would otherwise nest one call deeper each.
        _inInit = true;
        const bool returned =
            Guarded([&] { manager.As<IManager>()->Init(*this, ready); }, [&] { return LocationOf(manager.Get()); });
        _inInit = false;
        // A failed Init ends the chain: its ready action, perhaps already stored somewhere, no
        // longer matches the run.
        if (!returned)
            ++_run;
        // Either the run is over or the manager has not answered yet. In the second case its ready
        // action enters this method again.
        if (run != _run || _readyCount == index)
            return;
    }

    _started = true;
    _initialization = false;
    std::exchange(_onStarted, nullptr)();
    ManagersInitialized(*this);
    ManagersInitialized.Clear();
}

void AppContainer::OnManagerReady(int run, size_t index) {
    // Also drops a repeated answer: the first call for index 2 raises the count to 3, so the
    // second no longer matches.
    if (run != _run || index != _readyCount)
        return;
    ++_readyCount;
    if (!_inInit)
        InitializeManagers();
}

void AppContainer::AddService(Service service) {
    _instances.Add(service.Type(), service);
    // Before Initialize the service just waits in the register, because Initialize sets up all
    // that it finds there.
    if (_started || _initialization)
        SetUp(service.Instance());
}

const Service* AppContainer::Resolve(ServiceType type, InstantFactory factory) {
    if (factory && !_instances.Contains(type)) {
        // Registered before its set-up, so that a service which needs it back during that set-up
        // finds it and does not make another.
        const Service instant = _instances.Add(type, factory());
        SetUp(instant.Instance());
    }
    return _instances.Find(type);
}

void AppContainer::SetUp(const Ptr<Object>& instance) {
    const std::string name = LocationOf(instance.Get());
    const Dependencies needs = Dependencies::Of(*instance);
    for (const Dependencies::Field& field : needs.InjectedFields()) {
        if (field.IsInstant)
            Log::Error("Instant {0} injected in {1}.{2}", field.Type, name, field.Name);
        field.Fill(*this, name);
    }
    if (const auto listener = instance.As<IStartupListener>())
        listener->OnStartup();
    // Queued last, so an instant made while filling the fields or in OnStartup stands earlier and,
    // in Release, shuts down later than the service that asked for it.
    if (instance.Is<IShutdownListener>())
        _startupQueue.push_back(instance);
}

void AppContainer::Release() {
    // Voids the ready actions still out and stops InitializeManagers if an Init led here.
    ++_run;
    // From the back, which also reaches an instant that a shutdown has only just asked for.
    while (!_startupQueue.empty()) {
        const Ptr<Object> listener = _startupQueue.back();
        _startupQueue.pop_back();
        ShutDown(listener);
    }
    // Waits until the listeners are done, as they may still use their injected fields while
    // shutting down.
    for (const Service& service : _instances.Values())
        ReleaseInject(service);

    _instances.Clear();
    _order.clear();
    _onStarted = nullptr;
    _started = false;
    _initialization = false;
    // Makes a LazyProvider look its service up again instead of returning the one it kept.
    ++_version;
}

void AppContainer::ReleaseScene() {
    const auto isOfScene = [](const Ptr<Object>& object) { return object.Is<ISceneInstant>(); };
    // Searches afresh after each shutdown, since the erase and anything the listener adds can
    // invalidate the iterator. Unlike Release, this goes from the oldest to the newest.
    for (auto next = std::ranges::find_if(_startupQueue, isOfScene); next != _startupQueue.end();
         next = std::ranges::find_if(_startupQueue, isOfScene)) {
        const Ptr<Object> listener = *next;
        _startupQueue.erase(next);
        ShutDown(listener);
    }
    for (const Service& service : _instances.Values()) {
        if (isOfScene(service.Instance())) {
            ReleaseInject(service);
            _instances.Remove(service.Type());
        }
    }
    ++_version;
}

} // namespace corvane
