#pragma once

#include "engine/graphics/material.h"
#include "engine/scene/component.h"

namespace corvane {

class Camera;

// A full-screen pass over the picture of the camera on its object. Enabled effects run in the order of their
// components, with a display or without, and each fills its destination, usually through Graphics::Blit.
class ImageEffect : public Component {
public:
    virtual void OnRenderImage(const Ptr<RenderTexture>& source, const Ptr<RenderTexture>& destination) = 0;
    // False while the effect would only copy the picture: the camera then leaves it out of this frame's passes, and a
    // camera with no effect left draws straight into its target. Asked after the camera's BeforeCull.
    virtual bool ChangesPicture() const { return true; }

protected:
    Ref<Camera> GetCamera() const;
    // The effect's own material, made on first use. Throws if there is no such shader.
    Material& MaterialFor(std::string_view shaderName);

private:
    Ptr<Material> _material;
};

} // namespace corvane
