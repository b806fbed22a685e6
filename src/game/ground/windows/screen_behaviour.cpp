/*
 * Keeps a screen's list of child windows and answers questions about it: which child is the
 * newest, which one takes hotkeys, whether one is queued. An entry holds the window and its data
 * side by side, so it can outlast its window and be filled again by AddChild when a window with
 * the same data arrives. The screen also records its data as the last lobby window when it opens
 * there. The single-scene variant asks for its sub-scene before it opens and keeps it when it
 * arrives.
 */
#include "game/ground/windows/screen_behaviour.h"

#include "base/fields/fields.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/container/app_container_holder.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/scenes/scene_manager_config.h"

namespace corvane {

void ScreenBehaviour::Describe(Fields<ScreenBehaviour>& f) {
    f.Base<WindowBase>();
    f("CustomOverlays", &ScreenBehaviour::_customOverlays);
    f("ReplaceOverlays", &ScreenBehaviour::_replaceOverlays);
    f("ShowSetting", &ScreenBehaviour::_showSetting);
    f("BuyPlacement", &ScreenBehaviour::_buyPlacement);
    f.Method("ActionClose", &ScreenBehaviour::ActionClose);
}

void SingleSceneScreenBehaviour::Describe(Fields<SingleSceneScreenBehaviour>& f) {
    f.Base<ScreenBehaviour>();
    // Marked as required, since BeforeOpen passes the link on without a check.
    f("SubSceneLink", &SingleSceneScreenBehaviour::_subSceneLink).Required();
}

const Registered<ScreenBehaviour, SingleSceneScreenBehaviour> registered;

void ScreenBehaviour::SetState(WindowState value) {
    WindowBase::SetState(value);
    if (value != WindowState::Open)
        return;
    const Ref<ISceneManager> scenes = AppController::Scene();
    // The valid check comes first, so that a missing scene id cannot match a lobby link that is
    // itself unset.
    if (scenes && scenes->SceneId().Valid() && scenes->SceneId() == SceneManagerConfig::Instance()->LobbyScene.Id())
        LastLobbyWindow = WindowData();
}

ConfigId<BuyPlacementConfig> ScreenBehaviour::Placement() const {
    // A placement given through SetPlacement wins over the field; setting an invalid id brings the
    // field back.
    return _currentBuyPlacement.Valid() ? _currentBuyPlacement : _buyPlacement.Id();
}

bool ScreenBehaviour::HasChilds(const std::function<bool(PrefabId)>& exclude) const {
    return std::ranges::any_of(_children, [&](const ChildWindow& child) {
        // An entry without data is not counted, as it has no template to ask `exclude` about.
        return child.Window && child.Data && !exclude(child.Data->Prefab);
    });
}

bool ScreenBehaviour::HasQueuedChilds() const {
    return std::ranges::any_of(_children,
                               [](const ChildWindow& child) { return child.Window && child.Window->IsQueued(); });
}

IHotkeyHandler* ScreenBehaviour::HotKeysUsedLast() const {
    // New children are appended, so the walk goes from the back. The first child that uses hotkeys
    // ends the search, even if its node has no handler and the result is null.
    for (auto child = _children.rbegin(); child != _children.rend(); ++child) {
        if (child->Window && child->Window->UseHotkeys())
            return child->Window->Node().GetComponent<IHotkeyHandler>().Get();
    }
    return Node().GetComponent<IHotkeyHandler>().Get();
}

Ref<WindowBehaviour> ScreenBehaviour::GetWindow(PrefabId prefab) const {
    for (const ChildWindow& child : _children) {
        // Compares the data that the window holds now, not the entry's copy. Of several children
        // of one template the oldest is returned.
        if (child.Window && child.Window->WindowData() && child.Window->WindowData()->Prefab == prefab)
            return child.Window;
    }
    return nullptr;
}

Ref<WindowBehaviour> ScreenBehaviour::LastWindow() const {
    // Takes the last entry as it is, so the result is null when that window is gone, even if older
    // ones are alive.
    return _children.empty() ? nullptr : _children.back().Window;
}

std::vector<Ref<WindowBehaviour>> ScreenBehaviour::Children() const {
    // A list of its own, so a caller may close windows, and so change _children, while it walks
    // the result.
    std::vector<Ref<WindowBehaviour>> alive;
    for (const ChildWindow& child : _children) {
        if (child.Window)
            alive.push_back(child.Window);
    }
    return alive;
}

void ScreenBehaviour::AddChild(WindowBehaviour& window) {
    for (ChildWindow& child : _children) {
        // Equal data marks the same child: a window built again takes its old place in the order
        // instead of a second entry. Without data nothing matches, and the window is appended.
        if (child.Data && child.Data == window.WindowData()) {
            child.Window = &window;
            return;
        }
    }
    _children.push_back({&window, window.WindowData()});
}

void ScreenBehaviour::RemoveChild(const WindowBehaviour& window) {
    // Matches by window, so an entry whose window is already gone stays, with its data.
    std::erase_if(_children, [&](const ChildWindow& child) { return child.Window == &window; });
}

void ScreenBehaviour::OpenSubScene(ConfigId<SceneConfig> sceneId, Callback<void(Ref<SubScene>)> callback) {
    // The scene manager may exchange the id for another; without a manager the given id is used.
    if (const Ref<ISceneManager> scenes = AppContainerHolder::GetOptional<ISceneManager>())
        sceneId = scenes->GetActualScene(sceneId);
    Manager->OpenSubScene(*this, sceneId, std::move(callback));
}

void SingleSceneScreenBehaviour::BeforeOpen() {
    OpenSubScene(_subSceneLink.Id(), {this, &SingleSceneScreenBehaviour::OnSceneLoaded});
}

void SingleSceneScreenBehaviour::OnSceneLoaded(Ref<SubScene> scene) {
    _scene = std::move(scene);
    SceneLoaded();
}

} // namespace corvane
