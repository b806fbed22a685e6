#pragma once

#include "base/callback.h"

namespace corvane {

class Dependencies;
class IContainer;

class IStartupListener {
public:
    virtual ~IStartupListener() = default;
    // Once, when the container has filled the object's injected fields.
    virtual void OnStartup() = 0;
};

class IShutdownListener {
public:
    virtual ~IShutdownListener() = default;
    // In the reverse order of registration. It also reaches a manager whose Init never ran.
    virtual void OnShutdown() = 0;
};

// An object in the container that needs others:
//
//     void QuestManager::Declare(Dependencies& needs) {
//         needs.Require<IServerManager>();
//         needs.Inject(_time, "_time");
//     }
//
// A subclass calls its base's Declare first. Two managers that need each other use a LazyProvider, which is not
// declared.
class IDependent {
public:
    virtual ~IDependent() = default;
    virtual void Declare(Dependencies& needs) {}
};

// A service that lives for a whole run. Its constructor only sets initial values; its work begins in Init.
class IManager : public IShutdownListener, public IDependent {
public:
    // Runs once everything that it requires is ready. The next manager waits until `ready` is called, now or later.
    virtual void Init(IContainer& container, Action ready) = 0;
};

// A service that the container makes by itself when it is first asked for.
class IInstant : public IDependent {};

// An instant that is dropped at every scene load.
class ISceneInstant : public IInstant {};

} // namespace corvane
