#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_base.h"
#include "game/ground/content/configs/config_links.h"

namespace corvane {

class IQuestData;

// An item of the quests screen, as a provider binds it: the screen's items implement it, and a provider that fills
// an item of its own kind asks the item for that kind's interface.
class IQuestItem {
public:
    virtual ~IQuestItem() = default;

    virtual void SetData(const Ptr<IQuestData>& data) = 0;
};

// An entry of the quest list that is no quest of the server: the quests screen shows one item for it.
class IQuestProvider {
public:
    virtual ~IQuestProvider() = default;

    virtual bool Active() const = 0;
    virtual SceneObjectLink ItemPrefab() const = 0;
    virtual bool ShowWhenNotActive() const = 0;
    virtual bool ShowNotification() const = 0;
    virtual const std::vector<ClientTagConfigLinkSafe>& Tags() const = 0;
    // Binds the item that the quests screen spawned from ItemPrefab.
    virtual void InitQuestItem(IQuestItem& item) = 0;
};

// The config of such an entry. Its fields follow those of the derived class.
class CustomQuestBaseConfig : public ConfigBase {
public:
    SceneObjectLink ItemPrefab;
    bool ShowWhenNotActive = false;
    std::vector<ClientTagConfigLinkSafe> Tags;

    virtual Ptr<IQuestProvider> MakeProvider() const = 0;

    static void Describe(Fields<CustomQuestBaseConfig>& f);
};

// A provider made from its config: the template, the hidden-entry rule and the tags are the config's.
template <std::derived_from<CustomQuestBaseConfig> TConfigType>
class CustomQuestProviderBase : public Object, public IQuestProvider {
public:
    explicit CustomQuestProviderBase(Ptr<const TConfigType> config) : Config(std::move(config)) {}

    const Ptr<const TConfigType> Config;

    SceneObjectLink ItemPrefab() const override { return Config->ItemPrefab; }
    bool ShowWhenNotActive() const override { return Config->ShowWhenNotActive; }
    const std::vector<ClientTagConfigLinkSafe>& Tags() const override { return Config->Tags; }
};

} // namespace corvane
