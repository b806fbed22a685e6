#pragma once

#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/content/assets/asset_id.h"
#include "game/ground/content/configs/config_links.h"

// A reward's own popup, configured for each reward. The screens' subsystems derive the concrete presenters, each with
// its parameters record and the factory that opens its view.

namespace corvane {

class IRewardObject;
class SceneObject;

// Implemented by the screens' parameter records.
class IRewardPresenterParameters : public Object {
public:
    corvane::ConfigId<IRewardObject> Reward;
};

template <class TParameters>
class IRewardPresenterFactory {
public:
    virtual ~IRewardPresenterFactory() = default;

    // True when it opened.
    virtual bool Open(AssetId<SceneObject> view, const Ptr<TParameters>& parameters) = 0;
};

class AbstractRewardPresenterConfig : public ConfigBase {
public:
    virtual AssetId<SceneObject> ViewPrefab() const = 0;
    virtual Ptr<IRewardPresenterParameters> GetParameters() const = 0;
    virtual bool Open(corvane::ConfigId<IRewardObject> reward) const = 0;
    virtual bool Open(corvane::ConfigId<IRewardObject> reward,
                      const Ptr<IRewardPresenterParameters>& parameters) const = 0;

    static void Describe(Fields<AbstractRewardPresenterConfig>& f);
};

// Opens its view through the factory of the scene, which the container makes on first request.
template <class T, class TFactory>
class RewardPresenterConfig : public AbstractRewardPresenterConfig {
public:
    Ptr<IRewardPresenterParameters> GetParameters() const override { return Parameters(); }

    bool Open(corvane::ConfigId<IRewardObject> reward) const override {
        const Ref<TFactory> factory = AppContainerHolder::GetOptional<TFactory>();
        const Ptr<T> parameters = Parameters();
        if (parameters)
            parameters->Reward = reward;
        return factory && factory->Open(ViewPrefab(), parameters);
    }

    bool Open(corvane::ConfigId<IRewardObject> reward,
              const Ptr<IRewardPresenterParameters>& parameters) const override {
        const Ptr<T> own = parameters.template As<T>();
        if (!own)
            return Open(reward);
        own->Reward = reward;
        const Ref<TFactory> factory = AppContainerHolder::GetOptional<TFactory>();
        return factory && factory->Open(ViewPrefab(), own);
    }

protected:
    virtual Ptr<T> Parameters() const = 0;
};

// Opens another presenter for a fixed reward, whatever reward it is asked for.
class RedirectRewardPresenterConfig final : public AbstractRewardPresenterConfig {
public:
    IRewardObjectLinkSafe Reward;
    RewardPresenterConfigLinkSafe RewardPresenter;

    AssetId<SceneObject> ViewPrefab() const override;
    Ptr<IRewardPresenterParameters> GetParameters() const override;
    bool Open(corvane::ConfigId<IRewardObject> reward) const override;
    bool Open(corvane::ConfigId<IRewardObject> reward,
              const Ptr<IRewardPresenterParameters>& parameters) const override;

    static void Describe(Fields<RedirectRewardPresenterConfig>& f);
};

// The same for a link, its safe form or an id; an empty link is the invalid id.
namespace RewardPresenterConfigExtensions {
bool Open(ConfigId<AbstractRewardPresenterConfig> presenter, ConfigId<IRewardObject> reward);
bool Open(ConfigId<AbstractRewardPresenterConfig> presenter, ConfigId<IRewardObject> reward,
          const Ptr<IRewardPresenterParameters>& parameters);
// The invalid id when the config is missing.
AssetId<SceneObject> GetPrefab(ConfigId<AbstractRewardPresenterConfig> presenter);

// Null when the config is missing or its parameters are of another record.
template <class T>
Ptr<T> GetParameters(ConfigId<AbstractRewardPresenterConfig> presenter) {
    const Ptr<AbstractRewardPresenterConfig> config = presenter.Load();
    return config ? config->GetParameters().template As<T>() : nullptr;
}

template <class T>
bool TryGetParameters(ConfigId<AbstractRewardPresenterConfig> presenter, Ptr<T>& parameters) {
    parameters = GetParameters<T>(presenter);
    return parameters != nullptr;
}
} // namespace RewardPresenterConfigExtensions

} // namespace corvane
