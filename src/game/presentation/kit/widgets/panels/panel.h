#pragma once

#include "base/fields/fields.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/label.h"
#include "engine/scene/scene_object.h"
#include "game/ground/content/assets/asset_id.h"

namespace corvane {

class ButtonController;

// A part of a screen that is shown and hidden as one object.
class IPanel {
public:
    virtual ~IPanel() = default;
    // Null when the template gives it none.
    virtual Ref<SceneObject> Panel() const = 0;
};

// A panel that is only its object, set on the screen's template.
class SimplePanel : public IPanel {
public:
    SimplePanel() = default;
    explicit SimplePanel(Ref<SceneObject> panel) : _panel(std::move(panel)) {}

    static void Describe(Fields<SimplePanel>& f) { f("Panel", &SimplePanel::_panel); }

    Ref<SceneObject> Panel() const override { return _panel; }

private:
    Ref<SceneObject> _panel;
};

// A panel with one piece of content in it. The template sets the content; code only fills it.
template <class T>
class PanelBlock : public SimplePanel {
public:
    PanelBlock() = default;
    PanelBlock(Ref<SceneObject> panel, T content) : SimplePanel(std::move(panel)), _content(std::move(content)) {}

    static void Describe(Fields<PanelBlock>& f) {
        f.template Base<SimplePanel>();
        f("Content", &PanelBlock::_content);
    }

    const T& Content() const { return _content; }
    T& Content() { return _content; }

private:
    T _content;
};

class TextMeshPanel final : public PanelBlock<Ref<Label>> {
public:
    using PanelBlock::PanelBlock;
};
class ImagePanel final : public PanelBlock<Ref<Image>> {
public:
    using PanelBlock::PanelBlock;
};
class ImagesPanel final : public PanelBlock<std::vector<Ref<Image>>> {
public:
    using PanelBlock::PanelBlock;
};
class ButtonPanel final : public PanelBlock<Ref<ButtonController>> {
public:
    using PanelBlock::PanelBlock;
};

// A component that stands for a panel; each kind says which object that is.
class BehaviourPanel : public Component, public IPanel {};

// Shows, hides and fills any panel. Each of these does nothing for a null panel or one without its object.
namespace PanelExtensions {

void Show(const IPanel* panel);
void Hide(const IPanel* panel);
// An invalid id leaves the image where it is, but clear.
void Show(const Ref<Image>& image, AssetId<Sprite> sprite);
void Show(const ImagePanel* panel, AssetId<Sprite> sprite);
void Show(const TextMeshPanel* panel, std::string_view text);

} // namespace PanelExtensions

} // namespace corvane
