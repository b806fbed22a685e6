/*
 * Passes an offer line's icon and title on to its image and label. Either part may be unset, and
 * its setter then does nothing, so a template can leave one out.
 */
#include "game/presentation/screens/shop/offer_feature_view.h"

#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"

namespace corvane {
namespace {

const Registered<OfferFeatureView> registered;

} // namespace

void OfferFeatureView::Describe(Fields<OfferFeatureView>& f) {
    f("Icon", &OfferFeatureView::_icon);
    f("Title", &OfferFeatureView::_title);
}

void OfferFeatureView::SetIcon(const Ptr<Sprite>& icon) {
    if (_icon)
        _icon->SetSprite(icon);
}

void OfferFeatureView::SetTitle(std::string_view title) {
    if (_title)
        _title->SetText(title);
}

} // namespace corvane
