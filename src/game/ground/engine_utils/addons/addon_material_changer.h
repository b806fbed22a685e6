#pragma once

#include "engine/graphics/renderers/renderer.h"
#include "game/ground/content/assets/asset_links.h"

namespace corvane {

// Gives renderers their materials through links, so that an add-on that replaces a material's asset has its own
// material shown on renderers that wake while it is applied.
class AddonMaterialChanger final : public Component {
public:
    struct Item {
        Ref<Renderer> _renderer;
        MaterialLinkSafe _material;

        static void Describe(Fields<Item>& f);
    };

    std::vector<Item> _items;

    static void Describe(Fields<AddonMaterialChanger>& f);

    void OnCreate() override;
};

} // namespace corvane
