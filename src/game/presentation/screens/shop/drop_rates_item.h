#pragma once

#include "engine/scene/component.h"

namespace corvane {

class Label;
class UniSlot;
class UnislotData;

// The common drop-rate row: a reward's slot with its rate, or a marker for an empty cell.
class DropRatesItem final : public Component {
public:
    static void Describe(Fields<DropRatesItem>& f);

    // The rate as a text, put into the row's format at {0}.
    void SetData(const Ptr<Object>& currentObject, const Ptr<UnislotData>& data, std::string_view rate);
    void SetEmpty(bool empty);

    bool IsEmpty() const { return _isEmpty; }
    const Ref<UniSlot>& Slot() const { return _slot; }
    const Ref<Label>& RateText() const { return _rateText; }

private:
    Ref<UniSlot> _slot;
    Ref<Label> _rateText;
    Ref<SceneObject> _empty;
    std::string _rateFormat = "{0}%";
    bool _isEmpty = false;
};

} // namespace corvane
