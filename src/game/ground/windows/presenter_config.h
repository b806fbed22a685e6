#pragma once

#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/i_window_manager.h"
#include "game/ground/windows/presenter.h"

namespace corvane {

// A config that opens one screen, window or popup: the template of its view and the default parameters of its
// presenter. Open never asks CanOpen: a caller that needs the check asks it first.
class AbstractPresenterConfig : public ConfigBase {
public:
    virtual PrefabId ViewPrefab() const = 0;
    // A new record on every call; none for a config without parameters.
    virtual Ptr<IPresenterParameters> GetParameters() const = 0;
    virtual bool CanOpen() const = 0;
    // False for parameters that are not of the config's kind.
    virtual bool CanOpen(const Ptr<IPresenterParameters>& parameters) const = 0;
    virtual bool Open(bool pushCurrentToStack) const = 0;
    // With parameters of another kind, or none, it opens with the defaults.
    virtual bool Open(const Ptr<IPresenterParameters>& parameters, bool pushCurrentToStack) const = 0;
    virtual void Preload() const = 0;
};

// Builds the presenter of one feature from its parameters and opens its view through the view manager. It is made on
// first request and dropped at the next scene load.
template <class TParameters>
class IPresenterFactory : public ISceneInstant {
public:
    virtual bool CanOpen(PrefabId prefab, const Ptr<TParameters>& parameters) = 0;
    // True once the view was accepted for opening.
    virtual bool Open(PrefabId prefab, const Ptr<TParameters>& parameters, bool pushCurrentToStack) = 0;
    virtual void Preload(PrefabId prefab, const Ptr<TParameters>& parameters) {}
};

// The config of one presenter-driven view: T is its parameter record, TFactory its factory. A named config lists its
// own fields and then the inherited Prefab, last, and builds T from its fields in Parameters.
template <class T, class TFactory>
class PresenterConfig : public AbstractPresenterConfig {
public:
    SceneObjectLinkSafe Prefab;

    PrefabId ViewPrefab() const override { return Prefab.Id(); }
    Ptr<IPresenterParameters> GetParameters() const override { return Parameters(); }

    bool CanOpen() const override { return Factory()->CanOpen(ViewPrefab(), Parameters()); }
    bool CanOpen(const Ptr<IPresenterParameters>& parameters) const override {
        const Ptr<T> typed = parameters.template As<T>();
        return typed && Factory()->CanOpen(ViewPrefab(), typed);
    }
    bool Open(bool pushCurrentToStack) const override { return Open(nullptr, pushCurrentToStack); }
    bool Open(const Ptr<IPresenterParameters>& parameters, bool pushCurrentToStack) const override {
        const Ref<TFactory> factory = AppContainerHolder::GetOptional<TFactory>();
        if (!factory)
            return false;
        const Ptr<T> typed = parameters.template As<T>();
        return factory->Open(ViewPrefab(), typed ? typed : Parameters(), pushCurrentToStack);
    }
    void Preload() const override { Factory()->Preload(ViewPrefab(), Parameters()); }

protected:
    // The defaults, built anew from the config's fields, so that a caller may change them.
    virtual Ptr<T> Parameters() const = 0;

    // Lists the config's own fields, then Prefab.
    template <class C>
    static void DescribePrefab(Fields<C>& f) {
        f("Prefab", &C::Prefab);
    }

private:
    static Ref<TFactory> Factory() { return AppContainerHolder::Get<TFactory>(); }
};

// Opens a plain window, without a presenter or parameters.
class OpenWindowPrefabConfig final : public AbstractPresenterConfig {
public:
    SceneObjectLinkSafe Prefab;

    static void Describe(Fields<OpenWindowPrefabConfig>& f);

    PrefabId ViewPrefab() const override { return Prefab.Id(); }
    Ptr<IPresenterParameters> GetParameters() const override { return nullptr; }
    bool CanOpen() const override { return ViewPrefab().Valid(); }
    bool CanOpen(const Ptr<IPresenterParameters>&) const override { return CanOpen(); }
    bool Open(bool pushCurrentToStack) const override { return Open(nullptr, pushCurrentToStack); }
    bool Open(const Ptr<IPresenterParameters>& parameters, bool pushCurrentToStack) const override;
    void Preload() const override {}
};

// One entry of what a scene fills its pools with ahead of use.
struct PreloadItem {
    std::string Pool;
    SceneObjectLink Prefab;
    int Count = 0;

    static void Describe(Fields<PreloadItem>& f);
};

// The helpers through which code and configs open presenter-driven views by link or id. A link that names no
// presenter config gives false, the invalid id or the default parameters, and no error.
namespace PresenterConfigExtensions {

Ptr<AbstractPresenterConfig> Load(ConfigId<AbstractPresenterConfig> configId);

inline bool CanOpen(ConfigId<AbstractPresenterConfig> configId) {
    const Ptr<AbstractPresenterConfig> config = Load(configId);
    return config && config->CanOpen();
}
inline bool CanOpen(ConfigId<AbstractPresenterConfig> configId, const Ptr<IPresenterParameters>& parameters) {
    const Ptr<AbstractPresenterConfig> config = Load(configId);
    return config && config->CanOpen(parameters);
}
inline bool Open(ConfigId<AbstractPresenterConfig> configId, bool pushCurrentToStack) {
    const Ptr<AbstractPresenterConfig> config = Load(configId);
    return config && config->Open(pushCurrentToStack);
}
inline bool Open(ConfigId<AbstractPresenterConfig> configId, const Ptr<IPresenterParameters>& parameters,
                 bool pushCurrentToStack) {
    const Ptr<AbstractPresenterConfig> config = Load(configId);
    return config && config->Open(parameters, pushCurrentToStack);
}
inline void Preload(ConfigId<AbstractPresenterConfig> configId) {
    if (const Ptr<AbstractPresenterConfig> config = Load(configId))
        config->Preload();
}
inline PrefabId GetPrefab(ConfigId<AbstractPresenterConfig> configId) {
    const Ptr<AbstractPresenterConfig> config = Load(configId);
    return config ? config->ViewPrefab() : PrefabId::Invalid;
}
// The config's parameters when they are a TParameters, else a default record.
template <class TParameters>
bool TryGetParameters(const Ptr<AbstractPresenterConfig>& config, Ptr<TParameters>& parameters) {
    parameters = config ? config->GetParameters().template As<TParameters>() : nullptr;
    if (parameters)
        return true;
    parameters = Make<TParameters>();
    return false;
}
template <class TParameters>
bool TryGetParameters(ConfigId<AbstractPresenterConfig> configId, Ptr<TParameters>& parameters) {
    return TryGetParameters(Load(configId), parameters);
}
template <class TParameters>
Ptr<TParameters> GetParameters(const Ptr<AbstractPresenterConfig>& config) {
    Ptr<TParameters> parameters;
    TryGetParameters(config, parameters);
    return parameters;
}
template <class TParameters>
Ptr<TParameters> GetParameters(ConfigId<AbstractPresenterConfig> configId) {
    return GetParameters<TParameters>(Load(configId));
}

} // namespace PresenterConfigExtensions

} // namespace corvane
