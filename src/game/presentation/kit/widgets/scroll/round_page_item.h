#pragma once

#include "engine/canvas/rect_transform.h"

namespace corvane {

// A page of a RoundPageScroll. The pager keeps three and hands each the data of the page that it shows now.
class RoundPageItem : public Component {
public:
    RectTransform& Rect() { return RectTransform::Of(Node()); }

    virtual void ResetData() {}
    virtual void SetData(const Ptr<Object>& data) = 0;
    // Before it goes back to its pool.
    virtual void OnClose() {}
    // As the page in the middle begins to move away.
    virtual void OnStartMove() {}
    // It has become the page in the middle, or has been announced as it again.
    virtual void OnPageChanged() {}
};

} // namespace corvane
