/*
 * Fills one drop-rate row or turns it into an empty cell. SetEmpty switches between the marker and
 * the slot with its text, and SetData goes through it before it writes.
 */
#include "game/presentation/screens/shop/drop_rates_item.h"

#include "base/fields/fields.h"
#include "base/format.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/presentation/kit/slots/uni_slot.h"

namespace corvane {
namespace {

const Registered<DropRatesItem> registered;

} // namespace

void DropRatesItem::Describe(Fields<DropRatesItem>& f) {
    f("Slot", &DropRatesItem::_slot);
    f("RateText", &DropRatesItem::_rateText);
    f("Empty", &DropRatesItem::_empty);
    f("RateFormat", &DropRatesItem::_rateFormat);
}

void DropRatesItem::SetData(const Ptr<Object>& currentObject, const Ptr<UnislotData>& data, std::string_view rate) {
    // Comes first because the row may have been emptied before, which left its slot and text
    // inactive.
    SetEmpty(false);
    if (_slot && data)
        _slot->SetData(currentObject, data, {});
    // With the default format a rate of "2.5" reads "2.5%".
    if (_rateText)
        _rateText->SetText(Args(_rateFormat, std::string(rate)));
}

void DropRatesItem::SetEmpty(bool empty) {
    _isEmpty = empty;
    if (_empty)
        _empty->SetActive(empty);
    if (_slot)
        _slot->Node().SetActive(!empty);
    if (_rateText)
        _rateText->Node().SetActive(!empty);
}

} // namespace corvane
