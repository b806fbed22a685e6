/*
 * Goes through the Slots of each ShipManagerConfig record and refuses the record if a needed slot
 * is missing. Produce gives each record its own Try, so an error in one does not keep the next
 * from being checked. Check gathers its three answers over the whole list before it throws, so the
 * slots may stand in any order.
 */
#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "game/model/battle/ships/ship_config.h"

namespace corvane {
namespace {

// A missing key or a value that is not a scalar counts as no.
bool Says(const YamlNode& slot, std::string_view key, std::string_view word) {
    const YamlNode* value = slot.Find(key);
    return value && value->IsScalar() && value->Text == word;
}

// The fleet cannot start without a ship slot that is always open, and the drones need a slot on each side: the
// compiler refuses a fleet config that lacks either.
class FleetChecks final : public ContentOutput {
public:
    void Produce(ContentBuild& build) const override {
        for (const auto& [id, source] : build.Catalogue.All()) {
            if (source->Class != &ClassOf<ShipManagerConfig>() || !source->Yaml)
                continue;
            build.Errors.Try(source->Start(), [&] { Check(*source); });
        }
    }

private:
    static void Check(const ContentSource& source) {
        // A config without Slots leaves all three false and is refused at the first throw.
        bool openShip = false;
        bool left = false;
        bool right = false;
        if (const YamlNode* slots = source.Yaml->Find("Slots")) {
            for (const YamlNode& slot : slots->AsList()) {
                const YamlNode* limit = slot.Find("LimitCondition");
                // A LimitCondition written as null leaves the slot open, just as a missing one
                // does.
                openShip = openShip || (Says(slot, "Type", "Ship") && (!limit || limit->IsNull()));
                left = left || (Says(slot, "Type", "Mate") && Says(slot, "Kind", "Left"));
                right = right || (Says(slot, "Type", "Mate") && Says(slot, "Kind", "Right"));
            }
        }
        if (!openShip)
            throw ContentError(source.Start(), "the fleet needs a Ship slot without a LimitCondition");
        if (!left || !right)
            throw ContentError(source.Start(), "the fleet needs a Mate slot of Kind Left and one of Kind Right");
    }
};

const RegisteredContentStep<FleetChecks> checks;

} // namespace
} // namespace corvane
