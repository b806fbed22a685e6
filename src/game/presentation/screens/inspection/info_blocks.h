#pragma once

#include "base/math/color.h"
#include "game/model/economy/items/common_utility.h"
#include "game/presentation/screens/inspection/info_stat_icon_item.h"
#include "game/presentation/screens/inspection/object_consumer.h"

#include <vector>

namespace corvane {

class Image;
class ItemConfig;
class Label;
class MateConfig;
class ProgressBar;
class ShipConfig;
class ShipData;
class UI3DController;
class UIRank;

// How far the player is towards the next rank of a ship or drone in evolution cards, or towards crafting it.
class InfoEvolve final : public Component {
public:
    Ref<ProgressBar> EvolveProgress;

    static void Describe(Fields<InfoEvolve>& f);

    void SetData(const Ptr<Object>& currentObject, const Ptr<ItemConfig>& baseItemConfig);

private:
    Ptr<Object> _object;
};

// The level line of a ship or drone: its level against the cap of its rank. It follows the level while it shows.
class InfoLevel final : public ObjectConsumer {
public:
    Ref<Label> Level;

    static void Describe(Fields<InfoLevel>& f);

    void ApplyObject(const Ptr<Object>& object) override { SetData(object); }
    void SetData(const Ptr<Object>& currentObject);
    void ResetData();

    void OnDisable() override { ResetData(); }

private:
    void Refresh();
    void Unsubscribe();
    void OnShipLevel(const Ptr<ShipData>& ship);
    void OnMateLevel(ConfigId<MateConfig> mate);

    Color _maxLevelColor = Color::White;
    Ptr<Object> _object;
    ItemType _type = ItemType::Unknown;
};

// The name of the shown thing in capitals, with its rank.
class InfoTitle final : public ObjectConsumer {
public:
    Ref<Label> NameLabel;
    Ref<Image> HeaderBack;

    static void Describe(Fields<InfoTitle>& f);

    void ApplyObject(const Ptr<Object>& object) override { SetData(object); }
    void SetData(const Ptr<Object>& currentObject);

private:
    Ref<Image> _rankBg;
    Ref<UIRank> _rankLabel;
    Ptr<Object> _object;
    ItemType _type = ItemType::Unknown;
};

// The plate of one ship: its pilot, its model (grey while the player lacks it) and its stats.
class InspectionItemInfo final : public DataConsumer<ShipData> {
public:
    Ref<SceneObject> EmptyPlate;
    Ref<Image> PilotImage;
    Ref<Image> EmptyPilot;
    Ref<Label> NotGainedText;

    static void Describe(Fields<InspectionItemInfo>& f);

    // The stats of an owned ship or drone, now against its next level; none for one that is not owned.
    static std::vector<InfoStatIconItem::Data> GetStats(const Ptr<ItemConfig>& itemConfig);

    void Apply(const Ptr<ShipData>& shipData) override;
    void ResetObject() override;
    void OnStatHelpClicked();

private:
    void SetPrefab(const SceneObjectLink& link, bool owned);

    Ref<SceneObject> _shipPlate;
    Ref<SceneObject> _aceLabel;
    Ref<SceneObject> _statsContainer;
    Ref<UI3DController> _normalSpawned;
    Ref<UI3DController> _unbuySpawned;
    std::vector<Ref<InfoStatIconItem>> _itemStats;
    Ptr<ShipConfig> _shipConfig;
};

// Opens the help text about the stats in the popup shell.
void OpenStatsHelp();

} // namespace corvane
