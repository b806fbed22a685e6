/*
 * Sets the material of each listed renderer once, when the component is created.
 */
#include "game/ground/engine_utils/addons/addon_material_changer.h"

#include "base/fields/fields.h"
#include "engine/graphics/material.h"
#include "game/ground/content/assets/engine_object_link.h"

namespace corvane {

const Registered<AddonMaterialChanger> registered;

void AddonMaterialChanger::Item::Describe(Fields<Item>& f) {
    f("_renderer", &Item::_renderer);
    f("_material", &Item::_material).Required();
}

void AddonMaterialChanger::Describe(Fields<AddonMaterialChanger>& f) {
    f("_items", &AddonMaterialChanger::_items);
}

void AddonMaterialChanger::OnCreate() {
    for (const Item& item : _items) {
        // The link is resolved at this moment, so a replacement applied later does not reach this
        // renderer. An item whose renderer is missing is skipped.
        if (item._renderer)
            item._renderer->Material = item._material.Config();
    }
}

} // namespace corvane
