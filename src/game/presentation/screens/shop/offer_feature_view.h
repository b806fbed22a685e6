#pragma once

#include "engine/scene/component.h"

#include <string_view>

namespace corvane {

class Image;
class Label;
class Sprite;

// One feature line of an offer: its icon and its title.
class IOfferFeatureView {
public:
    virtual ~IOfferFeatureView() = default;
    virtual void SetIcon(const Ptr<Sprite>& icon) = 0;
    virtual void SetTitle(std::string_view title) = 0;
};

class OfferFeatureView : public Component, public IOfferFeatureView {
public:
    static void Describe(Fields<OfferFeatureView>& f);

    void SetIcon(const Ptr<Sprite>& icon) override;
    void SetTitle(std::string_view title) override;

private:
    Ref<Image> _icon;
    Ref<Label> _title;
};

} // namespace corvane
