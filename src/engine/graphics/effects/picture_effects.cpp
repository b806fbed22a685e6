/*
 * Two effects that hand their values to a material and draw the source through it into the
 * destination. The gray one then renders the spared layers on top with a helper camera, which it
 * makes at first need, reuses for later pictures and destroys along with itself.
 */
#include "engine/graphics/effects/picture_effects.h"

#include "base/fields/fields.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace corvane {
namespace {

const Registered<Wiggle, GrayscaleLayers> registered;

} // namespace

void Wiggle::Describe(Fields<Wiggle>& f) {
    f("_speed", &Wiggle::_speed);
    f("AmplitudeX", &Wiggle::AmplitudeX);
    f("AmplitudeY", &Wiggle::AmplitudeY);
    f("DistortionX", &Wiggle::DistortionX);
    f("DistortionY", &Wiggle::DistortionY);
}

void Wiggle::OnRenderImage(const Ptr<RenderTexture>& source, const Ptr<RenderTexture>& destination) {
    // Moves only when a picture is drawn, so the sway picks up where it stopped.
    _timer += Time::UnscaledDelta();
    Material& material = MaterialFor(ShaderName);
    material.SetFloat("timer", _timer);
    material.SetFloat("amplitudeX", AmplitudeX);
    material.SetFloat("amplitudeY", AmplitudeY);
    material.SetFloat("distortionX", DistortionX);
    material.SetFloat("distortionY", DistortionY);
    material.SetFloat("speed", _speed);
    Graphics::Get().Blit(*source, destination, &material);
}

void GrayscaleLayers::Describe(Fields<GrayscaleLayers>& f) {
    f("_excludeLayers", &GrayscaleLayers::_excludeLayers);
    f("_rampOffset", &GrayscaleLayers::_rampOffset);
}

void GrayscaleLayers::OnRenderImage(const Ptr<RenderTexture>& source, const Ptr<RenderTexture>& destination) {
    Material& material = MaterialFor(ShaderName);
    material.SetFloat("_RampOffset", _rampOffset);
    Graphics::Get().Blit(*source, destination, &material);
    if (_excludeLayers == 0)
        return;
    const Ref<Camera> camera = GetCamera();
    if (!camera)
        return;
    if (!_tmpCam) {
        const Ref<SceneObject> helper = SceneObject::Create(std::string(HelperName), &camera->Node());
        _tmpCam = helper->AddComponent<Camera>();
    }
    // Copied anew for each picture, to follow the effect's camera; the lines below then override
    // what must differ.
    _tmpCam->CopyFrom(*camera);
    // Graphics::Run draws enabled cameras, and this one may only draw when called from here.
    _tmpCam->SetEnabled(false);
    // Any clearing would wipe out the gray picture that was just drawn.
    _tmpCam->Clear = CameraClear::Nothing;
    _tmpCam->Target = destination;
    _tmpCam->CullingMask = _excludeLayers;
    _tmpCam->Render();
}

void GrayscaleLayers::OnDestroy() {
    // The helper is an object of its own, which would stay behind if only this effect went.
    if (_tmpCam)
        _tmpCam->Node().Destroy();
    _tmpCam = nullptr;
}

} // namespace corvane
