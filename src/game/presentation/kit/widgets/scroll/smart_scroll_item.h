#pragma once

#include "engine/canvas/graphics/label.h"
#include "engine/canvas/rect_transform.h"

namespace corvane {

// A view of a recycling list. The list hands it one data item after another as it scrolls; `num` is its place in a
// full fill, and -1 when it is filled while scrolling.
class SmartScrollItemBase : public Component {
public:
    RectTransform& Rect() {
        if (!_rect)
            _rect = &RectTransform::Of(Node());
        return *_rect;
    }

    virtual void SetData(const Ptr<Object>& data, int num) {}
    virtual void Reset() {}

    void OnDisable() override { Reset(); }

private:
    Ref<RectTransform> _rect;
};

// Any data item, written as text; a time span may show its hours as "7:00".
class SmartScrollSampleItem final : public SmartScrollItemBase {
public:
    Ref<Label> Txt;
    Ref<Label> RichTxt;
    bool TimeConvert = false;

    static void Describe(Fields<SmartScrollSampleItem>& f);

    void SetData(const Ptr<Object>& data, int num) override;
    void Reset() override;
};

// A number or a time span as a data item.
struct SmartScrollValue final : Object {
    std::string Text;
    std::optional<int> Hours; // For a time span.

    explicit SmartScrollValue(std::string text, std::optional<int> hours = {}) : Text(std::move(text)), Hours(hours) {}
    std::string ToString() const { return Text; }
};

} // namespace corvane
