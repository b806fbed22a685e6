/*
 * Switches the scene objects behind panels on and off and, for image and text panels, fills their
 * content in the same call. The overloads with content go through the plain Show first and then
 * treat the content by itself, so a missing object does not stop the filling.
 */
#include "game/presentation/kit/widgets/panels/panel.h"

#include "game/ground/content/assets/engine_object_link.h"

namespace corvane {

void PanelExtensions::Show(const IPanel* panel) {
    if (const Ref<SceneObject> object = panel ? panel->Panel() : nullptr)
        object->SetActive(true);
}

void PanelExtensions::Hide(const IPanel* panel) {
    if (const Ref<SceneObject> object = panel ? panel->Panel() : nullptr)
        object->SetActive(false);
}

void PanelExtensions::Show(const Ref<Image>& image, AssetId<Sprite> sprite) {
    if (!image)
        return;
    image->SetSprite(Load(sprite));
    // The colour is overwritten on both paths, so a tint set on the image before does not survive,
    // and a valid sprite after an invalid one becomes visible again.
    image->SetColor(sprite.Valid() ? Color::White : Color::Clear);
}

void PanelExtensions::Show(const ImagePanel* panel, AssetId<Sprite> sprite) {
    if (!panel)
        return;
    Show(static_cast<const IPanel*>(panel));
    Show(panel->Content(), sprite);
}

void PanelExtensions::Show(const TextMeshPanel* panel, std::string_view text) {
    if (!panel)
        return;
    Show(static_cast<const IPanel*>(panel));
    if (const Ref<Label>& label = panel->Content())
        label->SetText(text);
}

} // namespace corvane
