#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "content_compiler/fields/field_reader.h"
#include "game/model/battle/ships/ship.h"
#include "game/model/battle/ships/ship_config.h"
#include "game/model/battle/ships/slot_point.h"
#include "game/model/coop/network_id.h"

namespace corvane {
namespace {

const YamlNode* ComponentOf(const ObjectDraft& object, const ClassInfo& wanted) {
    for (const YamlNode& component : object.Components.Items) {
        const std::string name(ObjectDraft::ClassNameOf(component));
        if (FieldReader::FindClass(name, component.KeyWhere, "Component").IsA(wanted))
            return &component;
    }
    return nullptr;
}

bool Says(const YamlNode& fields, std::string_view key, std::string_view word) {
    const YamlNode* value = fields.Find(key);
    return value && value->IsScalar() && value->Text == word;
}

// Whether some object of the tree carries a Drone slot point of the kind and a network id of its own.
bool HasDroneMount(const ObjectDraft& object, std::string_view kind) {
    const YamlNode* slot = ComponentOf(object, ClassOf<SlotPoint>());
    if (slot && Says(*slot, "Type", "Drone") && Says(*slot, "Kind", kind) && ComponentOf(object, ClassOf<NetworkId>()))
        return true;
    for (const ObjectDraft& child : object.Children)
        if (HasDroneMount(child, kind))
            return true;
    return false;
}

// Ships spawn through the networked objects registry, which needs an id on the root of every ship template; a player's
// ship (a player-controlled config of the fleet's ship slot) spawns its drones at its Left and Right Drone mounts,
// which need ids of their own.
class ShipTemplateChecks final : public ContentOutput {
public:
    void Produce(ContentBuild& build) const override {
        for (const auto& [id, source] : build.Catalogue.All()) {
            if (source->Draft && source->Kind == LinkKind::Asset)
                build.Errors.Try(source->Start(), [&] { Check(*source, build); });
        }
    }

private:
    static void Check(const ContentSource& source, const ContentBuild& build) {
        const ObjectDraft& root = *source.Draft;
        const YamlNode* ship = ComponentOf(root, ClassOf<Ship>());
        if (!ship)
            return;
        if (!ComponentOf(root, ClassOf<NetworkId>()))
            throw ContentError(root.Where, "the ship template '{}' needs a NetworkId on its root", source.Name);
        const YamlNode* config = ship->Find("Config");
        if (!config || !config->IsScalar() || config->Text.empty())
            return;
        const ContentSource& record = build.Catalogue.Find(
            *config, "ship config", [](const ContentSource& other) { return other.Class == &ClassOf<ShipConfig>(); });
        // A drone's hull is flown by the player too, but it is no ship of the fleet and carries no drones itself.
        if (!record.Yaml || !Says(*record.Yaml, "ControlType", "Player") || !Says(*record.Yaml, "SlotType", "Ship"))
            return;
        if (!HasDroneMount(root, "Left") || !HasDroneMount(root, "Right"))
            throw ContentError(root.Where,
                               "the player ship template '{}' needs a Drone SlotPoint of Kind Left and one of Kind "
                               "Right, each with a NetworkId",
                               source.Name);
    }
};

const RegisteredContentStep<ShipTemplateChecks> checks;

} // namespace
} // namespace corvane
