/*
 * Shows one data item in a list view's labels, and blanks them when the view is reset, which the
 * base class also does whenever it is disabled.
 */
#include "game/presentation/kit/widgets/scroll/smart_scroll_item.h"

#include "engine/scene/scene_object.h"

namespace corvane {
namespace {

const Registered<SmartScrollSampleItem> registered;

} // namespace

void SmartScrollSampleItem::Describe(Fields<SmartScrollSampleItem>& f) {
    f("Txt", &SmartScrollSampleItem::Txt);
    f("RichTxt", &SmartScrollSampleItem::RichTxt);
    f("TimeConvert", &SmartScrollSampleItem::TimeConvert);
}

void SmartScrollSampleItem::SetData(const Ptr<Object>& data, int num) {
    const Ptr<SmartScrollValue> value = data.As<SmartScrollValue>();
    if (!value || value->Text.empty())
        return;
    // With TimeConvert on, 12 hours show as "12:00"; a value without Hours still shows its Text.
    const std::string shown = TimeConvert && value->Hours ? Args("{0}:00", *value->Hours) : value->Text;
    for (const Ref<Label>& label : {Txt, RichTxt}) {
        if (label)
            label->SetText(shown);
    }
}

void SmartScrollSampleItem::Reset() {
    for (const Ref<Label>& label : {Txt, RichTxt}) {
        if (label)
            label->SetText("");
    }
}

} // namespace corvane
