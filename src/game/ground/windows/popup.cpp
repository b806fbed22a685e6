/*
 * Runs the shared popup shell around a spawned content. BeforeOpen loads the content template
 * named in the window's data, spawns it into the container, wires its callbacks to the shell and
 * keeps it in `_inner`; the later open and close steps are passed on to it from there. If loading
 * or spawning gives no content, `_inner` stays empty, the shell opens bare and those steps run for
 * the shell alone.
 */
#include "game/ground/windows/popup.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/label.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/engine_object_link.h"
#include "game/ground/content/strings/string_system.h"
#include "game/ground/foundation/pools/i_pool_manager.h"
#include "game/ground/foundation/pools/pool_marker_extensions.h"
#include "game/ground/foundation/pools/spawn_pool.h"
#include "game/ground/windows/ui_prefab_config.h"

namespace corvane {

void PopupContent::Describe(Fields<PopupContent>& f) {
    f("OrphanWindow", &PopupContent::_orphanWindow);
    f("OverlayWindow", &PopupContent::_overlayWindow);
    f("OverTopPopup", &PopupContent::_overTopPopup);
    f.Method("ActionClose", &PopupContent::ActionClose);
}

void Popup::Describe(Fields<Popup>& f) {
    f.Base<WindowBehaviour>();
    f("Header", &Popup::_header).Required();
    f("AceLabel", &Popup::_aceLabel);
    f("Container", &Popup::_container).Required();
}

const Registered<PopupContent, Popup> registered;

void PopupContent::SetData(Ptr<PopupContentData> data, Action closeCallback) {
    _data = std::move(data);
    _closeCallback = std::move(closeCallback);
}

// Does nothing until SetData has supplied a callback. The shell passes its own ActionClose, so a
// content closes the whole window and not just itself.
void PopupContent::ActionClose() {
    if (_closeCallback)
        _closeCallback();
}

const SceneObjectLinkSafe& Popup::Prefab() {
    return UIPrefabConfig::Instance()->Popup;
}

void Popup::BeforeOpen() {
    WindowBehaviour::BeforeOpen();
    const Ptr<Data> data = GetData<Data>();
    // Hidden before the content is spawned, so that a content can turn it on in its own BeforeOpen
    // without being overruled.
    SetAceLabel(false);
    const Ref<SceneObject> prefab = Load(data ? data->SpawnPrefab : PrefabId::Invalid);
    if (!prefab) {
        Log::Error("No PopupContent in {0}", data ? data->SpawnPrefab.ToString() : "");
        return;
    }
    HoldArtOf(data->SpawnPrefab);
    const Ref<IPoolManager> pools = AppController::Pool();
    const Ref<SpawnPool> pool = pools ? pools->UIPool() : nullptr;
    const Ref<SceneObject> spawned = SpawnOrInstantiate(pool, prefab, _container);
    const Ref<PopupContent> content = spawned ? spawned->GetComponent<PopupContent>() : nullptr;
    if (!content) {
        Log::Error("No PopupContent in {0}", data->SpawnPrefab.ToString());
        return;
    }
    // The data and all callbacks must be in place before the content's BeforeOpen below:
    // PopupContentView, for one, sets the header and hands its view to the presenter there.
    content->SetData(data->InnerData, {this, &Popup::ActionClose});
    content->SetPopupHeader = {this, &Popup::SetHeader};
    content->ShowAceLabel = {this, &Popup::SetAceLabel};
    content->WaitForState = {data,
                             [data = data.Get()](WindowState state, WindowData::StateCallback callback, bool fullTime) {
                                 data->WaitForState(state, std::move(callback), fullTime);
                             }};
    _inner = content;
    Safely([&] { content->BeforeOpen(); });
}

void Popup::AfterOpen() {
    WindowBehaviour::AfterOpen();
    if (const Ref<PopupContent> content = _inner)
        Safely([&] { content->AfterOpen(); });
}

// The content goes first and the shell's base after it, the reverse of opening.
void Popup::BeforeClose() {
    if (const Ref<PopupContent> content = _inner)
        Safely([&] { content->BeforeClose(); });
    WindowBehaviour::BeforeClose();
}

void Popup::AfterClose() {
    // Emptying `_inner` first means a repeated call finds nothing to close or give back twice. The
    // local reference serves for the rest.
    if (const Ref<PopupContent> content = std::exchange(_inner, nullptr)) {
        Safely([&] { content->AfterClose(); });
        // Only after the content's AfterClose, which still works on the live object, for example
        // to hand its view to the presenter's OnClose.
        DestroyOrMoveToPool(&content->Node());
    }
    WindowBehaviour::AfterClose();
}

void Popup::SetHeader(std::string_view key) {
    _header->SetText(StringSystem::Strings->GetValueByKey(key, key));
}

// The label is optional in the template, hence the check; the header is Required, and SetHeader
// uses it without one.
void Popup::SetAceLabel(bool shown) {
    if (_aceLabel)
        _aceLabel->SetActive(shown);
}

} // namespace corvane
