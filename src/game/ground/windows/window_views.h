#pragma once

#include "game/ground/windows/presenter.h"
#include "game/ground/windows/screen_behaviour.h"

namespace corvane {

// Binds the presenter that the window's data carries to the view while the window is open.
template <class Base, class TView>
class PresentedWindow : public Base, public TView {
public:
    void ActionClose() override { Base::ActionClose(); }

protected:
    // The component itself, as its view interface.
    virtual TView& View() { return *this; }
    Ptr<WindowViewData<TView>> Data() const { return this->template GetData<WindowViewData<TView>>(); }

    void BeforeOpen() override {
        Base::BeforeOpen();
        if (const Ptr<WindowViewData<TView>> data = Data(); data && data->Presenter)
            data->Presenter->OnOpen(View());
    }

    void AfterClose() override {
        if (const Ptr<WindowViewData<TView>> data = Data(); data && data->Presenter)
            data->Presenter->OnClose(View());
        Base::AfterClose();
    }
};

// A screen whose logic is a presenter over TView.
template <class TView>
class ScreenView : public PresentedWindow<ScreenBehaviour, TView> {};

// A window whose logic is a presenter over TView.
template <class TView>
class WindowView : public PresentedWindow<WindowBehaviour, TView> {};

// A screen that shows a sub-scene of the lobby and keeps it, with a presenter over TView.
template <class TView>
class SingleSceneScreenView : public ScreenView<TView> {
public:
    static void Describe(Fields<SingleSceneScreenView>& f) {
        f.template Base<ScreenBehaviour>();
        f("SubSceneLink", &SingleSceneScreenView::_subSceneLink);
    }

protected:
    void BeforeOpen() override {
        this->OpenSubScene(_subSceneLink.Id(), {this, [this](Ref<SubScene> scene) { _subScene = std::move(scene); }});
        ScreenView<TView>::BeforeOpen();
    }

    Ref<SubScene> _subScene;

private:
    SceneConfigLinkSafe _subSceneLink;
};

} // namespace corvane
