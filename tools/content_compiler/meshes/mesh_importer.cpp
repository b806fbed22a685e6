/*
 * Turns a .mesh.yaml description into a stored Mesh asset. Declare enters the asset's name and
 * class in the catalogue, and Import hands the build a job that does the real work when it is
 * called. The job goes through the `parts` list, and for each entry AddPart checks the keys,
 * MakeShape builds the geometry about the origin, and the result is coloured, placed and appended
 * to one shared mesh.
 */
#include "base/math/matrix.h"
#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "content_compiler/fields/field_reader.h"
#include "content_compiler/meshes/mesh_shapes.h"
#include "engine/assets/stored_asset.h"

namespace corvane {
namespace {

using namespace MeshShapes;

// One entry of a mesh's `parts`.
struct MeshPart {
    // Both members are references, so a part is to be used while the description and the reader
    // are alive.
    const YamlNode& Node;
    FieldReader& Reader;

    template <class T>
    T Get(std::string_view key, T value = {}) const {
        // A key that is left out keeps the default passed in by the caller.
        if (const YamlNode* given = Node.Find(key))
            Reader.ReadValue(*given, TypeOf<T>(), &value);
        return value;
    }
    int Segments() const { return static_cast<int>(Node.NumberOr("segments", 24, 3, 256)); }
};

// The size is halved because shapes are centred: a box of 2, 4, 6 reaches from -1, -2, -3 to 1, 2,
// 3.
Mesh Block(Vector3 size) {
    const float x = size.x / 2;
    const float y = size.y / 2;
    return Extrude({{-x, -y}, {x, -y}, {x, y}, {-x, y}}, size.z);
}

// `size` is the radius and the height.
Mesh Tapered(Vector2 size, float topRadius, int segments) {
    // The profile starts and ends on the axis, which closes the bottom and the top. It runs upward
    // so that Lathe takes the outer side as the front.
    const float y = size.y / 2;
    return Lathe({{0, -y}, {size.x, -y}, {topRadius, y}, {0, y}}, segments);
}

Mesh MakeShape(const MeshPart& part, std::string_view shape) {
    using Points = std::vector<Vector2>;
    const int segments = part.Segments();
    if (shape == "box")
        return Block(part.Get<Vector3>(shape));
    if (shape == "extrude")
        return Extrude(part.Get<Points>(shape), part.Get<float>("depth"));
    if (shape == "lathe")
        return Lathe(part.Get<Points>(shape), segments);
    // Half a circle from the bottom pole to the top one. With 24 segments the arc has 12 steps, so
    // both directions are divided into 15 degrees.
    if (shape == "sphere")
        return Lathe(Arc({}, part.Get<float>(shape), -0.25f, 0.25f, (segments + 1) / 2), segments);
    // The four shapes left all take two numbers. Reading them any earlier would read a sphere's
    // radius or a list of points as a Vector2.
    const auto size = part.Get<Vector2>(shape);
    if (shape == "quad")
        return Block({size.x, size.y, 0});
    // The tube's whole circle, begun at its inner side so that the outer side runs upward. The
    // ring's radius comes first and the tube's second.
    if (shape == "torus")
        return Lathe(Arc({size.x, 0}, size.y, -0.5f, 0.5f, std::max(segments / 2, 3)), segments);
    // A cone is a cylinder whose top radius is 0.
    return Tapered(size, shape == "cylinder" ? size.x : 0, segments);
}

void AddPart(const MeshPart& part, Mesh& mesh, ContentErrors& errors) {
    const std::vector<std::string_view> shapes{"box",  "quad",  "sphere",  "cylinder",
                                               "cone", "torus", "extrude", "lathe"};
    std::vector<std::string_view> keys{"depth", "segments", "position", "rotation", "scale", "color", "mirror"};
    keys.insert(keys.end(), shapes.begin(), shapes.end());
    part.Node.AllowKeys(keys, errors);
    const auto isGiven = [&](std::string_view key) { return part.Node.Find(key) != nullptr; };
    // None is refused as well as two, so the search below is sure to find a shape.
    if (std::ranges::count_if(shapes, isGiven) != 1)
        throw ContentError(part.Node.Where, "a part is exactly one of {}", fmt::join(shapes, ", "));

    Mesh shape = MakeShape(part, *std::ranges::find_if(shapes, isGiven));
    // The shapes come without colours, and every vertex needs one.
    shape.Colors.assign(shape.Vertices.size(), Color32(part.Get("color", Color::White)));
    const Matrix4 place = Matrix4::Compose(part.Get<Vector3>("position"), part.Get<Quaternion>("rotation"),
                                           part.Get("scale", Vector3::One));
    mesh.Append(shape, place);
    // The twin reuses the same shape with x negated, so Append also gets matrices that reflect.
    if (part.Get<bool>("mirror"))
        mesh.Append(shape, Matrix4::Scale({-1, 1, 1}) * place);
}

// A list of simple shapes becomes one mesh.
class MeshImporter final : public ContentImporter {
public:
    MeshImporter() : ContentImporter(".mesh.yaml") {}

    void Declare(ContentSource& source, ContentBuild& build) const override {
        build.Catalogue.Declare(source, ".mesh", &ClassOf<Mesh>());
    }

    void Import(const ContentSource& source, ContentBuild& build) const override {
        // Constants are put in before the fingerprint is taken, so a changed constant changes the
        // fingerprint too.
        const YamlNode description = build.Constants.Substitute(*source.Yaml, 0, build.Errors);
        AssetJob job{&source, source.Path, source.Class->Name};
        description.AppendFingerprint(job.Fingerprint);
        job.ReadsFields = true;
        // The description is copied into the job, which outlives this call. The build is held by
        // reference and must still exist when the job runs.
        job.Make = [&build, description](ContentErrors& errors) {
            description.AllowKeys({"parts"}, errors);
            FieldReader reader(build.Catalogue, build.Constants, errors);
            Mesh mesh;
            // Each part has its own Try, which is given the part's line because an ArgumentError
            // from the shapes names none.
            for (const YamlNode& part : description.Require("parts").AsList())
                errors.Try(part.Where, [&] { AddPart({part, reader}, mesh, errors); });
            return StoreAsset(mesh);
        };
        build.AddAsset(std::move(job));
    }
};

const RegisteredContentStep<MeshImporter> registered;

} // namespace
} // namespace corvane
