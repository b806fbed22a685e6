/*
 * Checks the anchor that shows a model from an asset bundle inside the interface: spawning it,
 * following the anchor, playing animations, swapping materials and choosing between a base and an
 * ace look. Two small templates are added to the sample game, the client boots with that package,
 * and the "ui" bundle is loaded before any test spawns from it. The tests then call the anchor and
 * look at the spawned object and its renderers.
 */
#include "engine/graphics/material.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/content/assets/i_asset_manager.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/presentation/kit/widgets/previews/ui_3d_controller.h"
#include "play/content/sample_variant.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A model of two meshes that knows one animation kind, with a clip that is missing.
const SampleVariant& TestGame() {
    // Built on first use and shared by all the tests here, which also keeps the returned reference
    // valid.
    static const SampleVariant game({{"ui/ui3d_test/model.yaml", R"(
UI3DObject: {Animation: ., AnimationsInfo: [{AnimationType: ChestOpen}]}
AnimationPlayer: {}
children:
  Hull: {MeshRenderer: {}}
  Fin: {MeshRenderer: {}}
)"},
                                     {"ui/ui3d_test/ship.yaml", R"(
UI3DObject: {ShipConfig: Kestrel, BaseVisual: Base, AceVisual: Ace, BaseFx: BaseFx}
children:
  Base: {}
  Ace: {}
  BaseFx: {}
)"}});
    return game;
}

class Models : public testing::Test {
protected:
    Models() {
        // Client and server get the same package, and it has to be in place before Boot.
        Client.Options.Package = Client.ServerSetup.Package = TestGame().Package();
        Client.Options.Settings["Debug.Gallery"] = "true";
        Client.Boot();
        // Empty means no answer yet, so the wait ends on failure as well as on success. Waiting
        // here also keeps this local alive until the callback has written to it.
        std::optional<bool> loaded;
        AppController::Assets()->LoadBundle("ui", {Owner::None(), [&](bool success) { loaded = success; }});
        Client.WaitUntil([&] { return loaded.has_value(); });
        const Ref<SceneObject> anchor = SceneObject::Create("Anchor");
        // A place away from the origin shows that the model really takes the anchor's position.
        anchor->SetPosition({3, 4, 5});
        Anchor = anchor->AddComponent<UI3DController>();
    }

    static AssetId<SceneObject> Model(std::string_view name = "model") {
        // The id comes from the bundle path with a ".template" ending, although the source is a
        // ".yaml" file.
        return AssetId<SceneObject>(
            AssetResolver::MakeId("Assets/Bundles/ui/ui3d_test/" + std::string(name) + ".template"));
    }

    ClientDriver Client;
    Ref<UI3DController> Anchor;
};

TEST_F(Models, TheSameTemplateKeepsItsModelAndAMissingOneLeavesNone) {
    const Ref<SceneObject> model = Anchor->Spawn(Model());
    ASSERT_TRUE(model);
    Client.Step();
    EXPECT_EQ(model->Position(), Vector3(3, 4, 5));
    EXPECT_EQ(Anchor->Spawn(Model()), model);

    Anchor->Node().SetPosition({1, 1, 1});
    Client.Step();
    EXPECT_EQ(model->Position(), Vector3(1, 1, 1));

    // The model lists no Idle animation, so the call just fails. ChestOpen is listed but has no
    // clip, which fails with a logged message.
    EXPECT_FALSE(Anchor->PlayAnimation(UI3DAnimationType::Idle));
    Client.ExpectLog("AnimationClip is empty");
    EXPECT_FALSE(Anchor->PlayAnimation(UI3DAnimationType::ChestOpen));

    // This id names no template. The call returns nothing and also drops the model that was
    // standing there.
    EXPECT_FALSE(Anchor->Spawn(AssetId<SceneObject>(12345)));
    EXPECT_FALSE(Anchor->Spawned());
}

TEST_F(Models, MaterialsComeBackAsTheyWereAndGreyingTouchesOnlyThisModel) {
    const Ref<SceneObject> model = Anchor->Spawn(Model());
    const std::vector<Ref<MeshRenderer>> renderers = model->GetComponentsInChildren<MeshRenderer>();
    // Both meshes share one material, so a change made to it in place would show in the checks
    // below.
    const Ptr<Material> shared = Make<Material>();
    for (const Ref<MeshRenderer>& renderer : renderers)
        renderer->Material = shared;

    Anchor->SetMaterial(nullptr);
    EXPECT_EQ(renderers[0]->Material, shared);
    Anchor->SetMaterial(Make<Material>());
    // The second replacement must not be remembered as the original. If it overwrote what was
    // saved, the null below would bring back the first replacement instead of the shared material.
    Anchor->SetMaterial(Make<Material>());
    EXPECT_NE(renderers[1]->Material, shared);
    Anchor->SetMaterial(nullptr);
    for (const Ref<MeshRenderer>& renderer : renderers)
        EXPECT_EQ(renderer->Material, shared);

    Anchor->DisableVisual(true);
    // The keyword is set on a material other than the shared one, so anything else drawn with that
    // one keeps its colours.
    EXPECT_FALSE(shared->IsKeywordEnabled("_GRAYSCALE_ON"));
    EXPECT_TRUE(renderers[0]->Material->IsKeywordEnabled("_GRAYSCALE_ON"));
    Anchor->ClearVisual();
    EXPECT_FALSE(renderers[0]->Material->IsKeywordEnabled("_GRAYSCALE_ON"));
}

// The gallery's player owns no ship, so only a forced look shows the ace body; the effect without an ace one stays.
TEST_F(Models, AForcedLookWinsOverTheSkinUntilItIsGivenBack) {
    const Ref<SceneObject> model = Anchor->Spawn(Model("ship"));
    ASSERT_TRUE(model);
    const auto shown = [&](std::string_view child) { return model->Find(child)->IsActive(); };
    EXPECT_TRUE(shown("Base"));
    EXPECT_FALSE(shown("Ace"));

    // The first argument says whether a look is forced, the second whether it is the ace one.
    Anchor->ForceVisual(true, true);
    EXPECT_FALSE(shown("Base"));
    EXPECT_TRUE(shown("Ace"));
    EXPECT_TRUE(shown("BaseFx"));

    Anchor->ForceVisual(true, false);
    EXPECT_TRUE(shown("Base"));
    EXPECT_FALSE(shown("Ace"));

    // Forcing the ace look again gives the next call something to undo. Once the first argument is
    // false the second has no effect, and the model falls back to its base look.
    Anchor->ForceVisual(true, true);
    Anchor->ForceVisual(false, true);
    EXPECT_TRUE(shown("Base"));
    EXPECT_FALSE(shown("Ace"));
}

} // namespace
} // namespace corvane
