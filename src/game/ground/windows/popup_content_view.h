#pragma once

#include "game/ground/windows/popup.h"
#include "game/ground/windows/presenter.h"

namespace corvane {

// The content data of a popup whose content is a view over T.
template <class T>
class PopupContentViewData : public PopupContentData {
public:
    explicit PopupContentViewData(Ptr<IWindowPresenter<T>> presenter) : Presenter(std::move(presenter)) {}

    Ptr<IWindowPresenter<T>> Presenter;
};

// A popup content whose logic is a presenter over TView, carried in its content data. It sets the shell's header from
// its own key, if it has one.
template <class TView>
class PopupContentView : public PopupContent, public TView {
public:
    static void Describe(Fields<PopupContentView>& f) {
        f.template Base<PopupContent>();
        f("HeaderString", &PopupContentView::_headerString);
    }

    void ActionClose() override { PopupContent::ActionClose(); }

    void BeforeOpen() override {
        if (!_headerString.empty() && SetPopupHeader)
            SetPopupHeader(_headerString);
        if (const Ptr<PopupContentViewData<TView>> data = GetData<PopupContentViewData<TView>>();
            data && data->Presenter)
            data->Presenter->OnOpen(View());
    }

    void AfterClose() override {
        if (const Ptr<PopupContentViewData<TView>> data = GetData<PopupContentViewData<TView>>();
            data && data->Presenter)
            data->Presenter->OnClose(View());
    }

protected:
    virtual TView& View() { return *this; }

private:
    std::string _headerString;
};

} // namespace corvane
