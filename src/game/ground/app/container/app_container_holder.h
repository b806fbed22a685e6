#pragma once

#include "game/ground/app/container/container.h"

namespace corvane {

// Makes the container of the current run reachable from anywhere.
class AppContainerHolder {
public:
    // Null before start-up and after a restart's release.
    static const Ptr<IContainer>& Container();
    static void SetContainer(Ptr<IContainer> container);

    // Throws if there is no container, or no such service.
    template <class T>
    static Ref<T> Get() {
        return Required().Get<T>();
    }

    template <class T>
    static Ref<T> GetOptional() {
        return Container() ? Container()->GetOptional<T>() : nullptr;
    }

    template <class T>
    static LazyProvider<T> GetProvider() {
        return {};
    }

    template <class T>
    static void Add(const Ptr<T>& instance) {
        if (Container())
            Container()->Add(instance);
    }

    static void ReleaseScene();
    // Shuts every manager down and forgets the container.
    static void ReleaseInstance();

    static IContainer& Required();
};

// A service that is looked up when it is used, and again once the container has dropped services. It is no requirement,
// which is how two managers can need each other. As a plain field it needs no set-up.
template <class T>
class LazyProvider {
public:
    // Throws if there is no container, or no such service.
    Ref<T> Instance() const { return Get(AppContainerHolder::Required()); }
    Ref<T> operator->() const { return Instance(); }

    Ref<T> GetOptional() const {
        const Ptr<IContainer>& container = AppContainerHolder::Container();
        return container ? GetOptional(*container) : nullptr;
    }

    Ref<T> Get(IContainer& container) const { return GetOptional(container) ? _instance : container.Get<T>(); }

    Ref<T> GetOptional(IContainer& container) const {
        // A later run has another container, whose versions start over.
        if (!_instance || _container != &container || _version != container.Version()) {
            _instance = container.GetOptional<T>();
            _container = &container;
            _version = container.Version();
        }
        return _instance;
    }

private:
    mutable Ref<T> _instance;
    mutable const IContainer* _container = nullptr;
    mutable int _version = 0;
};

template <class T>
using IProvider = LazyProvider<T>;

} // namespace corvane
