/*
 * Finds the camera beside an effect and caches a single material, replaced whenever MaterialFor is
 * asked for a different shader name.
 */
#include "engine/graphics/drawing/image_effect.h"

#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"

namespace corvane {

Ref<Camera> ImageEffect::GetCamera() const {
    return Node().GetComponent<Camera>();
}

Material& ImageEffect::MaterialFor(std::string_view shaderName) {
    if (!_material || _material->GetShader().Name != shaderName) {
        const Shader* shader = Shader::Find(shaderName);
        // Throwing before the assignment leaves the previous material in place.
        if (!shader)
            throw KeyError(Args("Shader not found ({0})", shaderName));
        _material = Make<Material>(*shader);
    }
    return *_material;
}

} // namespace corvane
