#pragma once

#include "engine/canvas/graphics/image.h"
#include "engine/scene/component.h"
#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"

namespace corvane {

// The full look of a store's bar: its picture turns to the full one, and the notice shows, once the balance reaches
// the limit of the currency's limiter.
class CurrencyCapacityProgress final : public Component {
public:
    static void Describe(Fields<CurrencyCapacityProgress>& f);

    void UpdateInfo(const CurrencyConfigLink& config);

private:
    SpriteLink _normalSprite;
    SpriteLink _fullSprite;
    Ref<Image> _progressImage;
    Ref<SceneObject> _notificator;
};

} // namespace corvane
