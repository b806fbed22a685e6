/*
 * Fills a reusable list row from a PlatformItemData and keeps its border in step with the editor's
 * selection. SetData writes the row, or hands over to ResetData when the data has no platform. The
 * id stored on the way is what selection changes and the new mark are matched against, so it has
 * to be set before either is handled. A press goes back through the callback that came with the
 * data, and the spawned device entries are given back before others take their place.
 */
#include "game/presentation/screens/platform_editor/platform_item.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/engine_utils/extensions.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/model/carrier/platforms/i_platform_manager.h"
#include "game/model/carrier/platforms/platform_data.h"
#include "game/model/economy/items/common_utility.h"
#include "game/presentation/screens/platform_editor/platform_selection.h"

namespace corvane {
namespace {

const Registered<PlatformItem, PlatformDeviceItem> registered;

using Extensions::Show;

} // namespace

void PlatformDeviceItem::Describe(Fields<PlatformDeviceItem>& f) {
    f("_icon", &PlatformDeviceItem::_icon);
    f("_count", &PlatformDeviceItem::_count);
}

void PlatformDeviceItem::SetData(Ptr<Sprite> sprite, int32_t count) {
    if (_icon)
        _icon->SetSprite(std::move(sprite));
    if (_count)
        _count->SetText(std::to_string(count));
}

void PlatformItem::Describe(Fields<PlatformItem>& f) {
    f("_icon", &PlatformItem::_icon);
    f("_onStageBorder", &PlatformItem::_onStageBorder);
    f("_stagePlate", &PlatformItem::_stagePlate);
    f("_stagePlateDefault", &PlatformItem::_stagePlateDefault);
    f("_stagePlateOnStage", &PlatformItem::_stagePlateOnStage);
    f("_stageName", &PlatformItem::_stageName);
    f("_selectedBorder", &PlatformItem::_selectedBorder);
    f("_checkBox", &PlatformItem::_checkBox);
    f("_checkBoxLocked", &PlatformItem::_checkBoxLocked);
    f("_checkedMarks", &PlatformItem::_checkedMarks);
    f("_newBadge", &PlatformItem::_newBadge);
    f("_level", &PlatformItem::_level);
    f("_stars", &PlatformItem::_stars);
    f("_rankPlate", &PlatformItem::_rankPlate);
    f("_rankA", &PlatformItem::_rankA);
    f("_rankS", &PlatformItem::_rankS);
    f("_rankSS", &PlatformItem::_rankSS);
    f("_rankLetter", &PlatformItem::_rankLetter);
    f("_deviceTemplate", &PlatformItem::_deviceTemplate);
    f("_deviceContainer", &PlatformItem::_deviceContainer);
    f.Method("ActionSlotPressed", &PlatformItem::ActionSlotPressed);
}

// Changed is static and outlives the rows, so the subscription lasts only while the row is
// enabled. A selection made while it is disabled doesn't reach it.
void PlatformItem::OnEnable() {
    PlatformSelection::Changed.Add(this, &PlatformItem::OnPlatformChanged);
}

void PlatformItem::OnDisable() {
    PlatformSelection::Changed.Remove(this, &PlatformItem::OnPlatformChanged);
}

void PlatformItem::OnPlatformChanged(PlatformId selected) {
    UpdateSelection(selected == _platformId);
}

void PlatformItem::SetCheckBox(bool shown) {
    Show(_checkBox, shown);
}

void PlatformItem::SetCheckBoxLocked(bool shown) {
    Show(_checkBoxLocked, shown);
}

void PlatformItem::SetChecked(bool checked) {
    for (const Ref<SceneObject>& mark : _checkedMarks)
        Show(mark, checked);
}

// An empty stage name means the platform is in store: the plate is hidden and the label keeps its
// old text. With a name, onStage picks the plate's sprite, so a platform on another stage shows
// its plate with the default sprite and no border.
void PlatformItem::UpdateInstall(const std::string& stageName, bool onStage) {
    if (_stagePlate) {
        _stagePlate->Node().SetActive(!stageName.empty());
        _stagePlate->SetSprite(onStage ? _stagePlateOnStage : _stagePlateDefault);
    }
    if (_stageName && !stageName.empty())
        _stageName->SetText(stageName);
    Show(_onStageBorder, onStage);
}

void PlatformItem::UpdateSelection(bool selected) {
    Show(_selectedBorder, selected);
}

// Works on the stored _platformId, so it may only run once SetData has set the id for this
// platform.
void PlatformItem::UpdateNewPlatform() {
    Show(_newBadge, false);
    if (const Ref<IPlatformManager> platforms = AppController::Platform())
        platforms->RemoveNewPlatform(_platformId);
}

void PlatformItem::SetData(const Ptr<Object>& data) {
    // Data of another type, or null, leaves the row exactly as it was.
    const Ptr<PlatformItemData> row = data.As<PlatformItemData>();
    if (!row)
        return;
    _data = row;
    SetCheckBox(row->HasCheckbox);
    SetCheckBoxLocked(row->HasCheckboxLocked);
    SetChecked(row->Checked);
    UpdateInstall(row->PlatformName, row->Selected);
    // The settings just applied don't survive for an empty row: ResetData turns them off again and
    // drops _data, so HasCheckbox = true without a platform still shows no check box.
    if (!row->Data) {
        ResetData();
        return;
    }
    const IPlatformData& platform = *row->Data;
    _platformId = platform.Id();
    _callback = row->Callback;
    if (_level)
        _level->SetText(CommonUtility::ToRomanNumeral(platform.Level()));
    // The first EnergyLevel stars are lit and the rest hidden: level 3 with five stars lights
    // indices 0 to 2. The index is cast to signed so that a negative level lights none, instead of
    // turning into a huge unsigned number.
    for (size_t i = 0; i < _stars.size(); ++i)
        Show(_stars[i], static_cast<int32_t>(i) < platform.EnergyLevel());
    // Has to come before the badge is set at the end, which asks the manager again and so finds
    // the mark already removed.
    if (row->UpdateNew)
        UpdateNewPlatform();

    // The row may still carry the devices of the platform it showed before; without this the new
    // ones would be added to them.
    ClearDevices();
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    const Ptr<PlatformConfig>& geometry = platform.Geometry();
    if (geometry && _deviceTemplate && _deviceContainer)
        for (const UiDeviceInfo& device : geometry->UiDeviceInfos()) {
            const Ref<SceneObject> spawned = SpawnOrInstantiate(pool, _deviceTemplate, _deviceContainer);
            if (!spawned)
                continue;
            // The entry is switched on explicitly, so it shows even if the template it was made
            // from is inactive.
            spawned->SetActive(true);
            if (const Ref<PlatformDeviceItem> item = spawned->GetComponent<PlatformDeviceItem>())
                item->SetData(device.Icon.Config(), device.Count);
            // Kept even when the entry has no PlatformDeviceItem, so that ClearDevices can give it
            // back.
            _devices.push_back(spawned);
        }

    if (_rankPlate && geometry)
        _rankPlate->SetSprite(geometry->Rank == Rank::A ? _rankA : geometry->Rank == Rank::S ? _rankS : _rankSS);
    // The SS plate stands for every other rank too, so the plate's letter is the platform's own.
    if (_rankLetter)
        _rankLetter->SetText(geometry ? ToString(geometry->Rank) : std::string());
    // A freshly filled row is unlit even if its platform is the selected one. The border comes
    // back with the next PlatformSelection::Changed or UpdateSelection, so the selection has to be
    // announced after the rows are filled.
    Show(_selectedBorder, false);
    if (_icon && geometry)
        _icon->SetSprite(geometry->Icon.Config());
    const Ref<IPlatformManager> platforms = AppController::Platform();
    Show(_newBadge, platforms && platforms->IsNewPlatform(_platformId));
}

void PlatformItem::ResetData() {
    if (_icon)
        _icon->SetSprite(nullptr);
    Show(_selectedBorder, false);
    SetCheckBox(false);
    SetCheckBoxLocked(false);
    SetChecked(false);
    Show(_onStageBorder, false);
    if (_stagePlate)
        _stagePlate->Node().SetActive(false);
    _callback = {};
    _data = nullptr;
    _platformId = PlatformId::Invalid;
    ClearDevices();
}

// The list is moved out of _devices before anything is given back, so the member is already empty
// during the loop and no entry can be returned twice. Entries that have been destroyed meanwhile
// are skipped.
void PlatformItem::ClearDevices() {
    for (const Ref<SceneObject>& device : std::exchange(_devices, {}))
        if (device)
            DestroyOrMoveToPool(device);
}

// An empty row has no callback, since ResetData clears it, and a press on it does nothing.
void PlatformItem::ActionSlotPressed() {
    if (_callback)
        _callback(*this, true);
}

} // namespace corvane
