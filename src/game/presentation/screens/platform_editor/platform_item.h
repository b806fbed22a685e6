#pragma once

#include "base/callback.h"
#include "engine/scene/component.h"
#include "game/ground/connection/platform_id.h"
#include "game/presentation/kit/widgets/scroll/smart_scroll_simple.h"

#include <string>
#include <vector>

namespace corvane {

class IPlatformData;
class Image;
class Label;
class PlatformItem;
class Sprite;

// One row of a platform list: the platform, the stage it stands on and how the row is to look.
class PlatformItemData final : public Object {
public:
    // None gives an empty row.
    Ptr<IPlatformData> Data;
    Callback<void(PlatformItem&, bool)> Callback;
    // The stage that it stands on; empty for one in store.
    std::string PlatformName;
    // It stands on the stage that the editor shows.
    bool Selected = false;
    // Showing the row clears the platform's new mark.
    bool UpdateNew = false;
    bool Checked = false;
    bool HasCheckbox = false;
    bool HasCheckboxLocked = false;
};

// One kind of device on a platform, with how many there are.
class PlatformDeviceItem final : public Component {
public:
    static void Describe(Fields<PlatformDeviceItem>& f);

    void SetData(Ptr<Sprite> sprite, int32_t count);

private:
    Ref<Image> _icon;
    Ref<Label> _count;
};

// A platform in a list of the editor or the recycling screen: its picture, level, energy stars, rank, devices, where
// it stands and whether it is new. Rows are reused for other platforms, so every SetData rewrites all of the row.
// While shown it lights its selected border when the editor selects its platform.
class PlatformItem final : public Component, public ISmartScrollSimpleItem {
public:
    static void Describe(Fields<PlatformItem>& f);

    void SetData(const Ptr<Object>& data) override;
    void ResetData() override;
    void SetIndex(int32_t index) { _index = index; }
    int32_t GetIndex() const { return _index; }
    void SetCheckBox(bool shown);
    void SetCheckBoxLocked(bool shown);
    void SetChecked(bool checked);
    void UpdateInstall(const std::string& stageName, bool onStage);
    void UpdateSelection(bool selected);
    void UpdateNewPlatform();
    PlatformId GetSlotPlatformId() const { return _platformId; }
    const Ptr<PlatformItemData>& Data() const { return _data; }

    void ActionSlotPressed();

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPlatformChanged(PlatformId selected);
    void ClearDevices();

    Ref<Image> _icon;
    Ref<SceneObject> _onStageBorder;
    Ref<Image> _stagePlate;
    Ptr<Sprite> _stagePlateDefault;
    Ptr<Sprite> _stagePlateOnStage;
    Ref<Label> _stageName;
    Ref<SceneObject> _selectedBorder;
    Ref<SceneObject> _checkBox;
    Ref<SceneObject> _checkBoxLocked;
    std::vector<Ref<SceneObject>> _checkedMarks;
    Ref<SceneObject> _newBadge;
    Ref<Label> _level;
    std::vector<Ref<SceneObject>> _stars;
    Ref<Image> _rankPlate;
    Ptr<Sprite> _rankA;
    Ptr<Sprite> _rankS;
    Ptr<Sprite> _rankSS;
    // The rank's letter on its plate.
    Ref<Label> _rankLetter;
    Ref<SceneObject> _deviceTemplate;
    Ref<SceneObject> _deviceContainer;

    PlatformId _platformId = PlatformId::Invalid;
    Ptr<PlatformItemData> _data;
    Callback<void(PlatformItem&, bool)> _callback;
    int32_t _index = -1;
    std::vector<Ref<SceneObject>> _devices;
};

} // namespace corvane
