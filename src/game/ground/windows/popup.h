#pragma once

#include "game/ground/windows/window_behaviour.h"

namespace corvane {

class Label;
class Popup;

// The base of the data that a popup's content takes.
class PopupContentData : public Object {
protected:
    PopupContentData() = default;
};

// The behaviour of a content template that is spawned inside the popup shell. Its flags say where the shell is placed;
// it asks to be closed through ActionClose, and sets the shell's header through SetPopupHeader.
class PopupContent : public Component {
public:
    Callback<void(std::string_view key)> SetPopupHeader;
    Callback<void(bool)> ShowAceLabel;
    Callback<void(WindowState, WindowData::StateCallback, bool fullTime)> WaitForState;

    static void Describe(Fields<PopupContent>& f);

    bool IsOrphanWindow() const { return _orphanWindow; }
    bool IsOverlayWindow() const { return _overlayWindow; }
    bool OverTopPopup() const { return _overTopPopup; }

    void SetData(Ptr<PopupContentData> data, Action closeCallback);
    // Closes the shell, once it is open.
    virtual void ActionClose();
    virtual void BeforeOpen() {}
    virtual void AfterOpen() {}
    virtual void BeforeClose() {}
    virtual void AfterClose() {}

protected:
    template <class T>
    Ptr<T> GetData() const {
        return _data.As<T>();
    }
    const Ptr<PopupContentData>& Data() const { return _data; }

private:
    bool _orphanWindow = true;
    bool _overlayWindow = true;
    bool _overTopPopup = false;
    Action _closeCallback;
    Ptr<PopupContentData> _data;
};

// A content whose data is a TData.
template <class TData>
class PopupContentOf : public PopupContent {
protected:
    Ptr<TData> Data() const { return GetData<TData>(); }
};

// The one window that most small dialogs share: a frame with a header, an ace label and a close button, into which a
// content template is spawned. Open it through the window manager with a Popup::Data that names the content:
//
//     const Ptr<Popup::Data> data = Make<Popup::Data>(content, Make<RewardData>(reward));
//     AppController::Window()->OpenWindow(Popup::Prefab().Id(), data, false, true);
class Popup final : public WindowBehaviour {
public:
    class Data : public WindowData {
    public:
        Data() = default;
        Data(PrefabId spawnPrefab, Ptr<PopupContentData> innerData = nullptr)
            : SpawnPrefab(spawnPrefab), InnerData(std::move(innerData)) {}

        PrefabId SpawnPrefab; // The content template.
        Ptr<PopupContentData> InnerData;
    };

    static const SceneObjectLinkSafe& Prefab();

    static void Describe(Fields<Popup>& f);

    const Ref<PopupContent>& Inner() const { return _inner; }

protected:
    void BeforeOpen() override;
    void AfterOpen() override;
    void BeforeClose() override;
    void AfterClose() override;

private:
    void SetHeader(std::string_view key);
    void SetAceLabel(bool shown);

    Ref<PopupContent> _inner;
    Ref<Label> _header;
    Ref<SceneObject> _aceLabel;
    Ref<SceneObject> _container;
};

} // namespace corvane
