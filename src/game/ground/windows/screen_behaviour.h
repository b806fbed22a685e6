#pragma once

#include "game/ground/content/configs/config_links.h"
#include "game/ground/windows/window_behaviour.h"

namespace corvane {

class RectTransform;

// A whole screen. One is current at a time. It lists its child windows, names its own overlays and the placement that
// its purchases report, and may be asked to take new data while it is open.
class ScreenBehaviour : public WindowBase {
public:
    struct ChildWindow {
        Ref<WindowBehaviour> Window;
        Ptr<corvane::WindowData> Data;
    };

    static void Describe(Fields<ScreenBehaviour>& f);

    void SetState(WindowState value) override;
    // With new data for the screen that is already open. Screens that can take it override this.
    virtual void Reopen(Ptr<corvane::WindowData> data) {}

    ConfigId<BuyPlacementConfig> Placement() const;
    void SetPlacement(ConfigId<BuyPlacementConfig> placement) { _currentBuyPlacement = placement; }
    bool ShowSetting() const { return _showSetting; }
    const std::vector<Ref<SceneObject>>& CustomOverlays() const { return _customOverlays; }
    bool ReplaceOverlays() const { return _replaceOverlays; }

    // A live child of a template that `exclude` does not exclude.
    bool HasChilds(const std::function<bool(PrefabId)>& exclude) const;
    bool HasQueuedChilds() const;
    // The newest child that takes the back key, else the screen itself.
    IHotkeyHandler* HotKeysUsedLast() const;
    Ref<WindowBehaviour> GetWindow(PrefabId prefab) const;
    Ref<WindowBehaviour> LastWindow() const;
    // The live ones, oldest first.
    std::vector<Ref<WindowBehaviour>> Children() const;
    void AddChild(WindowBehaviour& window);
    void RemoveChild(const WindowBehaviour& window);

    void OpenSubScene(ConfigId<SceneConfig> sceneId, Callback<void(Ref<SubScene>)> callback);

private:
    std::vector<Ref<SceneObject>> _customOverlays; // Templates.
    bool _replaceOverlays = false;
    bool _showSetting = false;
    BuyPlacementConfigLink _buyPlacement;
    ConfigId<BuyPlacementConfig> _currentBuyPlacement;
    std::vector<ChildWindow> _children;
};

// A screen that shows a sub-scene of its own in the lobby, and opens only once that is loaded.
class SingleSceneScreenBehaviour : public ScreenBehaviour {
public:
    static void Describe(Fields<SingleSceneScreenBehaviour>& f);

protected:
    void BeforeOpen() override;
    // Once the sub-scene is loaded and kept.
    virtual void SceneLoaded() {}

    Ref<SubScene> _scene;

private:
    void OnSceneLoaded(Ref<SubScene> scene);

    SceneConfigLinkSafe _subSceneLink;
};

} // namespace corvane
