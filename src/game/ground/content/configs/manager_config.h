#pragma once

#include "game/ground/content/configs/resource_system.h"

namespace corvane {

// The one record of a manager. Its id is that of its class's name, unless a ConfigName says otherwise.
class AbstractManagerConfig : public ConfigBase {
public:
    // Forgets every manager config that has been loaded, so that the next use asks the database again.
    static void Release();

protected:
    static void Register(Ptr<AbstractManagerConfig> config);
    [[noreturn]] static void ThrowNotFound(const std::type_info& type);

    virtual void DoRelease() = 0;
};

template <class T>
class ManagerConfig : public AbstractManagerConfig {
public:
    // Throws if there is no such record.
    static const Ptr<T>& Instance() {
        if (!_instance) {
            _instance = ResourceSystem::LoadSingleton<T>();
            if (!_instance)
                ThrowNotFound(typeid(T));
            Register(_instance);
        }
        return _instance;
    }

protected:
    void DoRelease() override { _instance = nullptr; }

private:
    static inline thread_local Ptr<T> _instance;
};

} // namespace corvane
